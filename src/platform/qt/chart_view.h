#pragma once
// A chart control of the model drawn with Qt Charts: the series of the left
// and right axes in the main chart (one value axis a side at most), those of
// the panel axis in a small chart of their own under it on the same dates, a
// legend, date ticks on month or year starts by the span shown, values with
// thousands separators ($30,000). Pointing anywhere over a chart marks the
// nearest day on every line and tells its date and every series' value
// there in a tool tip. Zoom along the dates with the mouse wheel or the
// keyboard (+ and - zoom, the arrow keys move, Home shows the span the
// program chose again).

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/win/model.h"

class QChart;
class QChartView;
class QGraphicsLineItem;
class QGraphicsEllipseItem;
class QLineSeries;

namespace platform::qt {

class ChartView : public QWidget {
  Q_OBJECT
 public:
  explicit ChartView(QWidget* parent);

  // Draws the chart's series, its title (the control's text) and its span anew.
  void ShowModel(const Window& chart);

  QChartView* mainView() const { return main_; }
  QChartView* panelView() const { return panel_; }
  QChart* chart() const;
  QChart* panelChart() const;
  // The dates shown, in milliseconds since the epoch.
  std::pair<qint64, qint64> DatesShown() const { return shown_; }
  // The day marked last by the pointer (YYYYMMDD), 0 when none is.
  LONG MarkedDay() const { return marked_; }
  // What the tool tip says for the day nearest to x (milliseconds since the
  // epoch) among the days shown: the date, then each series' value on it.
  QString HoverText(qint64 msecs) const;
  // Zooms the dates in (factor above 1) or out around the x of the main
  // view's point `centre`.
  void ZoomDates(qreal factor, qreal centre);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowDates(qint64 first, qint64 last);
  // The panel's plot under the main one, so that a day is at one x in both.
  void AlignPanel();
  void FitValues(QChart* chart, Qt::Alignment side);
  // The nearest day with a point to x, within the dates shown; 0 when none.
  LONG NearestDay(qint64 msecs) const;
  void Mark(QChartView* view, const QPoint& at);
  void ClearMarks();  // the crosshair and the markers
  void Unmark();      // those and the tool tip

  QChartView* main_;
  QChartView* panel_;
  std::vector<ChartSeries> series_;
  std::vector<std::pair<QLineSeries*, std::size_t>> lines_;  // drawn, with its series' index
  std::pair<qint64, qint64> chosen_{0, 0};                   // the span the program chose
  std::pair<qint64, qint64> shown_{0, 0};
  LONG marked_ = 0;
  std::vector<QGraphicsLineItem*> crosshairs_;
  std::vector<QGraphicsEllipseItem*> markers_;
};

// A chart date (YYYYMMDD) as milliseconds since the epoch, at noon UTC so
// that it names the same day wherever it is shown.
qint64 ChartDateMsecs(LONG date);

}  // namespace platform::qt

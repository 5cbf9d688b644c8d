#pragma once
// A chart control of the model drawn with Qt Charts: one line per series on
// a date axis, one value axis per unit (the first on the left, others on the
// right), a legend, the value under the mouse as a tool tip, and zoom along
// the dates with the mouse wheel or the keyboard (+ and - zoom, the arrow
// keys move, Home shows everything again).

#include <QChartView>
#include <QString>

#include "platform/win/model.h"

namespace platform::qt {

class ChartView : public QChartView {
  Q_OBJECT
 public:
  explicit ChartView(QWidget* parent);

  // Draws the chart's series and its title (the control's text) anew.
  void ShowModel(const Window& chart);
  // What the tool tip says for the point of series `index` nearest to the
  // chart position `at` (x: milliseconds since the epoch).
  QString HoverText(int index, const QPointF& at) const;
  // Zooms the dates in (factor above 1) or out around the x of the plot
  // area's point `centre`.
  void ZoomDates(qreal factor, qreal centre);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<ChartSeries> shown_;
};

// A chart date (YYYYMMDD) as milliseconds since the epoch, at noon UTC so
// that it names the same day wherever it is shown.
qint64 ChartDateMsecs(LONG date);

}  // namespace platform::qt

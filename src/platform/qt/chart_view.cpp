#include "platform/qt/chart_view.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/win/chart_scale.h"

namespace platform::qt {
namespace {

constexpr qint64 kDay = 86400000LL;
// At most so many date ticks, and so many value ticks, on an axis.
constexpr int kDateTicks = 7;
constexpr int kValueTicks = 6;
constexpr int kPanelTicks = 3;
// The panel under the main chart takes this share of the height.
constexpr int kMainStretch = 5;
constexpr int kPanelStretch = 2;

QString FromModel(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QDate ChartDate(LONG date) {
  return QDate(static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
               static_cast<int>(date % 100));
}

bool IsDollars(const std::string& unit) {
  return unit == "$" || unit == "$/share";
}

// Replaces the labels of a category axis; the first lies on its start.
void SetTicks(QCategoryAxis* axis, double low, double high,
              const std::vector<std::pair<double, QString>>& ticks) {
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  axis->setRange(low, high);
  double start = low;
  for (const auto& tick : ticks) start = std::min(start, tick.first);
  axis->setStartValue(start - std::max(1e-9, (high - low) * 1e-9));
  for (const auto& [value, label] : ticks) axis->append(label, value);
}

QCategoryAxis* NewAxis() {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setGridLineVisible(true);
  return axis;
}

template <typename Axis = QCategoryAxis>
Axis* AxisAt(QChart* chart, Qt::Alignment side) {
  for (QAbstractAxis* axis : chart->axes()) {
    if (axis->alignment() == side) return qobject_cast<Axis*>(axis);
  }
  return nullptr;
}

// The value of the series on the day: its last point on or before it (after
// the day's step); nothing before its first point.
std::optional<double> ValueOn(const ChartSeries& s, LONG day) {
  std::optional<double> value;
  for (const CHARTPOINT& p : s.points) {
    if (p.date > day) break;
    value = p.value;
  }
  return value;
}

}  // namespace

qint64 ChartDateMsecs(LONG date) {
  return QDateTime(ChartDate(date), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
}

ChartView::ChartView(QWidget* parent)
    : QWidget(parent), main_(new QChartView(this)), panel_(new QChartView(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(main_, kMainStretch);
  layout->addWidget(panel_, kPanelStretch);
  for (QChartView* view : {main_, panel_}) {
    view->setRenderHint(QPainter::Antialiasing, true);
    view->setRubberBand(QChartView::NoRubberBand);
    view->setFocusPolicy(Qt::NoFocus);
    view->setMouseTracking(true);
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    QChart* c = view->chart();
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->setBackgroundRoundness(0);
  }
  // The panel names its line on its axis and reads its dates on the main
  // chart's, above it.
  panel_->chart()->legend()->setVisible(false);
  panel_->hide();
  // The panel's plot lies under the main one, so that a day is at one x in both.
  // Its margins take up what the main chart's axes need more than its own.
  for (QChart* c : {main_->chart(), panel_->chart()}) {
    connect(c, &QChart::plotAreaChanged, this, [this] { AlignPanel(); });
  }
}

void ChartView::AlignPanel() {
  if (!panel_->isVisible()) return;
  QChart* m = main_->chart();
  QChart* p = panel_->chart();
  const QRectF main = m->plotArea(), own = p->plotArea();
  const QMargins margins = p->margins();
  const qreal leftRoom = own.left() - margins.left();
  const qreal rightRoom = p->size().width() - own.right() - margins.right();
  const QMargins wanted(std::max(0, qRound(main.left() - leftRoom)), margins.top(),
                        std::max(0, qRound(m->size().width() - main.right() - rightRoom)),
                        margins.bottom());
  if (wanted != margins) p->setMargins(wanted);
}

QChart* ChartView::chart() const {
  return main_->chart();
}
QChart* ChartView::panelChart() const {
  return panel_->chart();
}

void ChartView::ShowModel(const Window& model) {
  Unmark();
  lines_.clear();
  series_ = model.series;
  for (QChart* c : {main_->chart(), panel_->chart()}) {
    c->removeAllSeries();
    for (QAbstractAxis* axis : c->axes()) {
      c->removeAxis(axis);
      delete axis;
    }
  }
  main_->chart()->setTitle(FromModel(model.text));
  main_->setAccessibleName(FromModel(model.text));
  main_->viewport()->setAccessibleName(FromModel(model.text));
  bool withPanel = false;
  qint64 first = std::numeric_limits<qint64>::max(), last = std::numeric_limits<qint64>::lowest();
  for (const ChartSeries& s : series_) {
    QChart* c = s.axis == CHA_PANEL ? panel_->chart() : main_->chart();
    withPanel = withPanel || s.axis == CHA_PANEL;
    const Qt::Alignment side = s.axis == CHA_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    QCategoryAxis* dates = AxisAt(c, Qt::AlignBottom);
    if (dates == nullptr) {
      dates = NewAxis();
      dates->setLabelsVisible(c == main_->chart());
      c->addAxis(dates, Qt::AlignBottom);
    }
    QValueAxis* values = AxisAt<QValueAxis>(c, side);
    if (values == nullptr) {
      // The panel is short: its few labels are plain value labels (a
      // category axis elides labels there).
      values = s.axis == CHA_PANEL ? new QValueAxis : NewAxis();
      values->setTitleText(s.axis == CHA_PANEL ? FromModel(s.name) : FromModel(s.unit));
      c->addAxis(values, side);
    }
    auto* line = new QLineSeries;
    line->setName(FromModel(s.name));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(s.points.size()));
    for (const CHARTPOINT& p : s.points) {
      const qint64 x = ChartDateMsecs(p.date);
      first = std::min(first, x);
      last = std::max(last, x);
      points.append(QPointF(static_cast<qreal>(x), p.value));
    }
    line->replace(points);
    c->addSeries(line);
    lines_.emplace_back(line, static_cast<std::size_t>(&s - series_.data()));
    line->attachAxis(dates);
    line->attachAxis(values);
  }
  panel_->setVisible(withPanel);
  for (const ChartSeries& s : series_) {
    if (s.axis != CHA_PANEL) continue;
    panel_->setAccessibleName(FromModel(s.name));
    panel_->viewport()->setAccessibleName(FromModel(s.name));
  }
  if (model.rangeLast != 0) {
    first = ChartDateMsecs(model.rangeFirst);
    last = ChartDateMsecs(model.rangeLast);
  }
  if (first > last) {
    // Nothing to draw: a day around the epoch's noon, never the real date.
    first = ChartDateMsecs(19700101);
    last = first + kDay;
  }
  // Lines keep clear of the frame's sides.
  const qint64 pad = std::max<qint64>(kDay / 2, (last - first) / 60);
  chosen_ = {first - pad, last + pad};
  ShowDates(chosen_.first, chosen_.second);
}

void ChartView::ShowDates(qint64 first, qint64 last) {
  if (last <= first) last = first + kDay;
  shown_ = {first, last};
  std::vector<std::pair<double, QString>> ticks;
  for (const ChartTick& tick :
       DateTicks(static_cast<double>(first) / kDay, static_cast<double>(last) / kDay, kDateTicks)) {
    ticks.emplace_back(tick.at * kDay, QString::fromStdString(tick.label));
  }
  for (QChart* c : {main_->chart(), panel_->chart()}) {
    if (QCategoryAxis* dates = AxisAt(c, Qt::AlignBottom)) {
      SetTicks(dates, static_cast<double>(first), static_cast<double>(last), ticks);
    }
  }
  FitValues(main_->chart(), Qt::AlignLeft);
  FitValues(main_->chart(), Qt::AlignRight);
  FitValues(panel_->chart(), Qt::AlignLeft);
}

void ChartView::FitValues(QChart* chart, Qt::Alignment side) {
  QValueAxis* axis = AxisAt<QValueAxis>(chart, side);
  if (axis == nullptr) return;
  // The values shown, and those just outside the dates that draw into them.
  double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
  std::string unit;
  bool negative = false;
  for (const ChartSeries& s : series_) {
    const bool here =
        chart == panel_->chart()
            ? s.axis == CHA_PANEL
            : (s.axis == CHA_RIGHT) == (side == Qt::AlignRight) && s.axis != CHA_PANEL;
    if (!here) continue;
    unit = s.unit;
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      const qint64 x = ChartDateMsecs(s.points[i].date);
      const bool before = i + 1 < s.points.size() &&
                          ChartDateMsecs(s.points[i + 1].date) >= shown_.first && x < shown_.first;
      const bool after =
          i > 0 && ChartDateMsecs(s.points[i - 1].date) <= shown_.second && x > shown_.second;
      if ((x < shown_.first || x > shown_.second) && !before && !after) continue;
      low = std::min(low, s.points[i].value);
      high = std::max(high, s.points[i].value);
      negative = negative || s.points[i].value < 0;
    }
  }
  const int room = chart == panel_->chart() ? kPanelTicks : kValueTicks;
  const ValueScale scale = ValueScaleOf(low, high, negative, unit, room);
  const double bottom = scale.bottom, top = scale.top;
  std::vector<std::pair<double, QString>> ticks;
  for (const ChartTick& tick : scale.ticks) {
    ticks.emplace_back(tick.at, QString::fromStdString(tick.label));
  }
  if (auto* categories = qobject_cast<QCategoryAxis*>(axis)) {
    SetTicks(categories, bottom, top, ticks);
  } else {
    axis->setRange(bottom, top);
    axis->setTickCount(static_cast<int>(ticks.size()));
    axis->setLabelFormat(IsDollars(unit) ? QStringLiteral("$%.2f") : QStringLiteral("%.2f"));
  }
}

LONG ChartView::NearestDay(qint64 msecs) const {
  LONG nearest = 0;
  qint64 best = std::numeric_limits<qint64>::max();
  for (const ChartSeries& s : series_) {
    for (const CHARTPOINT& p : s.points) {
      const qint64 x = ChartDateMsecs(p.date);
      if (x < shown_.first || x > shown_.second) continue;
      const qint64 distance = std::abs(x - msecs);
      if (distance < best) {
        best = distance;
        nearest = p.date;
      }
    }
  }
  return nearest;
}

QString ChartView::HoverText(qint64 msecs) const {
  const LONG day = NearestDay(msecs);
  if (day == 0) return {};
  QString text = ChartDate(day).toString(QStringLiteral("yyyy-MM-dd"));
  for (const ChartSeries& s : series_) {
    if (const auto value = ValueOn(s, day)) {
      text += QLatin1Char('\n') + FromModel(s.name) + QStringLiteral(": ") +
              QString::fromStdString(ChartValueText(*value, s.unit, 2));
    }
  }
  return text;
}

void ChartView::Mark(QChartView* view, const QPoint& at) {
  QChart* c = view->chart();
  if (c->series().isEmpty()) return Unmark();
  const QPointF inChart = c->mapFromScene(view->mapToScene(at));
  if (!c->plotArea().contains(inChart)) return Unmark();
  const qint64 msecs = static_cast<qint64>(c->mapToValue(inChart, c->series().front()).x());
  const LONG day = NearestDay(msecs);
  if (day == 0) return Unmark();
  ClearMarks();
  marked_ = day;
  const qreal x = static_cast<qreal>(ChartDateMsecs(day));
  std::vector<QChart*> crossed;
  for (const auto& [line, index] : lines_) {
    QChart* chart = line->chart();
    if (chart == nullptr || (chart == panel_->chart() && !panel_->isVisible())) continue;
    const QRectF plot = chart->plotArea();
    if (std::find(crossed.begin(), crossed.end(), chart) == crossed.end()) {
      crossed.push_back(chart);
      const qreal atX = chart->mapToPosition(QPointF(x, 0), line).x();
      auto* cross = new QGraphicsLineItem(atX, plot.top(), atX, plot.bottom(), chart);
      cross->setPen(QPen(QColor(96, 96, 96), 1, Qt::DashLine));
      cross->setZValue(19);
      crosshairs_.push_back(cross);
    }
    const auto value = ValueOn(series_[index], day);
    if (!value) continue;
    const QPointF p = chart->mapToPosition(QPointF(x, *value), line);
    auto* marker = new QGraphicsEllipseItem(p.x() - 4, p.y() - 4, 8, 8, chart);
    marker->setPen(QPen(line->color(), 2));
    marker->setBrush(Qt::white);
    marker->setZValue(20);
    markers_.push_back(marker);
  }
  QToolTip::showText(view->viewport()->mapToGlobal(at) + QPoint(16, 16), HoverText(msecs),
                     view->viewport());
}

void ChartView::ClearMarks() {
  for (QGraphicsLineItem* item : crosshairs_) delete item;
  for (QGraphicsEllipseItem* item : markers_) delete item;
  crosshairs_.clear();
  markers_.clear();
}

void ChartView::Unmark() {
  ClearMarks();
  if (marked_ != 0) QToolTip::hideText();
  marked_ = 0;
}

void ChartView::ZoomDates(qreal factor, qreal centre) {
  if (factor <= 0) return;
  QChart* c = main_->chart();
  const QRectF plot = c->plotArea();
  if (plot.width() <= 0) return;
  const qreal share = std::clamp((centre - plot.left()) / plot.width(), 0.0, 1.0);
  const double width = static_cast<double>(shown_.second - shown_.first);
  // The date under the centre stays where it is.
  const double at = static_cast<double>(shown_.first) + width * share;
  const double narrower = std::max(static_cast<double>(kDay), width / factor);
  ShowDates(static_cast<qint64>(at - narrower * share),
            static_cast<qint64>(at + narrower * (1 - share)));
}

bool ChartView::eventFilter(QObject* watched, QEvent* event) {
  QChartView* view = watched == main_->viewport()    ? main_
                     : watched == panel_->viewport() ? panel_
                                                     : nullptr;
  if (view == nullptr) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseMove:
      Mark(view, static_cast<QMouseEvent*>(event)->position().toPoint());
      return false;
    case QEvent::Leave:
      Unmark();
      return false;
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      const int steps = wheel->angleDelta().y();
      if (steps == 0) return false;
      ZoomDates(steps > 0 ? 1.25 : 0.8, wheel->position().x());
      wheel->accept();
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}

void ChartView::keyPressEvent(QKeyEvent* event) {
  const QRectF plot = main_->chart()->plotArea();
  const qint64 tenth = (shown_.second - shown_.first) / 10;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      ZoomDates(1.25, plot.center().x());
      break;
    case Qt::Key_Minus:
      ZoomDates(0.8, plot.center().x());
      break;
    case Qt::Key_Left:
      ShowDates(shown_.first - tenth, shown_.second - tenth);
      break;
    case Qt::Key_Right:
      ShowDates(shown_.first + tenth, shown_.second + tenth);
      break;
    case Qt::Key_Home:
      ShowDates(chosen_.first, chosen_.second);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

}  // namespace platform::qt

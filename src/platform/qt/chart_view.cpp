#include "platform/qt/chart_view.h"

#include <QDateTime>
#include <QDateTimeAxis>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

namespace platform::qt {
namespace {

QString FromModel(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QDate ChartDate(LONG date) {
  return QDate(static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
               static_cast<int>(date % 100));
}

QString ValueWithUnit(double value, const QString& unit) {
  const QString number = QString::number(value, 'f', 2);
  if (unit == QLatin1String("$")) return QLatin1Char('$') + number;
  return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

// The range of the values of the series of one unit, widened a little so
// that a flat line does not lie on the frame.
std::pair<double, double> ValueRange(const std::vector<ChartSeries>& all, const std::string& unit) {
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  for (const ChartSeries& s : all) {
    if (s.unit != unit) continue;
    for (const CHARTPOINT& p : s.points) {
      low = std::min(low, p.value);
      high = std::max(high, p.value);
    }
  }
  if (low > high) return {0.0, 1.0};
  const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::abs(high) * 0.05);
  // Values that are never negative keep their axis at 0 or above.
  return {low >= 0 ? std::max(0.0, low - margin) : low - margin, high + margin};
}

}  // namespace

qint64 ChartDateMsecs(LONG date) {
  return QDateTime(ChartDate(date), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
}

ChartView::ChartView(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing, true);
  setRubberBand(QChartView::NoRubberBand);
  chart()->legend()->setVisible(true);
  chart()->legend()->setAlignment(Qt::AlignBottom);
  chart()->setMargins(QMargins(4, 4, 4, 4));
  chart()->setBackgroundRoundness(0);
}

void ChartView::ShowModel(const Window& model) {
  QChart* c = chart();
  c->removeAllSeries();
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
  shown_ = model.series;
  c->setTitle(FromModel(model.text));

  auto* dates = new QDateTimeAxis;
  dates->setFormat(QStringLiteral("yyyy-MM-dd"));
  dates->setTickCount(5);
  c->addAxis(dates, Qt::AlignBottom);
  qint64 first = std::numeric_limits<qint64>::max();
  qint64 last = std::numeric_limits<qint64>::lowest();

  std::vector<std::pair<std::string, QValueAxis*>> axes;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const ChartSeries& s = shown_[i];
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
    line->attachAxis(dates);
    auto found = std::find_if(axes.begin(), axes.end(),
                              [&](const auto& entry) { return entry.first == s.unit; });
    if (found == axes.end()) {
      auto* values = new QValueAxis;
      values->setTitleText(FromModel(s.unit));
      const auto [low, high] = ValueRange(shown_, s.unit);
      values->setRange(low, high);
      values->applyNiceNumbers();
      values->setLabelFormat(QStringLiteral("%.2f"));
      c->addAxis(values, axes.empty() ? Qt::AlignLeft : Qt::AlignRight);
      axes.emplace_back(s.unit, values);
      found = axes.end() - 1;
    }
    line->attachAxis(found->second);
    const int index = static_cast<int>(i);
    connect(line, &QLineSeries::hovered, this, [this, index](const QPointF& at, bool state) {
      if (state) {
        QToolTip::showText(QCursor::pos(), HoverText(index, at), this);
      } else {
        QToolTip::hideText();
      }
    });
  }
  if (first > last) {
    const qint64 today = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch();
    first = today - 86400000LL;
    last = today;
  } else if (first == last) {
    first -= 86400000LL;
    last += 86400000LL;
  }
  dates->setRange(QDateTime::fromMSecsSinceEpoch(first, Qt::UTC),
                  QDateTime::fromMSecsSinceEpoch(last, Qt::UTC));
}

QString ChartView::HoverText(int index, const QPointF& at) const {
  if (index < 0 || index >= static_cast<int>(shown_.size())) return {};
  const ChartSeries& s = shown_[static_cast<std::size_t>(index)];
  if (s.points.empty()) return {};
  // The point of the series nearest to the mouse along the dates.
  const CHARTPOINT* nearest = &s.points.front();
  double best = std::numeric_limits<double>::max();
  for (const CHARTPOINT& p : s.points) {
    const double distance = std::abs(static_cast<double>(ChartDateMsecs(p.date)) - at.x());
    if (distance < best) {
      best = distance;
      nearest = &p;
    }
  }
  return FromModel(s.name) + QLatin1Char('\n') +
         ChartDate(nearest->date).toString(QStringLiteral("yyyy-MM-dd")) +
         QStringLiteral(": ") + ValueWithUnit(nearest->value, FromModel(s.unit));
}

void ChartView::ZoomDates(qreal factor, qreal centre) {
  if (factor <= 0) return;
  const QRectF plot = chart()->plotArea();
  if (plot.width() <= 0) return;
  const qreal width = plot.width() / factor;
  const qreal x = std::clamp(centre, plot.left(), plot.right());
  // The date under the centre stays where it is.
  const qreal left = x - (x - plot.left()) / factor;
  chart()->zoomIn(QRectF(left, plot.top(), width, plot.height()));
}

void ChartView::wheelEvent(QWheelEvent* event) {
  const int steps = event->angleDelta().y();
  if (steps == 0) {
    QChartView::wheelEvent(event);
    return;
  }
  ZoomDates(steps > 0 ? 1.25 : 0.8, event->position().x());
  event->accept();
}

void ChartView::keyPressEvent(QKeyEvent* event) {
  const QRectF plot = chart()->plotArea();
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      ZoomDates(1.25, plot.center().x());
      break;
    case Qt::Key_Minus:
      ZoomDates(0.8, plot.center().x());
      break;
    case Qt::Key_Left:
      chart()->scroll(-plot.width() / 10, 0);
      break;
    case Qt::Key_Right:
      chart()->scroll(plot.width() / 10, 0);
      break;
    case Qt::Key_Home:
      chart()->zoomReset();
      break;
    default:
      QChartView::keyPressEvent(event);
      return;
  }
  event->accept();
}

}  // namespace platform::qt

#include "analysis/chart_printing.h"

#include <algorithm>
#include <climits>
#include <map>
#include <string>

#include "platform/win/chart_scale.h"
#include "reports/print_job.h"
#include "reports/report_layout.h"

namespace {

constexpr int kPanels = 4;
constexpr int kSmallestPanel = 280;
constexpr int kCaptionRoom = 50;   // the caption line above the frame
constexpr int kLabelRoom = 90;     // the dates under the frame and the gap to the next
constexpr int kLabelColumns = 10;  // a value label of up to 10 characters
constexpr int kBoxLeftColumns = kLabelColumns + 1;
constexpr int kTickLength = 12;
constexpr int kTextHalfHeight = 20;  // a line of text is 40 units high
constexpr int kDateTicks = 7;
constexpr int kValueTicks = 5;

struct Box {
  int left, top, right, bottom;
};

void Frame(HDC printer, const Box& b) {
  DrawStroke(printer, b.left, b.top, b.right, b.top);
  DrawStrokeTo(printer, b.right, b.bottom);
  DrawStrokeTo(printer, b.left, b.bottom);
  DrawStrokeTo(printer, b.left, b.top);
}

// The days of the panels, a little wider than the span so that the lines
// keep clear of the frame's sides.
struct DayScale {
  double first, last;
  int X(const Box& box, double day) const {
    return box.left +
           static_cast<int>((box.right - box.left) * (day - first) / (last - first) + 0.5);
  }
};

DayScale DaysOf(int first, int last) {
  const double pad = std::max(0.5, (last - first) / 60.0);
  return {first - pad, last + pad};
}

int Y(const Box& box, const platform::ValueScale& scale, double value) {
  return box.bottom -
         static_cast<int>(
             (box.bottom - box.top) * (value - scale.bottom) / (scale.top - scale.bottom) + 0.5);
}

void ValueTicks(HDC printer, const Box& box, const platform::ValueScale& scale,
                int characterWidth) {
  for (const platform::ChartTick& tick : scale.ticks) {
    const int y = Y(box, scale, tick.at);
    DrawStroke(printer, box.left - kTickLength, y, box.left, y);
    const int width = static_cast<int>(tick.label.size()) * characterWidth;
    DrawLine(printer, std::max(1, box.left - kTickLength - width), y - kTextHalfHeight, tick.label);
  }
}

void DateTicks(HDC printer, const Box& box, const DayScale& days, int characterWidth) {
  int freeFrom = INT_MIN;  // where the next label may start
  for (const platform::ChartTick& tick : platform::DateTicks(days.first, days.last, kDateTicks)) {
    const int x = days.X(box, tick.at);
    DrawStroke(printer, x, box.bottom, x, box.bottom + kTickLength);
    const int width = static_cast<int>(tick.label.size()) * characterWidth;
    const int labelX = x - width / 2;
    if (labelX < freeFrom || labelX + width > box.right + characterWidth * kLabelColumns / 2)
      continue;
    DrawLine(printer, labelX, box.bottom + kTickLength, tick.label);
    freeFrom = labelX + width + characterWidth;
  }
}

void Panel(HDC printer, const Box& box, const ChartLine& line, const DayScale& days, int first,
           int last, const platform::ValueScale& scale, int characterWidth) {
  Frame(printer, box);
  DateTicks(printer, box, days, characterWidth);
  std::vector<POINT> points;
  for (const DatedValue& p : line.points) {
    if (p.day < first || p.day > last) continue;
    points.push_back({days.X(box, p.day), Y(box, scale, p.value)});
  }
  if (points.empty()) {
    DrawLine(printer, (box.left + box.right) / 2 - characterWidth, (box.top + box.bottom) / 2 - 20,
             "n/a");
    return;
  }
  ValueTicks(printer, box, scale, characterWidth);
  if (points.size() == 1) {
    // A single value: a short dash, so that it shows.
    const POINT at = points.front();
    DrawStroke(printer, at.x - characterWidth / 2, at.y, at.x + characterWidth / 2, at.y);
    return;
  }
  bool started = false;
  POINT at = points.front();
  for (const POINT& next : points) {
    if (next.x == at.x && next.y == at.y) continue;
    if (!started) {
      DrawStroke(printer, at.x, at.y, next.x, next.y);
    } else {
      DrawStrokeTo(printer, next.x, next.y);
    }
    started = true;
    at = next;
  }
}

// One scale for the lines of each unit, over the days shown.
std::map<std::string, platform::ValueScale> ScalesOf(const HistoryChart& chart, int first,
                                                     int last) {
  struct Range {
    double low = 1e300, high = -1e300;
    bool negative = false;
  };
  std::map<std::string, Range> ranges;
  for (const ChartLine& line : chart.lines) {
    Range& r = ranges[line.unit];
    for (const DatedValue& p : line.points) {
      if (p.day < first || p.day > last) continue;
      r.low = std::min(r.low, p.value);
      r.high = std::max(r.high, p.value);
      r.negative = r.negative || p.value < 0;
    }
  }
  std::map<std::string, platform::ValueScale> scales;
  for (const auto& [unit, r] : ranges) {
    scales[unit] = platform::ValueScaleOf(r.low, r.high, r.negative, unit, kValueTicks);
  }
  return scales;
}

}  // namespace

void PrintChartPanels(HDC printer, ReportPages& pages, const HistoryChart& chart, int first,
                      int last) {
  const int characterWidth = pages.width() / kPageColumns;
  const int panel =
      std::max(kSmallestPanel, (pages.height() - kColumnHeaderY - kBottomMargin) / kPanels);
  const DayScale days = DaysOf(first, last);
  const auto scales = ScalesOf(chart, first, last);
  for (const ChartLine& line : chart.lines) {
    const int top = pages.Reserve(panel);
    const Box box{kBoxLeftColumns * characterWidth, top + kCaptionRoom,
                  pages.width() - characterWidth, top + panel - kLabelRoom};
    // Over the frame, clear of the value labels at its left.
    DrawLine(printer, box.left, top, line.name + " (" + line.unit + ")");
    Panel(printer, box, line, days, first, last, scales.at(line.unit), characterWidth);
  }
}

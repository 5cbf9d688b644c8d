#include "analysis/chart_printing.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "analysis/day_numbers.h"
#include "reports/print_job.h"
#include "reports/report_layout.h"

namespace {

constexpr int kPanels = 4;
constexpr int kSmallestPanel = 280;
constexpr int kCaptionRoom = 50;   // the caption line above the frame
constexpr int kLabelRoom = 90;     // the dates under the frame and the gap to the next
constexpr int kLabelColumns = 10;  // a date, or a value of up to 10 characters
constexpr int kBoxLeftColumns = kLabelColumns + 1;

std::string DateText(int day) {
  const platform::CivilDate d = platform::CivilDateOfDayNumber(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

std::string ValueText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value == 0 ? 0.0 : value);
  return text;
}

struct Box {
  int left, top, right, bottom;
};

void Frame(HDC printer, const Box& b) {
  DrawStroke(printer, b.left, b.top, b.right, b.top);
  DrawStrokeTo(printer, b.right, b.bottom);
  DrawStrokeTo(printer, b.left, b.bottom);
  DrawStrokeTo(printer, b.left, b.top);
}

void Panel(HDC printer, const Box& box, const ChartLine& line, int firstDay, int lastDay,
           int characterWidth) {
  const int labelY = box.bottom + 10;
  Frame(printer, box);
  if (line.points.empty()) {
    DrawLine(printer, (box.left + box.right) / 2 - characterWidth, (box.top + box.bottom) / 2 - 20,
             "n/a");
    return;
  }
  double low = line.points.front().value, high = low;
  for (const DatedValue& p : line.points) {
    low = std::min(low, p.value);
    high = std::max(high, p.value);
  }
  DrawLine(printer, 1, box.top, ValueText(high));
  if (high != low) DrawLine(printer, 1, box.bottom - 40, ValueText(low));
  DrawLine(printer, box.left, labelY, DateText(firstDay));
  if (lastDay != firstDay) {
    DrawLine(printer, box.right - kLabelColumns * characterWidth, labelY, DateText(lastDay));
  }

  const double width = box.right - box.left, height = box.bottom - box.top;
  auto x = [&](int day) {
    if (lastDay == firstDay) return (box.left + box.right) / 2;
    return box.left + static_cast<int>(width * (day - firstDay) / (lastDay - firstDay) + 0.5);
  };
  auto y = [&](double v) {
    if (high == low) return (box.top + box.bottom) / 2;
    return box.bottom - static_cast<int>(height * (v - low) / (high - low) + 0.5);
  };
  POINT at{x(line.points.front().day), y(line.points.front().value)};
  if (line.points.size() == 1) {
    // A single value: a short dash, so that it shows.
    DrawStroke(printer, at.x - characterWidth / 2, at.y, at.x + characterWidth / 2, at.y);
    return;
  }
  bool first = true;
  for (const DatedValue& p : line.points) {
    const POINT next{x(p.day), y(p.value)};
    if (next.x == at.x && next.y == at.y) continue;
    if (first) {
      DrawStroke(printer, at.x, at.y, next.x, next.y);
    } else {
      DrawStrokeTo(printer, next.x, next.y);
    }
    first = false;
    at = next;
  }
}

}  // namespace

void PrintChartPanels(HDC printer, ReportPages& pages, const HistoryChart& chart) {
  int firstDay = INT_MAX, lastDay = INT_MIN;
  for (const ChartLine& line : chart.lines) {
    for (const DatedValue& p : line.points) {
      firstDay = std::min(firstDay, p.day);
      lastDay = std::max(lastDay, p.day);
    }
  }
  const int characterWidth = pages.width() / kPageColumns;
  const int panel =
      std::max(kSmallestPanel, (pages.height() - kColumnHeaderY - kBottomMargin) / kPanels);
  for (const ChartLine& line : chart.lines) {
    const int top = pages.Reserve(panel);
    DrawLine(printer, 1, top, line.name + " (" + line.unit + ")");
    const Box box{kBoxLeftColumns * characterWidth, top + kCaptionRoom,
                  pages.width() - characterWidth, top + panel - kLabelRoom};
    Panel(printer, box, line, firstDay, lastDay, characterWidth);
  }
}

#pragma once
// The scales a chart is read on, as the presenters draw them on the screen
// and the program on paper: date ticks on month or year starts chosen by
// the span, value ticks on round steps with a margin so that no line lies
// on the frame, and the labels of both (dates as "Jan 2026" or "2026",
// dollars as "$30,000", returns as "12.5%").

#include <string>
#include <vector>

#include "platform/win/windows.h"

namespace platform {

struct ChartTick {
  double at;  // a day number (days since 1970-01-01) or a value
  std::string label;
};

// Day numbers of chart dates (YYYYMMDD) and back.
long DayOfChartDate(LONG date);
LONG ChartDateOfDayNumber(long day);

// At most `most` ticks within [first, last] (day numbers): on the starts of
// months, every 1, 2, 3 or 6 of them, or of years, every 1, 2, 5, 10, 20 or
// 50 of them, the shortest step that fits; days for a span of a few weeks.
std::vector<ChartTick> DateTicks(double first, double last, int most);

struct ValueScale {
  double bottom = 0, top = 1, step = 1;
  int decimals = 0;
  std::vector<ChartTick> ticks;  // from bottom to top
};
// The scale of values from low to high in at most `most` ticks: the values
// clear of the bottom and the top, a flat line in the middle; values that
// are never negative keep the scale at 0 or above.
ValueScale ValueScaleOf(double low, double high, bool negative, const std::string& unit, int most);

// A value as a label shows it: dollars ("$" or "$/share") with thousands
// separators ("$30,000", "$1,234.56", "-$12.50"), a return in per cent
// ("12.5%"), else a number with separators.
std::string ChartValueText(double value, const std::string& unit, int decimals);

}  // namespace platform

#include "platform/win/chart_scale.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

year_month_day DateOf(long dayNumber) {
  return year_month_day{sys_days{std::chrono::days{dayNumber}}};
}
long DayNumberOf(int y, unsigned m, unsigned d) {
  return sys_days{year_month_day{year{y}, month{m}, day{d}}}.time_since_epoch().count();
}
int YearOf(const year_month_day& d) {
  return static_cast<int>(d.year());
}
unsigned MonthOf(const year_month_day& d) {
  return static_cast<unsigned>(d.month());
}

double NiceStep(double raw) {
  if (!(raw > 0)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / power;
  const double nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10;
  return nice * power;
}

std::string Grouped(const std::string& digits) {
  // digits: the integer part; a separator every three from the right.
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[i];
    if ((n - i - 1) % 3 == 0 && i + 1 < n) out += ',';
  }
  return out;
}

}  // namespace

long DayOfChartDate(LONG date) {
  return DayNumberOf(static_cast<int>(date / 10000), static_cast<unsigned>(date / 100 % 100),
                     static_cast<unsigned>(date % 100));
}

LONG ChartDateOfDayNumber(long dayNumber) {
  const year_month_day d = DateOf(dayNumber);
  return static_cast<LONG>(YearOf(d) * 10000 + static_cast<int>(MonthOf(d)) * 100 +
                           static_cast<int>(static_cast<unsigned>(d.day())));
}

std::vector<ChartTick> DateTicks(double first, double last, int most) {
  std::vector<ChartTick> ticks;
  const long from = static_cast<long>(std::ceil(first)), to = static_cast<long>(std::floor(last));
  if (to - from < 45) {
    for (int step : {1, 2, 7, 14}) {
      ticks.clear();
      for (long d = from; d <= to; d += step) {
        const year_month_day date = DateOf(d);
        ticks.push_back(
            {static_cast<double>(d), std::string(kMonths[MonthOf(date) - 1]) + " " +
                                         std::to_string(static_cast<unsigned>(date.day()))});
      }
      if (static_cast<int>(ticks.size()) <= most) return ticks;
    }
    return ticks;
  }
  const year_month_day start = DateOf(from);
  for (int months : {1, 2, 3, 6, 12, 24, 60, 120, 240, 600}) {
    ticks.clear();
    // The first start of a month on or after the first day that the step
    // divides: a month of the year, or a year.
    long index = YearOf(start) * 12L + static_cast<long>(MonthOf(start)) - 1;
    if (DayNumberOf(YearOf(start), MonthOf(start), 1) < from) ++index;
    while (index % months != 0) ++index;
    for (;; index += months) {
      const int y = static_cast<int>(index / 12);
      const auto m = static_cast<unsigned>(index % 12 + 1);
      const long at = DayNumberOf(y, m, 1);
      if (at > to) break;
      ticks.push_back({static_cast<double>(at),
                       months < 12 ? std::string(kMonths[m - 1]) + " " + std::to_string(y)
                                   : std::to_string(y)});
    }
    if (static_cast<int>(ticks.size()) <= most) return ticks;
  }
  return ticks;
}

ValueScale ValueScaleOf(double low, double high, bool negative, const std::string& unit, int most) {
  ValueScale scale;
  if (low > high) {
    low = 0;
    high = 1;
  }
  const double span = high > low ? high - low : std::max(1.0, std::abs(high) * 0.1);
  scale.step = NiceStep(span * 1.1 / std::max(1, most - 1));
  scale.bottom = std::floor((low - span * 0.04) / scale.step) * scale.step;
  scale.top = std::ceil((high + span * 0.04) / scale.step) * scale.step;
  if (!negative && scale.bottom < 0) scale.bottom = 0;
  if (scale.top <= high) scale.top += scale.step;
  // Dollars show their cents only when a step is below a dollar.
  const bool dollars = unit == "$" || unit == "$/share";
  scale.decimals = scale.step >= 1 ? 0 : dollars || scale.step < 0.1 ? 2 : 1;
  for (double v = scale.bottom; v <= scale.top + scale.step / 2; v += scale.step) {
    const double tick = std::round(v / scale.step) * scale.step;
    scale.ticks.push_back({tick, ChartValueText(tick, unit, scale.decimals)});
  }
  return scale;
}

std::string ChartValueText(double value, const std::string& unit, int decimals) {
  const double half = 0.5 * std::pow(10.0, -decimals);
  const double shown = std::abs(value) < half ? 0.0 : value;
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.*f", decimals, std::abs(shown));
  std::string text(digits);
  const std::size_t point = text.find('.');
  text = Grouped(text.substr(0, point)) + (point == std::string::npos ? "" : text.substr(point));
  const std::string sign = shown < 0 ? "-" : "";
  if (unit == "$" || unit == "$/share") return sign + "$" + text;
  if (unit == "%") return sign + text + "%";
  return sign + text;
}

}  // namespace platform

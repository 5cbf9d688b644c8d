#include "analysis/day_numbers.h"

#include <chrono>

namespace {

std::optional<int> DayOf(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;
  return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

}  // namespace

std::optional<int> DayOfStoredDate(std::string_view stored) {
  if (stored.size() != 8) return std::nullopt;
  int digits[8];
  for (std::size_t i = 0; i < 8; ++i) {
    if (stored[i] < '0' || stored[i] > '9') return std::nullopt;
    digits[i] = stored[i] - '0';
  }
  const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
  const int month = digits[4] * 10 + digits[5];
  const int day = digits[6] * 10 + digits[7];
  if (month < 1 || month > 12 || day < 1) return std::nullopt;
  return DayOf(year, month, day);
}

int DayOfCivilDate(platform::CivilDate date) {
  return DayOf(date.year, date.month, date.day).value_or(0);
}

platform::CivilDate CivilDateOfDay(int day) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

long ChartDateOfDay(int day) {
  const platform::CivilDate date = CivilDateOfDay(day);
  return static_cast<long>(date.year) * 10000 + date.month * 100 + date.day;
}

int YearsBefore(int day, int years) {
  platform::CivilDate date = CivilDateOfDay(day);
  date.year -= years;
  if (auto earlier = DayOf(date.year, date.month, date.day)) return *earlier;
  return DayOf(date.year, date.month, date.day - 1).value_or(day);
}

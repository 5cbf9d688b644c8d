#include "analysis/day_numbers.h"

using platform::CivilDate;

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
  return platform::DayNumberOf({year, month, day});
}

int DayOfCivilDate(CivilDate date) {
  return platform::DayNumberOf(date).value_or(0);
}

long ChartDateOfDay(int day) {
  const CivilDate date = platform::CivilDateOfDayNumber(day);
  return static_cast<long>(date.year) * 10000 + date.month * 100 + date.day;
}

int YearsBefore(int day, int years) {
  CivilDate date = platform::CivilDateOfDayNumber(day);
  date.year -= years;
  if (auto earlier = platform::DayNumberOf(date)) return *earlier;
  --date.day;
  return platform::DayNumberOf(date).value_or(day);
}

#include "platform/clock/calendar.h"

#include <chrono>

namespace platform {

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsCivilDate(CivilDate date) {
  return date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

int YearOfTwoDigits(int twoDigits) {
  const int year = kFirstWindowYear / 100 * 100 + twoDigits;
  return year < kFirstWindowYear ? year + 100 : year;
}

bool IsInTwoDigitWindow(int year) {
  return year >= kFirstWindowYear && year <= kLastWindowYear;
}

std::optional<int> DayNumberOf(CivilDate date) {
  // The years the calendar type holds (-32767..32767); a larger one would wrap.
  if (!IsCivilDate(date) || date.year < static_cast<int>(std::chrono::year::min()) ||
      date.year > static_cast<int>(std::chrono::year::max()))
    return std::nullopt;
  const std::chrono::year_month_day civil{std::chrono::year{date.year},
                                          std::chrono::month{static_cast<unsigned>(date.month)},
                                          std::chrono::day{static_cast<unsigned>(date.day)}};
  return static_cast<int>(std::chrono::sys_days{civil}.time_since_epoch().count());
}

CivilDate CivilDateOfDayNumber(int day) {
  const std::chrono::year_month_day civil{std::chrono::sys_days{std::chrono::days{day}}};
  return {static_cast<int>(civil.year()), static_cast<int>(static_cast<unsigned>(civil.month())),
          static_cast<int>(static_cast<unsigned>(civil.day()))};
}

}  // namespace platform

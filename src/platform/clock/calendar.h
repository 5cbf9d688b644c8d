#pragma once
// The civil calendar, the one place that knows it: leap years and month
// lengths, dates as day numbers (days since 1970-01-01), the window in which
// two-digit years are read, and the days of a year.

#include <optional>

namespace platform {

struct CivilDate {
  int year;   // four digits
  int month;  // 1..12
  int day;    // 1..31
};

// Days of a common year; also the year over which annual rates are counted.
inline constexpr int kDaysInYear = 365;

// Two-digit years: 50..99 are 1950..1999, 00..49 are 2000..2049.
inline constexpr int kFirstWindowYear = 1950;
inline constexpr int kLastWindowYear = kFirstWindowYear + 99;

bool IsLeapYear(int year);
// The days of the month of the year; 0 for no month (outside 1..12).
int DaysInMonth(int year, int month);
// Is it a day of the calendar: a month 1..12 and a day of that month?
bool IsCivilDate(CivilDate date);

// The year of two digits 0..99 in the window.
int YearOfTwoDigits(int twoDigits);
bool IsInTwoDigitWindow(int year);

// Days since 1970-01-01 (negative before it); nothing for no civil date.
std::optional<int> DayNumberOf(CivilDate date);
CivilDate CivilDateOfDayNumber(int day);

}  // namespace platform

#pragma once
// Dates as day numbers (days since 1970-01-01), so that periods are counted
// in actual days, as the returns are.

#include <optional>
#include <string_view>

#include "platform/clock/calendar.h"

// The day of a date field's stored text YYYYMMDD; nothing for the empty date
// (eight blanks) or a text that is no valid date.
std::optional<int> DayOfStoredDate(std::string_view stored);
// The day of a date known to be one (today); day 0 for no date.
int DayOfCivilDate(platform::CivilDate date);
// YYYYMMDD, as the chart control takes a date.
long ChartDateOfDay(int day);
// The same calendar day `years` years earlier; February 29 becomes February 28.
int YearsBefore(int day, int years);

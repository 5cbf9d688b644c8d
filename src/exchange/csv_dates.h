#pragma once
// Dates as CSV files write them, read into the dates the books hold. The
// books keep two-digit years in the window 1950..2049, so a date outside
// those years is refused rather than stored as another century's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/calendar.h"

enum class DateFormat { Iso, MonthFirst, DayFirst };  // YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY

// The format's name as the import dialog offers it.
const char* DateFormatName(DateFormat format);
std::optional<DateFormat> DateFormatNamed(std::string_view name);

// The date of the text in that format, or the reason it is none. Month and
// day may have one digit; MM/DD and DD.MM years may have two (read in the
// window), ISO years have four.
std::optional<platform::CivilDate> ReadCsvDate(std::string_view text, DateFormat format,
                                               std::string& why);

// The date as the library takes it (MM/DD/YY), and its stored and key form
// (YYYYMMDD).
std::string LibraryDateText(const platform::CivilDate& date);
std::string StoredDateText(const platform::CivilDate& date);
// YYYY-MM-DD of a stored YYYYMMDD text; empty when it is no stored date.
std::string IsoFromStored(std::string_view stored);

// The format the sample texts are written in: the first that reads them
// all, else the one their first text's separators suggest.
DateFormat GuessDateFormat(const std::vector<std::string>& samples);

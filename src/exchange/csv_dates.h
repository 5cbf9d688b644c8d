#pragma once
// Dates as CSV files write them, read into the dates the books hold. The
// books keep two-digit years in the window 1950..2049, so a date outside
// those years is refused rather than stored as another century's.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/calendar.h"

// YYYY-MM-DD, MM/DD/YYYY, DD.MM.YYYY, YYYY/MM/DD, DD/MM/YYYY, DD-MM-YYYY,
// MM-DD-YYYY, dates with the month as a word ("Dec 29, 2023",
// "29-Dec-23", "29. Dez. 2023", "29 déc. 2023"), and YYYY.MM.DD with or
// without a closing point ("2023.10.16.", "2024. 01. 11."). YYYY/MM/DD
// takes the year, month and day signs of East Asian dates too
// ("2024年1月4日", "2024년 1월 4일").
enum class DateFormat {
  Iso,
  MonthFirst,
  DayFirst,
  IsoSlashes,
  DayFirstSlashes,
  DayFirstDashes,
  MonthFirstDashes,
  MonthNamed,
  IsoPoints,
};
inline constexpr DateFormat kDateFormats[] = {
    DateFormat::Iso,
    DateFormat::MonthFirst,
    DateFormat::DayFirst,
    DateFormat::IsoSlashes,
    DateFormat::DayFirstSlashes,
    DateFormat::DayFirstDashes,
    DateFormat::MonthFirstDashes,
    DateFormat::MonthNamed,
    DateFormat::IsoPoints,
};

// The format's name as the import dialog offers it.
const char* DateFormatName(DateFormat format);
std::optional<DateFormat> DateFormatNamed(std::string_view name);

// The date of the text in that format, or the reason it is none. Month and
// day may have one digit; years other than YYYY-MM-DD's and YYYY/MM/DD's may
// have two (read in the window). A time after the date is left aside.
std::optional<platform::CivilDate> ReadCsvDate(std::string_view text, DateFormat format,
                                               std::string& why);

// The date as the library takes it (MM/DD/YY), and its stored and key form
// (YYYYMMDD).
std::string LibraryDateText(const platform::CivilDate& date);
std::string StoredDateText(const platform::CivilDate& date);
// YYYY-MM-DD of a stored YYYYMMDD text; empty when it is no stored date.
std::string IsoFromStored(std::string_view stored);
// The same into the caller's room: a view of it, or empty.
std::string_view IsoFromStored(std::string_view stored, char (&room)[10]);
std::string IsoDateText(const platform::CivilDate& date);

// The formats that read every sample text, without two of them that read
// every sample as the same date (those are one reading): more than one
// means the samples alone cannot say which is meant.
std::vector<DateFormat> DateFormatsReadingAll(const std::vector<std::string>& samples);

// The format the sample texts are written in: the first that reads them
// all, else the one their first text's separators suggest.
DateFormat GuessDateFormat(const std::vector<std::string>& samples);

// Whether the text is a date in any of the formats.
bool IsDateInSomeFormat(std::string_view text);

#pragma once
// Date texts as the library takes them (month/day/year, date style 1) and
// the eight-character YYYYMMDD form in which it stores and keys them.

#include <optional>
#include <string>

namespace softc {

// The stored form of a date text: "YYYYMMDD", eight blanks for the empty
// date, or nothing when the text is not a valid date. A year of one or two
// digits is read in the window 1950..2049; a longer one is taken as it is.
std::optional<std::string> StoredDateFromText(const char* text);

// MM/DD/YY of a stored date; eight blanks for the empty date; nothing when
// the stored characters are not a date.
std::optional<std::string> DisplayDateFromStored(const char* stored);

}  // namespace softc

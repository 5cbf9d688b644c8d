#include "exchange/csv_dates.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "exchange/cell_text.h"

namespace {

struct Layout {
  DateFormat format;
  const char* name;
  char separator;          // 0: the month is a word
  int year, month, day;    // the position of each part
  std::size_t yearDigits;  // the fewest digits of the year
};
constexpr std::array<Layout, 9> kLayouts{{
    {DateFormat::Iso, "YYYY-MM-DD", '-', 0, 1, 2, 4},
    {DateFormat::MonthFirst, "MM/DD/YYYY", '/', 2, 0, 1, 2},
    {DateFormat::DayFirst, "DD.MM.YYYY", '.', 2, 1, 0, 2},
    {DateFormat::IsoSlashes, "YYYY/MM/DD", '/', 0, 1, 2, 4},
    {DateFormat::DayFirstSlashes, "DD/MM/YYYY", '/', 2, 1, 0, 2},
    {DateFormat::DayFirstDashes, "DD-MM-YYYY", '-', 2, 1, 0, 2},
    {DateFormat::MonthFirstDashes, "MM-DD-YYYY", '-', 2, 0, 1, 2},
    {DateFormat::MonthNamed, "Month as a word", 0, 2, 1, 0, 2},
    {DateFormat::IsoPoints, "YYYY.MM.DD", '.', 0, 1, 2, 4},
}};

const Layout& LayoutOf(DateFormat format) {
  for (const Layout& layout : kLayouts)
    if (layout.format == format) return layout;
  return kLayouts[0];
}

bool ReadDigits(std::string_view text, std::size_t minDigits, std::size_t maxDigits, int& value) {
  if (text.size() < minDigits || text.size() > maxDigits) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool SameDates(const std::vector<platform::CivilDate>& a,
               const std::vector<platform::CivilDate>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].year != b[i].year || a[i].month != b[i].month || a[i].day != b[i].day) return false;
  return true;
}

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// Month names and their short forms in English, German, French, Dutch,
// Spanish, Italian and Portuguese, lower case, without a closing point.
struct MonthWord {
  const char* word;
  int month;
};
constexpr MonthWord kMonthWords[] = {
    {"jan", 1},
    {"january", 1},
    {"januar", 1},
    {"jän", 1},
    {"janv", 1},
    {"janvier", 1},
    {"januari", 1},
    {"feb", 2},
    {"february", 2},
    {"februar", 2},
    {"févr", 2},
    {"fevr", 2},
    {"février", 2},
    {"fev", 2},
    {"févier", 2},
    {"februari", 2},
    {"mar", 3},
    {"march", 3},
    {"mär", 3},
    {"märz", 3},
    {"maerz", 3},
    {"mrz", 3},
    {"mars", 3},
    {"mrt", 3},
    {"maart", 3},
    {"apr", 4},
    {"april", 4},
    {"avr", 4},
    {"avril", 4},
    {"may", 5},
    {"mai", 5},
    {"mei", 5},
    {"jun", 6},
    {"june", 6},
    {"juni", 6},
    {"juin", 6},
    {"jul", 7},
    {"july", 7},
    {"juli", 7},
    {"juil", 7},
    {"juillet", 7},
    {"aug", 8},
    {"august", 8},
    {"août", 8},
    {"aout", 8},
    {"augustus", 8},
    {"sep", 9},
    {"sept", 9},
    {"september", 9},
    {"septembre", 9},
    {"oct", 10},
    {"october", 10},
    {"okt", 10},
    {"oktober", 10},
    {"octobre", 10},
    {"nov", 11},
    {"november", 11},
    {"novembre", 11},
    {"dec", 12},
    {"december", 12},
    {"dez", 12},
    {"dezember", 12},
    {"déc", 12},
    {"décembre", 12},
    // Spanish
    {"ene", 1},
    {"enero", 1},
    {"febrero", 2},
    {"marzo", 3},
    {"abr", 4},
    {"abril", 4},
    {"mayo", 5},
    {"junio", 6},
    {"julio", 7},
    {"ago", 8},
    {"agosto", 8},
    {"septiembre", 9},
    {"setiembre", 9},
    {"octubre", 10},
    {"noviembre", 11},
    {"dic", 12},
    {"diciembre", 12},
    // Italian
    {"gen", 1},
    {"gennaio", 1},
    {"febbraio", 2},
    {"aprile", 4},
    {"mag", 5},
    {"maggio", 5},
    {"giu", 6},
    {"giugno", 6},
    {"lug", 7},
    {"luglio", 7},
    {"set", 9},
    {"settembre", 9},
    {"ott", 10},
    {"ottobre", 10},
    {"dicembre", 12},
    // Portuguese
    {"janeiro", 1},
    {"fevereiro", 2},
    {"março", 3},
    {"marco", 3},
    {"maio", 5},
    {"junho", 6},
    {"julho", 7},
    {"setembro", 9},
    {"out", 10},
    {"outubro", 10},
    {"novembro", 11},
    {"dezembro", 12},
};

// Words between the parts of a date written out ("29 de diciembre de 2023").
bool IsLinkWord(std::string_view part) {
  const std::string lower = LowerCell(part);
  return lower == "de" || lower == "del" || lower == "di";
}

int MonthOfWord(std::string_view word) {
  const std::string lower = LowerCell(word);
  for (const MonthWord& m : kMonthWords)
    if (lower == m.word) return m.month;
  return 0;
}

bool IsTimePart(std::string_view part) {
  const std::string lower = LowerCell(part);
  return part.find(':') != std::string_view::npos || lower == "am" || lower == "pm" ||
         lower == "uhr";
}

// The parts of a date with its month as a word: day, month and year in
// that order, from "Dec 29, 2023", "29-Dec-23", "29. Dez. 2023" or
// "29 déc. 2023 10:00", "29 de diciembre de 2023".
bool SplitMonthNamed(std::string_view cell, std::array<std::string_view, 3>& parts) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= cell.size(); ++i) {
    const bool cut = i == cell.size() || cell[i] == ' ' || cell[i] == '-' || cell[i] == '.' ||
                     cell[i] == ',' || cell[i] == '/';
    if (!cut) continue;
    if (i > start && !IsTimePart(cell.substr(start, i - start)) &&
        !IsLinkWord(cell.substr(start, i - start)))
      words.push_back(cell.substr(start, i - start));
    start = i + 1;
  }
  if (words.size() != 3) return false;
  if (MonthOfWord(words[0]) != 0) {
    parts = {words[1], words[0], words[2]};
  } else {
    parts = {words[0], words[1], words[2]};
  }
  return MonthOfWord(parts[1]) != 0;
}

// A year-first date with points as Hungarian and Korean sources write it:
// "2023.10.16.", "2024. 01. 11.", a time after it left aside. The date's
// parts joined by single points, or the cell itself when it is not one.
std::string PointedDate(std::string_view cell) {
  std::string date;
  std::size_t i = 0, points = 0;
  while (i < cell.size()) {
    const char c = cell[i];
    if (c >= '0' && c <= '9') {
      date += c;
      ++i;
    } else if (c == '.' && points < 3) {
      ++points;
      ++i;
      // Blanks after a point inside the date; after the last one a time follows.
      if (points < 3) {
        while (i < cell.size() && cell[i] == ' ') ++i;
        date += '.';
      }
    } else {
      break;
    }
  }
  const std::string_view rest = TrimmedCell(cell.substr(i));
  if (points < 2 || (!rest.empty() && !IsTimePart(rest))) return std::string(cell);
  return date;
}

// The year, month and day signs of Chinese, Japanese and Korean dates as
// slashes: "2024年1月4日" is 2024/1/4. The cell itself when it has none.
std::string SignedDateAsSlashes(std::string_view cell) {
  static constexpr std::string_view kYear[] = {"\xE5\xB9\xB4", "\xEB\x85\x84"};   // 年 년
  static constexpr std::string_view kMonth[] = {"\xE6\x9C\x88", "\xEC\x9B\x94"};  // 月 월
  static constexpr std::string_view kDay[] = {"\xE6\x97\xA5", "\xEC\x9D\xBC"};    // 日 일
  std::string date;
  bool signed_ = false;
  for (std::size_t i = 0; i < cell.size();) {
    bool sign = false;
    for (int which = 0; which < 3 && !sign; ++which) {
      const auto& signs = which == 0 ? kYear : which == 1 ? kMonth : kDay;
      for (std::string_view s : signs) {
        if (cell.substr(i, s.size()) != s) continue;
        if (which < 2) date += '/';
        i += s.size();
        // Blanks between the parts go; one after the day parts it from a time.
        while (i < cell.size() && cell[i] == ' ') ++i;
        if (which == 2) date += ' ';
        sign = signed_ = true;
        break;
      }
    }
    if (!sign) date += cell[i++];
  }
  return signed_ ? std::string(TrimmedCell(date)) : std::string(cell);
}

}  // namespace

const char* DateFormatName(DateFormat format) {
  return LayoutOf(format).name;
}

std::optional<DateFormat> DateFormatNamed(std::string_view name) {
  for (const Layout& layout : kLayouts)
    if (name == layout.name) return layout.format;
  return std::nullopt;
}

std::optional<platform::CivilDate> ReadCsvDate(std::string_view text, DateFormat format,
                                               std::string& why) {
  const Layout& layout = LayoutOf(format);
  const std::string_view cell = TrimmedCell(text);
  if (cell.empty()) {
    why = "The date is empty.";
    return std::nullopt;
  }
  std::array<std::string_view, 3> parts;
  std::size_t count = 0;
  platform::CivilDate d{};
  bool shaped = false;
  if (format == DateFormat::MonthNamed) {
    // parts: day, month, year
    shaped = SplitMonthNamed(cell, parts) && ReadDigits(parts[2], 2, 4, d.year) &&
             parts[2].size() != 3 && ReadDigits(parts[0], 1, 2, d.day);
    if (shaped) d.month = MonthOfWord(parts[1]);
    if (shaped && parts[2].size() == 2) d.year = platform::YearOfTwoDigits(d.year);
  } else {
    std::string written(cell);
    if (format == DateFormat::IsoPoints) written = PointedDate(cell);
    if (format == DateFormat::IsoSlashes) written = SignedDateAsSlashes(cell);
    // A time after the date ("2024-01-02 16:00", "2024-01-02T16:00") is left aside.
    std::string_view date = std::string_view(written).substr(0, written.find(' '));
    if (layout.year == 0) date = date.substr(0, date.find('T'));
    std::size_t start = 0;
    for (std::size_t i = 0; i <= date.size(); ++i) {
      if (i < date.size() && date[i] != layout.separator) continue;
      if (count == parts.size()) {
        count = parts.size() + 1;
        break;
      }
      parts[count++] = date.substr(start, i - start);
      start = i + 1;
    }
    const auto& year = parts[static_cast<std::size_t>(layout.year)];
    shaped = count == parts.size() && ReadDigits(year, layout.yearDigits, 4, d.year) &&
             year.size() != 3 &&
             ReadDigits(parts[static_cast<std::size_t>(layout.month)], 1, 2, d.month) &&
             ReadDigits(parts[static_cast<std::size_t>(layout.day)], 1, 2, d.day);
    if (shaped && year.size() == 2) d.year = platform::YearOfTwoDigits(d.year);
  }
  if (!shaped) {
    why = QuotedCell(cell) + " is not a date of the form " + layout.name + ".";
    return std::nullopt;
  }
  if (d.month < 1 || d.month > 12) {
    why = QuotedCell(cell) + " is not a date: there is no month " + std::to_string(d.month) + ".";
    return std::nullopt;
  }
  if (!platform::IsCivilDate(d)) {
    why = QuotedCell(cell) + " is not a date: that month has " +
          std::to_string(platform::DaysInMonth(d.year, d.month)) + " days.";
    return std::nullopt;
  }
  if (!platform::IsInTwoDigitWindow(d.year)) {
    why = QuotedCell(cell) + " lies outside the years " +
          std::to_string(platform::kFirstWindowYear) + " to " +
          std::to_string(platform::kLastWindowYear) + " that the books can hold.";
    return std::nullopt;
  }
  return d;
}

std::string LibraryDateText(const platform::CivilDate& date) {
  return TwoDigits(date.month) + "/" + TwoDigits(date.day) + "/" + TwoDigits(date.year);
}

std::string StoredDateText(const platform::CivilDate& date) {
  return std::to_string(date.year) + TwoDigits(date.month) + TwoDigits(date.day);
}

std::string IsoDateText(const platform::CivilDate& date) {
  return std::to_string(date.year) + "-" + TwoDigits(date.month) + "-" + TwoDigits(date.day);
}

std::string IsoFromStored(std::string_view stored) {
  char room[10];
  return std::string(IsoFromStored(stored, room));
}

std::string_view IsoFromStored(std::string_view stored, char (&room)[10]) {
  int value = 0;
  if (!ReadDigits(stored, 8, 8, value)) return {};
  std::memcpy(room, stored.data(), 4);
  room[4] = '-';
  std::memcpy(room + 5, stored.data() + 4, 2);
  room[7] = '-';
  std::memcpy(room + 8, stored.data() + 6, 2);
  return {room, sizeof room};
}

std::vector<DateFormat> DateFormatsReadingAll(const std::vector<std::string>& samples) {
  std::vector<DateFormat> formats;
  std::vector<std::vector<platform::CivilDate>> readings;
  if (samples.empty()) return formats;
  for (const Layout& layout : kLayouts) {
    std::vector<platform::CivilDate> dates;
    for (const std::string& sample : samples) {
      std::string why;
      const auto date = ReadCsvDate(sample, layout.format, why);
      if (!date) break;
      dates.push_back(*date);
    }
    if (dates.size() != samples.size()) continue;
    bool same = false;
    for (const auto& reading : readings) same = same || SameDates(reading, dates);
    if (same) continue;
    formats.push_back(layout.format);
    readings.push_back(std::move(dates));
  }
  return formats;
}

DateFormat GuessDateFormat(const std::vector<std::string>& samples) {
  const auto formats = DateFormatsReadingAll(samples);
  if (!formats.empty()) return formats.front();
  if (!samples.empty()) {
    for (const Layout& layout : kLayouts)
      if (layout.separator != 0 && samples.front().find(layout.separator) != std::string::npos)
        return layout.format;
  }
  return DateFormat::Iso;
}

bool IsDateInSomeFormat(std::string_view text) {
  std::string why;
  for (const Layout& layout : kLayouts)
    if (ReadCsvDate(text, layout.format, why)) return true;
  return false;
}

#include "exchange/csv_dates.h"

#include <array>
#include <cstdio>

#include "exchange/cell_text.h"

namespace {

struct Layout {
  DateFormat format;
  const char* name;
  char separator;
  int year, month, day;  // the position of each part
};
constexpr std::array<Layout, 3> kLayouts{{
    {DateFormat::Iso, "YYYY-MM-DD", '-', 0, 1, 2},
    {DateFormat::MonthFirst, "MM/DD/YYYY", '/', 2, 0, 1},
    {DateFormat::DayFirst, "DD.MM.YYYY", '.', 2, 1, 0},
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

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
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
  // A time after the date ("2024-01-02 16:00", "2024-01-02T16:00") is left aside.
  std::string_view date = cell.substr(0, cell.find(' '));
  if (format == DateFormat::Iso) date = date.substr(0, date.find('T'));

  std::array<std::string_view, 3> parts;
  std::size_t count = 0, start = 0;
  for (std::size_t i = 0; i <= date.size(); ++i) {
    if (i < date.size() && date[i] != layout.separator) continue;
    if (count == parts.size()) {
      count = parts.size() + 1;
      break;
    }
    parts[count++] = date.substr(start, i - start);
    start = i + 1;
  }
  platform::CivilDate d{};
  const std::size_t shortestYear = format == DateFormat::Iso ? 4 : 2;
  const bool shaped =
      count == parts.size() &&
      ReadDigits(parts[static_cast<std::size_t>(layout.year)], shortestYear, 4, d.year) &&
      parts[static_cast<std::size_t>(layout.year)].size() != 3 &&
      ReadDigits(parts[static_cast<std::size_t>(layout.month)], 1, 2, d.month) &&
      ReadDigits(parts[static_cast<std::size_t>(layout.day)], 1, 2, d.day);
  if (!shaped) {
    why = QuotedCell(cell) + " is not a date of the form " + layout.name + ".";
    return std::nullopt;
  }
  if (parts[static_cast<std::size_t>(layout.year)].size() == 2)
    d.year = platform::YearOfTwoDigits(d.year);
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

std::string IsoFromStored(std::string_view stored) {
  int value = 0;
  if (!ReadDigits(stored, 8, 8, value)) return {};
  return std::string(stored.substr(0, 4)) + "-" + std::string(stored.substr(4, 2)) + "-" +
         std::string(stored.substr(6, 2));
}

DateFormat GuessDateFormat(const std::vector<std::string>& samples) {
  for (const Layout& layout : kLayouts) {
    bool readsAll = !samples.empty();
    for (const std::string& sample : samples) {
      std::string why;
      if (!ReadCsvDate(sample, layout.format, why)) {
        readsAll = false;
        break;
      }
    }
    if (readsAll) return layout.format;
  }
  if (!samples.empty()) {
    for (const Layout& layout : kLayouts)
      if (samples.front().find(layout.separator) != std::string::npos) return layout.format;
  }
  return DateFormat::Iso;
}

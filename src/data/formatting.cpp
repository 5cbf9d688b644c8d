#include "data/formatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "data/fund_files.h"
#include "data/holding_value.h"
#include "data/window_ids.h"
#include "platform/clock/clock.h"
#include "platform/softc/softc.h"

namespace {

// Surplus decimals are cut off, missing ones filled with zeros. A text
// without a point (an exponent form among them) gets the point behind it.
void FixDecimals(std::string& text, std::size_t decimals) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    text += '.';
    text.append(decimals, '0');
    return;
  }
  const std::size_t after = text.size() - point - 1;
  if (after > decimals) {
    text.resize(point + 1 + decimals);
  } else {
    text.append(decimals - after, '0');
  }
}

std::string NumberText(double value, int digits, bool threeDecimals) {
  std::string text = SignificantText(value, digits);
  if (threeDecimals) {
    FixThreeDecimals(text);
  } else {
    FixTwoDecimals(text);
  }
  return text;
}

// max(1, width - length) blanks: a text as wide as its column or wider
// still stands one blank apart from what comes before it.
void AppendGap(std::string& row, int width, const std::string& piece) {
  const int blanks = std::max(1, width - static_cast<int>(piece.size()));
  row.append(static_cast<std::size_t>(blanks), ' ');
}

// At `at`, or at the end (LB_ADDSTRING) when it is -1.
void AddRow(HWND window, int listId, const std::string& row, int at = -1) {
  SendDlgItemMessage(window, listId, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
  SendDlgItemMessage(window, listId, at < 0 ? LB_ADDSTRING : LB_INSERTSTRING,
                     at < 0 ? 0 : static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(row.c_str()));
}

// The general form of a value that is the double nearest to a decimal of
// at most three places with at most `digits` significant digits (a stored
// amount, NAV or share count), written from its decimal digits: it is the
// text the general format gives, since rounding the value to that many
// digits gives back the decimal. Written into out (room for 24), its length
// given; 0 when the value is not such a decimal.
size_t ShortDecimalChars(double value, int digits, char* out) {
  constexpr int kPlaces = 3;
  constexpr double kScale = 1e3;
  if (digits > 15) return 0;
  const double units = std::nearbyint(value * kScale);
  if (!(std::fabs(units) < 1e15) || units / kScale != value) return 0;
  char number[24];
  int length = 0;
  for (auto u = static_cast<long long>(std::fabs(units)); u > 0; u /= 10) {
    number[length++] = static_cast<char>('0' + u % 10);  // the lowest digit first
  }
  while (length <= kPlaces) number[length++] = '0';
  int lowest = 0;  // digits of the places that are trailing zeros
  while (lowest < kPlaces && number[lowest] == '0') ++lowest;
  int significant = length;
  while (significant > 0 && number[significant - 1] == '0') --significant;
  int last = lowest;
  while (number[last] == '0') ++last;
  // Below 1e-4 or with more digits than shown, the general form differs.
  if (significant - last > digits || length - kPlaces > digits) return 0;
  int n = 0;
  if (units < 0) out[n++] = '-';
  for (int i = length - 1; i >= kPlaces; --i) out[n++] = number[i];
  if (lowest < kPlaces) {
    out[n++] = '.';
    for (int i = kPlaces - 1; i >= lowest; --i) out[n++] = number[i];
  }
  return static_cast<size_t>(n);
}

// SignificantText's characters, written into out (room for kNumberRoom);
// their count.
constexpr size_t kNumberRoom = 48;

size_t SignificantChars(double value, int digits, char* out) {
  if (value == 0) {  // negative zero too
    out[0] = '0';
    return 1;
  }
  if (const size_t n = ShortDecimalChars(value, std::max(1, digits), out); n > 0) return n;
  // The general format in the C locale whatever locale the desktop set:
  // the shorter of plain and exponent form, trailing zeros dropped.
  const auto result = std::to_chars(out, out + kNumberRoom - 8, value,
                                    std::chars_format::general, std::max(1, digits));
  if (result.ec != std::errc()) {
    out[0] = '0';
    return 1;
  }
  return static_cast<size_t>(result.ptr - out);
}

// FixDecimals on the n characters of text (with room for `decimals` + 1
// more); the new count.
size_t FixDecimalChars(char* text, size_t n, size_t decimals) {
  const char* point = static_cast<const char*>(std::memchr(text, '.', n));
  if (point == nullptr) {
    text[n] = '.';
    std::memset(text + n + 1, '0', decimals);
    return n + 1 + decimals;
  }
  const size_t whole = static_cast<size_t>(point - text) + 1;
  const size_t after = n - whole;
  if (after > decimals) return whole + decimals;
  std::memset(text + n, '0', decimals - after);
  return whole + decimals;
}

// A column of a row: max(1, width - length) blanks, the sign, the number
// with its decimals.
void AppendColumn(std::string& row, int width, const char* sign, double value, int digits,
                  size_t decimals) {
  char number[kNumberRoom];
  const size_t n = FixDecimalChars(number, SignificantChars(value, digits, number), decimals);
  row.append(static_cast<size_t>(std::max(1, width - static_cast<int>(n))), ' ');
  row += sign;
  row.append(number, n);
}

// The registry's row into `row` (its room kept from row to row).
void PutTransRow(std::string& row, std::string_view date, double nav, double shares,
                 std::string_view action, double dollars) {
  row.clear();
  row += ' ';
  row += date;
  row += ' ';
  if (!action.empty()) {
    // The first character whole, as FirstCharacter has it.
    size_t end = 1;
    while (end < action.size() && (static_cast<unsigned char>(action[end]) & 0xC0) == 0x80) ++end;
    row += action.substr(0, end);
  }
  AppendColumn(row, 13, "$", nav, 7, 2);
  AppendColumn(row, 21, "", shares, 13, 3);
  AppendColumn(row, 21, "$", dollars, 10, 2);
}

}  // namespace

std::string SignificantText(double value, int digits) {
  char text[kNumberRoom];
  return std::string(text, SignificantChars(value, digits, text));
}

void FixTwoDecimals(std::string& text) {
  FixDecimals(text, 2);
}

void FixThreeDecimals(std::string& text) {
  FixDecimals(text, 3);
}

std::string FirstWord(std::string_view text) {
  return std::string(text.substr(0, std::min(text.find(' '), text.size())));
}

std::string TodayText() {
  const platform::CivilDate today = platform::Today();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%02d", today.month, today.day,
                ((today.year % 100) + 100) % 100);
  return buffer;
}

std::string FundRowText(std::string_view name, double nav, double shares, std::string_view trend) {
  std::string row(name);

  const std::string navText = NumberText(nav, 7, false);
  AppendGap(row, 11, navText);
  row += '$';
  row += navText;
  row += ' ';
  row += trend;

  const std::string sharesText = NumberText(shares, 13, true);
  AppendGap(row, 18, sharesText);
  row += sharesText;

  const std::string valueText = HoldingValueText(nav, shares);
  AppendGap(row, 20, valueText);
  row += '$';
  row += valueText;
  return row;
}

std::string FirstCharacter(std::string_view text) {
  if (text.empty()) return {};
  std::size_t end = 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return std::string(text.substr(0, end));
}

std::string TransRowText(std::string_view date, double nav, double shares, std::string_view action,
                         double dollars) {
  std::string row;
  PutTransRow(row, date, nav, shares, action, dollars);
  return row;
}

void AddListRow(HWND window, int listId, const std::string& row) {
  AddRow(window, listId, row);
}

void FormatFundRow(std::string_view name, double nav, double shares, std::string_view trend,
                   HWND window) {
  AddListRow(window, kFundList, FundRowText(name, nav, shares, trend));
}

// A fill of the registry puts one row after another: they are made in one
// text kept between them, the list copying each.
std::string& RowInTheMaking() {
  static std::string row;
  return row;
}

void FormatTransRow(HWND window, std::string_view date, double nav, double shares,
                    std::string_view action, double dollars) {
  std::string& row = RowInTheMaking();
  PutTransRow(row, date, nav, shares, action, dollars);
  AddListRow(window, kTransList, row);
}

namespace {

// A stored number's value as SCDDFGET reads its field.
double StoredNumber(const char* stored, int width) {
  double value = 0;
  SCDDFNUMBER(stored, static_cast<int16_t>(width), &value);
  return value;
}

void MakeTransRowText(const void* data, std::size_t size, std::string* text) {
  TransRowFields row;
  std::memcpy(&row, data, std::min(size, sizeof row));
  // Texts of the full buffers stop at their terminator all the same.
  row.date[sizeof row.date - 1] = row.nav[sizeof row.nav - 1] = '\0';
  row.shares[sizeof row.shares - 1] = row.action[sizeof row.action - 1] = '\0';
  const double nav = StoredNumber(row.nav, kNavField.width);
  const double shares = StoredNumber(row.shares, kSharesField.width);
  PutTransRow(*text, row.date, nav, shares, row.action, row.dollars);
}

}  // namespace

void PutTransRows(HWND window, int at, const TransRowFields* rows, std::size_t count) {
  if (count == 0) return;
  SendDlgItemMessage(window, kTransList, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
  const LBROWDATA given{MakeTransRowText, rows, sizeof *rows, static_cast<UINT>(count)};
  SendDlgItemMessage(window, kTransList, LB_INSERTROWDATA, static_cast<WPARAM>(at),
                     reinterpret_cast<LPARAM>(&given));
}

void InsertTransRow(HWND window, int at, std::string_view date, double nav, double shares,
                    std::string_view action, double dollars) {
  std::string& row = RowInTheMaking();
  PutTransRow(row, date, nav, shares, action, dollars);
  AddRow(window, kTransList, row, at);
}

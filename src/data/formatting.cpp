#include "data/formatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/holding_value.h"
#include "data/window_ids.h"
#include "platform/clock/clock.h"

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
// digits gives back the decimal. False when the value is not such a decimal.
bool ShortDecimalText(double value, int digits, std::string* text) {
  constexpr int kPlaces = 3;
  constexpr double kScale = 1e3;
  if (digits > 15) return false;
  const double units = std::nearbyint(value * kScale);
  if (!(std::fabs(units) < 1e15) || units / kScale != value) return false;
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
  if (significant - last > digits || length - kPlaces > digits) return false;
  // Put together beside the text and given to it at once: a row of the
  // registry's list makes three of these.
  char out[32];
  int n = 0;
  if (units < 0) out[n++] = '-';
  for (int i = length - 1; i >= kPlaces; --i) out[n++] = number[i];
  if (lowest < kPlaces) {
    out[n++] = '.';
    for (int i = kPlaces - 1; i >= lowest; --i) out[n++] = number[i];
  }
  text->assign(out, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

std::string SignificantText(double value, int digits) {
  if (value == 0) return "0";  // negative zero too
  std::string text;
  if (ShortDecimalText(value, std::max(1, digits), &text)) return text;
  // The general format in the C locale whatever locale the desktop set:
  // the shorter of plain and exponent form, trailing zeros dropped.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, std::max(1, digits));
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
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
  row.reserve(80);  // a row is about 70 characters: one allocation, not several
  row += ' ';
  row += date;
  row += ' ';
  row += FirstCharacter(action);

  const std::string navText = NumberText(nav, 7, false);
  AppendGap(row, 13, navText);
  row += '$';
  row += navText;

  const std::string sharesText = NumberText(shares, 13, true);
  AppendGap(row, 21, sharesText);
  row += sharesText;

  const std::string dollarsText = NumberText(dollars, 10, false);
  AppendGap(row, 21, dollarsText);
  row += '$';
  row += dollarsText;
  return row;
}

void AddListRow(HWND window, int listId, const std::string& row) {
  AddRow(window, listId, row);
}

void FormatFundRow(std::string_view name, double nav, double shares, std::string_view trend,
                   HWND window) {
  AddListRow(window, kFundList, FundRowText(name, nav, shares, trend));
}

void FormatTransRow(HWND window, std::string_view date, double nav, double shares,
                    std::string_view action, double dollars) {
  AddListRow(window, kTransList, TransRowText(date, nav, shares, action, dollars));
}

void InsertTransRow(HWND window, int at, std::string_view date, double nav, double shares,
                    std::string_view action, double dollars) {
  AddRow(window, kTransList, TransRowText(date, nav, shares, action, dollars), at);
}

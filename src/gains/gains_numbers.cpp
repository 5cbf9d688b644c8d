#include "gains/gains_numbers.h"

#include <charconv>
#include <cstdio>

#include "analysis/day_numbers.h"

namespace {

// Appends the value as printf's "%0*lld" writes it: at least `width`
// characters, the sign first and zeros after it. By hand, since an export
// writes some of these for every sale of a lifetime's books.
void AppendPadded(std::string& text, long long value, int width) {
  char digits[24];
  const bool negative = value < 0;
  const unsigned long long magnitude = negative ? 0 - static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value);
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const int length = static_cast<int>(end - digits) + (negative ? 1 : 0);
  if (negative) text += '-';
  if (length < width) text.append(static_cast<std::size_t>(width - length), '0');
  text.append(digits, end);
}

std::string Decimal(std::int64_t units, int decimals, std::int64_t scale) {
  const bool negative = units < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::string text;
  if (negative) text += '-';
  char digits[24];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, magnitude / static_cast<std::uint64_t>(scale))
          .ptr;
  text.append(digits, end);
  text += '.';
  const auto rest =
      std::to_chars(digits, digits + sizeof digits, magnitude % static_cast<std::uint64_t>(scale))
          .ptr;
  if (rest - digits < decimals)
    text.append(static_cast<std::size_t>(decimals - (rest - digits)), '0');
  text.append(digits, rest);
  return text;
}

}  // namespace

std::string CentsText(std::int64_t cents) {
  return Decimal(cents, 2, 100);
}

std::string ThousandthsText(std::int64_t thousandths) {
  return Decimal(thousandths, 3, 1000);
}

std::string ShortDateText(int day) {
  const platform::CivilDate d = platform::CivilDateOfDayNumber(day);
  char text[16];
  std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.month % 100, d.day % 100,
                ((d.year % 100) + 100) % 100);
  return text;
}

std::string IsoDateText(int day) {
  const platform::CivilDate d = platform::CivilDateOfDayNumber(day);
  std::string text;
  AppendPadded(text, d.year, 4);
  text += '-';
  AppendPadded(text, d.month % 100, 2);
  text += '-';
  AppendPadded(text, d.day % 100, 2);
  return text;
}

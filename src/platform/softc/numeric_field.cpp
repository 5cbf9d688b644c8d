#include "platform/softc/numeric_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace softc {
namespace {

constexpr int kWidest = 60;  // fields are at most 20 wide

bool ReadShortDecimal(const char* begin, const char* end, double* value) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = begin < end && *begin == '-';
  if (negative) ++begin;
  long long units = 0;
  int digits = 0, places = -1;  // places: -1 before the point
  for (const char* p = begin; p < end; ++p) {
    if (*p == '.' && places < 0) {
      places = 0;
      continue;
    }
    if (*p < '0' || *p > '9' || ++digits > 15) return false;
    units = units * 10 + (*p - '0');
    if (places >= 0) ++places;
  }
  if (digits == 0) return false;
  const double magnitude = static_cast<double>(units) / kPowersOfTen[places > 0 ? places : 0];
  *value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

NumericText FormatNumericField(double value, int width, int decimals) {
  if (!std::isfinite(value) || width < 1 || width > kWidest || decimals < 0) {
    return {NumericFit::kTooWide, {}};
  }
  const bool negative = std::signbit(value);
  // Decimal digits of |value|, split at the point: "12.345" -> "12", "345".
  char text[400];
  const char* end =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed).ptr;
  const char* point = std::find(static_cast<const char*>(text), end, '.');
  const int whole = static_cast<int>(point - text);
  const char* fraction = point == end ? end : point + 1;
  const int fractionSize = static_cast<int>(end - fraction);

  // The integer part alone too wide: so is every rounding of it, with or
  // without a sign.
  const int wholeRoom = decimals > 0 ? width - decimals - 1 : width;
  if (whole > wholeRoom) return {NumericFit::kTooWide, {}};

  // The digits kept (the whole part and the field's decimals, zero-filled),
  // with room before them for a carry.
  char digits[64];
  char* first = digits + 1;
  std::memcpy(first, text, static_cast<size_t>(whole));
  for (int i = 0; i < decimals; ++i) first[whole + i] = i < fractionSize ? fraction[i] : '0';
  int count = whole + decimals;
  bool changed = false;  // a dropped digit is not 0
  for (int i = decimals; i < fractionSize && !changed; ++i) changed = fraction[i] != '0';
  // Above the largest value (all nines) before any rounding.
  if (!negative && changed && whole == wholeRoom &&
      std::all_of(first, first + count, [](char c) { return c == '9'; })) {
    return {NumericFit::kTooWide, {}};
  }

  // Round half away from zero at the field's decimals, on the digits.
  if (decimals < fractionSize && fraction[decimals] >= '5') {
    int i = count;
    while (i > 0 && first[i - 1] == '9') first[--i] = '0';
    if (i > 0) {
      ++first[i - 1];
    } else {
      *--first = '1';
      ++count;
    }
  }

  char number[80];
  int length = 0;
  if (negative && std::any_of(first, first + count, [](char c) { return c != '0'; })) {
    number[length++] = '-';
  }
  const int wholeDigits = count - decimals;
  std::memcpy(number + length, first, static_cast<size_t>(wholeDigits));
  length += wholeDigits;
  if (decimals > 0) {
    number[length++] = '.';
    std::memcpy(number + length, first + wholeDigits, static_cast<size_t>(decimals));
    length += decimals;
  }
  if (length > width) return {NumericFit::kTooWide, {}};

  NumericText out{changed ? NumericFit::kRounded : NumericFit::kExact, {}};
  out.text.assign(static_cast<size_t>(width - length), ' ');
  out.text.append(number, static_cast<size_t>(length));
  return out;
}

bool ParseNumericField(const char* chars, int width, double* value) {
  const char* begin = chars;
  const char* end = chars + width;
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\0')) --end;
  if (begin == end) {
    *value = 0.0;
    return true;
  }
  if (*begin == '+') ++begin;
  // A plain decimal of at most 15 digits, as the library stores numbers, is
  // its digits over a power of ten: both exact, so the one rounding of the
  // division gives the double nearest to it, as the general reading does.
  if (ReadShortDecimal(begin, end, value)) return true;
  double parsed = 0.0;
  auto result = std::from_chars(begin, end, parsed, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != end) return false;
  *value = parsed;
  return true;
}

}  // namespace softc

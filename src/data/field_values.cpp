#include "data/field_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

namespace {

using field_values_detail::kPowersOfTen;
using field_values_detail::ScaleOf;

constexpr double kExactUnits = 9007199254740992.0;  // 2^53

// Is the value the double nearest to a decimal of at most that many places?
// Then the shortest text that reads back as it has no more places, the
// rounding keeps it as it is, and *units is it in whole units of its last
// place, exactly.
bool DecimalUnits(double value, int decimals, double* units) {
  if (decimals < 0 || decimals >= static_cast<int>(std::size(kPowersOfTen))) return false;
  const double scale = kPowersOfTen[decimals];
  *units = std::nearbyint(value * scale);
  return std::fabs(*units) < kExactUnits && *units / scale == value;
}

bool IsDecimalOfPlaces(double value, int decimals) {
  double units = 0;
  return DecimalUnits(value, decimals, &units);
}

}  // namespace

double RoundToDecimals(double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0) return value;
  if (IsDecimalOfPlaces(value, decimals)) return value;
  // The shortest text that reads back as the value: the digits as typed.
  char text[400];
  const char* end =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed).ptr;
  const char* point = std::find(static_cast<const char*>(text), end, '.');
  const auto places = static_cast<std::size_t>(decimals);
  const char* fraction = point == end ? end : point + 1;
  if (static_cast<std::size_t>(end - fraction) <= places) return value;

  // The whole digits and the kept places, with room before them for a carry.
  std::string digits(1, '0');
  digits.append(static_cast<const char*>(text), point);
  digits.append(fraction, places);
  if (fraction[places] >= '5') {
    std::size_t i = digits.size();
    while (digits[i - 1] == '9') digits[--i] = '0';
    ++digits[i - 1];
  }
  const std::size_t skip = digits[0] == '0' ? 1 : 0;
  std::string rounded(digits, skip, digits.size() - skip - places);
  if (places > 0) rounded.append(1, '.').append(digits, digits.size() - places);
  double result = 0;
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
  return std::signbit(value) && result != 0 ? -result : result;
}

double SumInDecimals(double total, double amount, int decimals) {
  // When both terms are decimals of those places, as stored amounts and
  // their sums are, the sum in whole units is exact, and one division gives
  // the double nearest to the decimal sum: what rounding its text gives,
  // without the text.
  double a = 0, b = 0;
  if (DecimalUnits(total, decimals, &a) && DecimalUnits(amount, decimals, &b) &&
      std::fabs(a + b) < kExactUnits)
    return (a + b) / ScaleOf(decimals);
  // Each term is within a hair of its decimal value, so the rounded sum is
  // the decimal sum.
  return RoundToDecimals(RoundToDecimals(total, decimals) + RoundToDecimals(amount, decimals),
                         decimals);
}

std::int64_t field_values_detail::WholeUnitsTheLongWay(double value, int decimals) {
  double units = 0;
  if (DecimalUnits(value, decimals, &units)) return static_cast<std::int64_t>(units);
  // Beyond what a field can hold (and not a number): as near as units go.
  constexpr double kLargest = 9.2e18;
  const double scaled = RoundToDecimals(value, decimals) * ScaleOf(decimals);
  if (std::isnan(scaled)) return 0;
  return static_cast<std::int64_t>(std::nearbyint(std::clamp(scaled, -kLargest, kLargest)));
}

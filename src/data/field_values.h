#pragma once
// Numbers as the records keep them. A numeric field keeps a value rounded
// half away from zero to its decimals, on the decimal digits the value was
// typed with (2.675 keeps 2.68, although its binary form lies below); the
// running totals of a fund are sums of such values and stay exact decimals.

#include <cmath>
#include <cstdint>

// The value rounded half away from zero to the decimals, as a field of that
// many decimals keeps it.
double RoundToDecimals(double value, int decimals);

// total + amount, both taken as decimals of that many places, so that sums
// of stored amounts carry no binary remainder (100.10 + 200.20 - 300.30 is 0).
double SumInDecimals(double total, double amount, int decimals);

namespace field_values_detail {
// Powers of ten that doubles hold exactly.
inline constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
inline constexpr int kTabledPowers = 16;
// Scaled values up to 2^44 carry an error far below a quarter of a unit.
inline constexpr double kFastUnits = 17592186044416.0;
// Pure, so that units a caller does not use are not computed.
[[gnu::pure]] std::int64_t WholeUnitsTheLongWay(double value, int decimals);
inline double ScaleOf(int decimals) {
  return decimals >= 0 && decimals < kTabledPowers ? kPowersOfTen[decimals]
                                                   : std::pow(10.0, decimals);
}
}  // namespace field_values_detail

// The value in whole units of its last kept decimal (cents for two,
// thousandths for three), rounded as a field of that many decimals keeps it;
// and such units as the value they stand for.
inline std::int64_t WholeUnits(double value, int decimals) {
  namespace detail = field_values_detail;
  // A value more than a quarter of a unit from the half between two units
  // rounds to the nearer one, whatever digits it was typed with; sums over
  // long books take this way for every stored amount.
  if (decimals >= 0 && decimals < detail::kTabledPowers) {
    const double scaled = value * detail::kPowersOfTen[decimals];
    if (std::fabs(scaled) < detail::kFastUnits) {
      const auto units = static_cast<std::int64_t>(scaled + std::copysign(0.5, scaled));
      if (std::fabs(scaled - static_cast<double>(units)) < 0.25) return units;
    }
  }
  return detail::WholeUnitsTheLongWay(value, decimals);
}
inline double OfWholeUnits(std::int64_t units, int decimals) {
  return static_cast<double>(units) / field_values_detail::ScaleOf(decimals);
}

// The whole units of a numeric field's stored characters (`width` of them,
// zero-terminated, as SCDDFGETS gives them) when they are a plain decimal
// of exactly the field's decimals: blanks, an optional '-', digits and,
// for decimals, a point and that many digits, filling the width; at most
// 13 digits. Those units are WholeUnits of the value the library reads from
// them (the digits over a power of ten, both exact, divided once), without
// reading the value. False, with nothing set, for any other text.
inline bool PlainStoredUnits(const char* text, int width, int decimals, std::int64_t* units) {
  const char* at = text;
  const char* const end = text + width;
  while (at < end && *at == ' ') ++at;
  const bool negative = at < end && *at == '-';
  if (negative) ++at;
  const char* const point = end - decimals - (decimals > 0 ? 1 : 0);
  if (at >= point || point - at + decimals > 13) return false;
  std::int64_t value = 0;
  const auto digits = [&](const char* to) {
    for (; at < to; ++at) {
      const auto digit = static_cast<unsigned>(*at - '0');
      if (digit > 9) return false;
      value = value * 10 + digit;
    }
    return true;
  };
  if (!digits(point)) return false;
  if (decimals > 0 && *at++ != '.') return false;
  if (!digits(end) || *end != '\0') return false;
  *units = negative ? -value : value;
  return true;
}

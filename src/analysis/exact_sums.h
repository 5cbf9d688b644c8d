#pragma once
// Sums of stored amounts in whole cents and thousandths of a share: the
// fields keep two and three decimals, so the sums are exact, as the
// registry's are, and fast over long books.

#include <cmath>
#include <cstdint>

#include "data/field_values.h"

// Rounded half away from zero; a stored amount lies within a hair of its
// decimal value, so this is that value.
inline std::int64_t Rounded(double scaled) {
  return static_cast<std::int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
}
inline std::int64_t Cents(double dollars) {
  return Rounded(dollars * 100);
}
inline std::int64_t Thousandths(double shares) {
  return Rounded(shares * 1000);
}
inline double FromCents(std::int64_t cents) {
  return static_cast<double>(cents) / 100;
}
inline double FromThousandths(std::int64_t thousandths) {
  return static_cast<double>(thousandths) / 1000;
}

// A computed amount (shares times a NAV) to the nearest cent, half a cent
// away from zero as its decimal digits read; the slow exact rounding only
// where the amount lies within a hair of half a cent.
inline double ToNearestCent(double dollars) {
  const double scaled = dollars * 100;
  const double nearest = std::round(scaled);
  if (std::fabs(std::fabs(scaled - nearest) - 0.5) < 1e-6) return RoundToDecimals(dollars, 2);
  return nearest / 100;
}

#pragma once
// Sums of stored amounts in whole cents and thousandths of a share: the
// fields keep two and three decimals, so the sums are exact, as the
// registry's are, and fast over long books.

#include <cmath>
#include <cstdint>

#include "data/field_values.h"

inline std::int64_t Cents(double dollars) {
  return WholeUnits(dollars, 2);
}
inline std::int64_t Thousandths(double shares) {
  return WholeUnits(shares, 3);
}
inline double FromCents(std::int64_t cents) {
  return OfWholeUnits(cents, 2);
}
inline double FromThousandths(std::int64_t thousandths) {
  return OfWholeUnits(thousandths, 3);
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

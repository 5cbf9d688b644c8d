#pragma once
// Sums of stored amounts in whole cents and thousandths of a share: the
// fields keep two and three decimals, so the sums are exact, as the
// registry's are, and fast over long books.

#include <cmath>
#include <cstdint>

inline std::int64_t Cents(double dollars) {
  return std::llround(dollars * 100);
}
inline std::int64_t Thousandths(double shares) {
  return std::llround(shares * 1000);
}
inline double FromCents(std::int64_t cents) {
  return static_cast<double>(cents) / 100;
}
inline double FromThousandths(std::int64_t thousandths) {
  return static_cast<double>(thousandths) / 1000;
}

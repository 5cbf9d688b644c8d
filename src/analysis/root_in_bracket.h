#pragma once
// The root of a function in a bracket with Boost.Math's bracketing solver
// (TOMS 748), for the returns' rates. The function is taken by value, as the
// solver takes it: pass a lambda that refers to its data.

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>

#include "analysis/xirr_solver.h"

namespace analysis_detail {

// The root of f in the bracket (f's signs at its ends differ, or one is 0),
// to about 15 digits; nothing when the ends do not bracket a root.
// fLow and fHigh: f at the bracket's ends, when known.
template <class F>
std::optional<double> RootInBracket(F f, RootBracket bracket, std::optional<double> knownLow = {},
                                    std::optional<double> knownHigh = {}) {
  if (!(bracket.low <= bracket.high)) return std::nullopt;
  const double fLow = knownLow ? *knownLow : f(bracket.low);
  if (fLow == 0) return bracket.low;
  if (bracket.low == bracket.high) return std::nullopt;
  const double fHigh = knownHigh ? *knownHigh : f(bracket.high);
  if (fHigh == 0) return bracket.high;
  if (!std::isfinite(fLow) || !std::isfinite(fHigh) || (fLow < 0) == (fHigh < 0))
    return std::nullopt;
  auto close = [](double a, double b) {
    return std::fabs(b - a) <= 1e-15 * std::max(1.0, std::min(std::fabs(a), std::fabs(b)));
  };
  try {
    std::uintmax_t iterations = 200;
    const auto [a, b] = boost::math::tools::toms748_solve(f, bracket.low, bracket.high, fLow,
                                                          fHigh, close, iterations);
    const double root = a + (b - a) / 2;
    if (!std::isfinite(root)) return std::nullopt;
    return root;
  } catch (const std::exception&) {
    return std::nullopt;  // the solver found the function undefined
  }
}

}  // namespace analysis_detail

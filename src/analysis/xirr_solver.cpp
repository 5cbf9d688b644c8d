#include "analysis/xirr_solver.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/root_in_bracket.h"

namespace analysis_detail {
namespace {

// ln(1 - 0.9999) and ln(1 + 10000): -99.99 % and +1 000 000 %.
const double kLowestLogReturn = std::log(1e-4);
const double kHighestLogReturn = std::log(1e4 + 1);

// 2 x 32 + 1 points; the spacing near 0 is about 1.7 % of growth.
constexpr int kGridHalf = 32;
constexpr double kGridBend = 5.0;

// Weights are stepped from day to day and set afresh this often, so that
// rounding cannot pile up over a long schedule.
constexpr std::size_t kResync = 256;
// Weights below this no longer count beside the first (weight 1) amount.
constexpr double kNegligibleWeight = 1e-290;
constexpr int kTabledGaps = 8;

int Sign(double v) {
  return (v > 0) - (v < 0);
}

std::vector<double> MakeGrid() {
  std::vector<double> grid;
  for (int k = -kGridHalf; k <= kGridHalf; ++k) {
    const double u = static_cast<double>(k) / kGridHalf;
    const double bent = std::sinh(kGridBend * u) / std::sinh(kGridBend);
    grid.push_back(k == 0 ? 0.0 : bent * (k < 0 ? -kLowestLogReturn : kHighestLogReturn));
  }
  grid.front() = kLowestLogReturn;
  grid.back() = kHighestLogReturn;
  return grid;
}

}  // namespace

const std::vector<double>& LogReturnGrid() {
  static const std::vector<double> grid = MakeGrid();
  return grid;
}

const double* GridGapFactors(int gap) {
  static const std::vector<double> table = [] {
    const std::vector<double>& grid = LogReturnGrid();
    std::vector<double> t(grid.size() * kTabledGaps);
    for (int days = 0; days < kTabledGaps; ++days) {
      for (std::size_t g = 0; g < grid.size(); ++g) {
        t[static_cast<std::size_t>(days) * grid.size() + g] =
            std::exp(-std::fabs(grid[g]) * days / kDaysPerYear);
      }
    }
    return t;
  }();
  if (gap < 0 || gap >= kTabledGaps) return nullptr;
  return table.data() + static_cast<std::size_t>(gap) * LogReturnGrid().size();
}

std::optional<RootBracket> SingleRootBracket(const std::vector<double>& values) {
  const std::vector<double>& grid = LogReturnGrid();
  const std::size_t n = values.size();
  if (n != grid.size()) return std::nullopt;
  // A root on an end of the range lies outside the open range.
  int previous = Sign(values.front());
  if (previous == 0 || Sign(values.back()) == 0) return std::nullopt;
  int roots = 0;
  std::size_t low = 0, high = 0;
  bool zeroSince = false;
  for (std::size_t k = 1; k < n; ++k) {
    const int sign = Sign(values[k]);
    if (sign == 0) {
      // A root on a grid point; the signs around it tell nothing more.
      ++roots;
      low = high = k;
      zeroSince = true;
    } else {
      if (!zeroSince && sign != previous) {
        ++roots;
        low = k - 1;
        high = k;
      }
      zeroSince = false;
      previous = sign;
    }
  }
  if (roots != 1) return std::nullopt;
  return RootBracket{grid[low], grid[high]};
}

FlowSchedule::FlowSchedule(std::vector<int> days, std::vector<double> amounts) {
  const std::size_t n = std::min(days.size(), amounts.size());
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return days[a] < days[b]; });
  std::vector<int> summedDays;
  std::vector<double> summed;
  for (std::size_t i : order) {
    if (!summedDays.empty() && summedDays.back() == days[i]) {
      summed.back() += amounts[i];
    } else {
      summedDays.push_back(days[i]);
      summed.push_back(amounts[i]);
    }
  }
  for (std::size_t i = 0; i < summed.size(); ++i) {
    if (summed[i] == 0) continue;
    if (days_.empty()) first_ = summedDays[i];
    days_.push_back(summedDays[i] - first_);
    amounts_.push_back(summed[i]);
  }
}

bool FlowSchedule::SignChangesAtMostOnce() const {
  int changes = 0;
  for (std::size_t i = 1; i < amounts_.size(); ++i) {
    if (Sign(amounts_[i]) != Sign(amounts_[i - 1])) ++changes;
  }
  return changes <= 1;
}

double FlowSchedule::ScaledValue(double y) const {
  if (days_.empty()) return 0;
  // Growth from day to day for the gaps that occur most (days and weekends).
  const double rate = std::fabs(y) / kDaysPerYear;
  double steps[kTabledGaps];
  for (int g = 0; g < kTabledGaps; ++g) steps[g] = std::exp(-rate * g);
  auto step = [&](int gap) { return gap < kTabledGaps ? steps[gap] : std::exp(-rate * gap); };

  const std::size_t n = days_.size();
  double sum = 0;
  if (y >= 0) {
    // Present value at the first day: the weights fall towards the last.
    double w = 1;
    for (std::size_t i = 0; i < n; ++i) {
      if (i > 0)
        w = i % kResync == 0 ? std::exp(-rate * days_[i]) : w * step(days_[i] - days_[i - 1]);
      sum += amounts_[i] * w;
      if (w < kNegligibleWeight) break;
    }
  } else {
    // Value at the last day: the weights fall towards the first.
    double w = 1;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = n - 1 - k;
      if (k > 0) {
        w = k % kResync == 0 ? std::exp(-rate * (days_.back() - days_[i]))
                             : w * step(days_[i + 1] - days_[i]);
      }
      sum += amounts_[i] * w;
      if (w < kNegligibleWeight) break;
    }
  }
  return sum;
}

std::vector<double> FlowSchedule::ValuesAtGrid() const {
  const std::vector<double>& grid = LogReturnGrid();
  const std::size_t points = grid.size();
  std::vector<double> sums(points, 0.0);
  if (days_.empty()) return sums;
  // The grid's rates below 0 come first, then 0 and those above it.
  const std::size_t zero = points / 2;
  std::vector<double> rates(points), weights(points, 1.0), longGap(points);
  for (std::size_t g = 0; g < points; ++g) rates[g] = std::fabs(grid[g]) / kDaysPerYear;
  // The factors of a gap, from the table or worked out for a long gap.
  auto factors = [&](int gap, std::size_t from, std::size_t to) {
    if (const double* tabled = GridGapFactors(gap)) return tabled;
    for (std::size_t g = from; g < to; ++g) longGap[g] = std::exp(-rates[g] * gap);
    return static_cast<const double*>(longGap.data());
  };
  // Weights set afresh; those too small to count are dropped to 0.
  auto resync = [&](std::size_t g, int days) {
    const double w = std::exp(-rates[g] * days);
    weights[g] = w < kNegligibleWeight ? 0.0 : w;
  };
  const std::size_t n = days_.size();
  // Rates from 0 up: present values at the first day, weights falling forward.
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) {
      const int gap = days_[i] - days_[i - 1];
      if (i % kResync == 0) {
        for (std::size_t g = zero; g < points; ++g) resync(g, days_[i]);
      } else {
        const double* step = factors(gap, zero, points);
        for (std::size_t g = zero; g < points; ++g) weights[g] *= step[g];
      }
    }
    for (std::size_t g = zero; g < points; ++g) sums[g] += amounts_[i] * weights[g];
  }
  // Rates below 0: values at the last day, weights falling backward.
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = n - 1 - k;
    if (k > 0) {
      const int gap = days_[i + 1] - days_[i];
      if (k % kResync == 0) {
        for (std::size_t g = 0; g < zero; ++g) resync(g, days_.back() - days_[i]);
      } else {
        const double* step = factors(gap, 0, zero);
        for (std::size_t g = 0; g < zero; ++g) weights[g] *= step[g];
      }
    }
    for (std::size_t g = 0; g < zero; ++g) sums[g] += amounts_[i] * weights[g];
  }
  return sums;
}

std::optional<double> SingleLogReturn(const FlowSchedule& schedule) {
  // Flows of one day only have the same value at every rate.
  if (schedule.size() < 2) return std::nullopt;
  const std::vector<double>& grid = LogReturnGrid();
  auto f = [&schedule](double y) { return schedule.ScaledValue(y); };
  if (schedule.SignChangesAtMostOnce()) {
    // At most one root: it is inside the range when the ends' signs differ.
    const int low = Sign(f(grid.front())), high = Sign(f(grid.back()));
    if (low == 0 || high == 0 || low == high) return std::nullopt;
    return RootInBracket(f, {grid.front(), grid.back()});
  }
  const auto bracket = SingleRootBracket(schedule.ValuesAtGrid());
  if (!bracket) return std::nullopt;
  return RootInBracket(f, *bracket);
}

}  // namespace analysis_detail

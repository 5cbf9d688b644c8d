#include "analysis/xirr_solver.h"

#include "analysis/root_in_bracket.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace analysis_detail {
namespace {

// ln(1 - 0.9999) and ln(1 + 10000): -99.99 % and +1 000 000 %.
const double kLowestLogReturn = std::log(1e-4);
const double kHighestLogReturn = std::log(1e4 + 1);

// 2 x 32 + 1 points; the spacing near 0 is about 1.7 % of growth.
constexpr std::size_t kGridHalf = 32;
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
  const int half = static_cast<int>(kGridHalf);
  for (int k = -half; k <= half; ++k) {
    const double u = static_cast<double>(k) / half;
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
  // Flows mostly come in day order already; only others are put in it.
  std::vector<std::size_t> order;
  const bool inOrder = std::is_sorted(days.begin(), days.begin() + static_cast<std::ptrdiff_t>(n));
  if (!inOrder) {
    order.resize(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return days[a] < days[b]; });
  }
  std::vector<int> summedDays;
  std::vector<double> summed;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t i = inOrder ? k : order[k];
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

bool FlowSchedule::AtMostOneRoot() const {
  // Sign changes of a sequence, zeros passed over.
  auto changes = [](auto first, auto last) {
    int count = 0, previous = 0;
    for (auto it = first; it != last; ++it) {
      const int sign = Sign(*it);
      if (sign == 0) continue;
      if (previous != 0 && sign != previous) ++count;
      previous = sign;
    }
    return count;
  };
  if (changes(amounts_.begin(), amounts_.end()) <= 1) return true;
  std::vector<double> running(amounts_.size());
  std::partial_sum(amounts_.begin(), amounts_.end(), running.begin());
  const bool zeroAtZero = running.back() == 0;
  const int above = changes(running.begin(), running.end());
  std::partial_sum(amounts_.rbegin(), amounts_.rend(), running.begin());
  const int below = changes(running.begin(), running.end());
  return above + below + (zeroAtZero ? 1 : 0) <= 1;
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
      if (i > 0) w = i % kResync == 0 ? std::exp(-rate * days_[i]) : w * step(days_[i] - days_[i - 1]);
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
  std::vector<double> values(grid.size(), 0.0);
  if (days_.empty()) return values;
  // The grid's rates below 0 come first (kGridHalf of them), then 0, then
  // kGridHalf above it. Each side is summed in one pass over the flows, all
  // its rates at once in fixed-size arrays the compiler can vectorise.
  constexpr std::size_t kSide = kGridHalf;
  using Side = std::array<double, kSide>;
  const std::size_t n = days_.size();
  auto sumSide = [&](std::size_t first, bool forward) {
    Side rates, weights, sums, longGap;
    for (std::size_t g = 0; g < kSide; ++g) rates[g] = std::fabs(grid[first + g]) / kDaysPerYear;
    weights.fill(1.0);
    sums.fill(0.0);
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = forward ? k : n - 1 - k;
      if (k > 0) {
        const int gap = forward ? days_[i] - days_[i - 1] : days_[i + 1] - days_[i];
        if (k % kResync == 0) {
          // Set afresh; weights too small to count are dropped to 0.
          const int days = forward ? days_[i] : days_.back() - days_[i];
          for (std::size_t g = 0; g < kSide; ++g) {
            const double w = std::exp(-rates[g] * days);
            weights[g] = w < kNegligibleWeight ? 0.0 : w;
          }
        } else {
          const double* step = GridGapFactors(gap);
          if (step != nullptr) {
            step += first;
          } else {
            for (std::size_t g = 0; g < kSide; ++g) longGap[g] = std::exp(-rates[g] * gap);
            step = longGap.data();
          }
          for (std::size_t g = 0; g < kSide; ++g) weights[g] *= step[g];
        }
      }
      const double amount = amounts_[i];
      for (std::size_t g = 0; g < kSide; ++g) sums[g] += amount * weights[g];
    }
    std::copy(sums.begin(), sums.end(), values.begin() + static_cast<std::ptrdiff_t>(first));
  };
  // Below 0: values at the last day, the weights falling backward; above 0:
  // present values at the first day, falling forward; at 0 the plain sum.
  sumSide(0, false);
  sumSide(kSide + 1, true);
  double plain = 0;
  for (double a : amounts_) plain += a;
  values[kSide] = plain;
  return values;
}

std::optional<double> SingleLogReturn(const FlowSchedule& schedule) {
  // Flows of one day only have the same value at every rate.
  if (schedule.size() < 2) return std::nullopt;
  const std::vector<double>& grid = LogReturnGrid();
  auto f = [&schedule](double y) { return schedule.ScaledValue(y); };
  if (schedule.AtMostOneRoot()) {
    // At most one root: it is inside the range when the ends' signs differ,
    // and halving the grid finds the two points it lies between.
    std::size_t low = 0, high = grid.size() - 1;
    double fLow = f(grid[low]), fHigh = f(grid[high]);
    if (Sign(fLow) == 0 || Sign(fHigh) == 0 || Sign(fLow) == Sign(fHigh)) return std::nullopt;
    while (high - low > 1) {
      const std::size_t middle = (low + high) / 2;
      const double fMiddle = f(grid[middle]);
      if (fMiddle == 0) return grid[middle];
      if (Sign(fMiddle) == Sign(fLow)) {
        low = middle;
        fLow = fMiddle;
      } else {
        high = middle;
        fHigh = fMiddle;
      }
    }
    return RootInBracket(f, {grid[low], grid[high]}, fLow, fHigh);
  }
  const auto bracket = SingleRootBracket(schedule.ValuesAtGrid());
  if (!bracket) return std::nullopt;
  return RootInBracket(f, *bracket);
}

}  // namespace analysis_detail

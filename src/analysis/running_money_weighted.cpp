/*
 * Keeps running sums of dated flows so that the annual return can be asked for day after day. Add
 * gathers a day's money; the next day or a query books it into the sums at the grid rates and,
 * once there is an anchor, into the Taylor moments. AnnualReturnAt brackets the root by the values
 * at the grid, and Refine closes in on it, by the series near the anchor or else over all flows.
 */
#include "analysis/running_money_weighted.h"

#include <cmath>
#include <limits>

#include "analysis/root_in_bracket.h"
#include "analysis/xirr_solver.h"

namespace detail = analysis_detail;

namespace {

// Terms of the Taylor series: with |rate - anchor| x years <= 1 the rest is
// below e / 21!, far under the last digit.
constexpr int kTaylorTerms = 21;
// An anchor whose weights exp(-y t) would pass this exponent is not taken.
constexpr double kLargestExponent = 600;
// Every 256th advance computes the weights afresh, which limits the rounding error that repeated
// products build up.
constexpr std::size_t kResync = 256;

// The factors exp(-|y| gap / 365) of the grid rates for a gap of days.
const double* GapFactors(int gap, std::vector<double>& room) {
  // Factors not tabled are written to room, so the pointer holds only until room is filled again.
  if (const double* tabled = detail::GridGapFactors(gap)) return tabled;
  const std::vector<double>& grid = detail::LogReturnGrid();
  room.resize(grid.size());
  for (std::size_t g = 0; g < grid.size(); ++g) {
    room[g] = std::exp(-std::fabs(grid[g]) * gap / detail::kDaysPerYear);
  }
  return room.data();
}

double Years(int days) {
  return days / detail::kDaysPerYear;
}

}  // namespace

RunningMoneyWeightedReturn::RunningMoneyWeightedReturn()
    : sums_(detail::LogReturnGrid().size(), 0.0),
      weights_(detail::LogReturnGrid().size(), 1.0),
      moments_(kTaylorTerms, 0.0) {}

void RunningMoneyWeightedReturn::AdvanceTo(int day) {
  const std::vector<double>& grid = detail::LogReturnGrid();
  const double* factor = GapFactors(day - current_, gapRoom_);
  const bool resync = ++advances_ % kResync == 0;
  for (std::size_t g = 0; g < grid.size(); ++g) {
    if (grid[g] >= 0) {
      weights_[g] = resync ? std::exp(-grid[g] * Years(day - days_.front()))
                           : weights_[g] * factor[g];
    } else {
      // Below 0 the sums shrink instead of the weights, which keeps the exponents from growing: at
      // y = -0.1, a flow of -100 stands at about -90.48 after 365 days.
      sums_[g] *= factor[g];
    }
  }
  current_ = day;
}

void RunningMoneyWeightedReturn::Add(int day, double amount) {
  if (days_.empty()) {
    current_ = day;
    days_.push_back(day);
    amounts_.push_back(0);
  } else if (day > current_) {
    // The pending money belongs to the old day, so it is booked before the weights move on.
    AddPending();
    AdvanceTo(day);
    days_.push_back(day);
    amounts_.push_back(0);
  }
  // A day's flows go into the sums together, when the next day comes or a
  // return is asked for.
  amounts_.back() += amount;
  pending_ += amount;
}

void RunningMoneyWeightedReturn::AddPending() {
  if (pending_ == 0) return;
  const std::vector<double>& grid = detail::LogReturnGrid();
  for (std::size_t g = 0; g < grid.size(); ++g) {
    sums_[g] += grid[g] >= 0 ? pending_ * weights_[g] : pending_;
  }
  if (anchored_) {
    const double t = Years(current_ - days_.front());
    double term = pending_ * std::exp(-anchor_ * t);
    for (double& moment : moments_) {
      moment += term;
      term *= t;
    }
  }
  pending_ = 0;
}

// Rebuilds the moments from amounts_, which already include the current day's money. Pending money
// must be booked before this, or AddPending would count it in the moments twice.
void RunningMoneyWeightedReturn::Anchor(double y) {
  const double span = Years(days_.back() - days_.front());
  anchored_ = std::fabs(y) * span <= kLargestExponent;
  if (!anchored_) return;
  anchor_ = y;
  std::fill(moments_.begin(), moments_.end(), 0.0);
  for (std::size_t i = 0; i < days_.size(); ++i) {
    const double t = Years(days_[i] - days_.front());
    double term = amounts_[i] * std::exp(-y * t);
    for (double& moment : moments_) {
      moment += term;
      term *= t;
    }
  }
}

double RunningMoneyWeightedReturn::TaylorValue(double y, double queryYears, double value) const {
  // sum of moment j x (-delta)^j / j!, by Horner's rule.
  static const std::vector<double> inverses = [] {
    std::vector<double> v(kTaylorTerms);
    for (int j = 0; j < kTaylorTerms; ++j) v[static_cast<std::size_t>(j)] = 1.0 / (j + 1);
    return v;
  }();
  const double step = anchor_ - y;
  double sum = moments_.back();
  // Dividing by j + 1 at each step builds the factorials: three terms would give m0 + step x (m1 +
  // step / 2 x m2).
  for (int j = kTaylorTerms - 2; j >= 0; --j) {
    const auto k = static_cast<std::size_t>(j);
    sum = sum * step * inverses[k] + moments_[k];
  }
  return sum + value * std::exp(-y * queryYears);
}

std::optional<double> RunningMoneyWeightedReturn::Refine(double low, double high, int day,
                                                         double value) {
  if (low == high) return low;
  const double span = Years(days_.back() - days_.front());
  // A history of four years reaches 0.25 to either side: an anchor at 0.10 serves -0.15 to 0.35,
  // and a root at 0.23, more than 0.125 away, becomes the new anchor.
  const double reach = span > 0 ? 1.0 / span : std::numeric_limits<double>::infinity();
  if (anchored_) {
    const double from = std::max(low, anchor_ - reach);
    const double to = std::min(high, anchor_ + reach);
    if (from <= to) {
      const double queryYears = Years(day - days_.front());
      const auto root = detail::RootInBracket(
          [&](double y) { return TaylorValue(y, queryYears, value); }, {from, to});
      if (root) {
        // Follow the root before it leaves the series' reach.
        if (std::fabs(*root - anchor_) > reach / 2) Anchor(*root);
        return root;
      }
    }
  }
  // Also reached when the root is in the bracket but outside the anchor's window, whose ends then
  // show no change of sign.
  std::vector<int> days = days_;
  std::vector<double> amounts = amounts_;
  days.push_back(day);
  amounts.push_back(value);
  const detail::FlowSchedule schedule(std::move(days), std::move(amounts));
  const auto root =
      detail::RootInBracket([&](double y) { return schedule.ScaledValue(y); }, {low, high});
  if (root) Anchor(*root);
  return root;
}

std::optional<double> RunningMoneyWeightedReturn::AnnualReturnAt(int day, double value) {
  if (days_.empty() || day < current_) return std::nullopt;
  AddPending();
  const std::vector<double>& grid = detail::LogReturnGrid();
  const double* factor = GapFactors(day - current_, gapRoom_);
  std::vector<double>& values = gridValues_;
  values.resize(grid.size());
  for (std::size_t g = 0; g < grid.size(); ++g) {
    // The gap to the day asked for goes into gridValues_ only; sums_ and weights_ stay at
    // current_, so the next flow may still fall before that day.
    values[g] = grid[g] >= 0 ? sums_[g] + value * weights_[g] * factor[g]
                             : sums_[g] * factor[g] + value;
  }
  const auto bracket = detail::SingleRootBracket(values);
  if (!bracket) return std::nullopt;
  const auto root = Refine(bracket->low, bracket->high, day, value);
  if (!root) return std::nullopt;
  // The root is a continuous rate: 0.0953 gives an annual return of about 0.10.
  return std::expm1(*root);
}

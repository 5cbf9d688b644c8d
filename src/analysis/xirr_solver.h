#pragma once
// The pieces of the money-weighted return that the single return and the
// return as of every date share: the range and grid of rates searched, the
// present value of a schedule of flows, and the root finding.
//
// Rates are searched as annual log growth y = ln(1 + r): the range
// (-99.99 %, +1 000 000 %) is y in (ln 0.0001, ln 10001), and a flow t years
// after the first counts exp(-y t) times its amount. A return is the one
// root of the present value in that range; with no root, or with more than
// one (flows whose return is undefined), there is none.

#include <optional>
#include <vector>

#include "platform/clock/calendar.h"

namespace analysis_detail {

inline constexpr double kDaysPerYear = platform::kDaysInYear;

// The points at which the present value's sign is looked at: odd in number,
// symmetric about y = 0 (which is one of them), dense near 0 where returns
// lie and sparse towards the ends of the range, which are its first and last.
const std::vector<double>& LogReturnGrid();

// exp(-|y| gap / 365) for every grid rate y, for a gap of days up to a week
// (the gaps that occur most); nullptr for a longer gap.
const double* GridGapFactors(int gap);

// Where the single root lies, from the values at the grid points; nothing
// when the values show no root or more than one.
struct RootBracket {
  double low, high;
};
std::optional<RootBracket> SingleRootBracket(const std::vector<double>& valuesAtGrid);

// Flows summed per day, in day order, days counted from the first.
class FlowSchedule {
 public:
  FlowSchedule() = default;
  // Flows of the same day are summed; days whose flows cancel are left out.
  // The days may come in any order.
  FlowSchedule(std::vector<int> days, std::vector<double> amounts);

  bool empty() const { return days_.empty(); }
  std::size_t size() const { return days_.size(); }
  int firstDay() const { return first_; }
  int lastDay() const { return days_.empty() ? first_ : first_ + days_.back(); }
  // The present value has at most one root: so the signs of the amounts
  // tell (they change at most once), or the signs of their running sums,
  // which bound the roots above 0 % (summed from the first day) and below
  // it (summed from the last). Its signs at the ends of the range then tell
  // whether there is one.
  bool AtMostOneRoot() const;

  // The present value at log growth y, times a positive factor that keeps
  // every weight at most 1 (so that neither end of the range overflows):
  // its sign and its roots are those of the present value.
  double ScaledValue(double y) const;
  // ScaledValue at every point of the grid, in one pass over the flows.
  std::vector<double> ValuesAtGrid() const;

 private:
  int first_ = 0;
  std::vector<int> days_;  // after the first
  std::vector<double> amounts_;
};

// The single root of the schedule's present value in the range; nothing
// when there is none or more than one.
std::optional<double> SingleLogReturn(const FlowSchedule& schedule);

}  // namespace analysis_detail

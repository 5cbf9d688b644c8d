#pragma once
// The money-weighted return as of each day of a history, as the single
// return would give it for the flows up to that day and the holding's value
// on it, without summing every flow again for every day.
//
// The present value's signs at the grid rates are kept up to date flow by
// flow (each grid rate's sum only grows), which finds the bracket of the
// root for any day at the cost of the grid. Inside the bracket the present
// value is evaluated from a Taylor series in the rate around an anchor rate,
// whose coefficients (moments of the flows) also only grow; the series is
// used only where it is exact to the last digit (the rate within 1 / the
// history's length in years of the anchor), and the anchor follows the
// root. Where the series does not reach, the flows are summed as the single
// return sums them.

#include <optional>
#include <vector>

class RunningMoneyWeightedReturn {
 public:
  RunningMoneyWeightedReturn();

  // A flow of money (put in: negative; taken out: positive) on a day no
  // earlier than the flows before it.
  void Add(int day, double amount);
  bool empty() const { return days_.empty(); }
  int firstDay() const { return days_.empty() ? 0 : days_.front(); }

  // The annual return of the flows so far with the holding worth `value` on
  // `day` (no earlier than the last flow); nothing where the single return
  // would give nothing.
  std::optional<double> AnnualReturnAt(int day, double value);

 private:
  void AdvanceTo(int day);
  void AddPending();
  double TaylorValue(double y, double queryYears, double value) const;
  double ExactValue(double y, int day, double value) const;
  void Anchor(double y);
  std::optional<double> Refine(double low, double high, int day, double value);

  // The flows, summed per day.
  std::vector<int> days_;
  std::vector<double> amounts_;
  int current_ = 0;     // the day the grid sums stand at
  double pending_ = 0;  // flows of that day not in the sums yet
  std::size_t advances_ = 0;

  // Per grid rate y >= 0: the present value at the first day and the weight
  // exp(-y t) of the current day; y < 0: the value at the current day.
  std::vector<double> sums_;
  std::vector<double> weights_;
  std::vector<double> gridValues_;  // room for a day's values at the grid
  std::vector<double> gapRoom_;     // room for the factors of a long gap

  // The Taylor moments sum(c exp(-y0 t) t^j) around the anchor y0.
  bool anchored_ = false;
  double anchor_ = 0;
  std::vector<double> moments_;
};

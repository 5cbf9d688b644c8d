#pragma once
// The NAV of a fund on each day it has one: the last NAV its history holds
// for the day, else the last NAV of a transaction of that day (the history
// normally holds those too). A day without one takes the nearest earlier.

#include <optional>
#include <vector>

#include "analysis/fund_history.h"

class PriceList {
 public:
  explicit PriceList(const FundHistory& fund);

  // The days with a NAV, in order, each once.
  const std::vector<PricedDay>& days() const { return days_; }
  // The NAV of the day, or of the nearest earlier day with one.
  std::optional<double> On(int day) const;

 private:
  std::vector<PricedDay> days_;
};

// Steps through a price list with days that never go back.
class PriceCursor {
 public:
  explicit PriceCursor(const PriceList& prices) : days_(&prices.days()) {}
  std::optional<double> On(int day);

 private:
  const std::vector<PricedDay>* days_;
  std::size_t next_ = 0;  // the first entry after the day last asked
};

#pragma once
// The NAV that values a fund's holding on a day: the latest NAV known on
// it. The dated NAVs are the last its history holds for each day, else the
// last of a transaction of that day (the history normally holds those too);
// a day without one takes the nearest earlier. The master record's NAV is
// the fund's NAV today, as the registry shows it (when it is above 0 and the
// books were taken as of today with nothing after it left out:
// books_as_of.h); and it values a holding on a day before any dated NAV,
// as the only NAV known. Without any NAV a holding has no value.

#include <optional>
#include <vector>

#include "analysis/fund_history.h"

class PriceList {
 public:
  explicit PriceList(const FundHistory& fund);

  // The days with a dated NAV, in order, each once.
  const std::vector<PricedDay>& days() const { return days_; }
  // The NAV that values the holding on the day.
  std::optional<double> On(int day) const;

 private:
  friend class PriceCursor;
  // The rule above, given the dated NAV of the day or of the nearest
  // earlier one.
  std::optional<double> Choose(std::optional<double> dated, int day) const;

  std::vector<PricedDay> days_;
  std::optional<double> master_;      // the master's NAV, when above 0
  std::optional<int> masterCurrent_;  // the day from which it is the NAV
};

// Steps through a price list with days that never go back.
class PriceCursor {
 public:
  explicit PriceCursor(const PriceList& prices) : prices_(&prices) {}
  std::optional<double> On(int day);

 private:
  const PriceList* prices_;
  std::size_t next_ = 0;  // the first entry after the day last asked
};

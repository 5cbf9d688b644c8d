#pragma once
// What a fund, or several together, did over a period: the money that came
// in, went out and was reinvested within it, the value today, what the
// period earned, and its money-weighted and time-weighted returns.
//
// Money comes in with deposits and goes out with withdrawals (and with any
// type typed by hand, which takes shares out as a withdrawal does); a
// reinvestment brings no money from outside and is part of what was earned.
// Over a period that starts after the first transaction, the holding at its
// start counts as money put in on that day, valued at the NAV of the day or
// the nearest earlier one. A return over less than a year is given for the
// period; from a year on it is annual.

#include <optional>
#include <vector>

#include "analysis/fund_history.h"
#include "analysis/price_list.h"

struct PricedFund {
  const FundHistory* history;
  PriceList prices;
};
std::vector<PricedFund> PriceEveryFund(const PortfolioHistory& portfolio);

struct ReturnFigure {
  double rate;      // 0.1 for 10 %
  bool annualised;  // false: for the period, which is shorter than a year
};

// Each figure is absent where it cannot be computed: a fund whose files
// could not be read, a transaction without a date (which cannot be placed
// before or after the period's start), a holding that cannot be valued at
// the start, flows without a return, a share balance that is not the one
// the transactions leave.
struct PeriodFigures {
  std::optional<double> invested, withdrawn, reinvested;
  std::optional<double> value, gain;
  std::optional<ReturnFigure> moneyWeighted, timeWeighted;
};

// start: the period's first day, the transactions of that day and before
// counting as the holding at its start; nothing for the whole history.
PeriodFigures FiguresOver(const std::vector<const PricedFund*>& funds, std::optional<int> start,
                          int today);

// The value of the fund's holding on the day: its share balance (the
// master record's; of the day when the books are taken as of it) at the NAV
// of the day (price_list.h), in the dollars every view shows
// (data/holding_value.h). Nothing when shares are held and no NAV is known.
std::optional<double> ValueOn(const PricedFund& fund, int day);

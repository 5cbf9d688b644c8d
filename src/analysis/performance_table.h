#pragma once
// The performance of every fund and of the whole portfolio over a period:
// one row per fund, in the order of the master index, then the total.

#include <string>
#include <vector>

#include "analysis/period.h"
#include "analysis/period_figures.h"

struct PerformanceRow {
  std::string fund;  // the fund's file name, or "Total"
  PeriodFigures figures;
  std::string growth;   // the registry's growth over the whole history, or "n/a"
  std::string details;  // the fund's full name and ticker, when its details say more
};

inline constexpr const char* kTotalRowName = "Total";

std::vector<PerformanceRow> PerformanceRows(const std::vector<PricedFund>& funds, Period period,
                                            int today);

// The registry's growth percentage of the funds together: their values
// today (ValueOn, the registry's cash value when the books hold nothing
// after today) against their dollars in the fund (purchases less all other
// dollars), by the registry's own rule; "n/a" when a fund's files could not
// be read or its holding has no value.
std::string GrowthOf(const std::vector<const PricedFund*>& funds, int today);

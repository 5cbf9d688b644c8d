#pragma once
// A fund's history, or the whole portfolio's, as lines over time: on every
// day with a NAV (from the NAV history or a transaction), the value of the
// holding at it, the net invested dollars (deposits less withdrawals so
// far), the NAV (a fund only) and the money-weighted return as of that day,
// the return the performance dialog would have shown on it since the first
// transaction: for the days so far until a year has passed, then annual.

#include <string>
#include <vector>

#include "analysis/period_figures.h"

struct DatedValue {
  int day;
  double value;
};

struct ChartLine {
  std::string name;
  std::string unit;  // lines of one unit share an axis
  std::vector<DatedValue> points;
};

struct HistoryChart {
  std::vector<ChartLine> lines;
  std::string note;  // why something is missing; empty when nothing is
};

inline constexpr const char* kNavLine = "NAV";
inline constexpr const char* kValueLine = "Value";
inline constexpr const char* kInvestedLine = "Net invested";
inline constexpr const char* kReturnLine = "Money-weighted return";

HistoryChart FundChart(const PricedFund& fund);
HistoryChart PortfolioChart(const std::vector<PricedFund>& funds);

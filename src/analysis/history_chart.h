#pragma once
// A fund's history, or the whole portfolio's, as lines over time: on every
// day with a NAV (from the NAV history or a transaction), the value of the
// holding at it, the net invested dollars (deposits less withdrawals so
// far), the NAV (a fund only) and the money-weighted return as of that day,
// the return the performance dialog would have shown on it since the first
// transaction: for the days so far until a year has passed, then annual.
// Money put in or taken out changes the value and the net invested on its
// day: such a day has two points, the one before the day's transactions and
// the one after, so that the lines step there; between them the value
// follows the NAV.

#include <optional>
#include <string>
#include <vector>

#include "analysis/period_figures.h"

struct DatedValue {
  int day;
  double value;
};

// The dollars are read against the left axis, the return against the right
// one, the NAV in a small panel of its own.
enum class ChartAxis { kLeft, kRight, kPanel };

struct ChartLine {
  std::string name;
  std::string unit;  // lines of one axis share their unit
  ChartAxis axis = ChartAxis::kLeft;
  std::vector<DatedValue> points;
};

struct HistoryChart {
  std::vector<ChartLine> lines;
  std::string note;                      // why something is missing; empty when nothing is
  std::optional<int> firstTransaction;   // the day of the first dated transaction
  std::optional<int> firstDay, lastDay;  // of all the points
};

inline constexpr const char* kNavLine = "NAV";
inline constexpr const char* kValueLine = "Value";
inline constexpr const char* kInvestedLine = "Net invested";
inline constexpr const char* kReturnLine = "Money-weighted return";

HistoryChart FundChart(const PricedFund& fund);
HistoryChart PortfolioChart(const std::vector<PricedFund>& funds);

#include "analysis/performance_table.h"

#include <cstdlib>

#include "analysis/exact_sums.h"
#include "data/fund_totals.h"
#include "data/number_text.h"

namespace {

// A dollar amount as the registry's fields show it, read back.
double AsShown(double dollars) {
  return std::strtod(ShownNumber(dollars, 10, 2).c_str(), nullptr);
}

}  // namespace

std::string GrowthOf(const std::vector<const PricedFund*>& funds, int today) {
  FundTotals totals;
  std::int64_t cash = 0;
  for (const PricedFund* f : funds) {
    const std::optional<double> value = ValueOn(*f, today);
    if (!f->history->readable || !value) return "n/a";
    for (const FundTransaction& t : f->history->transactions) AddToTotals(totals, t);
    cash += Cents(*value);
  }
  return GrowthPercentText(AsShown(totals.dollarsInFund()), FromCents(cash));
}

std::vector<PerformanceRow> PerformanceRows(const std::vector<PricedFund>& funds, Period period,
                                            int today) {
  const std::optional<int> start = PeriodStart(period, today);
  std::vector<PerformanceRow> rows;
  std::vector<const PricedFund*> all;
  for (const PricedFund& f : funds) {
    const std::vector<const PricedFund*> one = {&f};
    rows.push_back({f.history->name, FiguresOver(one, start, today), GrowthOf(one, today),
                    f.history->details});
    all.push_back(&f);
  }
  rows.push_back({kTotalRowName, FiguresOver(all, start, today), GrowthOf(all, today), ""});
  return rows;
}

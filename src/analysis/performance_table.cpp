#include "analysis/performance_table.h"

#include <cstdlib>

#include "analysis/exact_sums.h"
#include "data/number_text.h"
#include "registry/totals.h"

namespace {

// A dollar amount as the registry's fields show it, read back.
double AsShown(double dollars) {
  return std::strtod(ShownNumber(dollars, 10, 2).c_str(), nullptr);
}

// The cash value as the registry shows it: 10 significant digits, surplus
// decimals cut.
double RegistryCashValue(const FundHistory& fund) {
  return AsShown(fund.currentShares * fund.currentNav);
}

}  // namespace

std::string GrowthOf(const std::vector<const PricedFund*>& funds) {
  std::int64_t dollarsInFund = 0, cash = 0;
  for (const PricedFund* f : funds) {
    if (!f->history->readable) return "n/a";
    for (const FundTransaction& t : f->history->transactions) {
      dollarsInFund += t.movement == Movement::Withdrawal ? -Cents(t.dollars) : Cents(t.dollars);
    }
    cash += Cents(RegistryCashValue(*f->history));
  }
  return GrowthPercentText(AsShown(FromCents(dollarsInFund)), FromCents(cash));
}

std::vector<PerformanceRow> PerformanceRows(const std::vector<PricedFund>& funds, Period period,
                                            int today) {
  const std::optional<int> start = PeriodStart(period, today);
  std::vector<PerformanceRow> rows;
  std::vector<const PricedFund*> all;
  for (const PricedFund& f : funds) {
    const std::vector<const PricedFund*> one = {&f};
    rows.push_back(
        {f.history->name, FiguresOver(one, start, today), GrowthOf(one), f.history->details});
    all.push_back(&f);
  }
  rows.push_back({kTotalRowName, FiguresOver(all, start, today), GrowthOf(all), ""});
  return rows;
}

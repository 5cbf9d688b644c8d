#include "analysis/period_figures.h"

#include <algorithm>
#include <climits>

#include "analysis/exact_sums.h"
#include "analysis/money_weighted.h"
#include "data/field_values.h"
#include "data/holding_value.h"
#include "platform/clock/calendar.h"

namespace {

// Where each fund's transactions after the start begin (all of them for the
// whole history). The transactions are in date order.
std::vector<std::size_t> FirstAfterStart(const std::vector<const PricedFund*>& funds,
                                         std::optional<int> start) {
  std::vector<std::size_t> first;
  for (const PricedFund* f : funds) {
    const auto& all = f->history->transactions;
    std::size_t i = 0;
    if (start) {
      while (i < all.size() && all[i].day && *all[i].day <= *start) ++i;
    }
    first.push_back(i);
  }
  return first;
}

// Visits the funds' transactions from `next` on, day by day: onDay first,
// then each transaction of the day, fund by fund, each fund's in its order.
template <class OnDay, class Visit>
void VisitInDayOrder(const std::vector<const PricedFund*>& funds, std::vector<std::size_t> next,
                     OnDay onDay, Visit visit) {
  while (true) {
    int day = INT_MAX;
    for (std::size_t i = 0; i < funds.size(); ++i) {
      const auto& all = funds[i]->history->transactions;
      if (next[i] < all.size()) day = std::min(day, *all[next[i]].day);
    }
    if (day == INT_MAX) return;
    onDay(day);
    for (std::size_t i = 0; i < funds.size(); ++i) {
      const auto& all = funds[i]->history->transactions;
      while (next[i] < all.size() && *all[next[i]].day == day) visit(i, all[next[i]++], day);
    }
  }
}

// A rate over the days since `from`: annual from a year on.
ReturnFigure OverDays(double annualRate, int days) {
  if (days >= platform::kDaysInYear) return {annualRate, true};
  return {RateOverDays(annualRate, days), false};
}

struct StartHolding {
  std::vector<std::int64_t> shares;  // thousandths, per fund
  double value = 0;
  bool valued = true;  // every fund's holding could be valued
};

StartHolding HoldingAtStart(const std::vector<const PricedFund*>& funds,
                            const std::vector<std::size_t>& firstAfter, std::optional<int> start) {
  StartHolding holding;
  std::int64_t cents = 0;
  for (std::size_t i = 0; i < funds.size(); ++i) {
    const auto& all = funds[i]->history->transactions;
    std::int64_t shares = 0;
    for (std::size_t k = 0; k < firstAfter[i]; ++k) shares += ShareChange(all[k]);
    holding.shares.push_back(shares);
    if (shares < 0) holding.valued = false;
    if (shares <= 0 || !start) continue;
    const auto nav = funds[i]->prices.On(*start);
    if (!nav) {
      holding.valued = false;
    } else {
      cents += Cents(HoldingValue(*nav, FromThousandths(shares)));
    }
  }
  holding.value = FromCents(cents);
  return holding;
}

std::optional<ReturnFigure> MoneyWeighted(const std::vector<const PricedFund*>& funds,
                                          const std::vector<std::size_t>& firstAfter,
                                          std::optional<int> start, double startValue, double value,
                                          int today) {
  std::vector<DatedAmount> flows;
  if (startValue > 0) flows.push_back({*start, -startValue});
  VisitInDayOrder(
      funds, firstAfter, [](int) {},
      [&](std::size_t, const FundTransaction& t, int day) {
        if (t.movement == Movement::Deposit) flows.push_back({day, -t.dollars});
        if (t.movement == Movement::Withdrawal) flows.push_back({day, t.dollars});
      });
  if (flows.empty()) return std::nullopt;
  const int from = flows.front().day;
  flows.push_back({today, value});
  const auto rate = AnnualMoneyWeightedReturn(flows);
  if (!rate) return std::nullopt;
  return OverDays(*rate, today - from);
}

// The growth of the holding between money coming in or going out, chained:
// before each deposit or withdrawal the holding is valued at the NAV of that
// transaction (the other funds at their NAV of the day), and the growth from
// the value after the last one to that value counts.
std::optional<ReturnFigure> TimeWeighted(const std::vector<const PricedFund*>& funds,
                                         const std::vector<std::size_t>& firstAfter,
                                         std::optional<int> start, StartHolding holding,
                                         double value, int today) {
  std::vector<PriceCursor> prices;
  for (const PricedFund* f : funds) prices.emplace_back(f->prices);
  std::vector<std::int64_t>& shares = holding.shares;
  std::vector<double> nav(funds.size(), 0.0);  // each fund's NAV of the day
  std::vector<bool> priced(funds.size(), false);
  double total = 0;                   // the holdings at those NAVs
  bool invested = holding.value > 0;  // a sub-period is running
  double base = holding.value;        // its value at its start
  double growth = 1;
  std::optional<int> from;
  if (invested) from = start;
  bool failed = false;
  auto onDay = [&](int day) {
    total = 0;
    for (std::size_t g = 0; g < funds.size(); ++g) {
      const auto p = prices[g].On(day);
      priced[g] = p.has_value();
      nav[g] = p.value_or(0);
      if (shares[g] == 0) continue;
      if (shares[g] < 0 || !p) failed = true;
      total += FromThousandths(shares[g]) * nav[g];
    }
  };
  auto visit = [&](std::size_t i, const FundTransaction& t, int day) {
    if (failed) return;
    if (!priced[i] || t.nav <= 0) {
      failed = true;
      return;
    }
    const double others = total - FromThousandths(shares[i]) * nav[i];
    if (t.movement == Movement::Reinvest) {
      shares[i] += ShareChange(t);
      total = others + FromThousandths(shares[i]) * nav[i];
      return;
    }
    const double before = others + FromThousandths(shares[i]) * t.nav;
    if (invested) growth *= before / base;
    shares[i] += ShareChange(t);
    if (shares[i] < 0) {
      failed = true;
      return;
    }
    total = others + FromThousandths(shares[i]) * nav[i];
    base = others + FromThousandths(shares[i]) * t.nav;
    invested = base > 0;
    if (invested && !from) from = day;
  };
  VisitInDayOrder(funds, firstAfter, onDay, visit);
  if (failed || !from) return std::nullopt;
  if (invested) growth *= value / base;
  const int days = today - *from;
  const double rate = growth - 1;
  if (days >= platform::kDaysInYear) return ReturnFigure{AnnualRateOf(rate, days), true};
  return ReturnFigure{rate, false};
}

}  // namespace

std::vector<PricedFund> PriceEveryFund(const PortfolioHistory& portfolio) {
  std::vector<PricedFund> priced;
  priced.reserve(portfolio.funds.size());
  for (const FundHistory& f : portfolio.funds) priced.push_back({&f, PriceList(f)});
  return priced;
}

std::optional<double> ValueOn(const PricedFund& fund, int day) {
  const double shares = fund.history->currentShares;
  if (shares == 0) return 0.0;
  const std::optional<double> nav = fund.prices.On(day);
  if (!nav) return std::nullopt;
  return HoldingValue(*nav, shares);
}

PeriodFigures FiguresOver(const std::vector<const PricedFund*>& funds, std::optional<int> start,
                          int today) {
  PeriodFigures out;
  std::int64_t valueCents = 0;
  bool valued = true, readable = true, undated = false, future = false, agrees = true;
  for (const PricedFund* f : funds) {
    const std::optional<double> value = ValueOn(*f, today);
    valued = valued && value.has_value();
    valueCents += Cents(value.value_or(0));
    readable = readable && f->history->readable;
    undated = undated || f->history->HasUndatedTransaction();
    agrees = agrees && f->history->BalanceAgrees();
    for (const FundTransaction& t : f->history->transactions)
      future = future || (t.day && *t.day > today);
  }
  if (valued) out.value = FromCents(valueCents);
  // A transaction without a date counts in the whole history only.
  if (!readable || (undated && start)) return out;

  const std::vector<std::size_t> firstAfter = FirstAfterStart(funds, start);
  std::int64_t invested = 0, withdrawn = 0, reinvested = 0;
  for (std::size_t i = 0; i < funds.size(); ++i) {
    const auto& all = funds[i]->history->transactions;
    for (std::size_t k = firstAfter[i]; k < all.size(); ++k) {
      const FundTransaction& t = all[k];
      std::int64_t& sum = t.movement == Movement::Deposit    ? invested
                          : t.movement == Movement::Reinvest ? reinvested
                                                             : withdrawn;
      sum += Cents(t.dollars);
    }
  }
  out.invested = FromCents(invested);
  out.withdrawn = FromCents(withdrawn);
  out.reinvested = FromCents(reinvested);

  const StartHolding holding = HoldingAtStart(funds, firstAfter, start);
  if (!holding.valued || !valued) return out;
  out.gain = RoundToDecimals(*out.value - holding.value - *out.invested + *out.withdrawn, 2);
  // Returns need every transaction in its place in time, none after today,
  // and the holding today to be the one the transactions left.
  if (undated || future || !agrees) return out;
  out.moneyWeighted = MoneyWeighted(funds, firstAfter, start, holding.value, *out.value, today);
  out.timeWeighted = TimeWeighted(funds, firstAfter, start, holding, *out.value, today);
  return out;
}

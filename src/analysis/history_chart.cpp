#include "analysis/history_chart.h"

#include <climits>
#include <cmath>

#include "analysis/exact_sums.h"
#include "analysis/money_weighted.h"
#include "analysis/running_money_weighted.h"
#include "data/holding_value.h"
#include "platform/clock/calendar.h"

namespace {

// Walks the funds' days with a NAV or a transaction in order, keeping each
// fund's share balance and the money put in and taken out up to the day.
class ChartWalk {
 public:
  explicit ChartWalk(const std::vector<const PricedFund*>& funds) : funds_(funds) {
    for (const PricedFund* f : funds_) {
      prices_.emplace_back(f->prices);
      Cursor c;
      // Transactions without a date come first in the books; they count
      // from the start, but leave no return to draw.
      const auto& all = f->history->transactions;
      while (c.trade < all.size() && !all[c.trade].day) {
        Apply(c, all[c.trade++], std::nullopt);
        undated_ = true;
      }
      cursors_.push_back(c);
    }
  }

  bool undated() const { return undated_; }

  // The next day, or INT_MAX after the last.
  int NextDay() const {
    int day = INT_MAX;
    for (std::size_t i = 0; i < funds_.size(); ++i) {
      const auto& trades = funds_[i]->history->transactions;
      const auto& priced = funds_[i]->prices.days();
      const Cursor& c = cursors_[i];
      if (c.trade < trades.size()) day = std::min(day, *trades[c.trade].day);
      if (c.price < priced.size()) day = std::min(day, priced[c.price].day);
    }
    return day;
  }

  // Takes in everything up to the day; false when a holding cannot be
  // valued. Each holding is valued at the NAV of the day (price_list.h) in
  // the dollars every view shows.
  bool Reach(int day) {
    std::int64_t cents = 0;
    bool valued = true;
    for (std::size_t i = 0; i < funds_.size(); ++i) {
      const auto& trades = funds_[i]->history->transactions;
      const auto& priced = funds_[i]->prices.days();
      Cursor& c = cursors_[i];
      while (c.trade < trades.size() && *trades[c.trade].day <= day) {
        Apply(c, trades[c.trade], day);
        ++c.trade;
      }
      while (c.price < priced.size() && priced[c.price].day <= day) ++c.price;
      if (c.shares == 0) continue;
      const auto nav = prices_[i].On(day);
      if (!nav || c.shares < 0) {
        valued = false;
      } else {
        cents += Cents(HoldingValue(*nav, FromThousandths(c.shares)));
      }
    }
    value_ = FromCents(cents);
    return valued;
  }

  double value() const { return value_; }
  double invested() const { return FromCents(invested_); }
  RunningMoneyWeightedReturn& returns() { return returns_; }

 private:
  struct Cursor {
    std::size_t trade = 0, price = 0;
    std::int64_t shares = 0;  // thousandths
  };

  void Apply(Cursor& c, const FundTransaction& t, std::optional<int> day) {
    const bool out = t.movement == Movement::Withdrawal;
    c.shares += ShareChange(t);
    if (t.movement == Movement::Reinvest) return;
    invested_ += out ? -Cents(t.dollars) : Cents(t.dollars);
    if (day) returns_.Add(*day, out ? t.dollars : -t.dollars);
  }

  const std::vector<const PricedFund*>& funds_;
  std::vector<PriceCursor> prices_;
  std::vector<Cursor> cursors_;
  std::int64_t invested_ = 0;  // cents
  double value_ = 0;
  bool undated_ = false;
  RunningMoneyWeightedReturn returns_;
};

HistoryChart ChartOf(const std::vector<const PricedFund*>& funds, bool withNav) {
  HistoryChart chart;
  for (const PricedFund* f : funds) {
    if (!f->history->readable) {
      chart.note = "The files of fund " + f->history->name + " could not be read.";
      return chart;
    }
  }
  ChartLine nav{kNavLine, "$/share", {}};
  ChartLine value{kValueLine, "$", {}};
  ChartLine invested{kInvestedLine, "$", {}};
  ChartLine returns{kReturnLine, "%", {}};
  ChartWalk walk(funds);
  for (int day = walk.NextDay(); day != INT_MAX; day = walk.NextDay()) {
    if (!walk.Reach(day)) continue;
    if (withNav) {
      if (const auto p = funds.front()->prices.On(day)) nav.points.push_back({day, *p});
    }
    value.points.push_back({day, walk.value()});
    invested.points.push_back({day, walk.invested()});
    RunningMoneyWeightedReturn& running = walk.returns();
    if (walk.undated() || running.empty()) continue;
    if (const auto rate = running.AnnualReturnAt(day, walk.value())) {
      const int days = day - running.firstDay();
      const double shown = days < platform::kDaysInYear ? RateOverDays(*rate, days) : *rate;
      returns.points.push_back({day, std::round(shown * 10000) / 100});
    }
  }
  if (walk.undated()) {
    chart.note = "A transaction without a date has no place in time: no return is drawn.";
  }
  // The dollars first: presenters give the first unit the main axis.
  chart.lines.push_back(std::move(value));
  chart.lines.push_back(std::move(invested));
  if (withNav) chart.lines.push_back(std::move(nav));
  chart.lines.push_back(std::move(returns));
  return chart;
}

}  // namespace

HistoryChart FundChart(const PricedFund& fund) {
  return ChartOf({&fund}, true);
}

HistoryChart PortfolioChart(const std::vector<PricedFund>& funds) {
  std::vector<const PricedFund*> all;
  for (const PricedFund& f : funds) all.push_back(&f);
  return ChartOf(all, false);
}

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

  // Takes in everything up to the day; false when a holding cannot be valued.
  bool Reach(int day) {
    traded_ = false;
    investedBefore_ = invested_;
    const bool valuedBefore = Value(day, &valueBefore_);
    for (std::size_t i = 0; i < funds_.size(); ++i) {
      const auto& trades = funds_[i]->history->transactions;
      Cursor& c = cursors_[i];
      while (c.trade < trades.size() && *trades[c.trade].day <= day) {
        Apply(c, trades[c.trade], day);
        ++c.trade;
        traded_ = true;
      }
    }
    if (!valuedBefore) traded_ = false;
    return Value(day, &value_);
  }

  // Whether the day reached last had transactions (and the holdings could be
  // valued before them), with the value and the net invested just before.
  bool traded() const { return traded_; }
  double valueBefore() const { return valueBefore_; }
  double investedBefore() const { return FromCents(investedBefore_); }
  double value() const { return value_; }
  double invested() const { return FromCents(invested_); }
  RunningMoneyWeightedReturn& returns() { return returns_; }

 private:
  struct Cursor {
    std::size_t trade = 0, price = 0;
    std::int64_t shares = 0;  // thousandths
  };

  // The holdings' value on the day at its NAVs (price_list.h), in the
  // dollars every view shows; false when one cannot be valued.
  bool Value(int day, double* value) {
    std::int64_t cents = 0;
    bool valued = true;
    for (std::size_t i = 0; i < funds_.size(); ++i) {
      const auto& priced = funds_[i]->prices.days();
      Cursor& c = cursors_[i];
      while (c.price < priced.size() && priced[c.price].day <= day) ++c.price;
      if (c.shares == 0) continue;
      const auto nav = prices_[i].On(day);
      if (!nav || c.shares < 0) {
        valued = false;
      } else {
        cents += Cents(HoldingValue(*nav, FromThousandths(c.shares)));
      }
    }
    *value = FromCents(cents);
    return valued;
  }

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
  std::int64_t investedBefore_ = 0;
  double value_ = 0, valueBefore_ = 0;
  bool traded_ = false;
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
  ChartLine nav{kNavLine, "$/share", ChartAxis::kPanel, {}};
  ChartLine value{kValueLine, "$", ChartAxis::kLeft, {}};
  ChartLine invested{kInvestedLine, "$", ChartAxis::kLeft, {}};
  ChartLine returns{kReturnLine, "%", ChartAxis::kRight, {}};
  for (const PricedFund* f : funds) {
    for (const FundTransaction& t : f->history->transactions) {
      if (t.day && (!chart.firstTransaction || *t.day < *chart.firstTransaction))
        chart.firstTransaction = *t.day;
    }
  }
  // A step where the day's transactions change a line that was drawn before.
  auto add = [](ChartLine& line, int day, double before, double after, bool traded) {
    if (traded && !line.points.empty() && before != after) line.points.push_back({day, before});
    line.points.push_back({day, after});
  };
  ChartWalk walk(funds);
  for (int day = walk.NextDay(); day != INT_MAX; day = walk.NextDay()) {
    if (!walk.Reach(day)) continue;
    if (!chart.firstDay) chart.firstDay = day;
    chart.lastDay = day;
    if (withNav) {
      if (const auto p = funds.front()->prices.On(day)) nav.points.push_back({day, *p});
    }
    add(value, day, walk.valueBefore(), walk.value(), walk.traded());
    add(invested, day, walk.investedBefore(), walk.invested(), walk.traded());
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

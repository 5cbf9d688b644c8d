// The lines of the chart: NAV, value, net invested and the return as of
// each day with a NAV, for a fund and for the portfolio.
#include "analysis/history_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/chart_span.h"
#include "analysis/day_numbers.h"
#include "analysis/performance_text.h"

namespace {

int Day(int y, int m, int d) {
  return DayOfCivilDate({y, m, d});
}

FundHistory Fund(const std::string& name, double nav, double shares) {
  FundHistory f;
  f.name = name;
  f.readable = true;
  f.currentNav = nav;
  f.currentShares = shares;
  return f;
}

void Trade(FundHistory& f, int day, Movement m, double dollars, double nav, double shares) {
  f.transactions.push_back({day, dollars, nav, shares, m});
  f.navHistory.push_back({day, nav});
}

std::vector<std::pair<int, double>> Points(const HistoryChart& chart, const std::string& line) {
  for (const ChartLine& l : chart.lines) {
    if (l.name != line) continue;
    std::vector<std::pair<int, double>> points;
    for (const DatedValue& p : l.points) points.emplace_back(p.day, p.value);
    return points;
  }
  ADD_FAILURE() << "no line " << line;
  return {};
}

using Series = std::vector<std::pair<int, double>>;

TEST(FundChart, EveryDayWithANavCarriesTheFourLines) {
  FundHistory f = Fund("!abc.dbf", 11, 200);
  Trade(f, Day(2026, 1, 5), Movement::Deposit, 1000, 10, 100);
  Trade(f, Day(2026, 4, 1), Movement::Deposit, 1200, 12, 100);
  f.navHistory.push_back({Day(2026, 9, 1), 11});
  const PricedFund fund{&f, PriceList(f)};
  const HistoryChart chart = FundChart(fund);
  EXPECT_EQ(chart.note, "");
  ASSERT_EQ(chart.lines.size(), 4u);
  EXPECT_EQ(chart.lines[0].unit, "$");
  EXPECT_EQ(chart.lines[2].unit, "$/share");
  EXPECT_EQ(chart.lines[3].unit, "%");
  // The dollars on the left, the return on the right, the NAV in its panel.
  EXPECT_EQ(chart.lines[0].axis, ChartAxis::kLeft);
  EXPECT_EQ(chart.lines[1].axis, ChartAxis::kLeft);
  EXPECT_EQ(chart.lines[2].axis, ChartAxis::kPanel);
  EXPECT_EQ(chart.lines[3].axis, ChartAxis::kRight);
  const int a = Day(2026, 1, 5), b = Day(2026, 4, 1), c = Day(2026, 9, 1);
  EXPECT_EQ(chart.firstTransaction, a);
  EXPECT_EQ(chart.firstDay, a);
  EXPECT_EQ(chart.lastDay, c);
  EXPECT_EQ(Points(chart, "NAV"), (Series{{a, 10}, {b, 12}, {c, 11}}));
  // The deposit of April steps both lines on its day: the 100 shares were
  // worth 1200 at that day's NAV just before it.
  EXPECT_EQ(Points(chart, "Value"), (Series{{a, 1000}, {b, 1200}, {b, 2400}, {c, 2200}}));
  EXPECT_EQ(Points(chart, "Net invested"), (Series{{a, 1000}, {b, 1000}, {b, 2200}, {c, 2200}}));
  // None on the first day; then the first 1000 had grown a fifth in 86
  // days, and at 11 the money is back to what went in.
  EXPECT_EQ(Points(chart, "Money-weighted return"), (Series{{b, 20}, {c, 0}}));
}

TEST(FundChart, AnUnreadableFundOrAnUndatedTransactionIsSaid) {
  FundHistory f = Fund("!abc.dbf", 10, 100);
  f.readable = false;
  const PricedFund unread{&f, PriceList(f)};
  const HistoryChart none = FundChart(unread);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_EQ(none.note, "The files of fund !abc.dbf could not be read.");

  FundHistory g = Fund("!abc.dbf", 10, 200);
  g.transactions.push_back({std::nullopt, 1000, 10, 100, Movement::Deposit});
  Trade(g, Day(2026, 1, 5), Movement::Deposit, 1000, 10, 100);
  const PricedFund undated{&g, PriceList(g)};
  const HistoryChart chart = FundChart(undated);
  EXPECT_EQ(Points(chart, "Value"), (Series{{Day(2026, 1, 5), 2000}}));
  EXPECT_TRUE(Points(chart, "Money-weighted return").empty());
  EXPECT_EQ(chart.note, "A transaction without a date has no place in time: no return is drawn.");
}

TEST(PortfolioChart, SumsTheFundsAndHasNoNav) {
  FundHistory a = Fund("!abc.dbf", 11, 100), b = Fund("!bonds.dbf", 20, 10);
  Trade(a, Day(2026, 1, 5), Movement::Deposit, 1000, 10, 100);
  Trade(b, Day(2026, 2, 1), Movement::Deposit, 200, 20, 10);
  a.navHistory.push_back({Day(2026, 3, 1), 11});
  PortfolioHistory p;
  p.funds = {a, b};
  const HistoryChart chart = PortfolioChart(PriceEveryFund(p));
  ASSERT_EQ(chart.lines.size(), 3u);
  EXPECT_EQ(chart.lines[0].name, "Value");
  const int d1 = Day(2026, 1, 5), d2 = Day(2026, 2, 1), d3 = Day(2026, 3, 1);
  EXPECT_EQ(Points(chart, "Value"), (Series{{d1, 1000}, {d2, 1000}, {d2, 1200}, {d3, 1300}}));
  EXPECT_EQ(Points(chart, "Net invested"),
            (Series{{d1, 1000}, {d2, 1000}, {d2, 1200}, {d3, 1200}}));
}

// Money taken out steps down; a day that only reinvests steps the value
// but not the money put in; a NAV day between flows changes only the value.
TEST(FundChart, FlowsStepTheLinesOnTheirDay) {
  FundHistory f = Fund("!abc.dbf", 10, 0);
  const int a = Day(2025, 12, 19), b = Day(2026, 3, 2), c = Day(2026, 6, 2), d = Day(2026, 9, 1);
  Trade(f, a, Movement::Deposit, 1000, 10, 100);
  f.navHistory.push_back({b, 11});
  Trade(f, c, Movement::Reinvest, 60, 12, 5);
  Trade(f, d, Movement::Withdrawal, 525, 10.5, 50);
  const PricedFund fund{&f, PriceList(f)};
  const HistoryChart chart = FundChart(fund);
  EXPECT_EQ(Points(chart, "Value"),
            (Series{{a, 1000}, {b, 1100}, {c, 1200}, {c, 1260}, {d, 1102.5}, {d, 577.5}}));
  EXPECT_EQ(Points(chart, "Net invested"),
            (Series{{a, 1000}, {b, 1000}, {c, 1000}, {d, 1000}, {d, 475}}));
}

// A NAV history that reaches back decades before the first purchase: the
// chart shows the holding first, and every span on request.
TEST(ChartSpans, StartFromTheFirstPurchaseOrGoBackFromTheLastDay) {
  FundHistory f = Fund("!abc.dbf", 12, 100);
  for (int year = 1950; year <= 2026; ++year) f.navHistory.push_back({Day(year, 6, 30), 10});
  const int bought = Day(2023, 2, 10), last = Day(2026, 6, 30);
  Trade(f, bought, Movement::Deposit, 1000, 10, 100);
  const PricedFund fund{&f, PriceList(f)};
  const HistoryChart chart = FundChart(fund);
  ASSERT_EQ(chart.firstDay, Day(1950, 6, 30));
  ASSERT_EQ(chart.lastDay, last);
  using Days = std::optional<std::pair<int, int>>;
  const struct {
    ChartSpan span;
    Days shown;
  } cases[] = {
      {ChartSpan::kSinceFirstPurchase, Days({bought, last})},
      {ChartSpan::kOneYear, Days({Day(2025, 6, 30), last})},
      {ChartSpan::kThreeYears, Days({Day(2023, 6, 30), last})},
      {ChartSpan::kFiveYears, Days({Day(2021, 6, 30), last})},
      {ChartSpan::kAll, Days({Day(1950, 6, 30), last})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DaysShown(chart, c.span), c.shown) << static_cast<int>(c.span);
  }
  EXPECT_EQ(kDefaultChartSpan, ChartSpan::kSinceFirstPurchase);
  // A span longer than the chart starts at its first day; no point, no span.
  FundHistory young = Fund("!new.dbf", 10, 10);
  Trade(young, Day(2026, 5, 1), Movement::Deposit, 100, 10, 10);
  young.navHistory.push_back({Day(2026, 6, 1), 10});
  const PricedFund youngFund{&young, PriceList(young)};
  EXPECT_EQ(DaysShown(FundChart(youngFund), ChartSpan::kFiveYears),
            Days({Day(2026, 5, 1), Day(2026, 6, 1)}));
  EXPECT_EQ(DaysShown(HistoryChart{}, ChartSpan::kAll), std::nullopt);
}

// The last point of the return line is what the performance figures give
// with that day as today.
TEST(PortfolioChart, TheReturnOfTheLastDayIsTheDialogsSinceTheFirstTransaction) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> unit(0, 1);
  PortfolioHistory p;
  for (int n = 0; n < 3; ++n) {
    FundHistory f = Fund("!f" + std::to_string(n) + ".dbf", 0, 0);
    double nav = 10, shares = 0;
    for (int day = Day(2018, 1, 1) + n; day < Day(2026, 1, 1); day += 9 + n) {
      nav = std::round(nav * (0.97 + 0.065 * unit(random)) * 100) / 100;
      const double s = std::round(unit(random) * 100000) / 1000;
      const bool out = unit(random) < 0.2 && shares > s;
      shares = std::round((shares + (out ? -s : s)) * 1000) / 1000;
      Trade(f, day, out ? Movement::Withdrawal : Movement::Deposit, std::round(s * nav * 100) / 100,
            nav, s);
    }
    f.currentNav = nav;
    f.currentShares = shares;
    p.funds.push_back(f);
  }
  const std::vector<PricedFund> priced = PriceEveryFund(p);
  const HistoryChart chart = PortfolioChart(priced);
  const auto returns = Points(chart, "Money-weighted return");
  ASSERT_GT(returns.size(), 500u);
  const int last = returns.back().first;
  std::vector<const PricedFund*> all;
  for (const PricedFund& f : priced) all.push_back(&f);
  const PeriodFigures figures = FiguresOver(all, std::nullopt, last);
  ASSERT_TRUE(figures.moneyWeighted.has_value());
  EXPECT_NEAR(returns.back().second, figures.moneyWeighted->rate * 100, 0.01);
}

}  // namespace

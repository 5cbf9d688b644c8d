// The NAV that values a holding on a day, the one rule of the returns and
// the charts, and the books taken as of today: what is dated after it left
// out and counted.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/books_as_of.h"
#include "analysis/day_numbers.h"
#include "analysis/history_chart.h"
#include "analysis/performance_text.h"
#include "analysis/price_list.h"

namespace {

int Day(int y, int m, int d) {
  return DayOfCivilDate({y, m, d});
}

const int kToday = Day(2026, 12, 22);

FundHistory Fund(double masterNav, double masterShares) {
  FundHistory f;
  f.name = "!abc.dbf";
  f.readable = true;
  f.currentNav = masterNav;
  f.currentShares = masterShares;
  return f;
}

struct NavCase {
  const char* name;
  double master;
  bool laterEntry;  // the books hold a NAV dated after today
  int day;
  std::optional<double> nav;
};

// History: 10 on March 1, 12 on June 1 (a transaction of June 1 says 11);
// a transaction of September 1 at 13 with no history entry.
TEST(NavOfTheDay, IsTheLatestKnownOnTheDayAndTheMastersToday) {
  const std::vector<NavCase> cases = {
      {"HistoryOfTheDay", 14, false, Day(2026, 6, 1), 12},
      {"NearestEarlier", 14, false, Day(2026, 8, 31), 12},
      {"TransactionNavWithoutHistory", 14, false, Day(2026, 9, 1), 13},
      {"BeforeAnyDatedNavTheMastersIsTheOnlyOneKnown", 14, false, Day(2026, 2, 1), 14},
      {"NoNavKnownAtAll", 0, false, Day(2026, 2, 1), std::nullopt},
      {"TodayTheMastersAsTheRegistryShowsIt", 14, false, kToday, 14},
      {"TodayWithoutAMasterNavTheLatestDated", 0, false, kToday, 13},
      {"TodayWhenALaterNavWasLeftOutTheLatestDated", 14, true, kToday, 13},
  };
  for (const NavCase& c : cases) {
    SCOPED_TRACE(c.name);
    FundHistory f = Fund(c.master, 0);
    f.navHistory = {{Day(2026, 3, 1), 10}, {Day(2026, 6, 1), 12}};
    f.transactions = {{Day(2026, 6, 1), 110, 11, 10, Movement::Deposit},
                      {Day(2026, 9, 1), 130, 13, 10, Movement::Deposit}};
    if (c.laterEntry) f.navHistory.push_back({kToday + 30, 14});
    TakeAsOf(f, kToday);
    const PriceList prices(f);
    EXPECT_EQ(prices.On(c.day), c.nav);
    // A walk through the days gives the same.
    PriceCursor cursor(prices);
    cursor.On(Day(2026, 1, 1));
    EXPECT_EQ(cursor.On(c.day), c.nav);
  }
}

// Deposit 100 at NAV 10, withdraw 60 at NAV 12, on books whose master NAV
// was never set: the holding left is worth 5 x 12, in the returns as in the
// chart, and no NAV at all leaves it without a value.
TEST(NavOfTheDay, AFundWithoutMasterNavIsValuedAtItsLatestNav) {
  FundHistory f = Fund(0, 5);
  const int in = Day(2026, 1, 5), out = Day(2026, 4, 1);
  f.transactions = {{in, 100, 10, 10, Movement::Deposit}, {out, 60, 12, 5, Movement::Withdrawal}};
  f.navHistory = {{in, 10}, {out, 12}};
  TakeAsOf(f, kToday);
  const PricedFund fund{&f, PriceList(f)};
  const PeriodFigures figures = FiguresOver({&fund}, std::nullopt, kToday);
  EXPECT_EQ(MoneyText(figures.value), "60.00");
  EXPECT_EQ(MoneyText(figures.gain), "20.00");
  EXPECT_EQ(ReturnText(figures.timeWeighted), "+20.00 %*");
  ASSERT_TRUE(figures.moneyWeighted.has_value());
  EXPECT_GT(figures.moneyWeighted->rate, 0);
  const HistoryChart chart = FundChart(fund);
  ASSERT_FALSE(chart.lines.empty());
  EXPECT_EQ(chart.lines[0].name, "Value");
  // The withdrawal's day steps from the 10 shares before it to the 5 after.
  ASSERT_EQ(chart.lines[0].points.size(), 3u);
  EXPECT_EQ(chart.lines[0].points[1].day, out);
  EXPECT_EQ(chart.lines[0].points[1].value, 120);
  EXPECT_EQ(chart.lines[0].points[2].day, out);
  EXPECT_EQ(chart.lines[0].points[2].value, 60);

  FundHistory none = Fund(0, 5);
  none.transactions = {{in, 50, 0, 5, Movement::Deposit}};
  TakeAsOf(none, kToday);
  const PricedFund unpriced{&none, PriceList(none)};
  const PeriodFigures nothing = FiguresOver({&unpriced}, std::nullopt, kToday);
  EXPECT_EQ(MoneyText(nothing.value), "n/a");
  EXPECT_EQ(ReturnText(nothing.moneyWeighted), "n/a ");
}

TEST(BooksAsOf, LeaveOutWhatIsDatedAfterTheDayAndCountIt) {
  FundHistory f = Fund(17.32, 150);
  f.transactions = {{std::nullopt, 0, 10, 0, Movement::Deposit},
                    {Day(2026, 6, 1), 1000, 10, 100, Movement::Deposit},
                    {kToday, 0, 10, 0, Movement::Reinvest},
                    {kToday + 1, 866, 17.32, 50, Movement::Deposit},
                    {kToday + 90, 173.2, 17.32, 10, Movement::Withdrawal},
                    {kToday + 91, 173.2, 17.32, 10, Movement::Deposit}};
  f.navHistory = {{Day(2026, 6, 1), 10}, {kToday, 10}, {kToday + 1, 17.32}};
  const LaterEntries later = TakeAsOf(f, kToday);
  EXPECT_EQ(later.transactions, 3u);
  EXPECT_EQ(later.navs, 1u);
  EXPECT_EQ(f.transactions.size(), 3u);  // the undated one and those of today and before
  EXPECT_EQ(f.navHistory.size(), 2u);
  EXPECT_EQ(f.currentShares, 100);  // 150 less the 50 bought after today
  EXPECT_TRUE(f.BalanceAgrees());
  EXPECT_EQ(f.laterTransactions, 3u);
  EXPECT_EQ(f.laterNavs, 1u);
}

TEST(BooksAsOf, TheNoteSaysWhatWasLeftOut) {
  struct Case {
    std::size_t transactions, navs;
    const char* note;
  };
  for (const Case& c : {Case{0, 0, ""}, Case{1, 0, "1 transaction dated after today is left out."},
                        Case{0, 1, "1 NAV dated after today is left out."},
                        Case{2, 1, "2 transactions and 1 NAV dated after today are left out."},
                        Case{1, 3, "1 transaction and 3 NAVs dated after today are left out."}}) {
    EXPECT_EQ(LaterEntriesNote({c.transactions, c.navs}), c.note);
  }
}

}  // namespace

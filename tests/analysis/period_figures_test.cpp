// The figures of a period for funds held in memory: the time-weighted
// example, the valuation at a period's start, and the properties every
// return must have.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/books_as_of.h"
#include "analysis/day_numbers.h"
#include "analysis/performance_table.h"
#include "analysis/performance_text.h"

namespace {

int Day(int y, int m, int d) {
  return DayOfCivilDate({y, m, d});
}

const int kToday = Day(2026, 12, 22);

// A fund's books: each transaction also enters its NAV in the history, as
// the transaction form does.
struct Books {
  FundHistory fund;
  explicit Books(double nav = 0, double shares = 0) {
    fund.name = "!abc.dbf";
    fund.readable = true;
    fund.currentNav = nav;
    fund.currentShares = shares;
  }
  Books& Add(int day, Movement movement, double dollars, double nav, double shares) {
    fund.transactions.push_back({day, dollars, nav, shares, movement});
    fund.navHistory.push_back({day, nav});
    return *this;
  }
  Books& Nav(int day, double nav) {
    fund.navHistory.push_back({day, nav});
    return *this;
  }
  // The figures as the program gives them: the books taken as of today.
  PeriodFigures Over(Period period) const {
    FundHistory asOfToday = fund;
    TakeAsOf(asOfToday, kToday);
    const PricedFund priced{&asOfToday, PriceList(asOfToday)};
    return FiguresOver({&priced}, PeriodStart(period, kToday), kToday);
  }
};

TEST(TimeWeightedReturn, TwoPurchasesAroundARiseAndAFallGiveTenPerCent) {
  // 1000 at NAV 10, NAV then 12, 1200 more at 12, NAV then 11.
  Books books(11, 200);
  books.Add(Day(2026, 1, 5), Movement::Deposit, 1000, 10, 100)
      .Add(Day(2026, 4, 1), Movement::Deposit, 1200, 12, 100);
  const PeriodFigures f = books.Over(Period::SinceFirst);
  ASSERT_TRUE(f.timeWeighted.has_value());
  EXPECT_NEAR(f.timeWeighted->rate, 0.10, 1e-15);
  EXPECT_FALSE(f.timeWeighted->annualised);  // 351 days
  EXPECT_EQ(ReturnText(f.timeWeighted), "+10.00 %*");
  // The money came back as it went in: the money-weighted return is nil.
  ASSERT_TRUE(f.moneyWeighted.has_value());
  EXPECT_EQ(ReturnText(f.moneyWeighted), "0.00 %*");
  EXPECT_EQ(f.invested, 2200);
  EXPECT_EQ(f.value, 2200);
  EXPECT_EQ(f.gain, 0);
}

TEST(TimeWeightedReturn, IsAnnualFromAYearOn) {
  Books books(11, 200);
  books.Add(Day(2024, 12, 22), Movement::Deposit, 1000, 10, 100)
      .Add(Day(2025, 6, 1), Movement::Deposit, 1200, 12, 100);
  const PeriodFigures f = books.Over(Period::SinceFirst);
  ASSERT_TRUE(f.timeWeighted.has_value());
  EXPECT_TRUE(f.timeWeighted->annualised);
  EXPECT_NEAR(f.timeWeighted->rate, std::pow(1.1, 365.0 / 730) - 1, 1e-14);
}

TEST(PeriodFigures, AReinvestmentIsEarnedNotPutIn) {
  Books books(10, 110);
  books.Add(Day(2026, 2, 1), Movement::Deposit, 1000, 10, 100)
      .Add(Day(2026, 8, 1), Movement::Reinvest, 100, 10, 10);
  const PeriodFigures f = books.Over(Period::SinceFirst);
  EXPECT_EQ(f.invested, 1000);
  EXPECT_EQ(f.reinvested, 100);
  EXPECT_EQ(f.gain, 100);
  EXPECT_EQ(ReturnText(f.timeWeighted), "+10.00 %*");
  EXPECT_EQ(ReturnText(f.moneyWeighted), "+10.00 %*");
}

TEST(PeriodFigures, AHandTypedTypeTakesMoneyOutAsAWithdrawal) {
  Books books(10, 50);
  books.Add(Day(2026, 2, 1), Movement::Deposit, 1000, 10, 100)
      .Add(Day(2026, 3, 1), MovementOf("Transfer out"), 500, 10, 50);
  EXPECT_EQ(MovementOf("Withdraw"), Movement::Withdrawal);
  EXPECT_EQ(MovementOf("Reinvest div"), Movement::Reinvest);
  EXPECT_EQ(MovementOf("deposit"), Movement::Withdrawal);  // the purchase rule is exact
  const PeriodFigures f = books.Over(Period::SinceFirst);
  EXPECT_EQ(f.withdrawn, 500);
  EXPECT_EQ(f.gain, 0);
  EXPECT_EQ(ReturnText(f.timeWeighted), "0.00 %*");
}

TEST(PeriodFigures, TheStartIsValuedFromTheHistoryElseTheNearestEarlierTransaction) {
  // Bought in 2020; the last NAV before the year's start is the history's
  // 15 of June 2025, though a transaction NAV of 2024 exists.
  Books books(18, 200);
  books.Add(Day(2020, 3, 2), Movement::Deposit, 1000, 10, 100)
      .Add(Day(2024, 5, 1), Movement::Deposit, 1200, 12, 100)
      .Nav(Day(2025, 6, 15), 15);
  const PeriodFigures year = books.Over(Period::LastYear);
  EXPECT_EQ(year.invested, 0);
  EXPECT_EQ(year.gain, 600);  // 200 shares from 15 to 18
  EXPECT_EQ(ReturnText(year.moneyWeighted), "+20.00 % ");
  EXPECT_EQ(ReturnText(year.timeWeighted), "+20.00 % ");
  // Five years back there was only the 2020 purchase, valued at its NAV.
  const PeriodFigures five = books.Over(Period::Last5Years);
  EXPECT_EQ(five.invested, 1200);
  EXPECT_EQ(five.gain, 3600 - 1000 - 1200);

  Books noHistory(18, 100);
  noHistory.fund.transactions.push_back({Day(2025, 3, 1), 1200, 12, 100, Movement::Deposit});
  const PeriodFigures f = noHistory.Over(Period::LastYear);
  EXPECT_EQ(f.gain, 600);  // valued at the purchase's 12
  EXPECT_EQ(ReturnText(f.timeWeighted), "+50.00 % ");
}

// The value is the registry's cash value of the holding: 10 significant
// digits, surplus decimals cut (not rounded to the nearest cent), and the
// growth is worked out from it.
TEST(PeriodFigures, TheValueIsTheRegistrysCashValueAndTheGrowthItsGrowth) {
  struct Holding {
    double nav, shares;
    const char* value;
  };
  for (const Holding& h : {Holding{12.80, 99.531, "1273.99"}, Holding{498.30, 19.206, "9570.34"},
                           Holding{5.00, 31.833, "159.16"}, Holding{2.01, 0.5, "1.00"}}) {
    SCOPED_TRACE(h.value);
    Books books(h.nav, h.shares);
    books.Add(Day(2026, 3, 14), Movement::Deposit, 1000, h.nav, h.shares);
    EXPECT_EQ(MoneyText(books.Over(Period::SinceFirst).value), h.value);
  }
  Books books(12.80, 99.531);
  books.Add(Day(2026, 3, 14), Movement::Deposit, 1000, 12.50, 80)
      .Add(Day(2026, 12, 1), Movement::Reinvest, 250, 12.80, 19.531);
  const PeriodFigures f = books.Over(Period::SinceFirst);
  EXPECT_EQ(MoneyText(f.gain), "273.99");
  TakeAsOf(books.fund, kToday);
  const PricedFund priced{&books.fund, PriceList(books.fund)};
  EXPECT_EQ(GrowthOf({&priced}, kToday), "1.91 %");  // (1273.99 / 1250) x 100 - 100
}

TEST(PeriodFigures, WhatCannotBeComputedIsAbsent) {
  Books unread(10, 5);
  unread.fund.readable = false;
  const PeriodFigures u = unread.Over(Period::SinceFirst);
  EXPECT_EQ(u.value, 50);
  EXPECT_FALSE(u.invested || u.gain || u.moneyWeighted || u.timeWeighted);

  Books undated(10, 200);
  undated.Add(Day(2026, 1, 5), Movement::Deposit, 1000, 10, 100);
  undated.fund.transactions.insert(undated.fund.transactions.begin(),
                                   {std::nullopt, 1000, 10, 100, Movement::Deposit});
  const PeriodFigures all = undated.Over(Period::SinceFirst);
  EXPECT_EQ(all.invested, 2000);
  EXPECT_EQ(all.gain, 0);
  EXPECT_FALSE(all.moneyWeighted || all.timeWeighted);
  const PeriodFigures year = undated.Over(Period::LastYear);
  EXPECT_FALSE(year.invested || year.gain || year.moneyWeighted);

  Books empty(10, 0);
  const PeriodFigures e = empty.Over(Period::SinceFirst);
  EXPECT_EQ(e.invested, 0);
  EXPECT_EQ(e.gain, 0);
  EXPECT_FALSE(e.moneyWeighted || e.timeWeighted);
  const PerformanceTable table = PerformanceTableText({{"!abc.dbf", e, "0.00 %", ""}});
  EXPECT_EQ(
      table.heads,
      "Fund     Invested Withdrawn Reinvested Value Gain Growth Money-weighted Time-weighted");
  EXPECT_EQ(table.rows,
            std::vector<std::string>{"!abc.dbf     0.00      0.00       0.00  0.00 0.00 "
                                     "0.00 %           n/a           n/a "});

  // The master record holds 250 shares where the transactions leave 200.
  Books disagreeing(11, 250);
  disagreeing.Add(Day(2026, 1, 5), Movement::Deposit, 1000, 10, 100)
      .Add(Day(2026, 4, 1), Movement::Deposit, 1200, 12, 100);
  const PeriodFigures d = disagreeing.Over(Period::SinceFirst);
  EXPECT_EQ(d.value, 2750);
  EXPECT_FALSE(d.moneyWeighted || d.timeWeighted);

  Books tomorrow(10, 100);
  tomorrow.Add(kToday + 1, Movement::Deposit, 1000, 10, 100);
  EXPECT_FALSE(tomorrow.Over(Period::SinceFirst).timeWeighted.has_value());
}

// Deposits and withdrawals on random days of the last 8 years.
Books RandomBooks(std::mt19937& random, const std::vector<double>& navs, bool walk) {
  std::uniform_int_distribution<int> gap(1, 60);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(navs.size()) - 1);
  std::uniform_int_distribution<int> thousandths(1000, 500000);
  std::uniform_real_distribution<double> chance(0, 1);
  Books books;
  double nav = navs[static_cast<std::size_t>(pick(random))];
  std::int64_t held = 0;
  for (int day = YearsBefore(kToday, 8) + gap(random); day < kToday; day += gap(random)) {
    if (walk) nav = navs[static_cast<std::size_t>(pick(random))];
    std::int64_t shares = thousandths(random);
    const bool out = chance(random) < 0.2 && held > shares;
    held += out ? -shares : shares;
    const double s = shares / 1000.0;
    books.Add(day, out ? Movement::Withdrawal : Movement::Deposit, std::round(s * nav * 100) / 100,
              nav, s);
  }
  books.fund.currentNav = walk ? navs[static_cast<std::size_t>(pick(random))] : nav;
  books.fund.currentShares = held / 1000.0;
  return books;
}

TEST(PeriodFigures, AConstantNavEarnsNothingOverEveryPeriod) {
  std::mt19937 random(11);
  int given = 0;
  for (int n = 0; n < 60; ++n) {
    // NAVs at which every share count of three decimals costs whole cents.
    const Books books = RandomBooks(random, {10, 20, 50, 100}, false);
    for (Period period : kPeriods) {
      const PeriodFigures f = books.Over(period);
      EXPECT_EQ(f.gain, 0) << n;
      for (const auto& r : {f.moneyWeighted, f.timeWeighted}) {
        if (!r) continue;
        ++given;
        EXPECT_NEAR(r->rate, 0, 1e-9) << n << " " << PeriodName(period);
        EXPECT_EQ(PercentText(r->rate), "0.00 %");
      }
    }
  }
  EXPECT_GT(given, 400);
}

TEST(PeriodFigures, ScalingEveryFlowChangesNoReturn) {
  std::mt19937 random(12);
  for (int n = 0; n < 30; ++n) {
    const Books books = RandomBooks(random, {10, 20, 30, 40, 50}, true);
    for (double k : {3.0, 10.0, 1000.0}) {
      Books scaled = books;
      for (FundTransaction& t : scaled.fund.transactions) {
        t.dollars *= k;
        t.shares *= k;
      }
      scaled.fund.currentShares *= k;
      for (Period period : kPeriods) {
        const PeriodFigures a = books.Over(period), b = scaled.Over(period);
        ASSERT_EQ(a.moneyWeighted.has_value(), b.moneyWeighted.has_value());
        ASSERT_EQ(a.timeWeighted.has_value(), b.timeWeighted.has_value());
        if (a.moneyWeighted) {
          EXPECT_NEAR(a.moneyWeighted->rate, b.moneyWeighted->rate,
                      1e-11 * std::max(1.0, std::fabs(a.moneyWeighted->rate)));
        }
        if (a.timeWeighted) {
          EXPECT_NEAR(a.timeWeighted->rate, b.timeWeighted->rate,
                      1e-11 * std::max(1.0, std::fabs(a.timeWeighted->rate)));
        }
      }
    }
  }
}

TEST(PerformanceRows, OneRowPerFundAndTheTotal) {
  Books a(11, 200), b(10, 50);
  a.Add(Day(2026, 1, 5), Movement::Deposit, 1000, 10, 100)
      .Add(Day(2026, 4, 1), Movement::Deposit, 1200, 12, 100);
  b.fund.name = "!bonds.dbf";
  b.Add(Day(2026, 1, 5), Movement::Deposit, 500, 10, 50);
  PortfolioHistory portfolio;
  portfolio.funds = {a.fund, b.fund};
  TakeAsOf(portfolio, kToday);
  const auto rows = PerformanceRows(PriceEveryFund(portfolio), Period::SinceFirst, kToday);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fund, "!abc.dbf");
  EXPECT_EQ(rows[1].fund, "!bonds.dbf");
  EXPECT_EQ(rows[2].fund, "Total");
  EXPECT_EQ(rows[2].figures.invested, 2700);
  EXPECT_EQ(rows[2].figures.value, 2700);
  EXPECT_EQ(rows[2].growth, "0.00 %");
  // The funds' growth chained: 1000 + 500 at 10, rising 20 %, then 3000
  // falling a twelfth on abc's 2400 only.
  ASSERT_TRUE(rows[2].figures.timeWeighted.has_value());
  EXPECT_NEAR(rows[2].figures.timeWeighted->rate, (1700.0 / 1500) * (2700.0 / 2900) - 1, 1e-14);
}

}  // namespace

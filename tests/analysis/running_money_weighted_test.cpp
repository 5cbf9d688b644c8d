// The return as of every day agrees with the single return of the flows up
// to that day, whatever the books look like.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "analysis/money_weighted.h"
#include "analysis/running_money_weighted.h"

namespace {

struct Books {
  std::vector<DatedAmount> flows;  // in day order
  std::vector<int> valuationDays;
};

// A holding valued every few days at a price that wanders; deposits mostly,
// withdrawals now and then, over `days` days.
void CheckAgainstTheSingleReturn(unsigned seed, int days, double withdrawShare,
                                 double volatility) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::normal_distribution<double> move(0.0003, volatility);
  RunningMoneyWeightedReturn running;
  std::vector<DatedAmount> flows;
  double price = 10, shares = 0;
  int checked = 0, given = 0;
  for (int day = 10000; day < 10000 + days; day += 1 + static_cast<int>(unit(random) * 3)) {
    price *= std::exp(move(random));
    if (unit(random) < 0.7) {
      const double dollars = std::round(unit(random) * 50000) / 100;
      const bool out = unit(random) < withdrawShare && shares * price > dollars;
      shares += (out ? -dollars : dollars) / price;
      flows.push_back({day, out ? dollars : -dollars});
      running.Add(day, out ? dollars : -dollars);
    }
    if (flows.empty()) continue;
    const double value = shares * price;
    std::vector<DatedAmount> asOf = flows;
    asOf.push_back({day, value});
    const auto expected = AnnualMoneyWeightedReturn(asOf);
    const auto got = running.AnnualReturnAt(day, value);
    ++checked;
    ASSERT_EQ(got.has_value(), expected.has_value()) << "day " << day << " seed " << seed;
    if (!got) continue;
    ++given;
    ASSERT_NEAR(*got, *expected, 1e-10 * std::max(1.0, std::fabs(*expected)))
        << "day " << day << " seed " << seed;
  }
  EXPECT_GT(given, checked / 2) << "seed " << seed;
}

TEST(RunningMoneyWeightedReturn, DepositsOnlyOverTwoYears) {
  CheckAgainstTheSingleReturn(1, 730, 0.0, 0.01);
}

TEST(RunningMoneyWeightedReturn, WithdrawalsMakeTheFlowsChangeSign) {
  CheckAgainstTheSingleReturn(2, 3000, 0.2, 0.01);
}

TEST(RunningMoneyWeightedReturn, AWildPriceMovesTheReturnFar) {
  CheckAgainstTheSingleReturn(3, 2000, 0.1, 0.08);
}

TEST(RunningMoneyWeightedReturn, ManyYearsOfSteadyFlows) {
  CheckAgainstTheSingleReturn(4, 365 * 12, 0.05, 0.005);
}

TEST(RunningMoneyWeightedReturn, NothingBeforeAFlowOrOnItsOwnDay) {
  RunningMoneyWeightedReturn running;
  EXPECT_FALSE(running.AnnualReturnAt(100, 10).has_value());
  running.Add(100, -1000);
  EXPECT_FALSE(running.AnnualReturnAt(100, 1100).has_value());
  const auto r = running.AnnualReturnAt(465, 1100);
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(*r, 0.1, 1e-14);
}

}  // namespace

// The money-weighted return: the public example, the properties every
// return must have, and the flows that have none.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/day_numbers.h"
#include "analysis/money_weighted.h"

namespace {

int Day(int y, int m, int d) {
  return DayOfCivilDate({y, m, d});
}

// The present value of the flows at annual rate r, at the first flow's day,
// summed term by term.
double PresentValue(const std::vector<DatedAmount>& flows, double r) {
  double sum = 0;
  for (const DatedAmount& f : flows) {
    sum += f.amount * std::pow(1 + r, -(f.day - flows.front().day) / 365.0);
  }
  return sum;
}

TEST(MoneyWeightedReturn, PublicExampleGivesItsPublishedRate) {
  const std::vector<DatedAmount> flows = {
      {Day(2008, 1, 1), -10000}, {Day(2008, 3, 1), 2750},  {Day(2008, 10, 30), 4250},
      {Day(2009, 2, 15), 3250},  {Day(2009, 4, 1), 2750},
  };
  const auto r = AnnualMoneyWeightedReturn(flows);
  ASSERT_TRUE(r.has_value());
  // 37.34 %; the published 0.373362535 is good to about 2e-9, and the exact
  // root leaves less than a cent.
  EXPECT_NEAR(*r, 0.373362535, 2e-9);
  EXPECT_NEAR(*r * 100, 37.34, 0.005);
  EXPECT_LT(std::fabs(PresentValue(flows, *r)), 1e-6);
}

// Deposits on random days over `years` years, some withdrawals, and the
// holding's value at the end.
std::vector<DatedAmount> RandomFlows(std::mt19937& random, int years) {
  std::uniform_int_distribution<int> gap(1, 40);
  std::uniform_real_distribution<double> dollars(10, 5000);
  std::uniform_real_distribution<double> chance(0, 1);
  std::vector<DatedAmount> flows;
  int day = Day(1995, 1, 1);
  const int end = day + 365 * years;
  double invested = 0;
  while (day < end) {
    const double cents = std::round(dollars(random) * 100) / 100;
    const bool withdraw = chance(random) < 0.15 && invested > cents;
    flows.push_back({day, withdraw ? cents : -cents});
    invested += withdraw ? -cents : cents;
    day += gap(random);
  }
  flows.push_back({end, std::round(invested * (0.5 + 1.5 * chance(random)) * 100) / 100});
  return flows;
}

TEST(MoneyWeightedReturn, PresentValueAtTheReturnIsWithinHalfACent) {
  std::mt19937 random(20261222);
  int solved = 0;
  for (int n = 0; n < 300; ++n) {
    const auto flows = RandomFlows(random, 1 + n % 30);
    const auto r = AnnualMoneyWeightedReturn(flows);
    if (!r) continue;
    ++solved;
    EXPECT_LT(std::fabs(PresentValue(flows, *r)), 0.005) << "case " << n << " rate " << *r;
  }
  // Flows like these nearly always have a return; the check must have run.
  EXPECT_GT(solved, 250);
}

TEST(MoneyWeightedReturn, ScalingEveryFlowChangesNothing) {
  std::mt19937 random(7);
  for (int n = 0; n < 40; ++n) {
    const auto flows = RandomFlows(random, 1 + n % 12);
    const auto r = AnnualMoneyWeightedReturn(flows);
    ASSERT_TRUE(r.has_value()) << n;
    for (double k : {0.01, 3.7, 1e4}) {
      std::vector<DatedAmount> scaled = flows;
      for (DatedAmount& f : scaled) f.amount *= k;
      const auto s = AnnualMoneyWeightedReturn(scaled);
      ASSERT_TRUE(s.has_value()) << n << " x" << k;
      EXPECT_NEAR(*s, *r, 1e-12 * std::max(1.0, std::fabs(*r))) << n << " x" << k;
    }
  }
}

TEST(MoneyWeightedReturn, FlowsBackAtTheSameSumEarnNothing) {
  const auto r = AnnualMoneyWeightedReturn(
      {{Day(2020, 1, 1), -1000}, {Day(2021, 6, 1), -500}, {Day(2023, 1, 1), 1500}});
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(*r, 0.0, 1e-15);
}

TEST(MoneyWeightedReturn, AUniqueReturnIsFoundWhereTheFlowsChangeSignOften) {
  // In, out, in, out: the signs change three times, the rate is still one.
  const std::vector<DatedAmount> flows = {{Day(2020, 1, 1), -1000},
                                          {Day(2020, 7, 1), 100},
                                          {Day(2021, 1, 1), -100},
                                          {Day(2022, 1, 1), 1250}};
  const auto r = AnnualMoneyWeightedReturn(flows);
  ASSERT_TRUE(r.has_value());
  EXPECT_LT(std::fabs(PresentValue(flows, *r)), 1e-9);
  EXPECT_GT(*r, 0.1);
  EXPECT_LT(*r, 0.13);
}

TEST(MoneyWeightedReturn, BooksOfACenturyDoNotOverflow) {
  const std::vector<DatedAmount> flows = {{Day(1950, 1, 1), -1}, {Day(2049, 12, 31), 0.001},
                                          {Day(1950, 1, 2), -1e6}};
  const auto r = AnnualMoneyWeightedReturn(flows);
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(std::pow(1 + *r, 36523 / 365.0), 0.001 / 1000001, 1e-12);
}

struct NoReturn {
  std::string why;
  std::vector<DatedAmount> flows;
};

class MoneyWeightedNoReturn : public ::testing::TestWithParam<NoReturn> {};

TEST_P(MoneyWeightedNoReturn, IsNotGiven) {
  EXPECT_FALSE(AnnualMoneyWeightedReturn(GetParam().flows).has_value()) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Flows, MoneyWeightedNoReturn,
    ::testing::Values(
        NoReturn{"no flows", {}},
        NoReturn{"one flow", {{Day(2020, 1, 1), -100}}},
        NoReturn{"all on one day", {{Day(2020, 1, 1), -100}, {Day(2020, 1, 1), 110}}},
        NoReturn{"money only put in", {{Day(2020, 1, 1), -100}, {Day(2021, 1, 1), -100}}},
        NoReturn{"below -99.99 %", {{Day(2020, 1, 1), -1000}, {Day(2021, 1, 1), 0.05}}},
        NoReturn{"above +1 000 000 %", {{Day(2020, 1, 1), -1}, {Day(2021, 1, 1), 20000}}},
        // -100, +230, -132 a year apart: both 10 % and 20 % give 0.
        NoReturn{"two returns",
                 {{Day(2019, 1, 1), -100}, {Day(2020, 1, 1), 230}, {Day(2021, 1, 1), -132}}}));

TEST(MoneyWeightedReturn, RatesOverDaysAndYearsConvert) {
  EXPECT_NEAR(RateOverDays(0.21, 730), 0.4641, 1e-12);
  EXPECT_NEAR(AnnualRateOf(0.4641, 730), 0.21, 1e-12);
  EXPECT_NEAR(RateOverDays(0.1, 365), 0.1, 1e-15);
}

}  // namespace

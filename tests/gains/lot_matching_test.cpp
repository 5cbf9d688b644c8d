// The lots of a fund matched to its sales: worked examples of the published
// descriptions of average basis and FIFO, the holding period, how amounts
// are shared out in cents, and the books whose gains cannot be worked out.

#include "gains/lot_matching.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gains/cent_shares.h"
#include "lot_examples.h"

namespace gains_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// IRS Publication 564 (2009), Table 3, "Example of How To Figure Basis of
// Shares Sold": $4,000 invested at $25 (160 shares) on 2/6/08, $4,800 at $20
// (240 shares) on 8/7/08, a $300 dividend reinvested at $30 (10 shares) on
// 12/18/08; 210 shares sold at $32 for $6,720 on 10/1/09.
std::vector<LotEntry> Publication564Table3() {
  return {Buy(Day(2008, 2, 6), "4000.00", "160.000"), Buy(Day(2008, 8, 7), "4800.00", "240.000"),
          Buy(Day(2008, 12, 18), "300.00", "10.000"), Sell(Day(2009, 10, 1), "6720.00", "210.000")};
}

TEST(WorkedExamples, FifoOfPublication564SellsTheFirst210SharesBought) {
  // Published: "the 160 shares you purchased on 2/6/08 and 50 of those
  // purchased on 8/7/08", $4,000 + $1,000, basis $5,000; so a gain of $1,720.
  const MatchedLots lots = MatchLots(Publication564Table3(), BasisMethod::Fifo);
  ASSERT_FALSE(lots.fault);
  EXPECT_THAT(PartTexts(lots), ElementsAre("2008-02-06 160.000 4000.00 5120.00 long",
                                           "2008-08-07 50.000 1000.00 1600.00 long"));
  EXPECT_EQ(lots.parts[0].Gain() + lots.parts[1].Gain(), CentsOf("1720.00"));
  EXPECT_THAT(HeldTexts(lots),
              ElementsAre("2008-08-07 190.000 3800.00", "2008-12-18 10.000 300.00"));
}

TEST(WorkedExamples, AverageOfPublication564SellsAShareOfTheWholeCost) {
  // Published: the average basis of all 410 shares, $9,100. The publication
  // rounds it to $22.20 a share first ($4,662 for 210 shares); shared in
  // proportion to the shares in cents it is 9,100 x 210 / 410 = $4,660.98,
  // and the 200 shares left keep the other $4,439.02. The shares sold are
  // the first ones held, of 2/6/08 and 8/7/08: held more than a year.
  const MatchedLots lots = MatchLots(Publication564Table3(), BasisMethod::Average);
  ASSERT_FALSE(lots.fault);
  EXPECT_THAT(PartTexts(lots), ElementsAre("VARIOUS 210.000 4660.98 6720.00 long"));
  EXPECT_THAT(HeldTexts(lots),
              ElementsAre("2008-08-07 190.000 4217.07", "2008-12-18 10.000 221.95"));
}

TEST(WorkedExamples, AverageOfPublication564OnThreeHundredShares) {
  // Published: shares bought for $1,000, $1,200 and $2,600, $4,800 for the
  // 300 shares held; 150 sold on May 11, 2009 have a basis of $2,400 ($16 a
  // share). (How the 300 shares came in the three purchases does not change
  // it; here 100 each.)
  const MatchedLots lots = MatchLots(
      {Buy(Day(2007, 3, 1), "1000.00", "100.000"), Buy(Day(2008, 3, 3), "1200.00", "100.000"),
       Buy(Day(2008, 9, 2), "2600.00", "100.000"), Sell(Day(2009, 5, 11), "2700.00", "150.000")},
      BasisMethod::Average);
  ASSERT_FALSE(lots.fault);
  EXPECT_THAT(PartTexts(lots), ElementsAre("VARIOUS 150.000 2400.00 2700.00 long"));
  std::int64_t left = 0;
  for (const HeldLot& h : lots.held) left += h.basis;
  EXPECT_EQ(left, CentsOf("2400.00"));
}

TEST(WorkedExamples, AverageBasisSellsTheSharesAcquiredFirstForTheHoldingPeriod) {
  // Publication 550's example: 200 shares of the LJO Mutual Fund bought on
  // May 15, 2008 and 200 on May 14, 2009; of the 300 sold on November 10,
  // 2009, 200 are long-term and 100 short-term. (The dollars are ours.)
  const MatchedLots lots = MatchLots(
      {Buy(Day(2008, 5, 15), "2000.00", "200.000"), Buy(Day(2009, 5, 14), "2400.00", "200.000"),
       Sell(Day(2009, 11, 10), "3600.00", "300.000")},
      BasisMethod::Average);
  ASSERT_FALSE(lots.fault);
  EXPECT_THAT(PartTexts(lots), ElementsAre("2008-05-15 200.000 2200.00 2400.00 long",
                                           "2009-05-14 100.000 1100.00 1200.00 short"));
}

TEST(WorkedExamples, AverageBasisOfFiveLotsSoldIn2009) {
  // A tax program's help on the single-category method: 526 shares bought
  // in five lots for $5,002.68, 400 of them sold on June 14, 2009 for $4,000.
  // Published: the 78 shares of the lot of December 22, 2008 sold are
  // short-term, the other 322 long-term. It rounds the average to $9.51 a
  // share ($3,804); in proportion to the shares it is $3,804.32.
  const MatchedLots lots = MatchLots(
      {Buy(Day(2006, 1, 3), "2248.80", "240.000"), Buy(Day(2006, 7, 3), "241.00", "25.000"),
       Buy(Day(2007, 1, 6), "510.72", "57.000"), Buy(Day(2008, 12, 22), "1476.80", "160.000"),
       Buy(Day(2009, 4, 22), "525.36", "44.000"), Sell(Day(2009, 6, 14), "4000.00", "400.000")},
      BasisMethod::Average);
  ASSERT_FALSE(lots.fault);
  EXPECT_THAT(PartTexts(lots), ElementsAre("VARIOUS 322.000 3062.48 3220.00 long",
                                           "2008-12-22 78.000 741.84 780.00 short"));
}

TEST(WorkedExamples, FifoOfTwoSmallLotsGivesEachItsOwnBasis) {
  // An answer of a tax-help forum: 2 shares bought for $23 on 3/10/19 and 5
  // for $42 on 3/12/19; of the 5 sold, 2 at $11.50 and 3 at $8.40: $48.20.
  const MatchedLots lots =
      MatchLots({Buy(Day(2019, 3, 10), "23.00", "2.000"), Buy(Day(2019, 3, 12), "42.00", "5.000"),
                 Sell(Day(2020, 6, 1), "60.00", "5.000")},
                BasisMethod::Fifo);
  ASSERT_FALSE(lots.fault);
  EXPECT_THAT(PartTexts(lots), ElementsAre("2019-03-10 2.000 23.00 24.00 long",
                                           "2019-03-12 3.000 25.20 36.00 long"));
}

struct TermCase {
  int acquired, sold;
  Term term;
};

TEST(HoldingPeriod, LongOnlyWhenSoldAfterTheAnniversary) {
  const TermCase cases[] = {
      {Day(2025, 6, 15), Day(2026, 6, 15), Term::Short},
      {Day(2025, 6, 15), Day(2026, 6, 16), Term::Long},
      {Day(2025, 12, 31), Day(2026, 12, 31), Term::Short},
      {Day(2025, 12, 31), Day(2027, 1, 1), Term::Long},
      // February 29 has its anniversary on February 28.
      {Day(2024, 2, 29), Day(2025, 2, 28), Term::Short},
      {Day(2024, 2, 29), Day(2025, 3, 1), Term::Long},
      // A year that ends on February 29 is still a year from February 28.
      {Day(2023, 2, 28), Day(2024, 2, 28), Term::Short},
      {Day(2023, 2, 28), Day(2024, 2, 29), Term::Long},
      {Day(2023, 3, 1), Day(2024, 3, 1), Term::Short},
      {Day(2024, 1, 10), Day(2024, 1, 10), Term::Short},
  };
  for (const TermCase& c : cases) {
    EXPECT_EQ(TermOf(c.acquired, c.sold), c.term)
        << PartText({c.acquired, c.sold, 0, 0, 0, c.term});
  }
}

TEST(HoldingPeriod, AFifoSaleAcrossTheBoundarySplitsIntoItsLots) {
  const MatchedLots lots =
      MatchLots({Buy(Day(2024, 2, 29), "100.00", "10.000"), Buy(Day(2024, 8, 1), "60.00", "5.000"),
                 Sell(Day(2025, 3, 1), "135.00", "12.000")},
                BasisMethod::Fifo);
  EXPECT_THAT(PartTexts(lots), ElementsAre("2024-02-29 10.000 100.00 112.50 long",
                                           "2024-08-01 2.000 24.00 22.50 short"));
  EXPECT_THAT(HeldTexts(lots), ElementsAre("2024-08-01 3.000 36.00"));
}

struct ShareCase {
  std::int64_t total;
  std::vector<std::int64_t> weights, shares;
};

TEST(CentShares, EachInProportionTheLastTakingTheRest) {
  const ShareCase cases[] = {
      {100, {1, 1, 1}, {33, 33, 34}},
      {1, {1, 1}, {1, 0}},         // half a cent rounds up
      {1001, {1, 1}, {501, 500}},  // and again
      {-1, {1, 1}, {-1, 0}},       // away from zero below it
      {672000, {160000, 50000}, {512000, 160000}},
      // Many tiny parts: none is given more than is left, none goes below 0.
      {3, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 0, 0, 0}},
      {500, {0, 7}, {0, 500}},
      {0, {3, 4}, {0, 0}},
  };
  for (const ShareCase& c : cases) {
    EXPECT_EQ(ShareOut(c.total, c.weights), c.shares) << c.total;
  }
  // Amounts of the books times share counts pass 64 bits.
  EXPECT_EQ(ProportionalShare(999999999999, 999999999999, 999999999999), 999999999999);
  EXPECT_EQ(ProportionalShare(999999999999, 333333333333, 999999999999), 333333333333);
}

struct FaultCase {
  const char* what;
  std::vector<LotEntry> entries;
  LotFault::Kind kind;
  std::size_t entry;
  std::int64_t held;
};

TEST(LotFaults, NameTheTransactionAndLeaveNoFigures) {
  const int d = Day(2026, 5, 1);
  const FaultCase cases[] = {
      {"undated",
       {Buy(d, "10.00", "1.000"), {std::nullopt, 100, 1000, true}},
       LotFault::kUndated,
       1,
       0},
      {"more than held",
       {Buy(d, "10.00", "1.000"), Sell(d + 1, "5.00", "0.500"), Sell(d + 2, "9.00", "0.501")},
       LotFault::kSellsMoreThanHeld,
       2,
       500},
      {"nothing held", {Sell(d, "5.00", "1.000")}, LotFault::kSellsMoreThanHeld, 0, 0},
      {"no dollars",
       {Buy(d, "10.00", "1.000"), Sell(d + 1, "0.00", "1.000")},
       LotFault::kSaleWithoutDollars,
       1,
       1000},
      {"negative dollars",
       {Buy(d, "10.00", "1.000"), Sell(d + 1, "-1.00", "1.000")},
       LotFault::kSaleWithoutDollars,
       1,
       1000},
      {"no shares",
       {Buy(d, "10.00", "1.000"), Sell(d + 1, "3.00", "0.000")},
       LotFault::kSaleWithoutShares,
       1,
       1000},
      {"negative purchase", {Buy(d, "-10.00", "1.000")}, LotFault::kNegativePurchase, 0, 0},
      {"dollars for no shares", {Buy(d, "10.00", "0.000")}, LotFault::kPurchaseWithoutShares, 0, 0},
  };
  for (const FaultCase& c : cases) {
    for (BasisMethod method : kBasisMethods) {
      const MatchedLots lots = MatchLots(c.entries, method);
      ASSERT_TRUE(lots.fault) << c.what;
      EXPECT_EQ(lots.fault->kind, c.kind) << c.what;
      EXPECT_EQ(lots.fault->entry, c.entry) << c.what;
      EXPECT_EQ(lots.fault->held, c.held) << c.what;
      EXPECT_THAT(lots.parts, IsEmpty()) << c.what;
    }
  }
}

TEST(LotFaults, ADaysPurchasesComeBeforeItsSalesAndNothingChangesNothing) {
  // Entered withdrawal first, on the day of the deposit that paid for it; a
  // row of nothing (no dollars, no shares) of any type counts for nothing.
  const int d = Day(2026, 5, 1);
  const MatchedLots lots =
      MatchLots({Sell(d, "12.00", "1.000"), Buy(d, "10.00", "1.000"), Sell(d + 3, "0.00", "0.000")},
                BasisMethod::Fifo);
  ASSERT_FALSE(lots.fault);
  EXPECT_THAT(PartTexts(lots), ElementsAre("2026-05-01 1.000 10.00 12.00 short"));
  EXPECT_THAT(lots.held, IsEmpty());
}

}  // namespace
}  // namespace gains_test

// A fund's totals by the purchase rule, as the registry, its report, Check
// Books, the import and the returns count them.

#include "data/fund_totals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "data/globals.h"
#include "support/param_names.h"

namespace {

struct PurchaseCase {
  const char* action;
  bool purchase;
};
void PrintTo(const PurchaseCase& c, std::ostream* out) {
  *out << "\"" << c.action << "\"";
}

class PurchaseRule : public testing::TestWithParam<PurchaseCase> {};

TEST_P(PurchaseRule, ByFirstWordExactly) {
  EXPECT_EQ(IsPurchaseAction(GetParam().action), GetParam().purchase) << GetParam().action;
}

// An action as its field is read (zero-terminated, the buffer's other bytes
// whatever they are) is decided as its text is.
TEST_P(PurchaseRule, AFieldAsReadIsDecidedAsItsText) {
  const std::string action = GetParam().action;
  char field[16];
  std::memset(field, 'x', sizeof field);
  action.copy(field, action.size());
  field[action.size()] = '\0';
  EXPECT_EQ(IsPurchaseAction(std::string_view(action)), GetParam().purchase);
  EXPECT_EQ(IsPurchaseAction(static_cast<const char*>(field)), GetParam().purchase);
  FundTotals byText, byField;
  byText.Add(std::string_view(action), 10.25, 1.5);
  byField.Add(static_cast<const char*>(field), 10.25, 1.5);
  EXPECT_EQ(byField.shareUnits(), byText.shareUnits());
  EXPECT_EQ(byField.purchases(), byText.purchases());
  EXPECT_EQ(byField.dollarsInFund(), byText.dollarsInFund());
}

// A purchase adds its shares and dollars; anything else takes them out of
// the balance and the dollars in the fund and leaves the purchases.
TEST_P(PurchaseRule, DecidesWhichTotalsATransactionMoves) {
  FundTotals totals;
  totals.Add(GetParam().action, 10.25, 1.5);
  const double sign = GetParam().purchase ? 1 : -1;
  EXPECT_EQ(totals.shares(), sign * 1.5);
  EXPECT_EQ(totals.purchases(), GetParam().purchase ? 10.25 : 0);
  EXPECT_EQ(totals.dollarsInFund(), sign * 10.25);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PurchaseRule,
    testing::Values(PurchaseCase{"Deposit", true}, PurchaseCase{"Reinvest", true},
                    PurchaseCase{"Withdraw", false}, PurchaseCase{"Deposit     ", true},
                    PurchaseCase{"Deposit now", true}, PurchaseCase{"deposit", false},
                    PurchaseCase{" Deposit", false}, PurchaseCase{"Deposits", false},
                    PurchaseCase{"Reinvestment", false}, PurchaseCase{"", false},
                    PurchaseCase{"Deposi", false}, PurchaseCase{"Reinvest 2", true}),
    testing_support::ReadableParamName());

struct Step {
  const char* action;
  double dollars, shares;
};

TEST(FundTotals, AmountsThatCancelLeaveExactlyNothing) {
  // Plain double sums of these leave remainders near 1e-14.
  FundTotals totals;
  for (const Step& s :
       {Step{"Deposit", 100.10, 0.1}, Step{"Reinvest", 200.20, 0.2}, Step{"Withdraw", 300.30, 0.3}})
    totals.Add(s.action, s.dollars, s.shares);
  EXPECT_EQ(totals.shares(), 0.0);
  EXPECT_EQ(totals.purchases(), 300.30);
  EXPECT_EQ(totals.dollarsInFund(), 0.0);

  FundTotals many;
  for (int i = 0; i < 1000; ++i) many.Add("Deposit", 0.07, 0.001);
  EXPECT_EQ(many.purchases(), 70.0);
  EXPECT_EQ(many.shares(), 1.0);
  EXPECT_EQ(many.shareUnits(), 1000);
}

// An edit or a deletion backs a stored transaction out: the totals are
// those without it, to the cent, whichever side of the rule it was on.
TEST(FundTotals, RemovingATransactionBacksOutExactlyWhatAddingItPutIn) {
  for (const Step& s : {Step{"Deposit", 19.99, 39.98}, Step{"Withdraw", 1.01, 12.346},
                        Step{"Reinvest now", 0.05, 0.0}}) {
    FundTotals totals(87.654, 2.68, 1.67);
    totals.Add(s.action, s.dollars, s.shares);
    totals.Remove(s.action, s.dollars, s.shares);
    EXPECT_EQ(totals.shares(), 87.654) << s.action;
    EXPECT_EQ(totals.purchases(), 2.68) << s.action;
    EXPECT_EQ(totals.dollarsInFund(), 1.67) << s.action;
  }
  FundTotals deleted(10, 30, 30);
  deleted.Remove("Deposit", 10, 2.5);
  EXPECT_EQ(deleted.shares(), 7.5);
  EXPECT_EQ(deleted.purchases(), 20);
  EXPECT_EQ(deleted.dollarsInFund(), 20);
  deleted.Remove("Withdraw", 5, 1);
  EXPECT_EQ(deleted.shares(), 8.5);
  EXPECT_EQ(deleted.purchases(), 20);
  EXPECT_EQ(deleted.dollarsInFund(), 25);
}

// Amounts go in as their fields keep them: 2.675 dollars are 2.68, 12.3455
// shares are 12.346.
TEST(FundTotals, TakeAmountsAsTheirFieldsKeepThem) {
  FundTotals totals;
  totals.AddPurchase(2.675, 12.3455);
  totals.AddWithdrawal(1.005, 0.0005);
  EXPECT_EQ(totals.purchases(), 2.68);
  EXPECT_EQ(totals.dollarsInFund(), 1.67);
  EXPECT_EQ(totals.shares(), 12.345);
  totals.SetShares(999999999.999);
  EXPECT_EQ(totals.shareUnits(), 999999999999);
  EXPECT_EQ(totals.shares(), 999999999.999);
}

TEST(FundTotals, AreTheRegistrysGlobalsAndAreSetIntoThem) {
  const double shares = TotalShares, purchases = TotalPurchases, dollars = DollarsInFund;
  SetRegistryTotals(FundTotals(87.654, 2.68, -1.67));
  EXPECT_EQ(TotalShares, 87.654);
  EXPECT_EQ(TotalPurchases, 2.68);
  EXPECT_EQ(DollarsInFund, -1.67);
  FundTotals read = RegistryTotals();
  read.Add("Withdraw", 0.33, 0.654);
  SetRegistryTotals(read);
  EXPECT_EQ(TotalShares, 87.0);
  EXPECT_EQ(TotalPurchases, 2.68);
  EXPECT_EQ(DollarsInFund, -2.0);
  TotalShares = shares;
  TotalPurchases = purchases;
  DollarsInFund = dollars;
}

TEST(GrowthPercent, OfTheCashValueOverTheDollarsInTheFund) {
  struct Case {
    double dollarsInFund, cash;
    const char* text;
  };
  for (const Case& c : {Case{0, 500, "0.00 %"}, Case{100, 112.34, "12.34 %"},
                        Case{200, 100, "-50.00 %"}, Case{-50, 0, "-100.00 %"}}) {
    EXPECT_EQ(GrowthPercentText(c.dollarsInFund, c.cash), c.text) << c.dollarsInFund;
  }
}

}  // namespace

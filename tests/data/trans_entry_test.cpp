// The checks of a transaction entry, without a run.

#include "data/trans_entry.h"

#include <gtest/gtest.h>

#include "platform/softc/softc.h"

namespace {

class EntryCheck : public testing::Test {
 protected:
  void SetUp() override { SCDINIT(20, 0); }
  void TearDown() override { SCDTERM(); }
};

TEST_F(EntryCheck, ReadsNumberTextsWhole) {
  TransEntry entry;
  const auto refusal = ReadTransEntry({"1/2/99", "Reinvest", " 12345.60 ", "1234.56", ""}, entry);
  ASSERT_FALSE(refusal) << refusal->message;
  EXPECT_EQ(entry.date, "1/2/99");
  EXPECT_EQ(entry.type, "Reinvest");
  EXPECT_DOUBLE_EQ(entry.dollars, 12345.60);
  EXPECT_DOUBLE_EQ(entry.nav, 1234.56);
  EXPECT_DOUBLE_EQ(entry.shares, 0);
}

TEST_F(EntryCheck, EmptyDateIsStorable) {
  TransEntry entry;
  EXPECT_FALSE(ReadTransEntry({"", "Deposit", "1", "1", "1"}, entry));
}

TEST_F(EntryCheck, FirstUnstorableFieldInFormOrderIsNamed) {
  TransEntry entry;
  const auto refusal = ReadTransEntry({"13/01/99", "Deposit", "x", "99999", "1"}, entry);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->field, EntryField::kDate);
  const auto next = ReadTransEntry({"01/01/99", "Deposit", "x", "99999", "1"}, entry);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->field, EntryField::kDollars);
  const auto last = ReadTransEntry({"01/01/99", "Deposit", "5", "99999", "1"}, entry);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->field, EntryField::kNav);
}

TEST_F(EntryCheck, LimitsAreTheFieldsLargestAndSmallestValues) {
  EXPECT_FALSE(CheckFieldValue("Dollars", "9999999.99", 9999999.99, kDollarsField));
  EXPECT_TRUE(CheckFieldValue("Dollars", "1e7", 1e7, kDollarsField));
  EXPECT_FALSE(CheckFieldValue("Dollars", "-999999.99", -999999.99, kDollarsField));
  EXPECT_TRUE(CheckFieldValue("Dollars", "-1e6", -1e6, kDollarsField));
  EXPECT_FALSE(CheckShareBalance(999999999.999));
  EXPECT_FALSE(CheckShareBalance(-99999999.999));
  EXPECT_TRUE(CheckShareBalance(-100000000));
  EXPECT_EQ(CheckShareBalance(1e9).value_or(""),
            "The fund's share balance would become 1000000000.000, which the fund's records "
            "cannot hold (-99999999.999 to 999999999.999).");
}

// The NAV is refused unless it rounds to at least a cent, whatever the
// field could hold: 0.005 keeps 0.01, 0.0049 would keep 0.00.
TEST_F(EntryCheck, NavMustBeAboveZeroOnceRoundedToCents) {
  struct Case {
    const char* nav;
    bool refused;
  };
  for (const Case& c :
       {Case{"0.005", false}, Case{"0.01", false}, Case{"0.0049", true}, Case{"0", true},
        Case{"", true}, Case{"-0.004", true}, Case{"-5", true}, Case{"4.9e-324", true}}) {
    TransEntry entry;
    const auto refusal = ReadTransEntry({"01/01/99", "Deposit", "1", c.nav, "1"}, entry);
    EXPECT_EQ(refusal.has_value(), c.refused) << c.nav;
    if (refusal) {
      EXPECT_EQ(refusal->field, EntryField::kNav) << c.nav;
    }
  }
}

}  // namespace

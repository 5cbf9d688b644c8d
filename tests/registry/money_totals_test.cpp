// The registry's running totals stay exact to the cent and to the thousandth
// of a share: they agree with the stored transactions at every step, and
// amounts that cancel leave nothing behind.

#include <string>

#include "registry_files.h"
#include "registry_flows.h"

namespace registry_test {
namespace {

using testing_support::TempDir;

// A transaction set field by field (one change each), shares as typed when
// given, else as the form computes them.
std::string AddExactly(const std::string& date, const std::string& type, const std::string& dollars,
                       const std::string& nav, const std::string& shares = "") {
  std::string s = "click 203\nexpect dialog TRANSFORM\nset 701 " + Quoted(date) + "\nset 705 " +
                  Quoted(type) + "\nset 702 " + Quoted(dollars) + "\nset 703 " + Quoted(nav) + "\n";
  if (!shares.empty()) s += "set 704 " + Quoted(shares) + "\n";
  return s + "click 1\nexpect dialog TRANSLIST\n";
}

std::string DeleteRow(int row) {
  return "select 601 " + std::to_string(row) + "\nclick 202\nanswer yes\nanswer ok\n";
}

const std::string kReopen = "click 2\n" + OpenRegistry("!abc.dbf");

// Two purchases and a withdrawal of their sum, on days other than today:
// the first gives the fund its NAV, 1.00; no shares are left, so the cash
// value is 0.
const std::string kCancellingBooks = NewFund("abc") + OpenRegistry("!abc.dbf") +
                                     AddExactly("01/05/99", "Deposit", "100.10", "1") +
                                     AddExactly("01/06/99", "Deposit", "200.20", "1") +
                                     AddExactly("01/07/00", "Withdraw", "300.30", "1");

TEST(MoneyTotalsTest, AWithdrawalOfEverythingLeavesNoDollarsInTheFund) {
  TempDir dir;
  const Figures empty{"300.30", "0.00", "   1.00", "0.000", "0.00", "0.00 %", "0.00"};
  Figures reopened = empty;
  reopened.shares = "        0.000";  // the stored text right after opening
  RunFlow(dir.path(), kCancellingBooks + ExpectFigures(empty) + kReopen + ExpectFigures(reopened));
}

TEST(MoneyTotalsTest, DeletingEveryTransactionLeavesZeroTotals) {
  TempDir dir;
  const Figures none{"0.00", "0.00", "   1.00", "0.000", "0.00", "0.00 %", "0.00"};
  RunFlow(dir.path(), kCancellingBooks + kReopen + DeleteRow(2) + DeleteRow(1) + DeleteRow(0) +
                          "expect rows 601 0\n" + ExpectFigures(none));
  Library library;
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "        0.000");
}

TEST(MoneyTotalsTest, TotalsAndBalanceTakeTheValuesAsStored) {
  TempDir dir;
  // 2.675 dollars are stored as 2.68 and 12.3455 shares as 12.346: the
  // totals, the share balance and the master record follow the records.
  const std::string books = NewFund("abc") + OpenRegistry("!abc.dbf") +
                            AddExactly("01/05/99", "Deposit", "2.675", "1", "100") +
                            ExpectText(611, "2.68") + ExpectText(612, "2.68") +
                            AddExactly("01/06/99", "Withdraw", "1.005", "1", "12.3455") +
                            ExpectRow(601, 1, TransRow("01/06/99", "W", "1.00", "12.346", "1.01"));
  const Figures after{"2.68", "1.67", "   1.00", "87.654", "87.65", "5148.50 %", "85.98"};
  Figures reopened = after;
  reopened.shares = "       87.654";
  RunFlow(dir.path(), books + ExpectFigures(after) + kReopen + ExpectFigures(reopened));
  Library library;
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "       87.654");
}

TEST(MoneyTotalsTest, EditingTypeBackAndForthAndCancellingLeavesTheTotals) {
  TempDir dir;
  // Deposit 19.99 three times; the middle one becomes a withdrawal and a
  // deposit again, then an edit is cancelled.
  std::string script = NewFund("abc") + OpenRegistry("!abc.dbf");
  for (const char* date : {"12/30/99", "12/31/99", "01/01/00"})
    script += AddExactly(date, "Deposit", "19.99", "0.5");
  const std::string editRow1 = "select 601 1\nclick 608\nexpect dialog TRANSFORM\n";
  script += editRow1 + "set 705 \"Withdraw\"\nclick 1\n" + ExpectText(611, "39.98") +
            ExpectText(612, "19.99") + ExpectText(614, "39.980");
  script += editRow1 + "set 705 \"Deposit\"\nclick 1\n" + ExpectText(611, "59.97") +
            ExpectText(612, "59.97") + ExpectText(614, "119.940");
  script += editRow1 + "set 702 \"0.01\"\nclick 2\n" + ExpectText(611, "59.97") +
            ExpectText(612, "59.97") + ExpectText(614, "119.940");
  RunFlow(dir.path(), script + kReopen + ExpectText(611, "59.97") + ExpectText(612, "59.97") +
                          ExpectText(614, "      119.940"));
}

TEST(MoneyTotalsTest, ACentOfGrowthOnALargeFundIsACent) {
  TempDir dir;
  // Cash 20000.01 over 20000.00 dollars: 0.00005 % and one cent.
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                          AddExactly(kToday, "Deposit", "20000.00", "1", "20000.01") +
                          ExpectText(615, "20000.01") + ExpectText(609, "0.00 %") +
                          ExpectText(610, "0.01"));
}

TEST(MoneyTotalsTest, ASmallReinvestmentAtAHighNavBuysAlmostNoShares) {
  TempDir dir;
  // 0.05 dollars at 999.99 are 0.00005 shares: the form shows 0.000.
  RunFlow(dir.path(),
          NewFund("abc") + OpenRegistry("!abc.dbf") +
              "click 203\nset 701 \"12/21/26\"\nset 705 \"Reinvest\"\nset 702 \"0.05\"\n"
              "set 703 \"999.99\"\n" +
              ExpectText(704, "0.000") + "click 1\n" +
              ExpectRow(601, 0, TransRow("12/21/26", "R", "999.99", "0.000", "0.05")) +
              ExpectText(614, "0.000"));
}

TEST(MoneyTotalsTest, TheCashValueOfTheLargestHoldingIsShownWhole) {
  TempDir dir;
  // 9999.99 x 999999999.999 to 10 digits: 9999990000000; the balance to 10
  // digits reads 1000000000.000.
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                          AddExactly(kToday, "Deposit", "9999999.99", "9999.99", "999999999.999") +
                          ExpectText(614, "1000000000.000") + ExpectText(615, "9999990000000.00") +
                          ExpectText(610, "9999980000000.00") + kReopen +
                          ExpectText(614, "999999999.999") + ExpectText(615, "9999990000000.00"));
}

}  // namespace
TEST(MoneyTotalsTest, EditingWithoutChangesKeepsEveryDigitOfALargeShareCount) {
  TempDir dir;
  // Twelve digits of shares: shown with the digits their field holds, so
  // that OK without a change stores the same count again.
  const std::string script = NewFund("abc") + OpenRegistry("!abc.dbf") +
                             AddExactly("01/05/99", "Deposit", "1000", "1", "123456789.123") +
                             "select 601 0\nclick 608\nexpect dialog TRANSFORM\n" +
                             ExpectText(704, "123456789.123") +
                             "click 1\nexpect dialog TRANSLIST\n";
  RunFlow(dir.path(), script);
  Library library;
  const auto rows = ReadTable(dir.path() / "!abc.dbf", 5);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].fields[3], "123456789.123");
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "123456789.123");
}

}  // namespace registry_test

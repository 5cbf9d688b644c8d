// A transaction's NAV for a day the NAV history holds with another value:
// the history keeps one NAV a day, its own, and the summary names the rows
// whose NAV it did not take. The transactions keep the NAV they were made at.

#include "exchange_flows.h"
#include "support/test_books.h"

namespace exchange_test {
namespace {

TEST(ImportTradeNavs, TheHistoryKeepsItsNavOfADayAndTheSummarySaysSo) {
  TempDir dir;
  testing_support::WriteFund(dir.path(), "abc", 21.10, 0, "+");
  testing_support::WriteNav(dir.path(), "abc", "12/28/23", 21.05);
  testing_support::WriteNav(dir.path(), "abc", "12/29/23", 21.10);
  // A day of the history at another NAV; a new day given two NAVs, the
  // first of which the history takes; a day of the history at its NAV.
  WriteFile(dir / "trades.csv",
            "Date,Type,Dollars,NAV,Shares\n2023-12-29,Buy,211.30,21.13,10\n"
            "2024-01-02,Buy,100.00,20.00,5\n2024-01-02,Buy,200.10,20.01,10\n"
            "2023-12-28,Buy,21.05,21.05,1\n");
  const std::string summary =
      "Imported trades.csv into the registry of !abc.dbf:\n4 added, 0 skipped that were there "
      "already.\n2 rows give their day a NAV other than the NAV history's; the history keeps "
      "its own:\n  line 2, 2023-12-29: 21.13, the history 21.10\n  line 4, 2024-01-02: 20.01, "
      "the history 20.00";
  RunFlow(dir.path(), StartImport("!abc.dbf", "trades.csv") + "select 802 1\nclick 1\n" +
                          ExpectMessage(summary, "Import Done") + "answer ok\n");

  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2023-12-28|21.05", "2023-12-29|21.1", "2024-01-02|20.0"}));
  EXPECT_EQ(IndexEntries(dir / "!abc.nax"),
            (std::vector<std::string>{"[20231228] 1", "[20231229] 2", "[20240102] 3"}));
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf"),
            (std::vector<std::string>{
                "2023-12-29|211.3|21.13|10.0|Deposit", "2024-01-02|100.0|20.0|5.0|Deposit",
                "2024-01-02|200.1|20.01|10.0|Deposit", "2023-12-28|21.05|21.05|1.0|Deposit"}));
  // The newest NAV is the new day's as the history has it, below the one before.
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|20.0|26.0|-"});

  // Imported again: every row is there already, and nothing is told of NAVs.
  RunFlow(dir.path(), StartImport("!abc.dbf", "trades.csv") + "select 802 1\nclick 1\n" +
                          ImportDone("trades.csv", "the registry of !abc.dbf", 0, 4));
}

}  // namespace
}  // namespace exchange_test

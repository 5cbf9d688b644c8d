// The registry window: its rows, totals, NAV, shares, cash value and growth.

#include <filesystem>
#include <fstream>

#include "data/globals.h"
#include "platform/softc/softc.h"
#include "registry_files.h"
#include "registry_flows.h"

namespace registry_test {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Gives the fund's master record a NAV and a share balance, as a fund whose
// transactions were kept elsewhere would have.
void SetMaster(const fs::path& dir, double nav, double shares) {
  Library library;
  int16_t table = -1;
  ASSERT_EQ(SCDDOPENX(&table, (dir / "ACCOUNTS.DBF").c_str(), 0), 0);
  ASSERT_GE(SCDDRGET(table, 1), 0);
  SCDDFPUT(table, 1, &nav);
  SCDDFPUT(table, 2, &shares);
  int32_t record = 1;
  ASSERT_EQ(SCDDRPUT(table, &record, SC_UPDATE), 0);
  SCDDCLOSE(table);
}

TEST(RegistryWindow, EmptyFundShowsZeroTotalsAndCashAsGrowth) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") + "expect rows 601 0\n" +
                          ExpectFigures({"0.00", "0.00", "   0.00", "        0.000", "0.00",
                                         "0.00 %", "0.00"}));
  SetMaster(dir.path(), 12.5, 8.25);
  RunFlow(dir.path(), OpenRegistry("!abc.dbf") + "expect title " +
                          Quoted("Fund Transaction Listing, *" + PathIn(dir.path(), "!abc.dbf")) +
                          "\nexpect rows 601 0\n" +
                          ExpectFigures({"0.00", "0.00", "  12.50", "        8.250", "103.12",
                                         "0.00 %", "103.12"}));
}

TEST(RegistryWindow, RowsFollowTheIndexNotTheEntryOrder) {
  TempDir dir;
  const std::string rows =
      ExpectRow(601, 0, TransRow("04/30/93", "D", "12.50", "4.000", "50.00")) +
      ExpectRow(601, 1, TransRow("05/01/93", "D", "10.00", "10.000", "100.00")) +
      ExpectRow(601, 2, TransRow("05/01/93", "W", "10.00", "2.000", "20.00")) +
      "expect rows 601 3\nexpect selected 601 0\n";
  RunFlow(
      dir.path(),
      NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans("05/01/93", "Deposit", "100", "10") +
          AddTrans("04/30/93", "Deposit", "50", "12.5") +
          AddTrans("05/01/93", "Withdraw", "20", "10") + rows +
          ExpectFigures({"150.00", "130.00", "  10.00", "12.000", "120.00", "-7.69 %", "-10.00"}) +
          "click 2\n" + OpenRegistry("!abc.dbf") + rows +
          ExpectFigures(
              {"150.00", "130.00", "  10.00", "       12.000", "120.00", "-7.69 %", "-10.00"}));
  Library library;
  const auto index = ReadIndex(dir / "!abc.ntx");
  const std::vector<IndexEntry> expected{{"19930430", 2}, {"19930501", 1}, {"19930501", 3}};
  EXPECT_EQ(index, expected);
}

TEST(RegistryWindow, FundTypedInCapitalsFindsItsOwnMasterRecord) {
  TempDir dir;
  // A neighbour in the master index with other figures.
  RunFlow(dir.path(), NewFund("ABC") + NewFund("ABD") + OpenRegistry("!ABD.dbf") +
                          AddTrans(kToday, "Deposit", "99", "33") + "click 2\n" +
                          OpenRegistry("!ABC.dbf") + AddTrans(kToday, "Deposit", "123.4", "12.34") +
                          "click 2\n");
  // The files renamed to small letters: the master record keeps its capitals.
  for (const char* ext : {".dbf", ".ntx", ".nav", ".nax"})
    fs::rename(dir / (std::string("!ABC") + ext), dir / (std::string("!abc") + ext));
  const std::string path = PathIn(dir.path(), "!abc.dbf");
  RunFlow(dir.path(), OpenRegistry("!abc.dbf") + "expect title " +
                          Quoted("Fund Transaction Listing, *" + path) + "\n" +
                          ExpectFigures({"123.40", "123.40", "  12.34", "       10.000", "123.40",
                                         "0.00 %", "0.00"}));
}

TEST(RegistryWindow, WithdrawalsBeyondPurchasesStillGiveAGrowth) {
  TempDir dir;
  RunFlow(
      dir.path(),
      NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans(kToday, "Deposit", "100", "10") +
          AddTrans(kToday, "Withdraw", "150", "20") +
          // shares 10 - 7.5 = 2.5 at NAV 20: cash 50, dollars in fund -50
          ExpectFigures({"100.00", "-50.00", "  20.00", "2.500", "50.00", "-200.00 %", "100.00"}));
}

TEST(RegistryWindow, EditNavRefreshesNavCashAndGrowth) {
  TempDir dir;
  RunFlow(
      dir.path(),
      NewFund("abc") + OpenRegistry("!abc.dbf") + AddTrans("05/01/93", "Deposit", "100", "10") +
          "click 606\n" + "expect dialog NEWNAV\ntype 501 \"12.5\"\nclick 1\n" +
          "expect dialog TRANSLIST\n" +
          ExpectFigures({"100.00", "100.00", "  12.50", "10.000", "125.00", "25.00 %", "25.00"}));
  Library library;
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->nav, "  12.50");
}

// What the registry leaves when it closes: no open registry, no fund pair,
// no share balance or purchases for the next reader.
TEST(RegistryWindow, ClosingReleasesTheFundAndItsTotals) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                          AddTrans("05/01/93", "Deposit", "100", "10") + ExpectText(611, "100.00") +
                          "click 608\nexpect dialog TRANSFORM\nclick 2\n" +
                          "expect dialog TRANSLIST\nkey escape\n");
  EXPECT_EQ(TransListWnd, nullptr);
  EXPECT_EQ(FundDbf, kNoHandle);
  EXPECT_EQ(FundNtx, kNoHandle);
  EXPECT_EQ(FundRecNo, 0);
  EXPECT_EQ(TotalShares, 0);
  EXPECT_EQ(TotalPurchases, 0);
  EXPECT_EQ(TransFormMode, 0);
  EXPECT_EQ(NavDbf, kNoHandle);
  EXPECT_EQ(NavNtx, kNoHandle);
}

// A row shows a stored NAV and share count as the library reads the fields,
// whatever characters the file holds there: the fields of a transaction
// written into its file directly (another tool, a damaged disk), the
// registry opened on them again.
TEST(RegistryWindow, RowsShowStoredNumbersAsTheirFieldsRead) {
  struct Case {
    const char* nav;     // 7 characters
    const char* shares;  // 13
    const char* navShown;
    const char* sharesShown;
  };
  const Case cases[] = {
      {"  12.50", "        4.000", "12.50", "4.000"},
      {"       ", "             ", "0.00", "0.000"},    // blank fields read as 0
      {"  1\0\0\0\0", "     2.5\0\0\0\0\0", "1.00", "2.500"},  // zero bytes after them
      {"12.3.4 ", "        abcde", "0.00", "0.000"},   // no numbers: 0
      {"  +7.25", "       -1.250", "7.25", "-1.250"},
  };
  // Header 32 + 5 fields x 32 + 1; a record: flag, date 8, dollars 10, NAV
  // 7, shares 13, action 12.
  constexpr long kHeader = 193, kNavAt = 19, kSharesAt = 26;  // the first record's
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nav);
    TempDir dir;
    RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                            AddTrans("04/30/93", "Deposit", "50", "12.5") + "click 2\n");
    {
      std::fstream file(dir.path() / "!abc.dbf", std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(kHeader + kNavAt);
      file.write(c.nav, 7);
      file.seekp(kHeader + kSharesAt);
      file.write(c.shares, 13);
      ASSERT_TRUE(file.good());
    }
    RunFlow(dir.path(), OpenRegistry("!abc.dbf") + "expect rows 601 1\n" +
                            ExpectRow(601, 0, TransRow("04/30/93", "D", c.navShown, c.sharesShown,
                                                       "50.00")));
  }
}

}  // namespace
}  // namespace registry_test

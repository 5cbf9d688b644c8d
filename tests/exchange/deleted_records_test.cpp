// A record flagged deleted is no row of the books, even where another
// tool's reindex left its key in the index: the export leaves it out, and
// an import does not take it for a row that is there already.

#include "exchange_flows.h"
#include "platform/softc/softc.h"

namespace exchange_test {
namespace {

// Flags record `record` of the table deleted, as another tool does, and
// leaves its index key where it is.
void FlagDeleted(const fs::path& table, int32_t record) {
  SCDINIT(20, 0);
  int16_t handle = -1;
  ASSERT_GE(SCDDOPENX(&handle, table.c_str(), 0), 0);
  ASSERT_GE(SCDDRDEL(handle, record), 0);
  ASSERT_GE(SCDDCLOSE(handle), 0);
  SCDTERM();
}

TEST(DeletedRecords, AreNeitherExportedNorCountedAsThere) {
  TempDir dir;
  WriteFile(dir / "trades.csv",
            "Date,Type,Dollars,NAV\n2024-01-02,Deposit,100,10\n2024-01-03,Deposit,50,10\n");
  RunFlow(dir.path(), NewFund("abc") + StartImport("!abc.dbf", "trades.csv") + "click 1\n" +
                          ImportDone("trades.csv", "the registry of !abc.dbf", 2, 0,
                                     SharesComputedLine(2)));
  FlagDeleted(dir / "!abc.dbf", 1);
  FlagDeleted(dir / "!abc.nav", 1);
  ASSERT_EQ(IndexEntries(dir / "!abc.ntx"),
            (std::vector<std::string>{"[20240102] 1", "[20240103] 2"}));

  RunFlow(dir.path(), "menu 121\ntype 901 \"out\"\nclick 1\nanswer ok\n");
  EXPECT_EQ(ReadFile(dir / "out" / "abc-registry.csv"),
            "Date,Type,Dollars,NAV,Shares\r\n2024-01-03,Deposit,50.00,10.00,5.000\r\n");
  EXPECT_EQ(ReadFile(dir / "out" / "abc-navs.csv"), "Date,NAV\r\n2024-01-03,10.00\r\n");

  RunFlow(dir.path(), StartImport("!abc.dbf", "trades.csv") + "click 1\n" +
                          ImportDone("trades.csv", "the registry of !abc.dbf", 1, 1,
                                     SharesComputedLine(2)));
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf"),
            (std::vector<std::string>{"2024-01-03|50.0|10.0|5.0|Deposit",
                                      "2024-01-02|100.0|10.0|10.0|Deposit"}));
  // The NAV of the day whose history entry is flagged goes in again with it.
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2024-01-03|10.0", "2024-01-02|10.0"}));
}

}  // namespace
}  // namespace exchange_test

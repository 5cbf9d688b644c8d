// Records flagged deleted stay out of every list, sum, report and lookup,
// also when another tool's reindex gave them keys again.

#include <gtest/gtest.h>

#include <string>

#include "book_fixture.h"

namespace books_test {
namespace {

using testing_support::ReplayResult;
using testing_support::TempDir;

// Books in which another tool reindexed everything: in !abc the second of
// four deposits was deleted, in !abc.nav the third NAV entry is flagged,
// and fund "old" was deleted and made again (record 3 flagged, record 4
// the fund).
class ReindexedBooks : public testing::Test {
 protected:
  void SetUp() override {
    MakeBooks(dir_.path(), 4);
    RunBooks(dir_.path(),
             OpenRegistry(dir_.path(), "!abc.dbf") +
                 "select 601 1\nclick 202\nanswer yes\nanswer ok\nclick 2\n" + NewFund("old") +
                 "menu 103\nselect 201 1\nclick 202\nanswer yes\nclick 2\n" + NewFund("old"));
    ReindexEveryRecord(dir_ / "!abc.dbf", dir_ / "!abc.ntx", 0, "dtos(date)", 8);
    FlagDeleted(dir_ / "!abc.nav", 3);
    ReindexEveryRecord(dir_ / "!abc.nav", dir_ / "!abc.nax", 0, "dtos(date)", 8);
    ReindexEveryRecord(dir_ / "ACCOUNTS.DBF", dir_ / "ACCOUNTS.NTX", 0, "name", 12);
  }
  TempDir dir_;
};

std::string Row(int n) {
  const std::string nav = "10.00",
                    shares = std::to_string(10 + n / 10) + "." + std::to_string(n % 10) + "00";
  const std::string dollars = std::to_string(100 + n) + ".00";
  return "\" " + DateOf(n) + " D" + std::string(8, ' ') + "$" + nav +
         std::string(21 - shares.size(), ' ') + shares + std::string(21 - dollars.size(), ' ') +
         "$" + dollars + "\"";
}

TEST_F(ReindexedBooks, TheRegistryListsAndSumsOnlyActiveRecords) {
  RunBooks(dir_.path(), OpenRegistry(dir_.path(), "!abc.dbf") +
                            "expect rows 601 3\n"
                            "expect row 601 0 " +
                            Row(0) + "\nexpect row 601 1 " + Row(2) + "\nexpect row 601 2 " +
                            Row(3) +
                            "\nexpect text 611 \"305.00\"\n"
                            // The second row is the third deposit: editing it shows that one.
                            "select 601 1\nclick 608\nexpect text 701 \"" +
                            DateOf(2) +
                            "\"\nclick 2\n"
                            // The NAV trace leaves out the flagged history entry.
                            "click 607\nexpect rows 576 3\nclick 1\nclick 2\n");
}

TEST_F(ReindexedBooks, TheFundListAndTheLookupFindOnlyActiveFunds) {
  const ReplayResult result =
      RunBooks(dir_.path(), "menu 103\nexpect rows 201 3\nclick 2\n" +
                                // The fund made again is found, not the deleted one keyed first.
                                OpenRegistry(dir_.path(), "!old.dbf") +
                                "expect dialog TRANSLIST\nexpect rows 601 0\nclick 2\n");
  EXPECT_TRUE(result.LinesStartingWith("message ").empty()) << result.transcript;
}

TEST_F(ReindexedBooks, TheReportsPrintOnlyActiveRecords) {
  testing_support::WriteFile(dir_ / "win.ini", testing_support::JournalPrinter("print.jnl"));
  RunBooks(dir_.path(), "menu 105\nanswer yes\n");
  const std::string overview = Bytes(dir_ / "print.jnl");
  size_t old = 0;
  for (size_t at = overview.find("!old.dbf"); at != std::string::npos;
       at = overview.find("!old.dbf", at + 1))
    ++old;
  EXPECT_EQ(old, 1u) << overview;

  fs::remove(dir_ / "print.jnl");
  RunBooks(dir_.path(), "menu 106\n" + FileAnswer(dir_.path(), "!abc.dbf") + "answer yes\n");
  const std::string registry = Bytes(dir_ / "print.jnl");
  EXPECT_NE(registry.find(DateOf(0)), std::string::npos) << registry;
  EXPECT_EQ(registry.find(DateOf(1)), std::string::npos) << registry;
  EXPECT_NE(registry.find(DateOf(3)), std::string::npos) << registry;
  EXPECT_NE(registry.find("Total Purchases($):  305.00"), std::string::npos) << registry;
}

}  // namespace
}  // namespace books_test

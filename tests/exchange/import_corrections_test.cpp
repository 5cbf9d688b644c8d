// A fund company's corrected NAVs for days the history holds: shown as
// corrections, stored only on the user's yes, replacing the old values
// (and the master NAV when the day is the newest). Equal values are
// skipped as ever.

#include "exchange_flows.h"
#include "support/test_books.h"

namespace exchange_test {
namespace {

TEST(ImportCorrections, ReplaceTheDaysNavOnlyOnTheUsersYes) {
  TempDir dir;
  testing_support::WriteFund(dir.path(), "abc", 21.10, 0, "+");
  testing_support::WriteNav(dir.path(), "abc", "12/28/23", 21.05);
  testing_support::WriteNav(dir.path(), "abc", "12/29/23", 21.10);
  WriteFile(dir / "in.csv", "Date,NAV\n2023-12-27,21.00\n2023-12-28,21.05\n2023-12-29,21.13\n");
  const std::string question =
      "in.csv gives 1 day of the NAV history another NAV:\n  2023-12-29: 21.10 becomes "
      "21.13\nReplace the NAVs of the history with the file's?";
  // The books' tables and indexes; the journal is made at the first start.
  auto books = [&dir] {
    auto files = FilesIn(dir.path());
    files.erase("TALLIVEX.JNL");
    return files;
  };
  const auto before = books();
  RunFlow(dir.path(), StartImport("!abc.dbf", "in.csv") + "click 1\n" +
                          ExpectMessage(question, "Import: NAV Corrections") + "answer no\n" +
                          ExpectText(820, "Nothing was imported: the corrections were not taken.") +
                          "expect dialog IMPORT\nclick 2\n");
  EXPECT_TRUE(books() == before) << "a correction refused changed the books";

  RunFlow(dir.path(), StartImport("!abc.dbf", "in.csv") + "click 1\n" +
                          ExpectMessage(question, "Import: NAV Corrections") + "answer yes\n" +
                          ExpectMessage("Imported in.csv into the NAV history of !abc.dbf:\n1 "
                                        "added, 1 skipped that were there already.\n1 NAV "
                                        "corrected.",
                                        "Import Done") +
                          "answer ok\n");
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2023-12-28|21.05", "2023-12-29|21.13", "2023-12-27|21.0"}));
  EXPECT_EQ(IndexEntries(dir / "!abc.nax"),
            (std::vector<std::string>{"[20231227] 3", "[20231228] 1", "[20231229] 2"}));
  // The newest day corrected: the master NAV follows, against the day before.
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|21.13|0.0|+"});

  // Imported again: every day holds the file's NAV now.
  RunFlow(dir.path(), StartImport("!abc.dbf", "in.csv") + "click 1\n" +
                          ImportDone("in.csv", "the NAV history of !abc.dbf", 0, 3));
}

// A correction of an older day leaves the master NAV alone.
TEST(ImportCorrections, AnOlderDaysCorrectionLeavesTheMasterNav) {
  TempDir dir;
  testing_support::WriteFund(dir.path(), "abc", 21.10, 0, "+");
  testing_support::WriteNav(dir.path(), "abc", "12/28/23", 21.05);
  testing_support::WriteNav(dir.path(), "abc", "12/29/23", 21.10);
  WriteFile(dir / "in.csv", "Date,NAV\n2023-12-28,20.99\n");
  RunFlow(dir.path(), StartImport("!abc.dbf", "in.csv") + "click 1\nanswer yes\n" +
                          ExpectMessage("Imported in.csv into the NAV history of !abc.dbf:\n0 "
                                        "added, 0 skipped that were there already.\n1 NAV "
                                        "corrected.",
                                        "Import Done") +
                          "answer ok\n");
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2023-12-28|20.99", "2023-12-29|21.1"}));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|21.1|0.0|+"});
}

}  // namespace
}  // namespace exchange_test

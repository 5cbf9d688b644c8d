// Funds known by their full names: the details New Fund keeps, the fund
// list's Fund Details, their removal with the fund, and other tools reading
// FUNDINFO.DBF and FUNDINFO.NTX.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fund_files_probe.h"
#include "fund_flows.h"
#include "support/books_builder.h"
#include "support/independent_readers.h"
#include "support/replay_harness.h"

namespace funds_test {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

DetailsRecord Details(const std::string& name, const std::string& title, const std::string& ticker,
                      bool deleted = false) {
  return {deleted, Padded(name, 6), Padded(title, 60), Padded(ticker, 12)};
}

// Fund Details of the row, with the two fields typed.
std::string SetDetails(int row, const std::string& title, const std::string& ticker) {
  return "select 201 " + std::to_string(row) + "\nclick 206\nexpect dialog FUNDDETAILS\ntype 222 " +
         Quoted(title) + "\ntype 223 " + Quoted(ticker) + "\nclick 1\nexpect dialog FUNDLIST\n";
}

TEST(FundDetailsFlow, NewFundSaysWhenTheNameIsCutAndKeepsItWhole) {
  TempDir dir;
  RunFlow(dir.path(),
          "menu 102\nexpect dialog NEWFUND\ntype 101 \"income\"\nexpect text 103 \"\"\n"
          "type 101 \"index500\"\nexpect text 103 \"Kept as !index5.dbf\"\nclick 1\n"
          "menu 103\nexpect rows 201 1\n" +
              ExpectRow(0, WithFullName(NewFundRow("!index5.dbf"), "index500")) + "click 2\n");
  EXPECT_EQ(ReadDetailsRecords(dir.path()),
            (std::vector<DetailsRecord>{Details("index5", "index500", "")}));
}

TEST(FundDetailsFlow, FundDetailsNamesTheSelectedFundAndChangesItsOneRecord) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFundsFromMenu({"abc", "index500"}) + "menu 103\nexpect rows 201 2\n" +
              SetDetails(1, "Vanguard 500 Index Admiral", "VFIAX") + "expect selected 201 1\n" +
              ExpectRow(1, WithFullName(NewFundRow("!index5.dbf"),
                                        "Vanguard 500 Index Admiral (VFIAX)")) +
              // Opened again, the dialog shows what is kept.
              "click 206\nexpect dialog FUNDDETAILS\nexpect text 221 \"!index5.dbf\"\n"
              "expect text 222 \"Vanguard 500 Index Admiral\"\nexpect text 223 \"VFIAX\"\n"
              "click 2\n" +
              // A ticker alone; the fund's own name says nothing more.
              SetDetails(0, "abc", "ABCDX") +
              ExpectRow(0, WithFullName(NewFundRow("!abc.dbf"), "(ABCDX)")) + "click 2\n");
  EXPECT_EQ(ReadDetailsRecords(dir.path()),
            (std::vector<DetailsRecord>{Details("abc", "abc", "ABCDX"),
                                        Details("index5", "Vanguard 500 Index Admiral", "VFIAX")}));
  EXPECT_EQ(ReadIndex(dir / "FUNDINFO.NTX"),
            (std::vector<IndexEntry>{{"abc   ", 1}, {"index5", 2}}));
}

TEST(FundDetailsFlow, AFundWithoutDetailsShowsItsFileNameAndGetsThemOnOk) {
  TempDir dir;
  testing_support::BuildBooks(dir.path(), {{"abc", 2}});
  ASSERT_FALSE(fs::exists(dir / "FUNDINFO.DBF"));
  // The fixture's fund as its master record holds it.
  const std::string row = FundRow("!abc.dbf", "11.00", "=", "19.090", "209.99");
  RunFlow(dir.path(), "menu 103\nexpect row 201 0 " + Quoted(row) +
                          "\nclick 206\nexpect dialog FUNDDETAILS\nexpect text 222 \"abc\"\n"
                          "expect text 223 \"\"\nclick 2\nexpect dialog FUNDLIST\n");
  // Cancel wrote nothing.
  EXPECT_FALSE(fs::exists(dir / "FUNDINFO.DBF"));
  RunFlow(dir.path(),
          "menu 103\n" + SetDetails(0, "ABC Growth & Income Fund of the Americas", "") +
              ExpectRow(0, WithFullName(row, "ABC Growth & Income Fund of the Americas")) +
              "click 2\n");
  EXPECT_EQ(
      ReadDetailsRecords(dir.path()),
      (std::vector<DetailsRecord>{Details("abc", "ABC Growth & Income Fund of the Americas", "")}));
}

TEST(FundDetailsFlow, FieldsAreKeptToTheirWidthsWithoutHalfCharacters) {
  TempDir dir;
  // 59 letters and a two-byte character: the character does not fit whole.
  const std::string title = std::string(59, 'x') + "\xc3\xa9";
  RunFlow(dir.path(), NewFundFromMenu("abc") + "menu 103\n" +
                          SetDetails(0, title + " and more", "ABCDEFGHIJKLMNO") + "click 2\n");
  EXPECT_EQ(ReadDetailsRecords(dir.path()),
            (std::vector<DetailsRecord>{Details("abc", std::string(59, 'x'), "ABCDEFGHIJKL")}));
}

TEST(FundDetailsFlow, DeletingAFundRemovesItsDetailsAndNoOther) {
  TempDir dir;
  RunFlow(dir.path(),
          NewFundsFromMenu({"abc", "def"}) + "menu 103\n" + SetDetails(1, "Def Fund", "DEFX") +
              "select 201 0\nclick 202\nanswer yes\nexpect rows 201 1\n" +
              ExpectRow(0, WithFullName(NewFundRow("!def.dbf"), "Def Fund (DEFX)")) + "click 2\n");
  EXPECT_EQ(ReadDetailsRecords(dir.path()),
            (std::vector<DetailsRecord>{Details("abc", "abc", "", true),
                                        Details("def", "Def Fund", "DEFX")}));
  EXPECT_EQ(ReadIndex(dir / "FUNDINFO.NTX"), (std::vector<IndexEntry>{{"def   ", 2}}));
  // The same name made again gets a new record.
  RunFlow(dir.path(), NewFundFromMenu("abc"));
  EXPECT_EQ(ReadIndex(dir / "FUNDINFO.NTX"),
            (std::vector<IndexEntry>{{"abc   ", 3}, {"def   ", 2}}));
}

// Other tools read the table and its index as the program wrote them.
TEST(FundDetailsFlow, OtherToolsReadTheDetails) {
  TempDir dir;
  RunFlow(dir.path(), NewFundsFromMenu({"abc", "index500"}) + "menu 103\n" +
                          SetDetails(1, "Vanguard 500 Index Admiral", "VFIAX") +
                          "select 201 0\nclick 202\nanswer yes\nclick 2\n");
  const fs::path readers = fs::path(TLVX_TEST_SOURCE_DIR) / "platform/softc/readers";
  TempDir scratch;
  const auto python = testing_support::RunReader(testing_support::kPython, readers / "dbf_dump.py",
                                                 {(dir / "FUNDINFO.DBF").string()}, scratch.path());
  ASSERT_EQ(python.status, 0) << python.errors;
  EXPECT_EQ(testing_support::LinesStartingWith(python, "field"),
            (std::vector<std::string>{"NAME C 6 0", "TITLE C 60 0", "TICKER C 12 0"}));
  EXPECT_EQ(testing_support::LinesStartingWith(python, "active"),
            std::vector<std::string>{"index5|Vanguard 500 Index Admiral|VFIAX"});
  EXPECT_EQ(testing_support::LinesStartingWith(python, "deleted"),
            std::vector<std::string>{"abc|abc|"});

  const auto perl = testing_support::RunReader(testing_support::kPerl, readers / "xbase_dump.pl",
                                               {(dir / "FUNDINFO.DBF").string()}, scratch.path());
  ASSERT_EQ(perl.status, 0) << perl.errors;
  EXPECT_EQ(testing_support::LinesStartingWith(perl, "record"),
            (std::vector<std::string>{"1 deleted abc|abc|",
                                      "2 active index5|Vanguard 500 Index Admiral|VFIAX"}));
  // The index reader knows an index by the extension .ntx.
  fs::copy_file(dir / "FUNDINFO.NTX", scratch / "walked.ntx");
  const auto walk =
      testing_support::RunReader(testing_support::kPerl, readers / "ntx_dump.pl",
                                 {(scratch / "walked.ntx").string(), "index5"}, scratch.path());
  ASSERT_EQ(walk.status, 0) << walk.errors;
  EXPECT_EQ(testing_support::LinesStartingWith(walk, "keylength"), std::vector<std::string>{"6"});
  EXPECT_EQ(testing_support::LinesStartingWith(walk, "expression"),
            std::vector<std::string>{"NAME"});
  EXPECT_EQ(testing_support::LinesStartingWith(walk, "entry"),
            std::vector<std::string>{"[index5] 2"});
  EXPECT_EQ(testing_support::LinesStartingWith(walk, "found"),
            std::vector<std::string>{"[index5] 2"});
}

}  // namespace
}  // namespace funds_test

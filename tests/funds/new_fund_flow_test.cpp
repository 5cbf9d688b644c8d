// Creating funds: from the main window and from the fund list.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "data/globals.h"
#include "fund_files_probe.h"
#include "fund_flows.h"
#include "support/replay_harness.h"

namespace funds_test {
namespace {

using testing_support::TempDir;

std::string Padded(std::string text, size_t width = 12) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

struct NameCase {
  const char* label;
  const char* typed;
  const char* fundName;
  const char* fullName;  // as the fund's details keep it
};
void PrintTo(const NameCase& c, std::ostream* out) {
  *out << c.label;
}

class NewFundNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(NewFundNameTest, CreatesTheCleanedFundAndListsItAtTheNextOpening) {
  TempDir dir;
  const std::string fileName = std::string("!") + GetParam().fundName + ".dbf";
  // The row shows the full name when it is not the fund's name.
  const std::string fullName = GetParam().fullName;
  const std::string row = fullName == GetParam().fundName
                              ? NewFundRow(fileName)
                              : WithFullName(NewFundRow(fileName), fullName);
  RunFlow(dir.path(), NewFundFromMenu(GetParam().typed) +
                          "menu 103\nexpect dialog FUNDLIST\nexpect rows 201 1\n" +
                          ExpectRow(0, row) + "click 2\n");

  EXPECT_EQ(CurrentFundFile, GetParam().fundName);
  EXPECT_EQ(PresentFundFiles(dir.path(), std::string("!") + GetParam().fundName),
            ".dbf.ntx.nav.nax");
  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 1u);
  EXPECT_FALSE(master[0].deleted);
  EXPECT_EQ(master[0].name, Padded(fileName));
  EXPECT_EQ(master[0].navText, "   0.00");
  EXPECT_EQ(master[0].shares, 0.0);
  EXPECT_EQ(master[0].trend, "=");
  EXPECT_EQ(ReadIndex(dir / "ACCOUNTS.NTX"), (std::vector<IndexEntry>{{Padded(fileName), 1}}));
  EXPECT_TRUE(ReadNavHistory(dir.path(), std::string("!") + GetParam().fundName).empty());
  // Its details: the name as typed, with no ticker, keyed on the fund's name.
  const std::vector<DetailsRecord> details = ReadDetailsRecords(dir.path());
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0], (DetailsRecord{false, Padded(GetParam().fundName, 6), Padded(fullName, 60),
                                       Padded("", 12)}));
  EXPECT_EQ(ReadIndex(dir / "FUNDINFO.NTX"),
            (std::vector<IndexEntry>{{Padded(GetParam().fundName, 6), 1}}));
}

// Control characters and bytes that are no UTF-8 are replaced like the
// other characters a file name may not carry; whole UTF-8 characters stay.
INSTANTIATE_TEST_SUITE_P(
    Names, NewFundNameTest,
    testing::Values(NameCase{"BlankCutToSix", "my fund", "my_fun", "my fund"},
                    NameCase{"Point", "A.B", "A_B", "A.B"}, NameCase{"Empty", "", "", ""},
                    NameCase{"QuotesAndWildcards", "*\\?\"';", "______", "*\\?\"';"},
                    NameCase{"ColonPointCommaSlashBlank", ":.,/ x", "_____x", ":.,/ x"},
                    NameCase{"Escape", "\x1b[31m", "_[31m", "[31m"},
                    NameCase{"TabReturnNewline", "a\tb\rc\n", "a_b_c_", "a b c"},
                    NameCase{"DeleteAndOtherControls", "x\x7f\x01\x1f", "x___", "x"},
                    NameCase{"InvalidUtf8", "ab\xff\xfe", "ab__", "ab__"},
                    NameCase{"StrayContinuationBytes", "\x80\x80\x80\x80\x80\x80\x80", "______",
                             "_______"},
                    NameCase{"OverlongAndSurrogate", "\xc0\xaf\xed\xa0\x80", "_____", "_____"},
                    NameCase{"WholeUtf8Stays", "caf\xc3\xa9", "caf\xc3\xa9", "caf\xc3\xa9"}),
    [](const testing::TestParamInfo<NameCase>& param) { return param.param.label; });

TEST(NewFundFlow, RowsAreSortedByFileNameWhateverTheCreationOrder) {
  TempDir dir;
  const auto result = RunFlow(
      dir.path(), NewFundsFromMenu({"mid", "alpha", "Beta", "zeta"}) +
                      "menu 103\nexpect rows 201 4\n" + ExpectRow(0, NewFundRow("!alpha.dbf")) +
                      ExpectRow(1, NewFundRow("!Beta.dbf")) + ExpectRow(2, NewFundRow("!mid.dbf")) +
                      ExpectRow(3, NewFundRow("!zeta.dbf")) + "expect selected 201 0\n");

  // The list is filled under the hourglass.
  const size_t wait = result.transcript.find("cursor wait\n");
  ASSERT_NE(wait, std::string::npos) << result.transcript;
  EXPECT_NE(result.transcript.find("cursor restore\nopen FUNDLIST", wait), std::string::npos)
      << result.transcript;

  // The master index keeps character-code order, which is not the list's.
  const std::vector<IndexEntry> index = ReadIndex(dir / "ACCOUNTS.NTX");
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(index[0], (IndexEntry{Padded("!Beta.dbf"), 3}));
  EXPECT_EQ(index[1], (IndexEntry{Padded("!alpha.dbf"), 2}));
}

TEST(NewFundFlow, AddFromTheListShowsTheRowAtOnceAndSelectsTheFirstRow) {
  TempDir dir;
  RunFlow(dir.path(), NewFundsFromMenu({"aaa", "bbb"}) +
                          "menu 103\nselect 201 1\nclick 203\nexpect dialog NEWFUND\n"
                          "type 101 \"ccc\"\nclick 1\nexpect dialog FUNDLIST\nexpect rows 201 3\n" +
                          ExpectRow(0, NewFundRow("!aaa.dbf")) +
                          ExpectRow(1, NewFundRow("!bbb.dbf")) +
                          ExpectRow(2, NewFundRow("!ccc.dbf")) +
                          "expect selected 201 0\n"
                          // The list keeps its window for the next command.
                          "select 201 2\nclick 204\nexpect dialog NEWNAV\nclick 2\nclick 2\n");

  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 3u);
  EXPECT_EQ(master[2].name, Padded("!ccc.dbf"));
  EXPECT_EQ(ReadIndex(dir / "ACCOUNTS.NTX").back(), (IndexEntry{Padded("!ccc.dbf"), 3}));
  EXPECT_EQ(CurrentFundFile, "!ccc.dbf");
}

TEST(NewFundFlow, AnExistingFundIsRefusedAndNothingChanges) {
  TempDir dir;
  // A NAV entry gives the fund's history a record that a new creation of
  // its files would wipe.
  RunFlow(dir.path(), NewFundsFromMenu({"abc", "zzz"}) +
                          "menu 103\nclick 204\ntype 501 \"5\"\nclick 1\nclick 2\n");
  std::vector<std::string> before;
  for (const char* file : {"!abc.dbf", "!abc.ntx", "!abc.nav", "!abc.nax", "ACCOUNTS.NTX"}) {
    before.push_back(ReadFile(dir / file));
  }
  ASSERT_FALSE(before[2].empty());

  const std::string refusal = ExpectMessage(
      "The file !abc.dbf already exists!\nPlease select a different file name.", "WARNING!!!");
  const auto result =
      RunFlow(dir.path(), "menu 102\ntype 101 \"abc\"\nclick 1\n" + refusal +
                              "answer ok\n"
                              "menu 103\nselect 201 1\nclick 203\ntype 101 \"abc\"\nclick 1\n" +
                              refusal +
                              "answer ok\nexpect dialog FUNDLIST\nexpect rows 201 2\n"
                              // Neither a row nor a reset of the selection.
                              "expect selected 201 1\n" +
                              ExpectRow(0, FundRow("!abc.dbf", "5.00", "+", "0.000", "0.00")) +
                              "click 204\nexpect dialog NEWNAV\nexpect text 501 \"0.00\"\nclick 2\n"
                              "click 2\n");
  EXPECT_TRUE(result.HasLine("beep"));
  EXPECT_TRUE(result.HasLine(
      "message \"The file !abc.dbf already exists!\\nPlease select a different file name.\" "
      "\"WARNING!!!\" MB_OK|MB_ICONHAND -> ok"))
      << result.transcript;

  std::vector<std::string> after;
  for (const char* file : {"!abc.dbf", "!abc.ntx", "!abc.nav", "!abc.nax", "ACCOUNTS.NTX"}) {
    after.push_back(ReadFile(dir / file));
  }
  EXPECT_EQ(after, before);
  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 2u);
  EXPECT_EQ(master[0].navText, "   5.00");
  ASSERT_EQ(ReadNavHistory(dir.path(), "!abc").size(), 1u);
}

TEST(NewFundFlow, AFundWhoseFilesCannotBeCreatedIsRefusedWithoutAMasterRecord) {
  TempDir dir;
  // A folder takes the place of the transaction index.
  std::filesystem::create_directory(dir / "!bad.ntx");
  const auto result =
      RunFlow(dir.path(),
              "menu 103\nclick 203\ntype 101 \"bad\"\nclick 1\n" +
                  ExpectMessage("The files of fund !bad.dbf could not be created.\nPlease select a "
                                "different file name.",
                                "WARNING!!!") +
                  "answer ok\nexpect dialog FUNDLIST\nexpect rows 201 0\n"
                  "click 203\ntype 101 \"good\"\nclick 1\nexpect rows 201 1\n" +
                  ExpectRow(0, NewFundRow("!good.dbf")) + "click 2\n");

  EXPECT_TRUE(result.HasLine(
      "message \"The files of fund !bad.dbf could not be created.\\nPlease select a different "
      "file name.\" \"WARNING!!!\" MB_OK|MB_ICONHAND -> ok"))
      << result.transcript;
  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 1u);
  EXPECT_EQ(master[0].name, Padded("!good.dbf"));
  EXPECT_EQ(ReadIndex(dir / "ACCOUNTS.NTX"), (std::vector<IndexEntry>{{Padded("!good.dbf"), 1}}));
  EXPECT_EQ(PresentFundFiles(dir.path(), "!bad"), "");
}

TEST(NewFundFlow, CancelCreatesNothing) {
  TempDir dir;
  RunFlow(dir.path(),
          "menu 102\ntype 101 \"abc\"\nclick 2\nmenu 103\nexpect rows 201 0\nclick 2\n");
  EXPECT_EQ(PresentFundFiles(dir.path(), "!abc"), "");
  EXPECT_TRUE(ReadMasterRecords(dir.path()).empty());
}

}  // namespace
}  // namespace funds_test

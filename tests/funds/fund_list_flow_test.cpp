// The fund list: deleting funds, and the commands of an empty list.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/globals.h"
#include "fund_files_probe.h"
#include "fund_flows.h"
#include "support/replay_harness.h"

namespace funds_test {
namespace {

using testing_support::TempDir;

std::string Padded(std::string text) {
  if (text.size() < 12) text.resize(12, ' ');
  return text;
}

std::string DeleteQuestion(const std::string& fileName) {
  return ExpectMessage(
      "You are about to delete file " + fileName + ".\nDo you really want to do that??",
      "WARNING!!!");
}

// No is the question's default: Enter alone deletes nothing either.
class DeletionDeclined : public testing::TestWithParam<const char*> {};

TEST_P(DeletionDeclined, ChangesNothingButTheSelection) {
  TempDir dir;
  const auto result =
      RunFlow(dir.path(), NewFundsFromMenu({"abc", "def", "ghi"}) +
                              "menu 103\nselect 201 2\nclick 202\n" + DeleteQuestion("!ghi.dbf") +
                              GetParam() + "\nexpect rows 201 3\nexpect selected 201 0\n" +
                              ExpectRow(2, NewFundRow("!ghi.dbf")) + "click 2\n");
  EXPECT_TRUE(result.HasLine(
      "message \"You are about to delete file !ghi.dbf.\\nDo you really want to do that??\" "
      "\"WARNING!!!\" MB_YESNO|MB_ICONHAND|MB_DEFBUTTON2 -> no"))
      << result.transcript;

  for (const char* stem : {"!abc", "!def", "!ghi"}) {
    EXPECT_EQ(PresentFundFiles(dir.path(), stem), ".dbf.ntx.nav.nax") << stem;
  }
  for (const MasterRecord& record : ReadMasterRecords(dir.path())) EXPECT_FALSE(record.deleted);
  EXPECT_EQ(ReadIndex(dir / "ACCOUNTS.NTX").size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeletionDeclined, testing::Values("answer no", "key enter"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param) == "key enter" ? "Enter" : "No";
                         });

TEST(FundListFlow, DeletedFundKeepsItsMarkedRecordAndCanBeCreatedAgain) {
  TempDir dir;
  const auto result =
      RunFlow(dir.path(), NewFundsFromMenu({"abc", "def", "ghi"}) +
                              "menu 103\nselect 201 1\nclick 202\n" + DeleteQuestion("!def.dbf") +
                              "answer yes\nexpect rows 201 2\nexpect selected 201 0\n" +
                              ExpectRow(0, NewFundRow("!abc.dbf")) +
                              ExpectRow(1, NewFundRow("!ghi.dbf")) + "click 2\n");

  EXPECT_TRUE(result.HasLine(
      "message \"You are about to delete file !def.dbf.\\nDo you really want to do that??\" "
      "\"WARNING!!!\" MB_YESNO|MB_ICONHAND|MB_DEFBUTTON2 -> yes"))
      << result.transcript;
  EXPECT_EQ(CurrentFundFile, "!def");
  EXPECT_EQ(PresentFundFiles(dir.path(), "!def"), "");
  EXPECT_EQ(PresentFundFiles(dir.path(), "!abc"), ".dbf.ntx.nav.nax");
  EXPECT_EQ(PresentFundFiles(dir.path(), "!ghi"), ".dbf.ntx.nav.nax");
  EXPECT_EQ(MasterDeletionFlag(dir.path(), 2), '*');
  EXPECT_EQ(MasterDeletionFlag(dir.path(), 1), ' ');
  EXPECT_EQ(MasterDeletionFlag(dir.path(), 3), ' ');
  EXPECT_EQ(ReadIndex(dir / "ACCOUNTS.NTX"),
            (std::vector<IndexEntry>{{Padded("!abc.dbf"), 1}, {Padded("!ghi.dbf"), 3}}));

  RunFlow(dir.path(), NewFundFromMenu("def") + "menu 103\nexpect rows 201 3\n" +
                          ExpectRow(1, NewFundRow("!def.dbf")) + "click 2\n");
  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 4u);
  EXPECT_TRUE(master[1].deleted);
  EXPECT_EQ(master[1].name, Padded("!def.dbf"));
  EXPECT_FALSE(master[3].deleted);
  EXPECT_EQ(master[3].name, Padded("!def.dbf"));
  EXPECT_EQ(ReadIndex(dir / "ACCOUNTS.NTX")[1], (IndexEntry{Padded("!def.dbf"), 4}));
  EXPECT_EQ(PresentFundFiles(dir.path(), "!def"), ".dbf.ntx.nav.nax");
}

TEST(FundListFlow, FundWithoutItsNavFilesIsStillDeleted) {
  TempDir dir;
  RunFlow(dir.path(), NewFundFromMenu("abc"));
  std::filesystem::remove(dir / "!abc.nav");
  std::filesystem::remove(dir / "!abc.nax");

  const auto result = RunFlow(dir.path(), "menu 103\nclick 202\n" + DeleteQuestion("!abc.dbf") +
                                              "answer yes\nexpect rows 201 0\nclick 2\n");
  EXPECT_TRUE(result.HasLine("beep"));
  EXPECT_EQ(PresentFundFiles(dir.path(), "!abc"), "");
  EXPECT_EQ(MasterDeletionFlag(dir.path(), 1), '*');
  EXPECT_TRUE(ReadIndex(dir / "ACCOUNTS.NTX").empty());
}

TEST(FundListFlow, DeletionMarksTheFundWhoseNameMatchesInCase) {
  TempDir dir;
  RunFlow(dir.path(), NewFundsFromMenu({"ABC", "abc"}) + "menu 103\nexpect rows 201 2\n" +
                          ExpectRow(0, NewFundRow("!ABC.dbf")) + "select 201 1\nclick 202\n" +
                          DeleteQuestion("!abc.dbf") + "answer yes\nexpect rows 201 1\n" +
                          ExpectRow(0, NewFundRow("!ABC.dbf")) + "click 2\n");

  EXPECT_EQ(MasterDeletionFlag(dir.path(), 1), ' ');
  EXPECT_EQ(MasterDeletionFlag(dir.path(), 2), '*');
  EXPECT_EQ(ReadIndex(dir / "ACCOUNTS.NTX"), (std::vector<IndexEntry>{{Padded("!ABC.dbf"), 1}}));
  EXPECT_EQ(PresentFundFiles(dir.path(), "!ABC"), ".dbf.ntx.nav.nax");
  EXPECT_EQ(PresentFundFiles(dir.path(), "!abc"), "");
}

TEST(FundListFlow, AFundWhoseKeyIsMissingHasItsFilesDeletedAndMarksNoRecord) {
  TempDir dir;
  RunFlow(dir.path(), NewFundsFromMenu({"abc", "abd"}));
  // Record 1 renamed by hand: the list shows !abe.dbf, which the index does
  // not hold; the entry before it in the index is !abd.dbf.
  SetMasterName(dir.path(), 1, "!abe.dbf");
  for (const char* extension : {".dbf", ".ntx", ".nav", ".nax"}) {
    std::ofstream(dir / (std::string("!abe") + extension)) << "by hand";
  }

  RunFlow(dir.path(), "menu 103\nexpect rows 201 2\n" + ExpectRow(1, NewFundRow("!abe.dbf")) +
                          "select 201 1\nclick 202\n" + DeleteQuestion("!abe.dbf") +
                          "answer yes\nexpect rows 201 1\n" + ExpectRow(0, NewFundRow("!abd.dbf")) +
                          "click 2\n");

  EXPECT_EQ(PresentFundFiles(dir.path(), "!abe"), "");
  EXPECT_EQ(PresentFundFiles(dir.path(), "!abc"), ".dbf.ntx.nav.nax");
  EXPECT_EQ(PresentFundFiles(dir.path(), "!abd"), ".dbf.ntx.nav.nax");
  EXPECT_EQ(MasterDeletionFlag(dir.path(), 1), ' ');
  EXPECT_EQ(MasterDeletionFlag(dir.path(), 2), ' ');
  EXPECT_EQ(ReadIndex(dir / "ACCOUNTS.NTX"),
            (std::vector<IndexEntry>{{Padded("!abc.dbf"), 1}, {Padded("!abd.dbf"), 2}}));
}

TEST(FundListFlow, EmptyListGivesNavAndDeleteNothingToDo) {
  TempDir dir;
  const auto result = RunFlow(dir.path(),
                              "menu 103\nexpect rows 201 0\nclick 204\nexpect dialog FUNDLIST\n"
                              "click 202\nexpect dialog FUNDLIST\nexpect rows 201 0\nclick 2\n");
  EXPECT_EQ(result.transcript.find("open NEWNAV"), std::string::npos) << result.transcript;
  EXPECT_EQ(result.transcript.find("message "), std::string::npos) << result.transcript;
  EXPECT_FALSE(result.HasLine("beep"));
  EXPECT_TRUE(result.HasLine("open FUNDLIST \"Current Available Mutual Funds\""))
      << result.transcript;
}

TEST(FundListFlow, TheLastDeletionLeavesAnEmptyList) {
  TempDir dir;
  RunFlow(dir.path(), NewFundFromMenu("abc") + "menu 103\nclick 202\nanswer yes\nclick 2\n" +
                          "menu 103\nexpect rows 201 0\nclick 2\n");
  EXPECT_TRUE(ReadIndex(dir / "ACCOUNTS.NTX").empty());
  ASSERT_EQ(ReadMasterRecords(dir.path()).size(), 1u);
  EXPECT_TRUE(ReadMasterRecords(dir.path())[0].deleted);
}

}  // namespace
}  // namespace funds_test

// Check Books: tlvx --check [--repair] and File/Check Books (122). Real
// books damaged in each way the program refuses are found, repaired after a
// copy of every file the repair changes, and sound again afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "book_fixture.h"
#include "books/book_check.h"
#include "platform/softc/softc.h"
#include "support/independent_readers.h"
#include "support/scoped_state.h"

namespace books_test {
namespace {

using testing_support::ReaderRun;
using testing_support::ReplayResult;
using testing_support::TempDir;

const fs::path kReaders = fs::path(TLVX_TEST_SOURCE_DIR) / "platform/softc/readers";

// The entries of an index as another tool walks them.
std::vector<std::string> ForeignWalk(const fs::path& index, const fs::path& scratch) {
  // The reader knows an index by its extension .ntx.
  const fs::path copy = scratch / "walked.ntx";
  fs::copy_file(index, copy, fs::copy_options::overwrite_existing);
  const ReaderRun run = testing_support::RunReader(testing_support::kPerl, kReaders / "ntx_dump.pl",
                                                   {copy.string()}, scratch);
  EXPECT_EQ(run.status, 0) << run.errors;
  return testing_support::LinesStartingWith(run, "entry");
}

// Books with a deleted transaction and a deleted fund, and the changes that
// another tool, a damaged disk or an earlier release may leave in them.
class RepairCase : public testing::TestWithParam<Damage> {
 protected:
  void SetUp() override {
    MakeBooks(dir_.path(), 60);
    RunBooks(dir_.path(), OpenRegistry(dir_.path(), "!abc.dbf") +
                              "select 601 3\nclick 202\nanswer yes\nanswer ok\nclick 2\n" +
                              NewFund("old") +
                              "menu 103\nselect 201 1\nclick 202\nanswer yes\nclick 2\n");
  }
  TempDir dir_, scratch_;
};

const std::vector<Damage>& RepairDamages() {
  static const std::vector<Damage> damages = [] {
    std::vector<Damage> all = FundDamages();
    all.push_back({"another tool's reindex keys the deleted record", "!abc.ntx", nullptr});
    all.push_back({"an index recording DTOC(DATE)", "!abc.nax",
                   [](std::string& b) { b.replace(22, 10, "DTOC(DATE)"); }});
    all.push_back({"a free list that leads into the tree", "!abc.ntx",
                   [](std::string& b) { PutU32(b, 8, ChildPage(b, RootPage(b), 0)); }});
    all.push_back({"a master share balance that disagrees with the rows", "ACCOUNTS.DBF",
                   [](std::string& b) { b.replace(161 + 1 + 12 + 7, 13, "      123.000"); }});
    all.push_back({"a master index with a key count of 0xFFFF", "ACCOUNTS.NTX",
                   [](std::string& b) { PutU16(b, RootPage(b), 0xFFFF); }});
    all.push_back({"a master file counting too few records", "ACCOUNTS.DBF",
                   [](std::string& b) { PutU32(b, 4, 1); }});
    all.push_back({"a fund details index with a key count of 0xFFFF", "FUNDINFO.NTX",
                   [](std::string& b) { PutU16(b, RootPage(b), 0xFFFF); }});
    all.push_back({"fund details counting too few records", "FUNDINFO.DBF",
                   [](std::string& b) { PutU32(b, 4, 1); }});
    return all;
  }();
  return damages;
}

TEST_P(RepairCase, IsFoundRepairedAndTheBooksAreSoundAgain) {
  const Damage& d = GetParam();
  const fs::path dir = dir_.path();
  if (d.change) {
    Apply(dir, d);
  } else {
    ReindexEveryRecord(dir / "!abc.dbf", dir / "!abc.ntx", 0, "dtos(date)", 8);
  }
  const FolderBytes damaged = Snapshot(dir);

  const ReaderRun check = Tlvx(dir, {"--check"}, scratch_.path());
  EXPECT_EQ(check.status, 1) << Joined(check.lines) << check.errors;
  EXPECT_TRUE(std::any_of(check.lines.begin(), check.lines.end(), [&](const std::string& line) {
    return line.rfind(std::string(d.file) + ": ", 0) == 0;
  })) << Joined(check.lines);
  EXPECT_TRUE(Changed(damaged, Snapshot(dir)).empty()) << "the check wrote";

  const ReaderRun repair = Tlvx(dir, {"--check", "--repair"}, scratch_.path());
  EXPECT_EQ(repair.status, 0) << Joined(repair.lines) << repair.errors;
  ASSERT_FALSE(repair.lines.empty());
  const std::string lead = "Copies before the repair: backup/20261222-";
  ASSERT_EQ(repair.lines[0].rfind(lead, 0), 0u) << Joined(repair.lines);
  const std::string backup =
      repair.lines[0].substr(std::string("Copies before the repair: ").size());

  // The backup holds the changed files as they were, byte for byte, and
  // nothing else (the history gains the repair's entry: it is no file the
  // repair mends).
  const FolderBytes repaired = Snapshot(dir);
  std::vector<std::string> changed;
  for (const std::string& name : Changed(damaged, repaired)) {
    if (name.rfind("backup/", 0) != 0 && name != "TLVXHIST.LOG") changed.push_back(name);
  }
  ASSERT_FALSE(changed.empty());
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(dir / backup)) {
    copies.push_back(entry.path().filename().string());
  }
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, changed);
  for (const std::string& name : changed) {
    const auto before = std::find_if(damaged.begin(), damaged.end(),
                                     [&](const auto& file) { return file.first == name; });
    ASSERT_NE(before, damaged.end()) << name;
    EXPECT_EQ(Bytes(dir / backup / name), before->second) << name;
  }

  const ReaderRun again = Tlvx(dir, {"--check"}, scratch_.path());
  EXPECT_EQ(again.status, 0) << Joined(again.lines) << again.errors;
  EXPECT_EQ(again.lines.size(), 1u) << Joined(again.lines);
  EXPECT_EQ(again.lines.at(0).rfind("The books are sound (", 0), 0u) << Joined(again.lines);

  // Every active record once, in date order, in the registry and in the
  // walk of another tool.
  const int rows = 59;  // 60 deposits, one deleted
  RunBooks(dir, OpenRegistry(dir, "!abc.dbf") + "expect rows 601 " + std::to_string(rows) +
                    "\nclick 2\nmenu 103\nexpect rows 201 2\nclick 2\n");
  EXPECT_EQ(ForeignWalk(dir / "!abc.ntx", scratch_.path()).size(), static_cast<size_t>(rows));
  EXPECT_EQ(ForeignWalk(dir / "!abc.nax", scratch_.path()).size(), 60u);
  EXPECT_EQ(ForeignWalk(dir / "ACCOUNTS.NTX", scratch_.path()).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Damages, RepairCase, testing::ValuesIn(RepairDamages()), DamageName);

// What a repair cannot mend is named all the same, and nothing is changed
// for it: no backup is made and the check still fails.
TEST(CheckBooks, WhatRepairCannotMendIsNamedAndLeftAsItIs) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    std::string line;
  } cases[] = {
      {"a table of another layout",
       [](const fs::path& dir) {
         Apply(dir, {"", "!xyz.nav", [](std::string& b) { b[32 + 32 + 17] = 3; }});
       },
       "!xyz.nav: is not laid out as TALLIVEX keeps it: the field NAV has 3 decimals, not 2"},
      {"a table that is no table",
       [](const fs::path& dir) { SetBytes(dir / "!xyz.dbf", "not a table"); },
       "!xyz.dbf: is not a table TALLIVEX can read"},
      {"a fund's table missing", [](const fs::path& dir) { fs::remove(dir / "!xyz.nav"); },
       "!xyz.nav: is missing"},
      {"fund files without a master record",
       [](const fs::path& dir) { fs::copy_file(dir / "!xyz.dbf", dir / "!lost.dbf"); },
       "!lost.dbf: no master record carries the fund of this file"},
      {"details of a fund the master does not carry",
       [](const fs::path& dir) {
         // Another tool appends a record, keyed as it should be.
         SCDINIT(20, 0);
         int16_t table = -1, index = -1;
         ASSERT_GE(SCDDOPENX(&table, (dir / "FUNDINFO.DBF").c_str(), 0), 0);
         ASSERT_GE(SCDCOPENX(&index, (dir / "FUNDINFO.NTX").c_str(), 0), 0);
         SCDDFPUT(table, 0, "ghost");
         SCDDFPUT(table, 1, "Ghost Fund");
         SCDDFPUT(table, 2, "");
         int32_t record = 0;
         ASSERT_EQ(SCDDRPUT(table, &record, SC_ADD), SC_SUCCESS);
         ASSERT_GE(SCDCKADD(index, "ghost", record), 0);
         SCDDCLOSE(table);
         SCDCCLOSE(index);
         SCDTERM();
       },
       "FUNDINFO.DBF: holds details of fund !ghost.dbf, which no master record carries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir, scratch;
    MakeBooks(dir.path(), 2);
    c.change(dir.path());
    const FolderBytes before = Snapshot(dir.path());
    for (const char* repair : {"", "--repair"}) {
      std::vector<std::string> arguments{"--check"};
      if (*repair != '\0') arguments.emplace_back(repair);
      const ReaderRun run = Tlvx(dir.path(), arguments, scratch.path());
      EXPECT_EQ(run.status, 1) << Joined(run.lines) << run.errors;
      ASSERT_EQ(run.lines.size(), 2u) << Joined(run.lines);
      EXPECT_EQ(run.lines[0].rfind("1 finding in ", 0), 0u) << run.lines[0];
      EXPECT_NE(run.lines[0].find(", 0 of them for Repair:"), std::string::npos) << run.lines[0];
      EXPECT_EQ(run.lines[1], c.line);
      EXPECT_TRUE(Changed(before, Snapshot(dir.path())).empty());
    }
  }
}

// The dialog of File/Check Books lists the findings, repairs after a
// confirmation under the hourglass, and the run goes on with the books
// open again.
TEST(CheckBooks, TheDialogRepairsAndTheRunGoesOn) {
  TempDir dir;
  MakeBooks(dir.path(), 60);
  Apply(dir.path(), FundDamages()[3]);  // !abc.ntx: a leaf with a key count of 0xFFFF
  const ReplayResult result = RunBooks(
      dir.path(),
      "menu 122\nexpect dialog CHECKBOOKS\nexpect title \"Check Books\"\n"
      "expect text 951 \"1 finding in 126 records, 1 of them for Repair:\"\n"
      "expect rows 952 1\nexpect row 952 0 \"!abc.ntx: its pages are not a sound tree\"\n"
      "click 953\n" +
          ExpectMessage("Repair the books?\nA copy of every file the repair changes is kept "
                        "first in the folder backup of the books.",
                        "Check Books") +
          "answer yes\nexpect rows 952 2\n"
          "expect row 952 1 \"!abc.ntx: rebuilt from !abc.dbf with 60 keys\"\n"
          "expect text 951 \"The books are sound (126 records checked).\"\n"
          // With nothing left to repair, Repair says so.
          "click 953\n" +
          ExpectMessage("The books are sound: there is nothing to repair.", "Check Books") +
          "answer ok\nclick 2\n" + OpenRegistry(dir.path(), "!abc.dbf") +
          "expect dialog TRANSLIST\nexpect rows 601 60\nclick 2\n");
  const std::vector<std::string> lines = result.Lines();
  const auto opened = std::find(lines.begin(), lines.end(), "open CHECKBOOKS \"Check Books\"");
  ASSERT_NE(opened, lines.end()) << result.transcript;
  EXPECT_NE(std::find(opened, lines.end(), "cursor wait"), lines.end()) << result.transcript;
  ASSERT_TRUE(fs::exists(dir / "backup"));
}

// Books of more than a few thousand records: the command line tells how far
// the check has come now and then.
TEST(CheckBooks, LargeBooksShowTheirProgress) {
  TempDir dir, scratch;
  MakeBooks(dir.path(), 1);
  SCDINIT(20, 0);
  int16_t table = -1;
  ASSERT_EQ(SCDDOPENX(&table, (dir / "!abc.dbf").c_str(), 0), SC_SUCCESS);
  const double dollars = 10, nav = 10, shares = 1;
  for (int n = 0; n < 6000; ++n) {
    SCDDFPUT(table, 0, DateOf(n % 300).c_str());
    SCDDFPUT(table, 1, &dollars);
    SCDDFPUT(table, 2, &nav);
    SCDDFPUT(table, 3, &shares);
    SCDDFPUT(table, 4, "Reinvest");
    int32_t record = 0;
    ASSERT_EQ(SCDDRPUT(table, &record, SC_ADD), SC_SUCCESS);
  }
  SCDDCLOSE(table);
  SCDTERM();
  ReindexEveryRecord(dir / "!abc.dbf", dir / "!abc.ntx", 0, "dtos(date)", 8);

  const ReaderRun run = Tlvx(dir.path(), {"--check"}, scratch.path());
  EXPECT_EQ(run.status, 1);  // the master balance knows nothing of the 6000
  EXPECT_NE(
      std::find(run.lines.begin(), run.lines.end(), "Checking the books: 5000 of 6008 records"),
      run.lines.end())
      << Joined(run.lines);
  EXPECT_EQ(run.lines.back().rfind("ACCOUNTS.DBF: the share balance of fund !abc.dbf", 0), 0u);
}

// Damaged master files at the start: Check Books comes first, and the run
// goes on once the books are sound; when they are not, the run ends.
TEST(CheckBooks, IsOfferedAtTheStartWhenTheMasterPairIsDamaged) {
  TempDir dir;
  MakeBooks(dir.path(), 2);
  Apply(dir.path(), {"", "ACCOUNTS.NTX", [](std::string& b) { PutU16(b, RootPage(b), 0xFFFF); }});
  RunBooks(dir.path(),
           DamagedAtStartQuestion("ACCOUNTS.NTX") +
               "answer yes\nexpect dialog CHECKBOOKS\nexpect rows 952 1\nclick 953\n"
               "answer yes\nexpect text 951 \"The books are sound (10 records checked).\"\n"
               "click 2\nmenu 103\nexpect dialog FUNDLIST\nexpect rows 201 2\nclick 2\n");

  // A master file Check Books cannot mend: it says so, and the run ends.
  SetBytes(dir / "ACCOUNTS.DBF", "not a table");
  const ReplayResult result = RunBooks(
      dir.path(),
      DamagedAtStartQuestion("ACCOUNTS.DBF") +
          "answer yes\nexpect dialog CHECKBOOKS\n"
          "expect row 952 0 \"ACCOUNTS.DBF: is not a table TALLIVEX can read\"\nclick 2\n" +
          DamagedMessage("ACCOUNTS.DBF") + "answer ok\n",
      1);
  EXPECT_TRUE(result.LinesStartingWith("open FUNDLIST").empty()) << result.transcript;
}

// The journal of the run takes operations once the start has carried out
// what it held; one that cannot (not open, or an operation it could not
// carry out into a file) is named.
TEST(CheckBooks, AJournalThatTakesNoOperationIsNamed) {
  TempDir dir;
  MakeBooks(dir.path(), 1);
  testing_support::ScopedDirectory in(dir.path());
  SCDINIT(20, 0);
  const BookCheck without = CheckBooks();
  ASSERT_EQ(without.findings.size(), 1u);
  EXPECT_EQ(without.findings[0].Line(),
            "TALLIVEX.JNL: is not open, or holds an operation not yet carried out into the books "
            "(TALLIVEX completes it at its next start)");
  EXPECT_FALSE(without.findings[0].repairable());
  ASSERT_EQ(SCDJOPEN("TALLIVEX.JNL"), SC_SUCCESS);
  EXPECT_TRUE(CheckBooks().clean());
  SCDTERM();
}

}  // namespace
}  // namespace books_test

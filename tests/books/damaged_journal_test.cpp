// A journal damaged by a disk fault: the start still refuses the books,
// and offers Check Books; tlvx --check names the damage; Repair (of the
// dialog or of --check --repair) first keeps a copy of the journal, carries
// out the operations before the damage, sets the damaged journal aside,
// then checks and repairs the books as usual, saying what it did.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "damaged_journal_fixture.h"
#include "platform/win/quoted_text.h"
#include "support/books_checks.h"
#include "support/independent_readers.h"

namespace books_test {
namespace {

using platform::Quoted;
using testing_support::ReaderRun;
using testing_support::ReplayResult;
using testing_support::TempDir;

const std::string kFinding =
    "TALLIVEX.JNL: is damaged from byte 83 on: 1 operation before the damage can still be "
    "carried out into the books, 1 operation after it cannot be trusted; TALLIVEX does not run "
    "over the books until Repair sets the journal aside";

TEST(DamagedJournal, TheCheckNamesItAndTheRepairSetsItAside) {
  TempDir dir, scratch;
  const std::string journal = MakeBooksWithADamagedJournal(dir.path());
  const FolderBytes damaged = Snapshot(dir.path());

  const ReaderRun check = Tlvx(dir.path(), {"--check"}, scratch.path());
  EXPECT_EQ(check.status, 1) << check.errors;
  EXPECT_EQ(Joined(check.lines),
            "1 finding in 10 records, 1 of them for Repair:\n" + kFinding + "\n");
  EXPECT_TRUE(Changed(damaged, Snapshot(dir.path())).empty()) << "the check wrote";

  const ReaderRun repair = Tlvx(dir.path(), {"--check", "--repair"}, scratch.path());
  EXPECT_EQ(repair.status, 0) << Joined(repair.lines) << repair.errors;
  ASSERT_EQ(repair.lines.size(), 4u) << Joined(repair.lines);
  const std::string lead = "Copies before the repair: ";
  ASSERT_EQ(repair.lines[0].rfind(lead + "backup/20261222-", 0), 0u) << Joined(repair.lines);
  const std::string backup = repair.lines[0].substr(lead.size());
  EXPECT_EQ(repair.lines[1],
            "TALLIVEX.JNL: 1 operation before the damage carried out into the "
            "books; the damaged journal is set aside as " +
                backup +
                "/TALLIVEX.JNL (with the 1 operation after the damage, not "
                "carried out)");
  // The operation carried out left a share balance that disagrees with the
  // fund's rows: the repair as usual sets it.
  EXPECT_EQ(repair.lines[2], "ACCOUNTS.DBF: the share balance of fund !abc.dbf is now 20.100");
  EXPECT_EQ(repair.lines[3], "The books are sound (10 records checked).");

  // The journal as it was is kept beside the master file as it was after
  // the first operation; the books' journal is empty.
  EXPECT_EQ(Bytes(dir / backup / kBooksJournal), journal);
  EXPECT_EQ(fs::file_size(dir / kBooksJournal), 0u);
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(dir / backup))
    copies.push_back(entry.path().filename().string());
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"ACCOUNTS.DBF", "TALLIVEX.JNL"}));
  EXPECT_EQ(Bytes(dir / backup / "ACCOUNTS.DBF").substr(kFirstNav, 20), "  12.50      123.000");

  EXPECT_TRUE(testing_support::BooksProblems(dir.path()).empty());
  RunBooks(dir.path(),
           "menu 103\nexpect row 201 0 \"!abc.dbf          $12.50 +            "
           "20.100              $251.25\"\nclick 2\n");
}

TEST(DamagedJournal, TheStartOffersTheCheckAndRunsOnOnceItIsRepaired) {
  TempDir dir;
  MakeBooksWithADamagedJournal(dir.path());
  const ReplayResult result = RunBooks(dir.path(), RepairAtTheStart());
  // The dialog lists what the repair did, the journal first.
  const auto rows = result.LinesStartingWith("    row ");
  ASSERT_GE(rows.size(), 3u) << result.transcript;
  EXPECT_EQ(rows[0].rfind("    row 0 \"Copies before the repair: backup/20261222-", 0), 0u);
  EXPECT_EQ(rows[1].rfind("    row 1 \"TALLIVEX.JNL: 1 operation before the damage carried out "
                          "into the books; the damaged journal is set aside as backup/",
                          0),
            0u)
      << rows[1];
  EXPECT_EQ(rows[2],
            "    row 2 \"ACCOUNTS.DBF: the share balance of fund !abc.dbf is now 20.100\"");
  EXPECT_EQ(fs::file_size(dir / kBooksJournal), 0u);
  EXPECT_TRUE(testing_support::BooksProblems(dir.path()).empty());
}

TEST(DamagedJournal, TheStartEndsWhenTheCheckIsDeclinedOrLeftWithoutRepair) {
  TempDir dir;
  const std::string journal = MakeBooksWithADamagedJournal(dir.path());
  const FolderBytes damaged = Snapshot(dir.path());
  // Declined: the books are left as they are.
  const ReplayResult declined = RunBooks(
      dir.path(), ExpectMessage(DamagedJournalQuestion(), "System Error") + "answer no\n", 1);
  EXPECT_TRUE(declined.LinesStartingWith("open ").empty()) << declined.transcript;
  EXPECT_TRUE(Changed(damaged, Snapshot(dir.path())).empty());
  // The dialog closed without Repair: the run ends, the books as they were.
  const ReplayResult left = RunBooks(
      dir.path(),
      ExpectMessage(DamagedJournalQuestion(), "System Error") +
          "answer yes\nexpect dialog CHECKBOOKS\nexpect row 952 0 " + Quoted(kFinding) +
          "\nclick 2\n" +
          ExpectMessage("The journal TALLIVEX.JNL is still damaged; the books cannot be used until "
                        "Check Books repairs them.\nTALLIVEX ends.",
                        "System Error") +
          "answer ok\n",
      1);
  EXPECT_TRUE(left.LinesStartingWith("open FUNDLIST").empty()) << left.transcript;
  EXPECT_TRUE(Changed(damaged, Snapshot(dir.path())).empty());
  EXPECT_EQ(Bytes(dir / kBooksJournal), journal);
}

}  // namespace
}  // namespace books_test

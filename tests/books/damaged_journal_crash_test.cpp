// The repair of a damaged journal crashed at every point: killed before
// each of its file calls, and with the power lost after any prefix of its
// calls with any unsynced part gone. The next start finds either the
// damaged journal as it was (and a repair then gives the repaired books),
// or the journal set aside with the books as after the operations carried
// out from it, or as after the whole repair.

#include <gtest/gtest.h>

#include <string>

#include "damaged_journal_fixture.h"
#include "platform/softc/softc.h"
#include "support/books_checks.h"
#include "support/crash_harness.h"
#include "support/scoped_state.h"

namespace books_test {
namespace {

using testing_support::BooksContents;
using testing_support::FolderImage;
using testing_support::ReadBooksContents;
using testing_support::ReadFolder;
using testing_support::TempDir;
using testing_support::WriteFolder;

const std::string kRepairFromTheDialog =
    "menu 122\nexpect dialog CHECKBOOKS\nclick 953\nanswer yes\n"
    "expect text 951 \"The books are sound (10 records checked).\"\nclick 2\n";

class DamagedJournalCrash : public testing::Test {
 protected:
  void SetUp() override {
    journal_ = MakeBooksWithADamagedJournal(start_.path());
    before_ = ReadFolder(start_.path());
    {
      // The journal set aside and nothing else: the books as after the
      // operation before the damage.
      TempDir set;
      WriteFolder(set.path(), before_);
      testing_support::ScopedDirectory in(set.path());
      SCDINIT(20, 0);
      int32_t carried = 0;
      ASSERT_EQ(SCDJSALVAGE(kBooksJournal, &carried), SC_SUCCESS);
      ASSERT_EQ(carried, 1);
      SCDTERM();
      setAside_ = ReadBooksContents(set.path());
    }
    TempDir finished;
    WriteFolder(finished.path(), before_);
    RunBooks(finished.path(), RepairAtTheStart());
    repaired_ = ReadBooksContents(finished.path());
    ASSERT_NE(repaired_, setAside_);
    ASSERT_TRUE(testing_support::BooksProblems(finished.path()).empty());
  }

  // After a crash the journal is the damaged one as it was, or set aside;
  // either way the books come to the repaired ones, and never lose what
  // a repair had committed.
  void CheckRecovered(const fs::path& dir, bool committed, const std::string& crash) {
    SCOPED_TRACE(crash);
    if (Bytes(dir / kBooksJournal) == journal_) {
      EXPECT_FALSE(committed) << "the journal came back after the repair was committed";
      RunBooks(dir, RepairAtTheStart());
    } else {
      // Set aside: the start runs (carrying out what a committed repair
      // left in the new journal) without a question.
      const testing_support::ReplayResult start = testing_support::RunReplay(dir, "");
      EXPECT_EQ(start.exitStatus, 0) << start.transcript;
      EXPECT_TRUE(start.LinesStartingWith("message ").empty()) << start.transcript;
      const BooksContents now = ReadBooksContents(dir);
      if (now != repaired_) {
        EXPECT_FALSE(committed) << "a committed repair was lost";
        EXPECT_EQ(now, setAside_) << "neither as after the journal nor after the repair";
        RunBooks(dir, kRepairFromTheDialog);
      }
    }
    EXPECT_EQ(ReadBooksContents(dir), repaired_);
    EXPECT_TRUE(testing_support::BooksProblems(dir).empty());
  }

  TempDir start_;
  std::string journal_;
  FolderImage before_;
  BooksContents setAside_, repaired_;
};

TEST_F(DamagedJournalCrash, KilledBeforeEveryCall) {
  const int kills = testing_support::KillBeforeEachCall(
      before_, RepairAtTheStart(),
      [this](const fs::path& dir, bool committed, const std::string& crash) {
        CheckRecovered(dir, committed, crash);
      });
  EXPECT_GT(kills, 5);
}

TEST_F(DamagedJournalCrash, PowerLostAnywhere) {
  size_t images = 0;
  const int acknowledged = testing_support::LosePowerAtEachImage(
      before_, RepairAtTheStart(),
      [this](const fs::path& dir, bool committed, const std::string& crash) {
        CheckRecovered(dir, committed, crash);
      },
      &images);
  EXPECT_GT(images, 5u);
  EXPECT_GT(acknowledged, 0);
}

}  // namespace
}  // namespace books_test

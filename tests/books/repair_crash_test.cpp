// The repair of Check Books crashed at every point: killed before each of
// its file calls (the copies into the backup folder among them), and with
// the power lost after any prefix of its calls with any unsynced part gone.
// The next start finds the books exactly as before the repair (damaged as
// they were) or as after it (sound), and as after it once its commit was
// synced; books found repaired have their backup whole beside them.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "book_fixture.h"
#include "support/books_checks.h"
#include "support/crash_harness.h"

namespace books_test {
namespace {

using testing_support::BooksContents;
using testing_support::FolderImage;
using testing_support::ReadBooksContents;
using testing_support::ReadFolder;
using testing_support::TempDir;
using testing_support::WriteFolder;

// The repair from the dialog: a count made right, an index rebuilt and a
// share balance set, in one operation.
const std::string kRepair =
    "menu 122\nexpect dialog CHECKBOOKS\nexpect rows 952 3\nclick 953\nanswer yes\n"
    "expect text 951 \"The books are sound (126 records checked).\"\nclick 2\n";

class RepairCrash : public testing::Test {
 protected:
  void SetUp() override {
    MakeBooks(start_.path(), 60);
    Apply(start_.path(), FundDamages()[0]);  // !abc.dbf counts 1 of its 60 records
    Apply(start_.path(), FundDamages()[3]);  // !abc.ntx: a leaf with a key count of 0xFFFF
    Apply(start_.path(), {"", "ACCOUNTS.DBF", [](std::string& b) {
                            b.replace(161 + 1 + 12 + 7, 13, "      123.000");
                          }});
    before_ = ReadFolder(start_.path());
    damaged_ = ReadBooksContents(start_.path());
    TempDir finished;
    WriteFolder(finished.path(), before_);
    RunBooks(finished.path(), kRepair);
    repaired_ = ReadBooksContents(finished.path());
    ASSERT_NE(repaired_, damaged_);
    ASSERT_TRUE(testing_support::BooksProblems(finished.path()).empty());
    backup_ = Backups(finished.path());
    ASSERT_EQ(backup_.size(), 1u);
    ASSERT_GE(backup_.begin()->second.size(), 3u) << "the three damaged files";
  }

  // The copies under backup/, by folder: each file's name and bytes (the
  // day's automatic backup, in backup/auto, is not the repair's).
  static std::map<std::string, FolderImage> Backups(const std::filesystem::path& dir) {
    std::map<std::string, FolderImage> folders;
    for (const auto& [name, bytes] : ReadFolder(dir)) {
      if (!name.starts_with("backup/") || name.starts_with("backup/auto/") || name.ends_with('/'))
        continue;
      const std::filesystem::path path(name);
      folders[path.parent_path().string()][path.filename().string()] = bytes;
    }
    return folders;
  }

  // Books found repaired have the backup that the repair named: one folder
  // holding every file it changed as it was before.
  void ExpectWholeBackup(const std::filesystem::path& dir) {
    const auto folders = Backups(dir);
    ASSERT_EQ(folders.size(), 1u);
    const FolderImage& copies = folders.begin()->second;
    EXPECT_EQ(copies.size(), backup_.begin()->second.size());
    for (const auto& [name, bytes] : backup_.begin()->second) {
      auto copy = copies.find(name);
      ASSERT_NE(copy, copies.end()) << "no copy of " << name;
      EXPECT_TRUE(copy->second == bytes) << "the copy of " << name << " is not whole";
      EXPECT_TRUE(before_.at(name) == bytes) << name << " is not the file before the repair";
    }
  }

  // After a crash: the next start carries out or drops what the journal
  // holds; the books are then the damaged or the repaired ones.
  void CheckRecovered(const std::filesystem::path& dir, bool committed, const std::string& crash) {
    SCOPED_TRACE(crash);
    const testing_support::ReplayResult start = testing_support::RunReplay(dir, "");
    EXPECT_EQ(start.exitStatus, 0) << start.transcript;
    const BooksContents now = ReadBooksContents(dir);
    if (now == repaired_) {
      EXPECT_TRUE(testing_support::BooksProblems(dir).empty());
      ExpectWholeBackup(dir);
      return;
    }
    EXPECT_FALSE(committed) << "a committed repair was lost";
    EXPECT_EQ(now, damaged_) << "neither the books before the repair nor after it";
  }

  TempDir start_;
  FolderImage before_;
  BooksContents damaged_, repaired_;
  std::map<std::string, FolderImage> backup_;  // of the repair without a crash
};

// The calls of the repair that make its backup.
int BackupCalls(const std::vector<file_calls::FileCall>& log) {
  int calls = 0;
  for (const file_calls::FileCall& call : log)
    calls += call.path.find("/backup") != std::string::npos;
  return calls;
}

TEST_F(RepairCrash, KilledBeforeEveryCall) {
  const int kills = testing_support::KillBeforeEachCall(
      before_, kRepair, [this](const fs::path& dir, bool committed, const std::string& crash) {
        CheckRecovered(dir, committed, crash);
      });
  // Every call was a point of a kill, the backup's among them.
  TempDir work;
  WriteFolder(work.path(), before_);
  const auto log = testing_support::RecordRun(work.path(), kRepair);
  EXPECT_GT(BackupCalls(log), 6) << "folders made, copies written and synced";
  EXPECT_GE(kills, static_cast<int>(log.size()));
}

TEST_F(RepairCrash, PowerLostAnywhere) {
  size_t images = 0;
  const int acknowledged = testing_support::LosePowerAtEachImage(
      before_, kRepair,
      [this](const fs::path& dir, bool committed, const std::string& crash) {
        CheckRecovered(dir, committed, crash);
      },
      &images);
  EXPECT_GT(images, 5u);
  EXPECT_GT(acknowledged, 0);
}

}  // namespace
}  // namespace books_test

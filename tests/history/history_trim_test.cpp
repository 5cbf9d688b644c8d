// The history cut to what it keeps inside an operation of the program: the
// operations older than 90 days beyond the last 1,000 go, a fund deletion
// among those kept can still be undone with its files; killed before each
// of its calls or with the power lost anywhere, the books and their history
// are as before the operation or as after it.

#include <gtest/gtest.h>

#include "history/history_flows.h"
#include "history/history_log.h"
#include "support/books_checks.h"
#include "support/replay_harness.h"

namespace history_test {
namespace {

namespace fs = std::filesystem;
using testing_support::FolderImage;
using testing_support::RunReplay;
using testing_support::TempDir;

std::vector<uint32_t> OperationNumbers(const fs::path& dir) {
  const history::HistoryContents contents =
      history::DecodeHistory(testing_support::ReadFile(dir / history::kHistoryLog));
  EXPECT_FALSE(contents.damaged);
  std::vector<uint32_t> numbers;
  for (const history::HistoryEntry& entry : contents.entries)
    if (entry.kind == history::HistoryKind::kOperation) numbers.push_back(entry.number);
  return numbers;
}

struct OldHistory {
  const char* name;
  const char* date;  // of the 1,199 operations before the deletion
  uint32_t firstKept;
};
void PrintTo(const OldHistory& old, std::ostream* out) {
  *out << old.name;
}

// Today is 2026-12-22: 2026-09-23 is the first of its last 90 days.
const OldHistory kOld[] = {
    {"OlderThan90Days", "2026-09-22", 201},
    {"Within90Days", "2026-09-23", 1},
};

class HistoryTrim : public testing::TestWithParam<OldHistory> {};

TEST_P(HistoryTrim, KeepsTheLastOperationsAndDaysAndTheDeletedFundsFiles) {
  const Operation& deletion = Operations()[5];
  ASSERT_STREQ(deletion.name, "DeleteAFund");
  TempDir dir;
  testing_support::BuildBooks(dir.path(), deletion.funds);
  ASSERT_EQ(RunReplay(dir.path(), "").exitStatus, 0);
  WriteOldHistory(dir.path(), 1199, GetParam().date);
  const FolderImage before = BookFiles(dir.path());

  const testing_support::ReplayResult made = RunReplay(dir.path(), deletion.script);
  ASSERT_EQ(made.exitStatus, 0) << made.transcript;
  std::vector<uint32_t> expected;
  for (uint32_t n = GetParam().firstKept; n <= 1200; ++n) expected.push_back(n);
  EXPECT_EQ(OperationNumbers(dir.path()), expected);

  const std::vector<std::string> items = MenuItemsAfter(dir.path(), kUndo);
  EXPECT_EQ(BookFiles(dir.path()), before);
  EXPECT_TRUE(testing_support::BooksProblems(dir.path()).empty());
  EXPECT_NE(std::find(items.begin(), items.end(), "  item 140 \"&Undo Old change 1199\""),
            items.end())
      << testing::PrintToString(items);
}

INSTANTIATE_TEST_SUITE_P(Dates, HistoryTrim, testing::ValuesIn(kOld),
                         [](const testing::TestParamInfo<OldHistory>& param) {
                           return std::string(param.param.name);
                         });

// A deposit whose commit cuts the history.
class HistoryTrimCrash : public testing::Test {
 protected:
  void SetUp() override {
    testing_support::BuildBooks(start_.path(), {{"abc", 3}});
    ASSERT_EQ(RunReplay(start_.path(), "").exitStatus, 0);
    WriteOldHistory(start_.path(), 1199, "2026-01-02");
    before_ = testing_support::ReadFolder(start_.path());
    TempDir finished;
    testing_support::WriteFolder(finished.path(), before_);
    ASSERT_EQ(RunReplay(finished.path(), kDeposit).exitStatus, 0);
    after_ = Contents(finished.path());
    beforeContents_ = Contents(start_.path());
    ASSERT_LT(after_.at(history::kHistoryLog).size(),
              beforeContents_.at(history::kHistoryLog).size());
  }

  // The books folder's own files: its backups are not the deposit's.
  static FolderImage Contents(const fs::path& dir) {
    FolderImage files = testing_support::ReadFolderFiles(dir);
    files.erase("TALLIVEX.JNL");
    return files;
  }

  void CheckRecovered(const fs::path& dir, bool committed, const std::string& crash) {
    SCOPED_TRACE(crash);
    const testing_support::ReplayResult start = RunReplay(dir, "");
    EXPECT_EQ(start.exitStatus, 0) << start.transcript;
    const FolderImage now = Contents(dir);
    if (now == after_) return;
    EXPECT_FALSE(committed) << "a committed deposit was lost";
    EXPECT_EQ(now, beforeContents_) << "neither the books before the deposit nor after it";
  }

  TempDir start_;
  FolderImage before_, beforeContents_, after_;
};

TEST_F(HistoryTrimCrash, KilledBeforeEveryCall) {
  const int kills = testing_support::KillBeforeEachCall(
      before_, kDeposit, [this](const fs::path& dir, bool committed, const std::string& crash) {
        CheckRecovered(dir, committed, crash);
      });
  EXPECT_GT(kills, 5);
}

TEST_F(HistoryTrimCrash, PowerLostAnywhere) {
  size_t images = 0;
  const int acknowledged = testing_support::LosePowerAtEachImage(
      before_, kDeposit,
      [this](const fs::path& dir, bool committed, const std::string& crash) {
        CheckRecovered(dir, committed, crash);
      },
      &images);
  EXPECT_GT(images, 5u);
  EXPECT_GT(acknowledged, 0);
}

}  // namespace
}  // namespace history_test

// What the history keeps: every entry of the last operations and of the
// last days, whatever undos and redos come between; older ones are cut off
// its front while Undo and Redo go on as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "history/history_log.h"
#include "history/history_state.h"
#include "history/history_step.h"
#include "history/history_trim.h"
#include "history/operation_record.h"
#include "platform/clock/clock.h"
#include "platform/softc/softc.h"
#include "support/replay_harness.h"

namespace history_test {
namespace {

using history::HistoryEntry;
using history::HistoryKind;

struct KeptCase {
  const char* name;
  std::vector<std::pair<char, const char*>> entries;  // 'o'peration, 'u'ndo, 'r'edo; its date
  size_t firstKept;
};
void PrintTo(const KeptCase& c, std::ostream* out) {
  *out << c.name;
}

// Kept: the last 3 operations and everything of the 10 days to 2026-12-22.
const KeptCase kKept[] = {
    {"AllRecent",
     {{'o', "2026-12-20"}, {'o', "2026-12-21"}, {'o', "2026-12-21"}, {'o', "2026-12-22"}},
     0},
    {"OldOnesBeyondTheCount",
     {{'o', "2026-01-01"},
      {'o', "2026-01-02"},
      {'o', "2026-01-03"},
      {'o', "2026-01-04"},
      {'o', "2026-01-05"}},
     2},
    {"UndosBeforeTheLastOperationsGoToo",
     {{'o', "2026-01-01"},
      {'o', "2026-01-02"},
      {'u', "2026-01-02"},
      {'r', "2026-01-02"},
      {'o', "2026-01-03"},
      {'o', "2026-01-04"},
      {'o', "2026-01-05"}},
     4},
    {"TheLastDaysKeepMore",
     {{'o', "2026-01-01"},
      {'o', "2026-12-12"},
      {'o', "2026-12-13"},
      {'o', "2026-12-14"},
      {'o', "2026-12-15"}},
     1},
    {"TheFirstDayKeptIsTenDaysBack",
     {{'o', "2026-12-11"},
      {'o', "2026-12-12"},
      {'o', "2026-12-13"},
      {'o', "2026-12-14"},
      {'o', "2026-12-15"}},
     1},
    {"UndosOfTheLastOperationsStay",
     {{'o', "2020-01-01"}, {'u', "2020-01-01"}, {'u', "2020-01-02"}},
     0},
    {"OldUndosAfterTheLastOperations",
     {{'o', "2020-01-01"},
      {'o', "2020-01-01"},
      {'o', "2020-01-01"},
      {'u', "2020-01-02"},
      {'u', "2020-01-02"}},
     0},
};

class FirstKept : public testing::TestWithParam<KeptCase> {};

TEST_P(FirstKept, CutsOnlyWhatNeitherRuleKeeps) {
  history::HistoryContents contents;
  contents.hasHeader = true;
  uint32_t number = 0;
  for (const auto& [kind, date] : GetParam().entries) {
    HistoryEntry entry;
    entry.kind = kind == 'o' ? HistoryKind::kOperation
                             : (kind == 'u' ? HistoryKind::kUndo : HistoryKind::kRedo);
    if (kind == 'o') ++number;
    entry.number = number;
    entry.date = date;
    entry.after.lastNumber = number;
    contents.entries.push_back(entry);
  }
  const history::KeepRule rule{3, 10, 1};
  EXPECT_EQ(history::FirstKept(contents, rule, "2026-12-22"), GetParam().firstKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstKept, testing::ValuesIn(kKept),
                         [](const testing::TestParamInfo<KeptCase>& param) {
                           return std::string(param.param.name);
                         });

std::vector<uint32_t> Numbers(const std::vector<const HistoryEntry*>& entries) {
  std::vector<uint32_t> numbers;
  for (const HistoryEntry* entry : entries) numbers.push_back(entry->number);
  return numbers;
}

// Operations, undos and redos in the library, over simulated days, with a
// small rule: after each step the file holds what the rule keeps, the state
// it gives is the top of the steps made, and what Undo would take is the
// last operation done.
TEST(HistoryKeeping, KeepsTheRulesEntriesThroughUndosAndRedos) {
  testing_support::TempDir dir;
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  SCDINIT(20, 0);
  ASSERT_EQ(SCDJOPEN("TALLIVEX.JNL"), SC_SUCCESS);
  const history::KeepRule rule{5, 3, 5};
  std::vector<uint32_t> done, undone;   // what the steps made, newest last
  std::vector<std::string> dateOf{""};  // of each operation number
  uint32_t last = 0;
  int day = *platform::DayNumberOf({2026, 1, 1});
  bool trimmed = false;
  for (int step = 1; step <= 120 && !testing::Test::HasFailure(); ++step) {
    if (step % 4 == 0) ++day;
    platform::SetTodayOverride(platform::CivilDateOfDayNumber(day));
    if (step % 7 == 0 && !done.empty()) {
      ASSERT_EQ(history::UndoLastOperation().result, history::StepResult::kDone) << step;
      undone.push_back(done.back());
      done.pop_back();
    } else if (step % 11 == 0 && !undone.empty()) {
      ASSERT_EQ(history::RedoNextOperation().result, history::StepResult::kDone) << step;
      done.push_back(undone.back());
      undone.pop_back();
    } else {
      ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
      ASSERT_EQ(softc::WriteFileRange("BOOK.DAT", step, std::string(1, char('a' + step % 26))),
                SC_SUCCESS);
      ASSERT_TRUE(history::RecordOperation("Change " + std::to_string(last + 1), "BOOK.DAT", rule));
      ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
      done.push_back(++last);
      undone.clear();
      dateOf.push_back(history::HistoryDate());
    }
    bool readable = false, sound = false;
    const history::HistoryContents contents = history::ReadHistory(&readable);
    ASSERT_TRUE(readable && !contents.damaged);
    const history::HistoryState state = history::StateOf(contents, &sound);
    ASSERT_TRUE(sound) << step;
    trimmed = trimmed || contents.header.base > 0;
    // Every operation of the rule is in the file, and nothing before the
    // first entry the rule keeps.
    const std::string firstDay = [&] {
      const platform::CivilDate d = platform::CivilDateOfDayNumber(day - rule.days);
      char text[16];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
      return std::string(text);
    }();
    std::vector<uint32_t> inFile;
    for (const HistoryEntry& entry : contents.entries)
      if (entry.kind == HistoryKind::kOperation) inFile.push_back(entry.number);
    for (uint32_t n = 1; n <= last; ++n) {
      const bool kept = n + rule.operations > last || dateOf[n] >= firstDay;
      if (kept) {
        EXPECT_EQ(std::count(inFile.begin(), inFile.end(), n), 1) << step << " " << n;
      }
    }
    EXPECT_LE(inFile.size(), rule.operations + rule.checkEvery + 4 * (rule.days + 1)) << step;
    // The stacks in the file are the tops of those the steps made.
    const std::vector<uint32_t> fileDone = Numbers(state.done), fileUndone = Numbers(state.undone);
    ASSERT_LE(fileDone.size(), done.size());
    EXPECT_TRUE(std::equal(fileDone.begin(), fileDone.end(), done.end() - fileDone.size())) << step;
    ASSERT_LE(fileUndone.size(), undone.size());
    EXPECT_TRUE(std::equal(fileUndone.begin(), fileUndone.end(), undone.end() - fileUndone.size()));
    const history::NextSteps next = history::ReadNextSteps();
    ASSERT_TRUE(next.readable);
    EXPECT_EQ(next.canUndo, !fileDone.empty());
    if (next.canUndo) {
      EXPECT_EQ(next.undo.number, fileDone.back());
    }
    EXPECT_EQ(next.canRedo, !fileUndone.empty());
    if (next.canRedo) {
      EXPECT_EQ(next.redo.number, fileUndone.back());
    }
  }
  EXPECT_TRUE(trimmed);
  platform::SetTodayOverride(std::nullopt);
  SCDJCLOSE();
  std::filesystem::current_path(home);
}

}  // namespace
}  // namespace history_test

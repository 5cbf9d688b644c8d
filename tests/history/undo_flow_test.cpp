// Undo and Redo of each kind of operation through the program, each in a
// session of its own (so across a restart): the book files after Undo are
// byte for byte those before the operation, after Redo those after it; the
// Edit menu names the step it offers and is gray without one.

#include <gtest/gtest.h>

#include <algorithm>

#include "history/history_flows.h"
#include "support/books_checks.h"
#include "support/replay_harness.h"

namespace history_test {
namespace {

namespace fs = std::filesystem;
using testing_support::BuildBooks;
using testing_support::FolderImage;
using testing_support::RunReplay;
using testing_support::TempDir;

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class UndoRedo : public testing::TestWithParam<Operation> {};

TEST_P(UndoRedo, GiveBackTheBooksBeforeAndAfter) {
  const Operation& op = GetParam();
  TempDir dir;
  StartBooks(dir.path(), op);
  const FolderImage before = BookFiles(dir.path());
  // Sound books but for those of a repair, which Undo damages again.
  const auto problemsBefore = testing_support::BooksProblems(dir.path());
  EXPECT_EQ(problemsBefore.empty(), op.prepare == nullptr);
  if (op.earlier.empty()) {
    EXPECT_TRUE(Has(MenuItemsAfter(dir.path(), ""), "  item 140 \"&Undo\" gray"));
  }

  const testing_support::ReplayResult made = RunReplay(dir.path(), op.script);
  ASSERT_EQ(made.exitStatus, 0) << made.transcript;
  const FolderImage after = BookFiles(dir.path());
  ASSERT_NE(after, before);
  const std::vector<std::string> items = MenuItemsAfter(dir.path(), "");
  EXPECT_TRUE(Has(items, "  item 140 \"" + op.undoText + "\"")) << testing::PrintToString(items);
  EXPECT_TRUE(Has(items, "  item 141 \"&Redo\" gray")) << testing::PrintToString(items);

  ASSERT_EQ(RunReplay(dir.path(), kUndo).exitStatus, 0);
  EXPECT_EQ(BookFiles(dir.path()), before);
  EXPECT_EQ(testing_support::BooksProblems(dir.path()), problemsBefore);
  const std::string redoText = "&Redo" + op.undoText.substr(std::string("&Undo").size());
  EXPECT_TRUE(Has(MenuItemsAfter(dir.path(), ""), "  item 141 \"" + redoText + "\""));

  ASSERT_EQ(RunReplay(dir.path(), kRedo).exitStatus, 0);
  EXPECT_EQ(BookFiles(dir.path()), after);
  EXPECT_TRUE(testing_support::BooksProblems(dir.path()).empty());
  EXPECT_TRUE(Has(MenuItemsAfter(dir.path(), ""), "  item 141 \"&Redo\" gray"));
}

INSTANTIATE_TEST_SUITE_P(Operations, UndoRedo, testing::ValuesIn(Operations()),
                         [](const testing::TestParamInfo<Operation>& param) {
                           return std::string(param.param.name);
                         });

// Ten operations undone one by one pass back through each state they
// made, to the start; a gray Undo cannot be chosen.
TEST(UndoRedo, TenOperationsUndoneOneByOneGiveTheStartAgain) {
  TempDir dir;
  BuildBooks(dir.path(), {{"abc", 2}});
  ASSERT_EQ(RunReplay(dir.path(), "").exitStatus, 0);
  std::vector<FolderImage> states{BookFiles(dir.path())};
  const std::string deletion = kOpen + "select 601 1\nclick 202\nanswer yes\nanswer ok\nclick 2\n";
  const std::vector<std::string> steps = {kDeposit, deletion, kDeposit, Operations()[4].script,
                                          kDeposit};
  for (int i = 0; i < 10; ++i) {
    const testing_support::ReplayResult run =
        RunReplay(dir.path(), steps[static_cast<size_t>(i) % steps.size()]);
    ASSERT_EQ(run.exitStatus, 0) << run.transcript;
    states.push_back(BookFiles(dir.path()));
  }
  for (int i = 10; i > 0; --i) {
    ASSERT_EQ(RunReplay(dir.path(), kUndo).exitStatus, 0);
    ASSERT_EQ(BookFiles(dir.path()), states[static_cast<size_t>(i) - 1]) << "undo " << 11 - i;
  }
  EXPECT_NE(RunReplay(dir.path(), kUndo).exitStatus, 0);  // gray now
  EXPECT_EQ(BookFiles(dir.path()), states[0]);
}

// A new operation after an undo ends what could be redone.
TEST(UndoRedo, ANewOperationEndsRedo) {
  TempDir dir;
  BuildBooks(dir.path(), {{"abc", 2}});
  ASSERT_EQ(RunReplay(dir.path(), kDeposit + kUndo).exitStatus, 0);
  EXPECT_FALSE(Has(MenuItemsAfter(dir.path(), ""), "  item 141 \"&Redo\" gray"));
  ASSERT_EQ(RunReplay(dir.path(), Operations()[4].script).exitStatus, 0);
  const std::vector<std::string> items = MenuItemsAfter(dir.path(), "");
  EXPECT_TRUE(Has(items, "  item 141 \"&Redo\" gray")) << testing::PrintToString(items);
  EXPECT_TRUE(Has(items, "  item 140 \"&Undo NAV 9.50 for !abc.dbf\""));
}

// Another tool changed a file the operation left: Undo names it, changes
// nothing (nor the history), and still offers the step.
TEST(UndoRedo, RefusesWhenAnotherToolChangedTheBooks) {
  TempDir dir;
  BuildBooks(dir.path(), {{"abc", 2}});
  ASSERT_EQ(RunReplay(dir.path(), kDeposit).exitStatus, 0);
  // The deposit's record, its dollars changed from 100 to 900.
  std::string table = testing_support::ReadFile(dir / "!abc.dbf");
  const size_t at = table.rfind("100.00");
  ASSERT_NE(at, std::string::npos);
  table[at] = '9';
  testing_support::WriteFile(dir / "!abc.dbf", table);
  const FolderImage changed = testing_support::ReadFolder(dir.path());

  const testing_support::ReplayResult run = RunReplay(
      dir.path(),
      kUndo +
          "expect message \"Deposit of 12/22/26 in !abc.dbf cannot be undone: !abc.dbf was "
          "changed since by another program.\\nNothing was changed.\" \"CANNOT UNDO\"\n"
          "answer ok\n");
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  EXPECT_EQ(testing_support::ReadFolder(dir.path()), changed);
  EXPECT_TRUE(
      Has(MenuItemsAfter(dir.path(), ""), "  item 140 \"&Undo Deposit of 12/22/26 in !abc.dbf\""));
}

}  // namespace
}  // namespace history_test

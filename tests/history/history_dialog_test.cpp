// Edit/History lists the operations Undo can reach, newest first, with
// their day, what they were and their file; Undo to here takes back the
// newest ones down to the chosen one, and the books are then as before it.

#include <gtest/gtest.h>

#include "history/history_flows.h"
#include "support/replay_harness.h"

namespace history_test {
namespace {

using testing_support::RunReplay;
using testing_support::TempDir;

const std::string kHistory = "menu 142\nexpect dialog HISTORY\n";

TEST(HistoryDialog, ListsTheOperationsNewestFirstAndUndoesDownToTheChosenOne) {
  TempDir dir;
  testing_support::BuildBooks(dir.path(), {{"abc", 3}});
  ASSERT_EQ(RunReplay(dir.path(), kDeposit).exitStatus, 0);
  const testing_support::FolderImage afterDeposit = BookFiles(dir.path());
  ASSERT_EQ(RunReplay(dir.path(), Operations()[4].script + Operations()[0].script).exitStatus, 0);

  const testing_support::ReplayResult undone =
      RunReplay(dir.path(),
                kHistory +
                    "expect text 1420 \"3 operations can be undone, the newest first.\"\n"
                    "expect rows 1421 3\n"
                    "expect row 1421 0 \"12/22/26  New Fund !new.dbf  (!new.dbf)\"\n"
                    "expect row 1421 1 \"12/22/26  NAV 9.50 for !abc.dbf  (!abc.dbf)\"\n"
                    "expect row 1421 2 \"12/22/26  Deposit of 12/22/26 in !abc.dbf  (!abc.dbf)\"\n"
                    "select 1421 1\nclick 1422\n"
                    "expect message \"Undo the last 2 operations, down to NAV 9.50 for !abc.dbf?\" "
                    "\"History\"\nanswer yes\n"
                    "expect text 1420 \"1 operation can be undone, the newest first.\"\n"
                    "expect rows 1421 1\n"
                    "expect row 1421 0 \"12/22/26  Deposit of 12/22/26 in !abc.dbf  (!abc.dbf)\"\n"
                    "click 2\n");
  ASSERT_EQ(undone.exitStatus, 0) << undone.transcript;
  EXPECT_EQ(BookFiles(dir.path()), afterDeposit);
  const std::vector<std::string> items = MenuItemsAfter(dir.path(), "");
  EXPECT_NE(std::find(items.begin(), items.end(), "  item 141 \"&Redo NAV 9.50 for !abc.dbf\""),
            items.end())
      << testing::PrintToString(items);
}

TEST(HistoryDialog, SaysSoWhenThereIsNothingAndANoChangesNothing) {
  TempDir dir;
  testing_support::BuildBooks(dir.path(), {{"abc", 3}});
  ASSERT_EQ(RunReplay(dir.path(), "").exitStatus, 0);
  const testing_support::ReplayResult empty = RunReplay(
      dir.path(), kHistory +
                      "expect text 1420 \"There is nothing to undo.\"\nexpect rows 1421 0\n"
                      "click 2\n");
  EXPECT_EQ(empty.exitStatus, 0) << empty.transcript;

  ASSERT_EQ(RunReplay(dir.path(), kDeposit).exitStatus, 0);
  const testing_support::FolderImage deposited = BookFiles(dir.path());
  const testing_support::ReplayResult no = RunReplay(
      dir.path(), kHistory +
                      "click 1422\nexpect message \"Undo Deposit of 12/22/26 in !abc.dbf?\" "
                      "\"History\"\nanswer no\nexpect rows 1421 1\nclick 2\n");
  EXPECT_EQ(no.exitStatus, 0) << no.transcript;
  EXPECT_EQ(BookFiles(dir.path()), deposited);
}

}  // namespace
}  // namespace history_test

// Each user operation is on disk before the program says it is done: its
// one sync (the journal's) comes before its dialog closes or its note is
// shown, and nothing else is synced before then. Looking at the books
// writes and syncs nothing at all.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "books/books_journal.h"
#include "support/replay_harness.h"

namespace books_test {
namespace {

using testing_support::RunReplay;
using testing_support::RunReplayWatchingFiles;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kSetUp =
    "menu 102\ntype 101 \"abc\"\nclick 1\nmenu 101\nfile \"!abc.dbf\"\n"
    "click 203\ntype 702 \"100\"\ntype 703 \"8\"\nclick 1\nclick 2\n";
const std::string kOpenRegistry = "menu 101\nfile \"!abc.dbf\"\nexpect dialog TRANSLIST\n";

struct Case {
  const char* label;
  std::string script;
  std::string done;  // the first transcript line that says the operation is done
  std::string csv;   // navs.csv in the books folder, for an import
};
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.label;
}

// A NAV history of that many days from 1994-01-01 on, a NAV a cent higher
// each day.
std::string NavHistoryCsv(int days) {
  std::string text = "Date,NAV\n";
  for (int day = 0; day < days; ++day) {
    char row[32];
    std::snprintf(row, sizeof row, "1994-%02d-%02d,%d.%02d\n", 1 + day / 28 % 12, 1 + day % 28,
                  10 + day / 100, day % 100);
    text += row;
  }
  return text;
}

class OperationOrder : public testing::TestWithParam<Case> {};

TEST_P(OperationOrder, TheOneSyncComesBeforeTheProgramSaysDone) {
  const Case& c = GetParam();
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), kSetUp).exitStatus, 0);
  if (!c.csv.empty()) WriteFile(dir / "navs.csv", c.csv);
  struct Sync {
    std::string path;
    size_t at;
  };
  std::vector<Sync> syncs;
  const auto result = RunReplayWatchingFiles(
      dir.path(), c.script, [&](const file_calls::FileCall& call, size_t at) {
        if (call.kind == file_calls::FileCallKind::kSync ||
            call.kind == file_calls::FileCallKind::kSyncFolder)
          syncs.push_back({call.path, at});
      });
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  const size_t line = result.transcript.find("\n" + c.done);
  ASSERT_NE(line, std::string::npos) << result.transcript;
  const size_t done = line + 1;  // where that line starts
  std::vector<std::string> before;
  for (const Sync& s : syncs) {
    if (s.at <= done) before.push_back(s.path);
  }
  std::string seen;
  for (const Sync& s : syncs) seen += s.path + " at " + std::to_string(s.at) + "\n";
  ASSERT_EQ(before.size(), 1u) << seen << "done at " << done << "\n" << result.transcript;
  EXPECT_TRUE(before[0].ends_with(std::string("/") + kBooksJournal)) << before[0];
}

INSTANTIATE_TEST_SUITE_P(
    Books, OperationOrder,
    testing::Values(
        Case{"NewFund", "menu 103\nclick 203\ntype 101 \"new\"\nclick 1\nclick 2\n",
             "close NEWFUND", ""},
        Case{"Deposit", kOpenRegistry + "click 203\ntype 702 \"50\"\ntype 703 \"5\"\nclick 1\n",
             "close TRANSFORM", ""},
        Case{"EditADate", kOpenRegistry + "click 608\nset 701 \"12/01/26\"\nclick 1\n",
             "close TRANSFORM", ""},
        // The note of a deletion comes once the deletion is on disk.
        Case{"DeleteATransaction", kOpenRegistry + "click 202\nanswer yes\nanswer ok\n",
             "beep\nmessage \"If the transaction", ""},
        Case{"NavEntry", "menu 103\nclick 204\ntype 501 \"9\"\nclick 1\nclick 2\n", "close NEWNAV",
             ""},
        Case{"DeleteAFund", "menu 103\nclick 202\nanswer yes\nexpect rows 201 0\nclick 2\n",
             "close FUNDLIST", ""},
        // A whole NAV history, more than a leaf of its index holds: one sync
        // for all of it, before the summary.
        Case{"ImportNavHistory",
             "menu 120\nfile \"!abc.dbf\"\nfile \"navs.csv\"\nexpect dialog IMPORT\nclick 1\n"
             "answer ok\n",
             "beep\nmessage \"Imported navs.csv", NavHistoryCsv(200)}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.label); });

TEST(ReadOnlyUse, WritesAndSyncsNothing) {
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), kSetUp).exitStatus, 0);
  WriteFile(dir / "win.ini", testing_support::JournalPrinter("print.journal"));
  std::vector<file_calls::FileCall> calls;
  // The fund list, a registry, its NAV trace, and the three printed reports.
  const auto result = RunReplayWatchingFiles(
      dir.path(),
      "menu 103\nexpect rows 201 1\nclick 2\n" + kOpenRegistry +
          "expect rows 601 1\nclick 607\nexpect dialog GRAPHDLG\nexpect rows 576 1\nclick 1\n"
          "click 2\nmenu 105\nanswer yes\nmenu 106\nfile \"!abc.dbf\"\nanswer yes\n"
          "menu 132\nfile \"!abc.dbf\"\nanswer yes\n",
      [&](const file_calls::FileCall& call, size_t) { calls.push_back(call); });
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  // The reports were printed, not refused.
  EXPECT_GT(testing_support::ReadFile(dir / "print.journal").size(), 0u) << result.transcript;
  // The printer's journal is all that is written.
  for (const file_calls::FileCall& call : calls)
    EXPECT_TRUE(call.path == (dir / "print.journal").string()) << call.path;
}

}  // namespace
}  // namespace books_test

// What the history costs: an operation's entry is one more write in its
// commit and no sync of its own; an undo of a deposit writes and syncs no
// more than the deposit did (and cuts back the files the deposit grew).

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "history/history_flows.h"
#include "support/replay_harness.h"

namespace history_test {
namespace {

using file_calls::FileCall;
using file_calls::FileCallKind;

struct Counts {
  int writes = 0;  // writes, creations, removals and renames
  int cuts = 0;    // truncations of book files
  int grown = 0;   // files written past their end
  int syncs = 0;   // of files and folders
  int historyWrites = 0;
  int syncsBeforeHistoryWrite = 0;
};

Counts CountCalls(const std::filesystem::path& dir, const std::string& script) {
  Counts counts;
  bool historyWritten = false;
  std::map<std::string, uint64_t> sizes;
  for (const auto& [name, bytes] : testing_support::ReadFolder(dir)) sizes[name] = bytes.size();
  std::set<std::string> grown;
  const testing_support::ReplayResult run =
      testing_support::RunReplayWatchingFiles(dir, script, [&](const FileCall& call, size_t) {
        const bool history = call.path.ends_with("/TLVXHIST.LOG");
        switch (call.kind) {
          case FileCallKind::kTruncate:
            // The journal is emptied at the close, after every operation.
            if (!call.path.ends_with("/TALLIVEX.JNL")) ++counts.cuts;
            break;
          case FileCallKind::kWrite:
          case FileCallKind::kCreate:
          case FileCallKind::kRemove:
          case FileCallKind::kRename:
            ++counts.writes;
            if (call.kind == FileCallKind::kWrite && !history) {
              const std::string name = call.path.substr(call.path.rfind('/') + 1);
              if (sizes.count(name) != 0 && call.offset + call.bytes.size() > sizes[name])
                grown.insert(name);
            }
            if (history && call.kind == FileCallKind::kWrite) {
              ++counts.historyWrites;
              historyWritten = true;
            }
            break;
          case FileCallKind::kSync:
          case FileCallKind::kSyncFolder:
            ++counts.syncs;
            if (!historyWritten) ++counts.syncsBeforeHistoryWrite;
            break;
          default:  // reads, room reserved or given back, folders
            break;
        }
      });
  EXPECT_EQ(run.exitStatus, 0) << run.transcript;
  counts.grown = static_cast<int>(grown.size());
  return counts;
}

TEST(HistoryCost, OneWriteInTheCommitAndNoSyncOfItsOwn) {
  testing_support::TempDir dir;
  testing_support::BuildBooks(dir.path(), {{"abc", 3}});
  ASSERT_EQ(testing_support::RunReplay(dir.path(), kDeposit).exitStatus, 0);
  const Counts deposit = CountCalls(dir.path(), kDeposit);
  // The entry goes to its file once, after the journal's one sync made the
  // operation durable (the close's checkpoint syncs what changed).
  EXPECT_EQ(deposit.historyWrites, 1);
  EXPECT_EQ(deposit.syncsBeforeHistoryWrite, 1);

  const Counts undo = CountCalls(dir.path(), kUndo);
  EXPECT_EQ(undo.historyWrites, 1);
  EXPECT_LE(undo.writes, deposit.writes);
  EXPECT_EQ(deposit.cuts, 0);
  EXPECT_GT(deposit.grown, 0);
  EXPECT_LE(undo.cuts, deposit.grown);
  EXPECT_LE(undo.syncs, deposit.syncs);
}

}  // namespace
}  // namespace history_test

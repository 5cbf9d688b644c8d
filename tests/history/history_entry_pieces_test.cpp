// An entry written in pieces, as an operation writes its own into the
// history: whatever the piece size the pieces joined are the entry's bytes
// (read back as the entry), the changes are let go as they are written, and
// a piece refused stops the writing with nothing reported written.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "history/history_log.h"

namespace history_test {
namespace {

history::HistoryEntry ImportLikeEntry() {
  history::HistoryEntry entry;
  entry.number = 12;
  entry.date = "2026-03-01";
  entry.what = "Import of NAVs into !abc.dbf";
  entry.file = "!abc.dbf";
  entry.below = 400;
  entry.place = 900;
  entry.after = {12, 900, history::kNoPlace};
  softc::FileChange table{"!abc.dbf", {true, 100}, {true, 100 + 40 * 1024}, {}};
  for (int page = 0; page < 40; ++page) {
    std::string after(1024, static_cast<char>('A' + page % 26));
    table.ranges.push_back({100 + 1024u * page, page == 0 ? "old" : "", after});
  }
  entry.changes = {table, {"!abc.ntx", {false, 0}, {true, 3}, {{0, "", "key"}}}};
  return entry;
}

TEST(HistoryEntryPieces, JoinedTheyAreTheEntryAndItsChangesAreLetGo) {
  const std::string lead = history::EncodeHistoryHeader({900, 3});  // the entry at 900;
  const std::string whole = history::EncodeHistoryEntry(ImportLikeEntry(), lead);
  for (const size_t piece : {size_t{1}, size_t{1000}, size_t{64} << 10, whole.size()}) {
    SCOPED_TRACE(testing::Message() << "pieces of " << piece);
    history::HistoryEntry entry = ImportLikeEntry();
    std::string joined;
    size_t longest = 0;
    const uint64_t length =
        history::WriteHistoryEntry(std::move(entry), lead, piece, [&](std::string_view part) {
          joined.append(part);
          longest = std::max(longest, part.size());
          return true;
        });
    EXPECT_EQ(joined, whole);
    EXPECT_EQ(length, whole.size());
    EXPECT_LE(longest, piece);
    EXPECT_TRUE(entry.changes.empty());  // NOLINT(bugprone-use-after-move): it says so
  }
  const history::HistoryContents read = history::DecodeHistory(whole);
  ASSERT_FALSE(read.damaged);
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0].what, "Import of NAVs into !abc.dbf");
  ASSERT_EQ(read.entries[0].changes.size(), 2u);
  EXPECT_EQ(read.entries[0].changes[0].ranges[39].after, std::string(1024, 'N'));
  EXPECT_EQ(read.entries[0].changes[1].ranges[0].after, "key");

  size_t handed = 0;
  EXPECT_EQ(history::WriteHistoryEntry(ImportLikeEntry(), lead, 4096,
                                       [&](std::string_view) { return ++handed < 3; }),
            0u);
  EXPECT_EQ(handed, 3u);
}

}  // namespace
}  // namespace history_test

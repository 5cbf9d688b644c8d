// Check Books looks at the history too: a sound one is no finding; one cut
// or changed by something else is named, and the step it spoils is not
// offered.

#include <gtest/gtest.h>

#include "history/history_flows.h"
#include "support/independent_readers.h"
#include "support/replay_harness.h"

namespace history_test {
namespace {

namespace fs = std::filesystem;

testing_support::ReaderRun Check(const fs::path& dir, const fs::path& scratch) {
  return testing_support::RunProgram(TLVX_BINARY, {"--data-dir", dir.string(), "--check"}, scratch);
}

TEST(HistoryCheck, ASoundHistoryIsNoFindingAndADamagedOneIsNamed) {
  testing_support::TempDir dir, scratch;
  testing_support::BuildBooks(dir.path(), {{"abc", 2}});
  ASSERT_EQ(testing_support::RunReplay(dir.path(), kDeposit + kDeposit).exitStatus, 0);
  const testing_support::ReaderRun sound = Check(dir.path(), scratch.path());
  EXPECT_EQ(sound.status, 0) << testing::PrintToString(sound.lines);

  // The last entry's last byte changed: its checksum fails.
  std::string log = testing_support::ReadFile(dir / "TLVXHIST.LOG");
  log.back() = static_cast<char>(log.back() ^ 0x5A);
  testing_support::WriteFile(dir / "TLVXHIST.LOG", log);
  const testing_support::ReaderRun damaged = Check(dir.path(), scratch.path());
  EXPECT_NE(damaged.status, 0);
  EXPECT_EQ(damaged.lines,
            (std::vector<std::string>{"1 finding in 9 records, 0 of them for Repair:",
                                      "TLVXHIST.LOG: is damaged after its first 1 entries: Undo "
                                      "reaches only the operations before the damage"}))
      << testing::PrintToString(damaged.lines);
}

}  // namespace
}  // namespace history_test

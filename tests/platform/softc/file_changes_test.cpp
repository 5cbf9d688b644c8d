// What an operation in progress tells of its changes: for each file the
// sizes and existence before and after, and the bytes that differ; and the
// plain file calls inside an operation (a cut file grows again with zeros).

#include "platform/softc/file_changes.h"

#include <filesystem>
#include <string>
#include <vector>

#include "softc_test_util.h"
#include "support/replay_harness.h"

namespace softc_test {
namespace {

using softc::FileChange;

class FileChanges : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    original_.resize(3000);
    for (size_t i = 0; i < original_.size(); ++i) original_[i] = static_cast<char>('a' + i % 26);
    testing_support::WriteFile(dir_ / "kept", original_);
    testing_support::WriteFile(dir_ / "gone", "old contents");
    ASSERT_EQ(SCDJOPEN(Path("J.JNL").c_str()), SC_SUCCESS);
    ASSERT_EQ(SCDJBEGIN(), SC_SUCCESS);
  }
  std::vector<FileChange> Changes(const std::string& except = "") {
    std::vector<FileChange> changes;
    EXPECT_TRUE(softc::OperationChanges(except, &changes));
    return changes;
  }
  std::string original_;
};

TEST_F(FileChanges, AWriteKeepsOnlyTheBytesThatDiffer) {
  ASSERT_EQ(softc::WriteFileRange(Path("kept"), 1500, "ZZZZ"), SC_SUCCESS);
  const std::vector<FileChange> changes = Changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].name, "kept");
  EXPECT_TRUE(changes[0].before.exists && changes[0].after.exists);
  EXPECT_EQ(changes[0].before.size, 3000u);
  EXPECT_EQ(changes[0].after.size, 3000u);
  ASSERT_EQ(changes[0].ranges.size(), 1u);
  EXPECT_EQ(changes[0].ranges[0].offset, 1500u);
  EXPECT_EQ(changes[0].ranges[0].before, original_.substr(1500, 4));
  EXPECT_EQ(changes[0].ranges[0].after, "ZZZZ");
}

TEST_F(FileChanges, ACutKeepsWhatItCutOffAndGrowthReadsZeros) {
  ASSERT_EQ(softc::SetFileSize(Path("kept"), 1000), SC_SUCCESS);
  std::vector<FileChange> changes = Changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].after.size, 1000u);
  std::string cutOff;
  for (const softc::ChangedRange& range : changes[0].ranges) {
    EXPECT_TRUE(range.after.empty());
    EXPECT_EQ(range.before, original_.substr(range.offset, range.before.size()));
    cutOff += range.before;
  }
  EXPECT_EQ(cutOff, original_.substr(1000));

  ASSERT_EQ(softc::SetFileSize(Path("kept"), 1200), SC_SUCCESS);
  std::string bytes;
  ASSERT_EQ(softc::ReadWholeFile(Path("kept"), &bytes), SC_SUCCESS);
  EXPECT_EQ(bytes, original_.substr(0, 1000) + std::string(200, '\0'));
}

TEST_F(FileChanges, FilesMadeAndRemovedAreKeptWhole) {
  ASSERT_EQ(softc::WriteFileRange(Path("made"), 0, "new"), SC_SUCCESS);
  ASSERT_EQ(SCDFDELETE(Path("gone").c_str()), SC_SUCCESS);
  ASSERT_EQ(softc::WriteFileRange(Path("kept"), 0, "x"), SC_SUCCESS);
  const std::vector<FileChange> changes = Changes("kept");  // left out
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].name, "made");
  EXPECT_FALSE(changes[0].before.exists);
  EXPECT_TRUE(changes[0].after.exists);
  ASSERT_EQ(changes[0].ranges.size(), 1u);
  EXPECT_EQ(changes[0].ranges[0].after, "new");
  EXPECT_EQ(changes[1].name, "gone");
  EXPECT_TRUE(changes[1].before.exists);
  EXPECT_FALSE(changes[1].after.exists);
  ASSERT_EQ(changes[1].ranges.size(), 1u);
  EXPECT_EQ(changes[1].ranges[0].before, "old contents");
  std::string bytes;
  EXPECT_EQ(softc::ReadWholeFile(Path("gone"), &bytes), SC_NOFILE);

  // Nothing of it reaches the files before the commit, all of it after.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "made"));
  ASSERT_EQ(SCDJCOMMIT(), SC_SUCCESS);
  EXPECT_EQ(testing_support::ReadFile(dir_ / "made"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "gone"));
}

TEST_F(FileChanges, NoneOutsideAnOperation) {
  SCDJABORT();
  std::vector<FileChange> changes;
  EXPECT_FALSE(softc::OperationChanges("", &changes));
  EXPECT_EQ(softc::SetFileSize(Path("kept"), 10), SC_BADSTATE);
}

}  // namespace
}  // namespace softc_test

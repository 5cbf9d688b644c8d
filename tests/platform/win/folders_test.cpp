// CreateDirectory and CopyFile: a folder or a copy is there, durably, or the
// call fails and leaves nothing of it.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/file_calls/fault_hooks.h"
#include "platform/win/windows.h"
#include "support/replay_harness.h"
#include "support/scoped_state.h"

namespace {

namespace fs = std::filesystem;
using file_calls::FileCallKind;
using testing_support::ReadFile;
using testing_support::WriteFile;

class Folders : public testing::Test {
 protected:
  void TearDown() override { file_calls::ClearCallFailures(); }
  testing_support::TempDir dir_;
  testing_support::ScopedDirectory inDir_{dir_.path()};
};

TEST_F(Folders, ACopyIsByteForByteAndNeverOverAFile) {
  std::string bytes(200000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
  WriteFile(dir_ / "!abc.dbf", bytes);
  ASSERT_TRUE(CreateDirectory("backup", nullptr));
  ASSERT_TRUE(CopyFile("!abc.dbf", "backup/!abc.dbf", TRUE));
  EXPECT_TRUE(ReadFile(dir_ / "backup/!abc.dbf") == bytes);
  WriteFile(dir_ / "backup/other", "kept");
  EXPECT_FALSE(CopyFile("!abc.dbf", "backup/other", FALSE));
  EXPECT_EQ(ReadFile(dir_ / "backup/other"), "kept");
  EXPECT_FALSE(CreateDirectory("backup", nullptr));
  EXPECT_FALSE(CopyFile("missing.dbf", "backup/missing.dbf", TRUE));
  EXPECT_FALSE(fs::exists(dir_ / "backup/missing.dbf"));
}

// Whichever call of the copy fails (its write, its sync, or the sync of its
// folder's entry), CopyFile says so and no copy is left that could be taken
// for a whole one.
TEST_F(Folders, ACopyThatIsNotDurableFailsAndIsRemoved) {
  WriteFile(dir_ / "!abc.dbf", std::string(5000, 'd'));
  ASSERT_TRUE(CreateDirectory("backup", nullptr));
  const struct {
    FileCallKind kind;
    const char* name;
  } cases[] = {
      {FileCallKind::kWrite, "backup/!abc.dbf"},
      {FileCallKind::kSync, "backup/!abc.dbf"},
      {FileCallKind::kSyncFolder, "backup"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    file_calls::FailCalls(c.kind, c.name, EIO);
    EXPECT_FALSE(CopyFile("!abc.dbf", "backup/!abc.dbf", TRUE));
    file_calls::ClearCallFailures();
    EXPECT_FALSE(fs::exists(dir_ / "backup/!abc.dbf"));
  }
}

TEST_F(Folders, AFolderWhoseEntryCannotBeMadeDurableIsNotMade) {
  file_calls::FailCalls(FileCallKind::kSyncFolder, dir_.path().string(), EIO);
  EXPECT_FALSE(CreateDirectory("backup", nullptr));
  file_calls::ClearCallFailures();
  EXPECT_FALSE(fs::exists(dir_ / "backup"));
  EXPECT_TRUE(CreateDirectory("backup", nullptr));
}

}  // namespace

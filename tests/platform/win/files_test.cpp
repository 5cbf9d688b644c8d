/*
 * Checks OpenFile's exist test and delete against real files in a temporary directory. The fixture
 * makes that directory the current one, so the bare names given to OpenFile resolve there, and
 * goes back to the old one afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win/windows.h"
#include "support/replay_harness.h"

namespace {

// The iterator's own descriptor is counted too, but equally in each call, so two counts can be
// compared.
int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}

class OpenFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
  }
  // Steps out before dir is destroyed along with the fixture, and leaves later tests the directory
  // they expect.
  void TearDown() override { std::filesystem::current_path(old_); }
  testing_support::TempDir dir;

 private:
  std::filesystem::path old_;
};

TEST_F(OpenFileTest, ExistTestLeavesNothingOpen) {
  testing_support::WriteFile(dir / "ACCOUNTS.DBF", "x");
  OFSTRUCT info{};
  const int before = OpenDescriptors();
  EXPECT_GE(OpenFile("ACCOUNTS.DBF", &info, OF_EXIST), 0);
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(std::filesystem::path(info.szPathName), dir / "ACCOUNTS.DBF");
  // Names are the file system's: another case is another file.
  EXPECT_EQ(OpenFile("accounts.dbf", &info, OF_EXIST), -1);
  EXPECT_EQ(OpenFile("missing.dbf", &info, OF_EXIST), -1);
  EXPECT_EQ(info.nErrCode, 2);
  // A directory by that name does not pass as an existing file.
  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(OpenFile("folder", &info, OF_EXIST), -1);
}

TEST_F(OpenFileTest, DeleteRemovesTheFile) {
  testing_support::WriteFile(dir / "!abc.nav", "x");
  OFSTRUCT info{};
  EXPECT_GE(OpenFile("!abc.nav", &info, OF_DELETE), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "!abc.nav"));
  EXPECT_EQ(OpenFile("!abc.nav", &info, OF_DELETE), -1);
}

}  // namespace

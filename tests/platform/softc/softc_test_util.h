#pragma once
// Shared pieces of the database library tests: a library session in a fresh
// folder, the program's three record layouts, and file bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/softc/softc.h"
#include "support/replay_harness.h"
#include "support/test_files.h"

namespace softc_test {

inline const SCDDFIELD kMasterLayout[] = {
    {"name", 'c', 12, 0}, {"nav", 'n', 7, 2}, {"shares", 'n', 13, 3}, {"up_or_down", 'c', 1, 0}};
inline const SCDDFIELD kTransactionLayout[] = {{"date", 'd', 8, 0},
                                               {"trans", 'n', 10, 2},
                                               {"nav", 'n', 7, 2},
                                               {"shares", 'n', 13, 3},
                                               {"action", 'c', 12, 0}};
inline const SCDDFIELD kNavLayout[] = {{"date", 'd', 8, 0}, {"nav", 'n', 7, 2}};

using testing_support::ReadBytes;
using testing_support::WriteBytes;

inline uint32_t U32At(const std::vector<unsigned char>& b, size_t at) {
  return b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
         (static_cast<uint32_t>(b.at(at + 3)) << 24);
}
inline uint16_t U16At(const std::vector<unsigned char>& b, size_t at) {
  return static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

// A library session (SCDINIT(20, 0) .. SCDTERM) in a fresh folder, with
// today fixed.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTodayOverride(platform::CivilDate{2026, 12, 22});
    ASSERT_EQ(SCDINIT(20, 0), SC_SUCCESS);
  }
  void TearDown() override {
    SCDTERM();
    platform::SetTodayOverride(std::nullopt);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Creates a table with the layout and opens it.
  int16_t NewTable(const std::string& name, const SCDDFIELD* fields, int16_t count) {
    EXPECT_EQ(SCDDCREATE(Path(name).c_str(), count, fields, 6), SC_SUCCESS);
    int16_t handle = -1;
    EXPECT_EQ(SCDDOPENX(&handle, Path(name).c_str(), 0), SC_SUCCESS);
    return handle;
  }
  // Creates a character index and opens it.
  int16_t NewIndex(const std::string& name, int16_t keyLength, const char* expression = "name") {
    EXPECT_EQ(SCDCCREATE(Path(name).c_str(), 67, expression, keyLength, 0), SC_SUCCESS);
    int16_t handle = -1;
    EXPECT_EQ(SCDCOPENX(&handle, Path(name).c_str(), 0), SC_SUCCESS);
    return handle;
  }

  testing_support::TempDir dir_;
};

}  // namespace softc_test

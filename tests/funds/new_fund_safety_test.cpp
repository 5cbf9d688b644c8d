// A new fund takes a name only when none of its four files is there; its
// files are made without following a symbolic link or replacing a file, and
// a creation that fails leaves none of them behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fund_files_probe.h"
#include "fund_flows.h"
#include "support/failing_writes.h"
#include "support/replay_harness.h"

namespace funds_test {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string AlreadyExists(const std::string& file) {
  return ExpectMessage(
             "The file " + file + " already exists!\nPlease select a different file name.",
             "WARNING!!!") +
         "answer ok\n";
}

const std::string kNotCreated =
    ExpectMessage(
        "The files of fund !new.dbf could not be created.\nPlease select a different "
        "file name.",
        "WARNING!!!") +
    "answer ok\n";

TEST(NewFundSafety, AnyOfTheFourFilesTakesTheName) {
  for (const char* extension : {".dbf", ".ntx", ".nav", ".nax"}) {
    SCOPED_TRACE(extension);
    TempDir dir;
    const std::string taken = std::string("!new") + extension;
    testing_support::WriteFile(dir / taken, "another fund's file");
    RunFlow(dir.path(), NewFundFromMenu("new") + AlreadyExists(taken));
    EXPECT_EQ(ReadFile(dir / taken), "another fund's file");
    EXPECT_EQ(PresentFundFiles(dir.path(), "!new"), extension);
    EXPECT_TRUE(ReadMasterRecords(dir.path()).empty());
  }
}

TEST(NewFundSafety, SymbolicLinksAreNeitherFollowedNorReplaced) {
  TempDir outside;
  testing_support::WriteFile(outside / "other.dat", "not a NAV table");
  struct Case {
    const char* what;
    bool danglingTable;  // !new.dbf links to a file that does not exist
    bool linkedHistory;  // !new.nav links to a file outside the folder
    std::string refusal;
  } cases[] = {
      {"a dangling link", true, false, kNotCreated},
      {"a link to a file elsewhere", false, true, AlreadyExists("!new.nav")},
      {"both", true, true, AlreadyExists("!new.nav")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (c.danglingTable) fs::create_symlink(outside / "missing.dbf", dir / "!new.dbf");
    if (c.linkedHistory) fs::create_symlink(outside / "other.dat", dir / "!new.nav");
    RunFlow(dir.path(), NewFundFromMenu("new") + c.refusal);
    EXPECT_FALSE(fs::exists(outside / "missing.dbf"));
    EXPECT_EQ(ReadFile(outside / "other.dat"), "not a NAV table");
    EXPECT_EQ(fs::is_symlink(dir / "!new.dbf"), c.danglingTable);
    EXPECT_EQ(fs::is_symlink(dir / "!new.nav"), c.linkedHistory);
    EXPECT_FALSE(fs::exists(dir / "!new.ntx"));
    EXPECT_FALSE(fs::exists(dir / "!new.nax"));
    EXPECT_TRUE(ReadMasterRecords(dir.path()).empty());
  }
}

TEST(NewFundSafety, AFullDiskLeavesNoFileThatBlocksTheName) {
  TempDir dir;
  for (const char* file : {"!new.dbf", "!new.ntx", "!new.nav", "!new.nax"}) {
    SCOPED_TRACE(file);
    {
      testing_support::FailingWrites full(file);
      RunFlow(dir.path(), NewFundFromMenu("new") + kNotCreated);
    }
    EXPECT_EQ(PresentFundFiles(dir.path(), "!new"), "");
    EXPECT_TRUE(ReadMasterRecords(dir.path()).empty());
  }
  // With room again the name is free.
  RunFlow(dir.path(), NewFundFromMenu("new"));
  EXPECT_EQ(PresentFundFiles(dir.path(), "!new"), ".dbf.ntx.nav.nax");
  ASSERT_EQ(ReadMasterRecords(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace funds_test

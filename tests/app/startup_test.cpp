// Start-up and shutdown of the program: the master pair, the custom
// controls, the exit status, and the books that cannot be opened.

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "platform/file_calls/fault_hooks.h"
#include "platform/softc/softc.h"
#include "support/file_bytes.h"
#include "support/index_walk.h"
#include "support/script_lines.h"

namespace app_test {
namespace {

using testing_support::ExpectMessage;
using testing_support::ReplayResult;
using testing_support::RunReplay;
using testing_support::TempDir;

constexpr const char* kBwccText = "Unable to load Borland Controls";

unsigned Word(const std::vector<unsigned char>& bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}
unsigned Long(const std::vector<unsigned char>& bytes, std::size_t at) {
  return Word(bytes, at) | (Word(bytes, at + 2) << 16);
}

// The refusal names the cause the system gave.
std::string UnavailableText(const std::string& file, const std::string& cause,
                            const std::string& verb = "open") {
  return "Unable to " + verb + " the TALLIVEX master file " + file + ".\n" + cause;
}

// A master file or index that opens as no sound table or index is named as
// damaged, and Check Books is offered (refused here: the script ends).
std::string DamagedText(const std::string& file) {
  return "The file " + file +
         " is damaged, and TALLIVEX changes nothing in it.\nCheck Books finds and repairs the "
         "damage. Check the books now?";
}

const std::string kHeld = "It is in use by another copy of TALLIVEX.";
// Marks the cases of a damaged file, which DamagedText words.
const std::string kDamaged = "It is damaged: it is not a valid table or index.";
const std::string kDenied = "Permission denied: you may not write to it or to the folder it is in.";

// Opens (and creations) of the named file fail with the system error while
// the guard lives.
class FailingOpens {
 public:
  FailingOpens(const std::string& fileName, int systemError) {
    file_calls::FailOpensOf(fileName, systemError);
  }
  ~FailingOpens() { file_calls::ClearOpenFailures(); }
  FailingOpens(const FailingOpens&) = delete;
  FailingOpens& operator=(const FailingOpens&) = delete;
};

const std::string kRebuiltText =
    "The index ACCOUNTS.NTX was missing and has been rebuilt from ACCOUNTS.DBF.";

// The keys of an index and their record numbers, read with the library.
testing_support::IndexEntries IndexEntries(const std::filesystem::path& file) {
  const testing_support::LibrarySession library;
  return testing_support::IndexFileEntries(file);
}

TEST(Startup, FirstStartCreatesAnEmptyMasterPairAndListsNoFunds) {
  TempDir dir;
  const ReplayResult result = RunReplay(dir.path(),
                                        "menu 103\n"
                                        "expect dialog FUNDLIST\n"
                                        "expect rows 201 0\n"
                                        "click 2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(LinesStartingWith(result, "message ").empty()) << result.transcript;

  const std::vector<unsigned char> table = ReadBytes(dir / "ACCOUNTS.DBF");
  ASSERT_EQ(table.size(), 162u) << "161-byte header, no records, end mark";
  EXPECT_EQ(table[0], 3);
  EXPECT_EQ(Long(table, 4), 0u) << "record count";
  EXPECT_EQ(Word(table, 8), 161u) << "header length: four fields";
  EXPECT_EQ(Word(table, 10), 34u) << "record length";
  EXPECT_EQ(table[160], 0x0D);
  EXPECT_EQ(table[161], 0x1A);

  const std::vector<unsigned char> index = ReadBytes(dir / "ACCOUNTS.NTX");
  ASSERT_GE(index.size(), 1024u);
  EXPECT_EQ(index.size() % 1024, 0u);
  EXPECT_EQ(Word(index, 0), 6u) << "signature";
  EXPECT_EQ(Word(index, 14), 12u) << "key length";
  std::string expression(reinterpret_cast<const char*>(&index[22]));
  for (char& c : expression) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(expression, "name") << "key expression";
  EXPECT_TRUE(IndexEntries(dir / "ACCOUNTS.NTX").empty());
}

TEST(Startup, ExistingBooksAreOpenedAsTheyAreAndClosedAfterTheRun) {
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), "menu 102\ntype 101 \"income\"\nclick 1\n").exitStatus, 0);
  const auto tableBefore = ReadBytes(dir / "ACCOUNTS.DBF");
  const auto indexBefore = ReadBytes(dir / "ACCOUNTS.NTX");

  const ReplayResult result = RunReplay(dir.path(), "menu 103\nexpect rows 201 1\nclick 2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(LinesStartingWith(result, "message ").empty()) << result.transcript;
  EXPECT_EQ(ReadBytes(dir / "ACCOUNTS.DBF"), tableBefore);
  EXPECT_EQ(ReadBytes(dir / "ACCOUNTS.NTX"), indexBefore);
  EXPECT_TRUE(IsFree(dir / "ACCOUNTS.DBF"));
  EXPECT_TRUE(IsFree(dir / "ACCOUNTS.NTX"));
}

TEST(Startup, MissingCustomControlsAreReportedOnceAndTheProgramRunsOn) {
  TempDir dir;
  platform::ReplayOptions options;
  options.bwccMissing = true;
  const ReplayResult result = RunReplay(dir.path(),
                                        ExpectMessage(kBwccText, "System Error") +
                                            "answer ok\n"
                                            "menu 108\n"
                                            "expect dialog ABOUTDLG\n"
                                            "key escape\n",
                                        testing_support::kTestToday, options);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  const auto messages = LinesStartingWith(result, "message ");
  ASSERT_EQ(messages.size(), 1u) << result.transcript;
  EXPECT_EQ(messages[0].rfind(MessagePrefix(kBwccText, "System Error"), 0), 0u) << messages[0];
  EXPECT_GT(LineIndex(result, "open ABOUTDLG"), LineIndex(result, "message ")) << result.transcript;
  // The system's own message box comes without the custom controls' beep.
  EXPECT_TRUE(LinesStartingWith(result, "beep").empty()) << result.transcript;
}

TEST(Startup, PresentCustomControlsRaiseNoMessage) {
  TempDir dir;
  const ReplayResult result = RunReplay(dir.path(), "menu 108\nkey escape\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(LinesStartingWith(result, "message ").empty()) << result.transcript;
}

TEST(Startup, FileExitEndsTheRunWithTheApplicationsStatus) {
  TempDir dir;
  const ReplayResult result = RunReplay(dir.path(), "menu 104\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine("exit 0")) << result.transcript;
  EXPECT_TRUE(IsFree(dir / "ACCOUNTS.DBF"));
  EXPECT_TRUE(IsFree(dir / "ACCOUNTS.NTX"));
}

// Books that cannot be opened stop the program before its window runs,
// untouched and with nothing left open.
struct UnavailableCase {
  const char* label;
  const char* lockedFile;   // held by "another copy"; nullptr for none
  const char* damagedFile;  // overwritten with garbage; nullptr for none
  const char* removedFile;  // deleted; nullptr for none
  const char* deniedFile;   // its opens refused, permission denied; nullptr for none
  const char* reportedFile;
  const std::string* cause;
};
void PrintTo(const UnavailableCase& c, std::ostream* out) {
  *out << c.label;
}

class MasterUnavailable : public ::testing::TestWithParam<UnavailableCase> {};

TEST_P(MasterUnavailable, IsReportedAndEndsWithStatusOne) {
  const UnavailableCase& c = GetParam();
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), "menu 102\ntype 101 \"income\"\nclick 1\n").exitStatus, 0);
  if (c.damagedFile) {
    std::ofstream(dir / c.damagedFile, std::ios::binary | std::ios::trunc) << "not a table";
  }
  if (c.removedFile) std::filesystem::remove(dir / c.removedFile);
  const auto tableBefore = ReadBytes(dir / "ACCOUNTS.DBF");

  ReplayResult result;
  {
    std::unique_ptr<ExclusiveLock> lock;
    if (c.lockedFile) {
      lock = std::make_unique<ExclusiveLock>(dir / c.lockedFile);
      ASSERT_TRUE(lock->held());
    }
    std::unique_ptr<FailingOpens> denied;
    if (c.deniedFile) denied = std::make_unique<FailingOpens>(c.deniedFile, EACCES);
    result = RunReplay(dir.path(), "");
  }

  EXPECT_EQ(result.exitStatus, 1) << result.transcript;
  const auto messages = LinesStartingWith(result, "message ");
  ASSERT_EQ(messages.size(), 1u) << result.transcript;
  const std::string expected =
      c.cause == &kDamaged
          ? MessagePrefix(DamagedText(c.reportedFile), "ERROR:  DAMAGED FILE")
          : MessagePrefix(UnavailableText(c.reportedFile, *c.cause), "System Error");
  EXPECT_EQ(messages[0].rfind(expected, 0), 0u) << messages[0];
  const int beep = LineIndex(result, "beep");
  EXPECT_GE(beep, 0) << result.transcript;
  EXPECT_LT(beep, LineIndex(result, "message ")) << result.transcript;
  EXPECT_TRUE(LinesStartingWith(result, "paint ").empty()) << result.transcript;
  EXPECT_TRUE(LinesStartingWith(result, "open ").empty()) << result.transcript;

  EXPECT_EQ(ReadBytes(dir / "ACCOUNTS.DBF"), tableBefore);
  EXPECT_TRUE(IsFree(dir / "ACCOUNTS.DBF"));
  if (std::filesystem::exists(dir / "ACCOUNTS.NTX")) {
    EXPECT_TRUE(IsFree(dir / "ACCOUNTS.NTX"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Books, MasterUnavailable,
    ::testing::Values(UnavailableCase{"TableHeldByAnotherCopy", "ACCOUNTS.DBF", nullptr, nullptr,
                                      nullptr, "ACCOUNTS.DBF", &kHeld},
                      UnavailableCase{"IndexHeldByAnotherCopy", "ACCOUNTS.NTX", nullptr, nullptr,
                                      nullptr, "ACCOUNTS.NTX", &kHeld},
                      UnavailableCase{"TableDamaged", nullptr, "ACCOUNTS.DBF", nullptr, nullptr,
                                      "ACCOUNTS.DBF", &kDamaged},
                      UnavailableCase{"IndexDamaged", nullptr, "ACCOUNTS.NTX", nullptr, nullptr,
                                      "ACCOUNTS.NTX", &kDamaged},
                      UnavailableCase{"DamagedTableWithoutIndex", nullptr, "ACCOUNTS.DBF",
                                      "ACCOUNTS.NTX", nullptr, "ACCOUNTS.DBF", &kDamaged},
                      UnavailableCase{"TableNotWritable", nullptr, nullptr, nullptr, "ACCOUNTS.DBF",
                                      "ACCOUNTS.DBF", &kDenied},
                      UnavailableCase{"IndexNotWritable", nullptr, nullptr, nullptr, "ACCOUNTS.NTX",
                                      "ACCOUNTS.NTX", &kDenied}),
    [](const ::testing::TestParamInfo<UnavailableCase>& param) { return param.param.label; });

// A first start in a folder the user may not write to: the master file
// cannot be made, and the program says why.
TEST(Startup, ReadOnlyBooksFolderIsNamedAsTheCause) {
  TempDir dir;
  ReplayResult result;
  {
    FailingOpens denied("ACCOUNTS.DBF", EACCES);
    result = RunReplay(dir.path(), "");
  }
  EXPECT_EQ(result.exitStatus, 1) << result.transcript;
  const auto messages = LinesStartingWith(result, "message ");
  ASSERT_EQ(messages.size(), 1u) << result.transcript;
  EXPECT_EQ(
      messages[0].rfind(
          MessagePrefix(UnavailableText("ACCOUNTS.DBF", kDenied, "create"), "System Error"), 0),
      0u)
      << messages[0];
  EXPECT_FALSE(std::filesystem::exists(dir / "ACCOUNTS.DBF"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ACCOUNTS.NTX"));
}

TEST(Startup, HeldBooksOpenNormallyOnceReleased) {
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(), "").exitStatus, 0);
  {
    ExclusiveLock lock(dir / "ACCOUNTS.DBF");
    ASSERT_TRUE(lock.held());
    ASSERT_EQ(RunReplay(dir.path(), "").exitStatus, 1);
  }
  const ReplayResult result = RunReplay(dir.path(), "menu 103\nexpect rows 201 0\nclick 2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(LinesStartingWith(result, "message ").empty()) << result.transcript;
}

TEST(Startup, MissingIndexIsRebuiltFromTheActiveFundsAndTheUserTold) {
  TempDir dir;
  // Two funds, of which "growth" is deleted again: its record stays in the
  // table, marked deleted, and must not come back into the index.
  ASSERT_EQ(RunReplay(dir.path(),
                      "menu 102\ntype 101 \"income\"\nclick 1\n"
                      "menu 102\ntype 101 \"growth\"\nclick 1\n"
                      "menu 103\nexpect rows 201 2\nselect 201 0\nclick 202\nanswer yes\n"
                      "expect rows 201 1\nclick 2\n")
                .exitStatus,
            0);
  ASSERT_TRUE(std::filesystem::remove(dir / "ACCOUNTS.NTX"));

  const ReplayResult result = RunReplay(dir.path(), ExpectMessage(kRebuiltText, "Please Note") +
                                                        "answer ok\n"
                                                        "menu 103\n"
                                                        "expect rows 201 1\n"
                                                        "click 2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  const auto messages = LinesStartingWith(result, "message ");
  ASSERT_EQ(messages.size(), 1u) << result.transcript;
  EXPECT_EQ(messages[0].rfind(MessagePrefix(kRebuiltText, "Please Note"), 0), 0u) << messages[0];
  EXPECT_LT(LineIndex(result, "beep"), LineIndex(result, "message ")) << result.transcript;

  const auto entries = IndexEntries(dir / "ACCOUNTS.NTX");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].first, "!income.dbf ");
  EXPECT_EQ(entries[0].second, 1);

  // Rebuilt once: the next start finds its index and says nothing.
  const ReplayResult again = RunReplay(dir.path(), "");
  EXPECT_EQ(again.exitStatus, 0) << again.transcript;
  EXPECT_TRUE(LinesStartingWith(again, "message ").empty()) << again.transcript;
}

}  // namespace
}  // namespace app_test

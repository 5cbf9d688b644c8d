// File/Open: the fund choice and its refusals, and the registry's refusal
// of a fund it cannot work on.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "registry_files.h"
#include "registry_flows.h"
#include "support/param_names.h"

namespace registry_test {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string MessageLine(const std::string& text, const std::string& caption,
                        const std::string& style) {
  return "message " + Quoted(text) + " " + Quoted(caption) + " " + style + " -> ok";
}

TEST(FileOpen, CancelledDialogShowsNothing) {
  TempDir dir;
  const auto result = RunFlow(dir.path(), NewFund("abc") + "menu 101\nfile cancel\n");
  EXPECT_TRUE(result.HasLine("filedialog \"!*.dbf\" -> cancel")) << result.transcript;
  EXPECT_EQ(result.transcript.find("message "), std::string::npos) << result.transcript;
  EXPECT_EQ(result.transcript.find("TRANSLIST"), std::string::npos) << result.transcript;
}

class MasterFileRefused : public testing::TestWithParam<const char*> {};

TEST_P(MasterFileRefused, WhateverItsCase) {
  TempDir dir;
  const auto result = RunFlow(
      dir.path(), std::string("menu 101\nfile ") + Quoted(GetParam()) + "\n" +
                      ExpectMessage("You have selected TALLIVEX Master File.  Access Denied",
                                    "ERROR:  ACCESS DENIED") +
                      "answer ok\n");
  EXPECT_TRUE(result.HasLine(MessageLine("You have selected TALLIVEX Master File.  Access Denied",
                                         "ERROR:  ACCESS DENIED", "MB_OK|MB_ICONEXCLAMATION")))
      << result.transcript;
  EXPECT_EQ(result.transcript.find("TRANSLIST"), std::string::npos) << result.transcript;
}

INSTANTIATE_TEST_SUITE_P(Names, MasterFileRefused,
                         testing::Values("ACCOUNTS.DBF", "accounts.dbf", "Accounts.DBF"),
                         testing_support::ReadableParamName());

TEST(FileOpen, MissingFileRefused) {
  TempDir dir;
  const auto result =
      RunFlow(dir.path(), NewFund("abc") + "menu 101\nfile \"!abd.dbf\"\n" +
                              ExpectMessage("You have selected a file name that does not exist!",
                                            "ERROR:  INVALID FILE NAME") +
                              "answer ok\n");
  EXPECT_TRUE(result.HasLine(MessageLine("You have selected a file name that does not exist!",
                                         "ERROR:  INVALID FILE NAME", "MB_OK|MB_ICONASTERISK")))
      << result.transcript;
  EXPECT_EQ(result.transcript.find("TRANSLIST"), std::string::npos) << result.transcript;
}

TEST(FileOpen, FundFileOutsideCurrentDirectoryRefused) {
  TempDir dir;
  const fs::path other = dir / "other";
  fs::create_directory(other);
  RunFlow(other, NewFund("abc"));
  RunFlow(dir.path(), NewFund("abc"));
  const auto result = RunFlow(
      dir.path(), "menu 101\nfile \"other/!abc.dbf\"\n" +
                      ExpectMessage("You have selected a fund file outside the current directory.  "
                                    "TALLIVEX keeps a fund's files beside its master file.",
                                    "ERROR:  INVALID FILE NAME") +
                      "answer ok\n");
  EXPECT_EQ(result.transcript.find("TRANSLIST"), std::string::npos) << result.transcript;
}

TEST(FileOpen, PathWithBlanksOpensItsFund) {
  TempDir dir;
  const fs::path books = dir / "my books";
  fs::create_directory(books);
  RunFlow(books, NewFund("abc") + OpenRegistry("!abc.dbf") + "expect title " +
                     Quoted("Fund Transaction Listing, *" + PathIn(books, "!abc.dbf")) + "\n" +
                     AddTrans("05/01/93", "Deposit", "100", "10") + ExpectText(611, "100.00"));
  Library library;
  EXPECT_EQ(ReadIndex(books / "!abc.ntx").size(), 1u);
  EXPECT_EQ(FindMaster(books, "!abc.dbf")->shares, "       10.000");
}

// A fund the registry cannot work on: it says so, closes, and writes nothing.
struct UnusableFund {
  const char* name;
  void (*spoil)(const fs::path& dir);
  const char* chosen;
  const char* message;  // with the chosen file's path for %s
};
void PrintTo(const UnusableFund& c, std::ostream* out) {
  *out << c.name;
}

void RemoveIndex(const fs::path& dir) {
  fs::remove(dir / "!abc.ntx");
}
void CopyWithoutMaster(const fs::path& dir) {
  fs::copy_file(dir / "!abc.dbf", dir / "!xyz.dbf");
  fs::copy_file(dir / "!abc.ntx", dir / "!xyz.ntx");
}

class RegistryRefusesFund : public testing::TestWithParam<UnusableFund> {};

TEST_P(RegistryRefusesFund, SaysSoAndCloses) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc"));
  GetParam().spoil(dir.path());
  const auto before = fs::last_write_time(dir / "ACCOUNTS.DBF");
  std::string message = GetParam().message;
  const size_t at = message.find("%s");
  if (at != std::string::npos) message.replace(at, 2, PathIn(dir.path(), GetParam().chosen));
  const auto result =
      RunFlow(dir.path(), "menu 101\nfile " + Quoted(GetParam().chosen) + "\n" +
                              ExpectMessage(message, "ERROR:  INVALID FILE NAME") + "answer ok\n");
  EXPECT_TRUE(result.HasLine("close TRANSLIST IDCANCEL")) << result.transcript;
  EXPECT_EQ(fs::last_write_time(dir / "ACCOUNTS.DBF"), before);
  Library library;
  EXPECT_EQ(FindMaster(dir.path(), "!abc.dbf")->shares, "        0.000");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryRefusesFund,
    testing::Values(UnusableFund{"MissingIndex", RemoveIndex, "!abc.dbf",
                                 "Unable to open the files of fund %s."},
                    UnusableFund{"NoMasterRecord", CopyWithoutMaster, "!xyz.dbf",
                                 "No master record carries the fund !xyz.dbf."}),
    [](const testing::TestParamInfo<UnusableFund>& param) { return param.param.name; });

TEST(FileOpen, FundHeldByAnotherProgramRefused) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc"));
  const int held = open((dir / "!abc.ntx").c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
  const auto result = RunFlow(
      dir.path(),
      "menu 101\nfile \"!abc.dbf\"\n" +
          ExpectMessage("Unable to open the files of fund " + PathIn(dir.path(), "!abc.dbf") + ".",
                        "ERROR:  INVALID FILE NAME") +
          "answer ok\n");
  close(held);
  EXPECT_TRUE(result.HasLine("close TRANSLIST IDCANCEL")) << result.transcript;
  // Once the other program lets go, the fund opens again.
  RunFlow(dir.path(), OpenRegistry("!abc.dbf") + ExpectText(611, "0.00"));
}

}  // namespace
}  // namespace registry_test

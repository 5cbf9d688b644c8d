// A new fund and a fund deletion whose writes the disk refuses: rolled back
// whole, the file named, the fund list as before, the books byte for byte
// as they were.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/books_files.h"
#include "support/failing_writes.h"
#include "support/replay_harness.h"
#include "support/script_lines.h"

namespace books_test {
namespace {

using testing_support::BooksBytes;
using testing_support::ExpectMessage;
using testing_support::FailingWrites;
using testing_support::RunReplay;
using testing_support::TempDir;

const std::string kNothingChanged =
    ".\nThe disk may be full or the file damaged; nothing was changed.";

struct Failure {
  const char* label;
  const char* failingFile;
  std::string action;  // from the open fund list of !def.dbf and !ghi.dbf
  std::string message;
  std::string caption;
};
void PrintTo(const Failure& c, std::ostream* out) {
  *out << c.label;
}

class RefusedFundWrite : public testing::TestWithParam<Failure> {};

TEST_P(RefusedFundWrite, ChangesNothingAndSaysWhichFile) {
  const Failure& c = GetParam();
  TempDir dir;
  ASSERT_EQ(RunReplay(dir.path(),
                      "menu 102\ntype 101 \"def\"\nclick 1\n"
                      "menu 102\ntype 101 \"ghi\"\nclick 1\n")
                .exitStatus,
            0);
  const auto before = BooksBytes(dir.path());
  FailingWrites failing(c.failingFile);
  const auto result = RunReplay(dir.path(), "menu 103\nexpect dialog FUNDLIST\n" + c.action +
                                                ExpectMessage(c.message, c.caption) +
                                                "answer ok\nexpect dialog FUNDLIST\n"
                                                "expect rows 201 2\nclick 2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_EQ(BooksBytes(dir.path()), before);
}

const std::string kNewFund = "click 203\nexpect dialog NEWFUND\ntype 101 \"abc\"\nclick 1\n";
const std::string kDeleteFund =
    "select 201 0\nclick 202\n" +
    ExpectMessage("You are about to delete file !def.dbf.\nDo you really want to do that??",
                  "WARNING!!!") +
    "answer yes\n";

Failure NewFundFailure(const char* label, const char* file) {
  return {label, file, kNewFund,
          std::string("The fund !abc.dbf could not be stored in ") + file + kNothingChanged,
          "ERROR:  WRITE FAILED"};
}
Failure DeletionFailure(const char* label, const char* file) {
  return {label, file, kDeleteFund,
          std::string("The fund !def.dbf could not be deleted from ") + file + kNothingChanged,
          "ERROR:  WRITE FAILED"};
}

INSTANTIATE_TEST_SUITE_P(
    Funds, RefusedFundWrite,
    testing::Values(NewFundFailure("NewFundMaster", "ACCOUNTS.DBF"),
                    NewFundFailure("NewFundMasterIndex", "ACCOUNTS.NTX"),
                    NewFundFailure("NewFundJournal", "TALLIVEX.JNL"),
                    // A file of the fund that cannot be made: a name to change.
                    Failure{"NewFundFile", "!abc.nax", kNewFund,
                            "The files of fund !abc.dbf could not be created.\nPlease select a "
                            "different file name.",
                            "WARNING!!!"},
                    DeletionFailure("DeleteFundMaster", "ACCOUNTS.DBF"),
                    DeletionFailure("DeleteFundMasterIndex", "ACCOUNTS.NTX"),
                    DeletionFailure("DeleteFundFile", "!def.nav"),
                    DeletionFailure("DeleteFundJournal", "TALLIVEX.JNL")),
    [](const testing::TestParamInfo<Failure>& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace books_test

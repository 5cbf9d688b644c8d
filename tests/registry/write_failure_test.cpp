// Writes that the disk refuses while a transaction is added, edited or
// deleted: the whole operation is rolled back and the user told which file
// failed; the books are byte for byte as before and the registry shows them.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "registry_flows.h"
#include "support/books_files.h"
#include "support/failing_writes.h"

namespace registry_test {
namespace {

using testing_support::BooksBytes;
using testing_support::FailingWrites;
using testing_support::TempDir;

constexpr const char* kCaption = "ERROR:  WRITE FAILED";
// The shares are padded to 13 characters, as the registry shows them when it reads them from the
// master. After a stored transaction they would appear without padding.
const Figures kEmptyFund{"0.00", "0.00", "   0.00", "        0.000", "0.00", "0.00 %", "0.00"};
const Figures kOneDeposit{"100.00", "100.00", "   8.00", "       12.500",
                          "100.00", "0.00 %", "0.00"};

// Stops at OK without expecting the list, because a failing write brings up a message there
// instead. The same steps can therefore prepare a fund with one deposit and be the action that
// fails.
std::string AddTodaysDeposit() {
  return "click 203\nexpect dialog TRANSFORM\ntype 702 \"100\"\ntype 703 \"8\"\nclick 1\n";
}

const std::string kAdd = AddTodaysDeposit();
// A new date re-keys the entry.
const std::string kEdit =
    "select 601 0\nclick 608\nexpect dialog TRANSFORM\nset 701 \"12/21/26\"\nset 702 \"200\"\n"
    "click 1\n";
// The answer to the question starts the deletion, so the failure message is the next thing to
// appear, in place of the usual notice.
const std::string kDelete =
    "select 601 0\nclick 202\n" +
    ExpectMessage(
        "You are about to delete the Transction of date 12/22/26.\nDo you really want "
        "to do that??",
        "WARNING!!!") +
    "answer yes\n";
// The form is still open after the message: it is cancelled.
const std::string kFormCancelled = "expect dialog TRANSFORM\nclick 2\nexpect dialog TRANSLIST\n";
const std::string kStored = "The transaction could not be stored in ";
const std::string kDeleted = "The transaction could not be deleted from ";

// One operation with one file whose writes fail.
struct Failure {
  const char* label;
  const char* failingFile;
  bool oneDepositBefore;
  // A reference, as is the lead below: both must name strings that live as long as the tests, like
  // the constants above. A temporary would be gone before the test runs.
  const std::string& action;
  const std::string& lead;
  std::string back;  // from the message's answer back to the registry, and its state
};
void PrintTo(const Failure& c, std::ostream* out) {
  *out << c.label;
}

// Runs the same check for each pair of operation and failing file.
class RefusedWrite : public testing::TestWithParam<Failure> {};

TEST_P(RefusedWrite, RollsTheOperationBackAndNamesTheFile) {
  const Failure& c = GetParam();
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc") + (c.oneDepositBefore ? OpenRegistry("!abc.dbf") + kAdd : ""));
  // Taken after the preparing run, whose writes still succeed, so it holds the complete books that
  // the rollback has to restore.
  const auto before = BooksBytes(dir.path());
  const std::string text =
      c.lead + c.failingFile + ".\nThe disk may be full or the file damaged; nothing was changed.";
  {
    // Lives in a block of its own, so it covers the second run and is gone before the books are
    // compared.
    FailingWrites failing(c.failingFile);
    const auto result =
        RunFlow(dir.path(), OpenRegistry("!abc.dbf") + c.action + ExpectMessage(text, kCaption) +
                                "answer ok\n" + c.back);
    EXPECT_TRUE(result.HasLine("message " + Quoted(text) + " \"ERROR:  WRITE FAILED\" " +
                               "MB_OK|MB_ICONHAND -> ok"))
        << result.transcript;
    // The notice after a successful deletion must not follow a deletion that was rolled back.
    EXPECT_EQ(result.transcript.find("Please Note"), std::string::npos) << result.transcript;
  }
  // Comparing bytes also catches a stray record or index change that the displayed figures would
  // not show.
  EXPECT_EQ(BooksBytes(dir.path()), before);
}

// Adding and editing end with the form still open, so these two cancel it first. A deletion has no
// form and is back at the list at once.
const std::string kNoRows = kFormCancelled + "expect rows 601 0\n" + ExpectFigures(kEmptyFund);
const std::string kRowKept = kFormCancelled + "expect rows 601 1\n" + ExpectFigures(kOneDeposit);
const std::string kRowStays =
    "expect dialog TRANSLIST\nexpect rows 601 1\n" + ExpectFigures(kOneDeposit);

// An addition is tried with a failure in each of the table, its index, the history, the history
// index, the master and the journal. The edit changes the date, which forces a new index key, and
// the dollars, which changes the shares from 12.5 to 200/8 = 25 and so the master. After a failure
// the single deposit of 100 must show again.
INSTANTIATE_TEST_SUITE_P(
    WriteFailures, RefusedWrite,
    testing::Values(Failure{"AddTable", "!abc.dbf", false, kAdd, kStored, kNoRows},
                    Failure{"AddIndex", "!abc.ntx", false, kAdd, kStored, kNoRows},
                    Failure{"AddHistory", "!abc.nav", false, kAdd, kStored, kNoRows},
                    Failure{"AddHistoryIndex", "!abc.nax", false, kAdd, kStored, kNoRows},
                    Failure{"AddMaster", "ACCOUNTS.DBF", false, kAdd, kStored, kNoRows},
                    Failure{"AddJournal", "TALLIVEX.JNL", false, kAdd, kStored, kNoRows},
                    Failure{"EditTable", "!abc.dbf", true, kEdit, kStored, kRowKept},
                    Failure{"EditReKey", "!abc.ntx", true, kEdit, kStored, kRowKept},
                    Failure{"EditHistory", "!abc.nav", true, kEdit, kStored, kRowKept},
                    Failure{"EditMaster", "ACCOUNTS.DBF", true, kEdit, kStored, kRowKept},
                    Failure{"DeleteIndex", "!abc.ntx", true, kDelete, kDeleted, kRowStays},
                    Failure{"DeleteMaster", "ACCOUNTS.DBF", true, kDelete, kDeleted, kRowStays},
                    Failure{"DeleteMark", "!abc.dbf", true, kDelete, kDeleted, kRowStays},
                    Failure{"DeleteJournal", "TALLIVEX.JNL", true, kDelete, kDeleted, kRowStays}),
    [](const testing::TestParamInfo<Failure>& param) { return std::string(param.param.label); });

}  // namespace
}  // namespace registry_test

// Writes that the disk refuses: the transaction form and the deletion say
// so and write nothing that would count what was not stored.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/softc/fault_injection.h"
#include "registry_files.h"
#include "registry_flows.h"
#include "support/param_names.h"

namespace registry_test {
namespace {

using testing_support::TempDir;

// Every write to the named file fails while the guard lives.
class FailingWrites {
 public:
  explicit FailingWrites(const std::string& fileName) { softc::FailWritesTo(fileName); }
  ~FailingWrites() { softc::ClearWriteFailures(); }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

constexpr const char* kCaption = "ERROR:  WRITE FAILED";
const Figures kEmptyFund{"0.00", "0.00", "   0.00", "        0.000", "0.00", "0.00 %", "0.00"};

std::string NotStored(const std::string& file) {
  return "The transaction could not be stored in " + file +
         ".\nThe disk may be full or the file damaged; nothing else was changed.";
}

// The message is up; answered, the form is still open and is cancelled.
std::string RefusedAndCancelled(const std::string& text) {
  return ExpectMessage(text, kCaption) + "answer ok\nexpect dialog TRANSFORM\n" +
         "click 2\nexpect dialog TRANSLIST\n";
}

std::string AddTodaysDeposit() {
  return "click 203\nexpect dialog TRANSFORM\ntype 702 \"100\"\ntype 703 \"8\"\nclick 1\n";
}

std::vector<bool> DeletionMarks(const std::filesystem::path& table) {
  std::vector<bool> marks;
  for (const Record& record : ReadTable(table, 5)) marks.push_back(record.deleted);
  return marks;
}

struct AddFailure {
  const char* failingFile;
  std::vector<bool> recordsLeft;  // deletion marks of !abc.dbf afterwards
};
void PrintTo(const AddFailure& c, std::ostream* out) {
  *out << c.failingFile;
}

class AddWithFailingFile : public testing::TestWithParam<AddFailure> {};

TEST_P(AddWithFailingFile, StoresNothingAndKeepsTheFormOpen) {
  const AddFailure& c = GetParam();
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc"));
  {
    FailingWrites failing(c.failingFile);
    const auto result = RunFlow(dir.path(), OpenRegistry("!abc.dbf") + AddTodaysDeposit() +
                                                RefusedAndCancelled(NotStored(c.failingFile)) +
                                                "expect rows 601 0\n" + ExpectFigures(kEmptyFund));
    EXPECT_TRUE(result.HasLine("message " + Quoted(NotStored(c.failingFile)) +
                               " \"ERROR:  WRITE FAILED\" MB_OK|MB_ICONHAND -> ok"))
        << result.transcript;
  }
  Library library;
  EXPECT_EQ(DeletionMarks(dir / "!abc.dbf"), c.recordsLeft);
  EXPECT_TRUE(ReadIndex(dir / "!abc.ntx").empty());
  EXPECT_TRUE(ReadTable(dir / "!abc.nav", 2).empty());
  EXPECT_TRUE(ReadIndex(dir / "!abc.nax").empty());
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "        0.000");
  EXPECT_EQ(master->nav, "   0.00");
  EXPECT_EQ(master->trend, "=");
}

INSTANTIATE_TEST_SUITE_P(WriteFailures, AddWithFailingFile,
                         testing::Values(
                             // The append itself is refused.
                             AddFailure{"!abc.dbf", {}},
                             // The record is appended but its index entry is refused: the record
                             // is taken back, so the table agrees with its index.
                             AddFailure{"!abc.ntx", {true}}),
                         testing_support::ReadableParamName());

TEST(WriteFailures, AnEditThatCannotBeStoredChangesNothing) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") + AddTodaysDeposit());
  const Figures before{"100.00", "100.00", "   8.00", "       12.500", "100.00", "0.00 %", "0.00"};
  {
    FailingWrites failing("!abc.dbf");
    RunFlow(dir.path(), OpenRegistry("!abc.dbf") +
                            "select 601 0\nclick 608\nexpect dialog TRANSFORM\n"
                            "set 701 \"12/21/26\"\nset 702 \"200\"\nclick 1\n" +
                            RefusedAndCancelled(NotStored("!abc.dbf")) + ExpectFigures(before));
  }
  Library library;
  const auto records = ReadTable(dir / "!abc.dbf", 5);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].fields, (std::vector<std::string>{"20261222", "    100.00", "   8.00",
                                                         "       12.500", "Deposit     "}));
  EXPECT_EQ(ReadIndex(dir / "!abc.ntx"), (std::vector<IndexEntry>{{"20261222", 1}}));
  EXPECT_EQ(ReadTable(dir / "!abc.nav", 2).size(), 1u);
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "       12.500");
}

TEST(WriteFailures, AStoredTransactionWhoseHistoryEntryFailsStillReachesTheMaster) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc"));
  const std::string text =
      "The transaction was stored, but its NAV could not be added to the history in "
      "!abc.nav.\nThe disk may be full or the file damaged.";
  {
    FailingWrites failing("!abc.nav");
    RunFlow(
        dir.path(),
        OpenRegistry("!abc.dbf") + AddTodaysDeposit() + ExpectMessage(text, kCaption) +
            "answer ok\nexpect dialog TRANSLIST\nexpect rows 601 1\n" +
            ExpectFigures({"100.00", "100.00", "   8.00", "12.500", "100.00", "0.00 %", "0.00"}));
  }
  Library library;
  EXPECT_EQ(DeletionMarks(dir / "!abc.dbf"), std::vector<bool>{false});
  EXPECT_EQ(ReadIndex(dir / "!abc.ntx"), (std::vector<IndexEntry>{{"20261222", 1}}));
  EXPECT_TRUE(ReadTable(dir / "!abc.nav", 2).empty());
  EXPECT_TRUE(ReadIndex(dir / "!abc.nax").empty());
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "       12.500");
  EXPECT_EQ(master->nav, "   8.00");
  EXPECT_EQ(master->trend, "+");
}

TEST(WriteFailures, AMasterRecordThatCannotBeRewrittenIsReportedAndShownAsStored) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc"));
  const std::string text =
      "The transaction was stored, but the fund's share balance could not be stored in "
      "ACCOUNTS.DBF.\nThe disk may be full or the file damaged.";
  {
    FailingWrites failing("ACCOUNTS.DBF");
    RunFlow(dir.path(), OpenRegistry("!abc.dbf") + AddTodaysDeposit() +
                            ExpectMessage(text, kCaption) +
                            "answer ok\nexpect dialog TRANSLIST\nexpect rows 601 1\n" +
                            // the balance and NAV the master record holds
                            ExpectFigures({"100.00", "100.00", "   0.00", "0.000", "0.00",
                                           "-100.00 %", "-100.00"}));
  }
  Library library;
  EXPECT_EQ(DeletionMarks(dir / "!abc.dbf"), std::vector<bool>{false});
  EXPECT_EQ(ReadTable(dir / "!abc.nav", 2).size(), 1u);
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "        0.000");
  EXPECT_EQ(master->nav, "   0.00");
  EXPECT_EQ(master->trend, "=");
}

const std::string kQuestion =
    "You are about to delete the Transction of date 12/22/26.\nDo you really want to do that??";
const std::string kNotice =
    "If the transaction you deleted was the last one entered, the NAV may need updated.  Select "
    "the Edit NAV button to correct.";

std::string DeleteFirstRow() {
  return "select 601 0\nclick 202\n" + ExpectMessage(kQuestion, "WARNING!!!") + "answer yes\n";
}

TEST(WriteFailures, ADeletionWhoseIndexEntryCannotBeRemovedChangesNothing) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") + AddTodaysDeposit());
  const std::string text =
      "The transaction could not be deleted from !abc.ntx.\nThe disk may be full or the file "
      "damaged; nothing was changed.";
  {
    FailingWrites failing("!abc.ntx");
    const auto result = RunFlow(
        dir.path(), OpenRegistry("!abc.dbf") + DeleteFirstRow() + ExpectMessage(text, kCaption) +
                        "answer ok\nexpect dialog TRANSLIST\nexpect rows 601 1\n" +
                        ExpectFigures({"100.00", "100.00", "   8.00", "       12.500", "100.00",
                                       "0.00 %", "0.00"}));
    EXPECT_EQ(result.transcript.find("Please Note"), std::string::npos) << result.transcript;
  }
  Library library;
  EXPECT_EQ(DeletionMarks(dir / "!abc.dbf"), std::vector<bool>{false});
  EXPECT_EQ(ReadIndex(dir / "!abc.ntx"), (std::vector<IndexEntry>{{"20261222", 1}}));
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "       12.500");
}

TEST(WriteFailures, ADeletionWhoseMasterRecordCannotBeRewrittenStillDeletesTheRecord) {
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") + AddTodaysDeposit());
  const std::string text =
      "The transaction is deleted, but the fund's share balance could not be stored in "
      "ACCOUNTS.DBF.\nThe disk may be full or the file damaged.";
  {
    FailingWrites failing("ACCOUNTS.DBF");
    RunFlow(dir.path(),
            OpenRegistry("!abc.dbf") + DeleteFirstRow() + ExpectMessage(text, kCaption) +
                "answer ok\n" + ExpectMessage(kNotice, "Please Note") + "answer ok\n" +
                "expect rows 601 0\n" +
                // the purchases follow the transactions, the shares the master record
                ExpectFigures({"0.00", "0.00", "   8.00", "12.500", "100.00", "0.00 %", "100.00"}));
  }
  Library library;
  EXPECT_EQ(DeletionMarks(dir / "!abc.dbf"), std::vector<bool>{true});
  EXPECT_TRUE(ReadIndex(dir / "!abc.ntx").empty());
  const auto master = FindMaster(dir.path(), "!abc.dbf");
  ASSERT_TRUE(master);
  EXPECT_EQ(master->shares, "       12.500");
}

}  // namespace
}  // namespace registry_test

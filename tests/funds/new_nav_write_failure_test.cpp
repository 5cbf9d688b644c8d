// A NAV entry whose master record cannot be rewritten: the dialog says so,
// stays open, and adds no history entry; the opener's row or fields stay.

#include <filesystem>
#include <ostream>
#include <string>

#include "fund_files_probe.h"
#include "fund_flows.h"
#include "platform/softc/fault_injection.h"
#include "support/param_names.h"

namespace funds_test {
namespace {

using testing_support::TempDir;

// Every write to the named file fails while the guard lives. The start-up
// of a run only opens an existing master file, so the guard may be armed
// before the run: the first write to it is the NAV entry's.
class FailingWrites {
 public:
  explicit FailingWrites(const std::string& fileName) { softc::FailWritesTo(fileName); }
  ~FailingWrites() { softc::ClearWriteFailures(); }
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;
};

const std::string kRefused =
    ExpectMessage(
        "The NAV could not be stored in ACCOUNTS.DBF.\nThe disk may be full or the file "
        "damaged; nothing else was changed.",
        "ERROR:  WRITE FAILED") +
    "answer ok\nexpect dialog NEWNAV\n";

struct Opener {
  const char* name;
  std::string open;   // up to the NEWNAV dialog
  std::string after;  // the opener's state once the dialog is cancelled
};
void PrintTo(const Opener& c, std::ostream* out) {
  *out << c.name;
}

class NavWithFailingMaster : public testing::TestWithParam<Opener> {};

TEST_P(NavWithFailingMaster, StoresNothingAndKeepsTheDialogOpen) {
  const Opener& c = GetParam();
  TempDir dir;
  RunFlow(dir.path(), NewFundFromMenu("abc"));
  {
    FailingWrites failing("ACCOUNTS.DBF");
    const auto result = RunFlow(dir.path(), c.open + "type 501 \"12.5\"\nclick 1\n" + kRefused +
                                                // a second try fails the same way
                                                "click 1\n" + kRefused + "click 2\n" + c.after);
    EXPECT_TRUE(result.HasLine(
        "message \"The NAV could not be stored in ACCOUNTS.DBF.\\nThe disk may be full or the file "
        "damaged; nothing else was changed.\" \"ERROR:  WRITE FAILED\" MB_OK|MB_ICONHAND -> ok"))
        << result.transcript;
  }
  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 1u);
  EXPECT_EQ(master[0].navText, "   0.00");
  EXPECT_EQ(master[0].trend, "=");
  EXPECT_TRUE(ReadNavHistory(dir.path(), "!abc").empty());
}

INSTANTIATE_TEST_SUITE_P(
    WriteFailures, NavWithFailingMaster,
    testing::Values(Opener{"FromTheFundList",
                           "menu 103\nexpect dialog FUNDLIST\nselect 201 0\nclick 204\n"
                           "expect dialog NEWNAV\n",
                           "expect dialog FUNDLIST\n" + ExpectRow(0, NewFundRow("!abc.dbf"))},
                    Opener{"FromTheRegistry",
                           "menu 101\nfile \"!abc.dbf\"\nexpect dialog TRANSLIST\nclick 606\n"
                           "expect dialog NEWNAV\n",
                           "expect dialog TRANSLIST\nexpect text 613 \"   0.00\"\n"
                           "expect text 615 \"0.00\"\n"}),
    testing_support::ReadableParamName());

TEST(NavWithFailingHistory, StoresTheNavAndSaysTheHistoryLacksIt) {
  TempDir dir;
  RunFlow(dir.path(), NewFundFromMenu("abc"));
  {
    FailingWrites failing("!abc.nav");
    RunFlow(dir.path(),
            "menu 101\nfile \"!abc.dbf\"\nexpect dialog TRANSLIST\nclick 606\n"
            "expect dialog NEWNAV\ntype 501 \"12.5\"\nclick 1\n" +
                ExpectMessage("The NAV was stored, but it could not be added to the history in "
                              "!abc.nav.\nThe disk may be full or the file damaged.",
                              "ERROR:  WRITE FAILED") +
                "answer ok\nexpect dialog TRANSLIST\nexpect text 613 \"  12.50\"\n");
  }
  const std::vector<MasterRecord> master = ReadMasterRecords(dir.path());
  ASSERT_EQ(master.size(), 1u);
  EXPECT_EQ(master[0].navText, "  12.50");
  EXPECT_EQ(master[0].trend, "+");
  EXPECT_TRUE(ReadNavHistory(dir.path(), "!abc").empty());
  EXPECT_TRUE(ReadIndex(dir / "!abc.nax").empty());
}

}  // namespace
}  // namespace funds_test

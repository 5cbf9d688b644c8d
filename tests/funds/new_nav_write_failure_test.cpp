// A NAV entry whose master record or history the disk refuses: the dialog
// says which file failed and stays open; nothing of the entry is stored, and
// the opener's row or fields stay as they were.

#include <filesystem>
#include <ostream>
#include <string>

#include "fund_files_probe.h"
#include "fund_flows.h"
#include "support/books_files.h"
#include "support/failing_writes.h"

namespace funds_test {
namespace {

using testing_support::BooksBytes;
using testing_support::FailingWrites;
using testing_support::TempDir;

struct Opener {
  const char* name;
  std::string open;   // up to the NEWNAV dialog
  std::string after;  // the opener's state once the dialog is cancelled
};
void PrintTo(const Opener& c, std::ostream* out) {
  *out << c.name;
}

class NavWithFailingWrite : public testing::TestWithParam<Opener> {};

TEST_P(NavWithFailingWrite, StoresNothingNamesTheFileAndKeepsTheDialogOpen) {
  const Opener& c = GetParam();
  TempDir dir;
  RunFlow(dir.path(), NewFundFromMenu("abc"));
  const auto before = BooksBytes(dir.path());
  for (const char* file : {"ACCOUNTS.DBF", "!abc.nav", "!abc.nax", "TALLIVEX.JNL"}) {
    SCOPED_TRACE(file);
    const std::string text = std::string("The NAV could not be stored in ") + file +
                             ".\nThe disk may be full or the file damaged; nothing was changed.";
    const std::string refused =
        ExpectMessage(text, "ERROR:  WRITE FAILED") + "answer ok\nexpect dialog NEWNAV\n";
    FailingWrites failing(file);
    const auto result = RunFlow(dir.path(), c.open + "type 501 \"12.5\"\nclick 1\n" + refused +
                                                // a second try fails the same way
                                                "click 1\n" + refused + "click 2\n" + c.after);
    EXPECT_TRUE(result.HasLine("message " + Quoted(text) +
                               " \"ERROR:  WRITE FAILED\" MB_OK|MB_ICONHAND -> ok"))
        << result.transcript;
    EXPECT_EQ(BooksBytes(dir.path()), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    WriteFailures, NavWithFailingWrite,
    testing::Values(Opener{"FromTheFundList",
                           "menu 103\nexpect dialog FUNDLIST\nselect 201 0\nclick 204\n"
                           "expect dialog NEWNAV\n",
                           "expect dialog FUNDLIST\n" + ExpectRow(0, NewFundRow("!abc.dbf"))},
                    Opener{"FromTheRegistry",
                           "menu 101\nfile \"!abc.dbf\"\nexpect dialog TRANSLIST\nclick 606\n"
                           "expect dialog NEWNAV\n",
                           "expect dialog TRANSLIST\nexpect text 613 \"   0.00\"\n"
                           "expect text 615 \"0.00\"\n"}));

TEST(NavWithoutHistory, IsRefusedWithoutStoringTheNav) {
  TempDir dir;
  RunFlow(dir.path(), NewFundFromMenu("abc"));
  std::filesystem::remove(dir / "!abc.nax");
  const auto before = BooksBytes(dir.path());
  RunFlow(dir.path(),
          "menu 103\nexpect dialog FUNDLIST\nselect 201 0\nclick 204\nexpect dialog NEWNAV\n"
          "type 501 \"12.5\"\nclick 1\n" +
              ExpectMessage("Unable to open the NAV history of fund !abc.dbf.  The NAV was not "
                            "stored.",
                            "WARNING!") +
              "answer ok\nexpect dialog NEWNAV\nclick 2\nexpect dialog FUNDLIST\n" +
              ExpectRow(0, NewFundRow("!abc.dbf")));
  EXPECT_EQ(BooksBytes(dir.path()), before);
}

}  // namespace
}  // namespace funds_test

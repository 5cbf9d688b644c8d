// Writes that the disk refuses during an import: the whole import is rolled
// back, whichever file refused, and the user is told which; the books are
// byte for byte as before, and the same import goes through afterwards.

#include <ostream>

#include "exchange_flows.h"
#include "support/books_files.h"
#include "support/failing_writes.h"

namespace exchange_test {
namespace {

using testing_support::BooksBytes;
using testing_support::FailingWrites;

struct Failure {
  const char* label;
  const char* failingFile;
  bool transactions;
};
void PrintTo(const Failure& c, std::ostream* out) {
  *out << c.label;
}

class RefusedImportWrite : public testing::TestWithParam<Failure> {};

TEST_P(RefusedImportWrite, RollsTheWholeImportBackAndNamesTheFile) {
  const Failure& c = GetParam();
  TempDir dir;
  const std::string csv = c.transactions ? TransactionRows(60) : NavRows(60);
  const std::string what =
      c.transactions ? "the registry of !abc.dbf" : "the NAV history of !abc.dbf";
  WriteFile(dir / "in.csv", csv);
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                          registry_test::AddTrans("12/05/23", "Deposit", "50", "5") + "click 2\n");
  const auto before = BooksBytes(dir.path());
  const std::string text = std::string("The import could not be stored in ") + c.failingFile +
                           ".\nThe disk may be full or the file damaged; nothing was changed.";
  {
    FailingWrites failing(c.failingFile);
    RunFlow(dir.path(), StartImport("!abc.dbf", "in.csv") + "click 1\n" +
                            ExpectMessage(text, "ERROR:  WRITE FAILED") + "answer ok\n" +
                            ExpectText(820, StatusOf(text)) + "click 2\n");
  }
  EXPECT_EQ(BooksBytes(dir.path()), before);
  RunFlow(dir.path(),
          StartImport("!abc.dbf", "in.csv") + "click 1\n" +
                              ImportDone("in.csv", what, 60, 0,
                                         c.transactions ? SharesComputedLine(60) : ""));
}

INSTANTIATE_TEST_SUITE_P(EachFile, RefusedImportWrite,
                         testing::Values(Failure{"NavHistory", "!abc.nav", false},
                                         Failure{"NavHistoryIndex", "!abc.nax", false},
                                         Failure{"MasterAfterNavs", "ACCOUNTS.DBF", false},
                                         Failure{"Registry", "!abc.dbf", true},
                                         Failure{"RegistryIndex", "!abc.ntx", true},
                                         Failure{"HistoryOfTransactions", "!abc.nav", true},
                                         Failure{"MasterAfterTransactions", "ACCOUNTS.DBF", true},
                                         Failure{"Journal", "TALLIVEX.JNL", true}),
                         [](const testing::TestParamInfo<Failure>& param) {
                           return std::string(param.param.label);
                         });

}  // namespace
}  // namespace exchange_test

// Writes that the disk refuses during an import: the whole import is rolled
// back, whichever file refused, and the user is told which; the books are
// byte for byte as before, and the same import goes through afterwards.

#include <cstdio>
#include <ostream>

#include "exchange_flows.h"
#include "support/books_files.h"
#include "support/failing_writes.h"

namespace exchange_test {
namespace {

using testing_support::BooksBytes;
using testing_support::FailingWrites;

// 60 rows: more than a leaf of a date index holds, so the import splits it.
std::string NavFile() {
  std::string text = "Date,NAV\n";
  for (int day = 0; day < 60; ++day) {
    char row[32];
    std::snprintf(row, sizeof row, "2024-%02d-%02d,%d.00\n", 1 + day / 28, 1 + day % 28, 10 + day);
    text += row;
  }
  return text;
}

// Two transactions a day for 28 days, shares computed.
std::string TransactionFile() {
  std::string text = "Date,Type,Dollars,NAV\n";
  for (int day = 1; day <= 28; ++day) {
    char rows[96];
    std::snprintf(rows, sizeof rows, "2024-03-%02d,Buy,100,%d.00\n2024-03-%02d,Sell,10,%d.00\n",
                  day, day, day, day);
    text += rows;
  }
  return text;
}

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
  const std::string csv = c.transactions ? TransactionFile() : NavFile();
  const std::string what =
      c.transactions ? "the registry of !abc.dbf" : "the NAV history of !abc.dbf";
  const int rows = c.transactions ? 56 : 60;
  WriteFile(dir / "in.csv", csv);
  RunFlow(dir.path(), NewFund("abc") + OpenRegistry("!abc.dbf") +
                          registry_test::AddTrans("01/05/24", "Deposit", "50", "5") + "click 2\n");
  const auto before = BooksBytes(dir.path());
  const std::string text = std::string("The import could not be stored in ") + c.failingFile +
                           ".\nThe disk may be full or the file damaged; nothing was changed.";
  {
    FailingWrites failing(c.failingFile);
    RunFlow(dir.path(), StartImport("!abc.dbf", "in.csv") + "click 1\n" +
                            ExpectMessage(text, "ERROR:  WRITE FAILED") + "answer ok\n" +
                            ExpectText(820, "Nothing was imported.") + "click 2\n");
  }
  EXPECT_EQ(BooksBytes(dir.path()), before);
  RunFlow(dir.path(),
          StartImport("!abc.dbf", "in.csv") + "click 1\n" + ImportDone("in.csv", what, rows, 0));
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

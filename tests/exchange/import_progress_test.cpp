// The progress line of an import: shown for more than a few thousand rows,
// while they are checked and while they are stored; none for a short file.

#include <cstdio>

#include "books/books_journal.h"
#include "data/fund_files.h"
#include "exchange/fund_import.h"
#include "exchange_flows.h"
#include "platform/softc/softc.h"
#include "support/scoped_state.h"

namespace exchange_test {
namespace {

std::vector<std::string> ProgressOf(int rows) {
  TempDir dir;
  testing_support::ScopedDirectory inBooks(dir.path());
  std::string csv = "Date,NAV\n";
  for (int i = 0; i < rows; ++i) {
    char row[48];
    std::snprintf(row, sizeof row, "%04d-%02d-%02d,%d.00\n", 1960 + i / 336, 1 + i / 28 % 12,
                  1 + i % 28, 1 + i % 50);
    csv += row;
  }
  WriteFile(dir / "navs.csv", csv);
  SCDINIT(20, 0);
  EXPECT_EQ(OpenBooksJournal(), "");
  CreateMasterPair();
  EXPECT_TRUE(OpenMasterPair());
  EXPECT_TRUE(CreateFundFiles("!abc"));
  EXPECT_EQ(AppendMasterRecord("!abc.dbf"), 0);

  std::vector<std::string> lines;
  const ImportOutcome outcome =
      RunImport({(dir / "navs.csv").string(), (dir / "!abc.dbf").string(), {}},
                [&lines](const std::string& line) { lines.push_back(line); });
  EXPECT_TRUE(outcome.stored) << outcome.message;
  CloseMasterPair();
  SCDTERM();
  return lines;
}

TEST(ImportProgress, ALargeImportTellsHowFarItIs) {
  EXPECT_EQ(ProgressOf(3000), (std::vector<std::string>{
                                  "Checking row 1000 of 3001...", "Checking row 2000 of 3001...",
                                  "Checking row 3000 of 3001...", "Storing row 1000 of 3000...",
                                  "Storing row 2000 of 3000...", "Storing row 3000 of 3000..."}));
  EXPECT_TRUE(ProgressOf(kLargeImportRows - 1).empty());
}

}  // namespace
}  // namespace exchange_test

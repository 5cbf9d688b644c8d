// tlvx --gains YEAR [--method average|fifo] run as a process: the year's
// rows as CSV on standard output, the same rows as the dialog shows, the
// notes on standard error, and the exit status; and tlvx --export, which
// writes the same rows for every year with a sale.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gains_books.h"
#include "support/independent_readers.h"
#include "support/scoped_state.h"
#include "support/test_books.h"

namespace gains_test {
namespace {

using analysis_test::AnalysisBooks;
using ::testing::ElementsAreArray;

const std::string kHeader = "Fund,Acquired,Sold,Shares,Proceeds,Basis,Gain,Term\r";

testing_support::ReaderRun Gains(const AnalysisBooks& books, std::vector<std::string> args) {
  // WIN.INI is the books folder's, as for the runs in-process.
  testing_support::ScopedEnv winIni("TALLIVEX_WININI", (books.dir() / "win.ini").string());
  args.insert(args.begin(), {"--data-dir", books.dir().string()});
  return testing_support::RunProgram(TLVX_BINARY, args, books.dir());
}

// "06/03/24" as "2024-06-03".
std::string Iso(const std::string& shortDate) {
  if (shortDate == "VARIOUS") return shortDate;
  return "20" + shortDate.substr(6, 2) + "-" + shortDate.substr(0, 2) + "-" +
         shortDate.substr(3, 2);
}

// The CSV lines of the dialog's rows of parts, the totals left out.
std::vector<std::string> CsvOfDialogRows(const std::vector<std::string>& rows) {
  std::vector<std::string> csv{kHeader};
  for (const std::string& row : rows) {
    std::istringstream words(row);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() != 8 || w[0] == "Total" || w[1] == "Total") continue;
    csv.push_back(w[0] + "," + Iso(w[1]) + "," + Iso(w[2]) + "," + w[3] + "," + w[4] + "," + w[5] +
                  "," + w[6] + "," + w[7] + "\r");
  }
  return csv;
}

struct ViewCase {
  const char* method;
  const char* year;
  const std::vector<std::string>* dialogRows;
};

TEST(GainsCommand, WritesTheRowsTheDialogShows) {
  AnalysisBooks books;
  TwoFundBooks(books);
  const ViewCase cases[] = {{"average", "2026", &kAverage2026}, {"fifo", "2025", &kFifo2025}};
  for (const ViewCase& c : cases) {
    const auto run = Gains(books, {"--gains", c.year, "--method", c.method});
    EXPECT_EQ(run.status, 0) << c.method << " " << c.year << "\n" << run.errors;
    EXPECT_EQ(run.errors, "") << c.method << " " << c.year;
    EXPECT_THAT(run.lines, ElementsAreArray(CsvOfDialogRows(*c.dialogRows)))
        << c.method << " " << c.year;
  }
  // The format itself, once: an average-cost part of shares of two days.
  AnalysisBooks various;
  various.Fund("abc", 12, 50);
  various.Trade("abc", "01/05/24", 1000, 10, 100, "Deposit");
  various.Trade("abc", "02/05/24", 1100, 11, 100, "Deposit");
  various.Trade("abc", "06/01/25", 1800, 12, 150, "Withdraw");
  const auto run = Gains(various, {"--gains", "2025"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_THAT(run.lines,
              ElementsAreArray(std::vector<std::string>{
                  kHeader, "!abc.dbf,VARIOUS,2025-06-01,150.000,1800.00,1575.00,225.00,long\r"}));
}

struct BasisCase {
  const char* entry;
  const char* firstPart;
  const char* errors;
};

TEST(GainsCommand, TheMethodIsWinInisUnlessGiven) {
  const BasisCase cases[] = {
      {"Basis=fifo", "!abc.dbf,2024-06-03,2026-08-15,50.000,700.00,600.00,100.00,long\r", ""},
      {"Basis=average", "!abc.dbf,2024-06-03,2026-08-15,50.000,700.00,551.47,148.53,long\r", ""},
      {"Basis=lifo", "!abc.dbf,2024-06-03,2026-08-15,50.000,700.00,551.47,148.53,long\r",
       "WIN.INI's Basis=lifo is neither average nor fifo: average cost is used.\n"},
  };
  for (const BasisCase& c : cases) {
    AnalysisBooks books;
    TwoFundBooks(books);
    testing_support::WriteFile(books.dir() / "win.ini",
                               std::string("[TALLIVEX]\n") + c.entry + "\n");
    const auto run = Gains(books, {"--gains", "2026"});
    EXPECT_EQ(run.status, 0) << c.entry << "\n" << run.errors;
    ASSERT_EQ(run.lines.size(), 3u) << c.entry;
    EXPECT_EQ(run.lines[1], c.firstPart) << c.entry;
    EXPECT_EQ(run.errors, c.errors) << c.entry;
  }
  // --method overrides WIN.INI, and its word tells nothing is wrong.
  AnalysisBooks books;
  TwoFundBooks(books);
  testing_support::WriteFile(books.dir() / "win.ini", "[TALLIVEX]\nBasis=lifo\n");
  const auto run = Gains(books, {"--gains", "2026", "--method", "fifo"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_EQ(run.lines[1], cases[0].firstPart);
}

// A fund shown n/a: its row says so, the note names the row, and the exit
// status says the rows are not whole. What is dated after today is left
// out with a note, which is no failure; a year without a sale has the
// header alone.
TEST(GainsCommand, TheStatusSaysWhetherEveryFundsGainsAreThere) {
  AnalysisBooks books;
  TwoFundBooks(books);
  books.Fund("over", 10, 0);
  books.Trade("over", "01/05/26", 100, 10, 10, "Deposit");
  books.Trade("over", "05/01/26", 240, 12, 20, "Withdraw");
  const auto over = Gains(books, {"--gains", "2026"});
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.errors,
            "Fund !over.dbf shows n/a: row 2, the sale of 05/01/26, sells 20.000 shares where "
            "10.000 are held.\n");
  ASSERT_EQ(over.lines.size(), 4u);
  EXPECT_EQ(over.lines[3], "!over.dbf,n/a,n/a,n/a,n/a,n/a,n/a,n/a\r");

  AnalysisBooks later;
  TwoFundBooks(later, 24);
  later.Trade("abc", "01/10/27", 300, 15, 20, "Withdraw");
  const auto left = Gains(later, {"--gains", "2026"});
  EXPECT_EQ(left.status, 0) << left.errors;
  EXPECT_EQ(left.errors, "1 transaction and 1 NAV dated after today are left out.\n");
  EXPECT_THAT(left.lines, ElementsAreArray(CsvOfDialogRows(kAverage2026)));
  const auto notYet = Gains(later, {"--gains", "2027"});
  EXPECT_EQ(notYet.status, 0) << notYet.errors;
  EXPECT_THAT(notYet.lines, ElementsAreArray(std::vector<std::string>{kHeader}));
}

std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(GainsCommand, TheExportHasAFileOfEachYearWithASale) {
  AnalysisBooks books;
  TwoFundBooks(books);
  testing_support::WriteFile(books.dir() / "win.ini", "[TALLIVEX]\nBasis=fifo\n");
  const std::filesystem::path out = books.dir() / "out";
  const auto run = Gains(books, {"--export", out.string()});
  EXPECT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 4u) << run.errors;
  EXPECT_EQ(run.lines[2], "The realized gains by FIFO: gains-2025.csv, gains-2026.csv.");
  EXPECT_THAT(LinesOf(out / "gains-2025.csv"), ElementsAreArray(CsvOfDialogRows(kFifo2025)));
  for (const char* year : {"2025", "2026"}) {
    EXPECT_EQ(LinesOf(out / ("gains-" + std::string(year) + ".csv")),
              Gains(books, {"--gains", year}).lines)
        << year;
  }
  EXPECT_FALSE(std::filesystem::exists(out / "gains-2024.csv"));
}

TEST(GainsCommand, RowsThatCannotBeWrittenAreAFailure) {
  AnalysisBooks books;
  TwoFundBooks(books);
  testing_support::ScopedEnv winIni("TALLIVEX_WININI", (books.dir() / "win.ini").string());
  const auto run =
      testing_support::RunProgram("/bin/sh",
                                  {"-c", "exec \"$0\" --data-dir \"$1\" --gains 2026 >/dev/full",
                                   TLVX_BINARY, books.dir().string()},
                                  books.dir());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors,
            "The rows of the realized gains could not be written to standard output.\n");
}

}  // namespace
}  // namespace gains_test

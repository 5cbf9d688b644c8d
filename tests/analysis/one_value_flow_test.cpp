// One holding on one day is worth one amount wherever it is shown: the
// registry's cash value (10 significant digits, surplus decimals cut) in
// the list of all funds, the registry, both printed reports of the books,
// the export, the performance dialog and its printed report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_books.h"
#include "support/replay_harness.h"

namespace analysis_test {
namespace {

// 19.206 shares at 498.30 are 9570.3498; 9165.317 shares at 13.47 are
// 123456.81999, which 10 digits carry to 123456.82.
void Holdings(AnalysisBooks& books) {
  books.Fund("abc", 498.30, 19.206);
  books.Trade("abc", "03/14/26", 9000, 468.61, 19.206, "Deposit");
  books.Fund("big", 13.47, 9165.317);
  books.Trade("big", "03/14/26", 120000, 13.09, 9165.317, "Deposit");
}

std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& a,
                                   const std::string& b) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos)
      found.push_back(line);
  }
  return found;
}

TEST(OneValue, EveryViewShowsTheRegistrysCashValue) {
  AnalysisBooks books;
  Holdings(books);
  const auto result = books.Run(
      // The list of all funds, the registry, and the printed reports.
      "menu 103\n"
      "expect row 201 0 \"!abc.dbf         $498.30 =            19.206             $9570.34\"\n"
      "expect row 201 1 \"!big.dbf          $13.47 =          9165.317           $123456.82\"\n"
      "click 2\nmenu 101\nfile \"!big.dbf\"\nexpect text 615 \"123456.82\"\nclick 2\n"
      "menu 101\nfile \"!abc.dbf\"\nexpect text 615 \"9570.34\"\nclick 2\n"
      "menu 105\nanswer yes\nmenu 106\nfile \"!abc.dbf\"\nanswer yes\n"
      // The returns, on screen and on paper.
      "menu 130\ndump\nclick 1\nmenu 132\nfile \"!big.dbf\"\nanswer yes\n"
      // The export.
      "menu 121\ntype 901 \"out\"\nclick 1\nanswer ok\n");
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;

  const std::vector<std::string> journal = books.JournalLines();
  EXPECT_EQ(LinesWith(journal, "!abc.dbf", " 9570.34\"").size(), 1u) << "overview";
  EXPECT_EQ(LinesWith(journal, "!big.dbf", " 123456.82\"").size(), 1u) << "overview";
  EXPECT_EQ(LinesWith(journal, "Current Value($):  9570.34\"", "TEXTOUT").size(), 1u)
      << "registry report";
  // The performance report: the holdings today and, per period, the gain.
  EXPECT_EQ(LinesWith(journal, "\"!abc.dbf ", " 9570.34 ").size(), 1u) << "performance report";
  EXPECT_EQ(LinesWith(journal, "\"!big.dbf ", " 123456.82 ").size(), 1u) << "performance report";
  EXPECT_EQ(LinesWith(journal, "\"Total ", " 133027.16 ").size(), 1u) << "performance report";

  // The performance dialog: value, gain and the total of both, with
  // thousands separators.
  const std::vector<std::string> rows = result.LinesStartingWith("    row ");
  EXPECT_EQ(LinesWith(rows, "!abc.dbf", " 9,570.34 ").size(), 1u) << result.transcript;
  EXPECT_EQ(LinesWith(rows, "!abc.dbf", " 570.34 ").size(), 1u) << result.transcript;
  EXPECT_EQ(LinesWith(rows, "!big.dbf", " 123,456.82 ").size(), 1u) << result.transcript;
  EXPECT_EQ(LinesWith(rows, "Total", " 133,027.16 ").size(), 1u) << result.transcript;

  EXPECT_EQ(testing_support::ReadFile(books.dir() / "out" / "funds.csv"),
            "Fund,File,NAV,Trend,Shares,Value,Name,Ticker\r\n"
            "abc,!abc.dbf,498.30,=,19.206,9570.34,,\r\n"
            "big,!big.dbf,13.47,=,9165.317,123456.82,,\r\n");
}

}  // namespace
}  // namespace analysis_test

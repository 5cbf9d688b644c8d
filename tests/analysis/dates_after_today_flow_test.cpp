// The books as of today: a transaction or NAV dated after today is left
// out of the performance figures, the chart and the printed report, and
// the note under them says how many were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_books.h"
#include "platform/win/quoted_text.h"

namespace analysis_test {
namespace {

using ::testing::ElementsAre;

constexpr platform::CivilDate kNewYear{2026, 1, 1};

// 100 shares bought at 10 in June; after today (New Year's Day 2026) a NAV
// of 17.32 and 50 more shares bought at it, which an import of the fund
// company's file put into the master record as well.
void BooksWithLaterEntries(AnalysisBooks& books) {
  books.Fund("abc", 17.32, 150);
  books.Trade("abc", "06/01/25", 1000, 10, 100, "Deposit");
  books.Nav("abc", "02/01/26", 17.32);
  books.Trade("abc", "03/01/26", 866, 17.32, 50, "Deposit");
}

std::string ExpectRow(int row, const std::string& text) {
  return "expect row 1302 " + std::to_string(row) + " " + platform::Quoted(text) + "\n";
}

const std::string kNote = "1 transaction and 2 NAVs dated after today are left out.";

TEST(DatesAfterToday, AreLeftOutOfThePerformanceFiguresAndSaidSo) {
  AnalysisBooks books;
  BooksWithLaterEntries(books);
  // Columns as wide as what they hold.
  const std::string held =
      "!abc.dbf 1,000.00      0.00       0.00 1,000.00 0.00 0.00 %        0.00 %*       0.00 %*";
  const auto result = books.Run(
      "menu 130\n" + ExpectRow(0, held) + "expect text 1304 " + platform::Quoted(kNote) + "\n" +
          // Over the last year the holding of June counts as put in then.
          "select 1301 1\n" + ExpectRow(0, held) + "click 1\n",
      kNewYear);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
}

TEST(DatesAfterToday, AreLeftOutOfTheChartAndSaidSo) {
  AnalysisBooks books;
  BooksWithLaterEntries(books);
  const auto result = books.Run(
      "menu 131\nselect 1311 1\nexpect text 1313 " + platform::Quoted(kNote) + "\ndump\nclick 1\n",
      kNewYear);
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  const auto fund = ChartSeriesInDump(result, 1312);
  ASSERT_EQ(fund.size(), 4u) << result.transcript;
  EXPECT_THAT(fund[0].points, ElementsAre("2025-06-01 1000"));
  EXPECT_THAT(fund[2].points, ElementsAre("2025-06-01 10"));
}

TEST(DatesAfterToday, AreLeftOutOfThePrintedReportAndSaidSo) {
  AnalysisBooks books;
  BooksWithLaterEntries(books);
  const auto result = books.Run("menu 132\nfile \"!abc.dbf\"\nanswer yes\n", kNewYear);
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  const std::vector<std::string> journal = books.JournalLines();
  std::vector<std::string> notes, holdings;
  for (const std::string& line : journal) {
    if (line.find(kNote) != std::string::npos) notes.push_back(line);
    if (line.find("\"!abc.dbf ") != std::string::npos) holdings.push_back(line);
  }
  // Under the figures and under the fund's chart.
  EXPECT_EQ(notes.size(), 2u);
  ASSERT_FALSE(holdings.empty());
  EXPECT_NE(holdings.front().find(" 1000.00 "), std::string::npos) << holdings.front();
}

}  // namespace
}  // namespace analysis_test

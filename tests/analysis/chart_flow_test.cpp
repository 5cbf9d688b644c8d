// Analysis/Chart (menu 131) through the script presenter: the series of the
// whole portfolio and of a fund, read from the transcript's dump.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_books.h"

namespace analysis_test {
namespace {

using ::testing::ElementsAre;

void Books(AnalysisBooks& books) {
  books.Fund("abc", 11, 200);
  books.Fund("bonds", 20, 10);
  books.Trade("abc", "01/05/26", 1000, 10, 100, "Deposit");
  books.Trade("abc", "04/01/26", 1200, 12, 100, "Deposit");
  books.Nav("abc", "09/01/26", 11);
  books.Trade("bonds", "02/01/26", 200, 20, 10, "Deposit");
}

TEST(ChartDialog, ShowsThePortfolioFirstAndAFundWhenChosen) {
  AnalysisBooks books;
  Books(books);
  const auto result = books.Run(
      "menu 131\nexpect dialog CHARTDLG\nexpect title \"Chart\"\nexpect rows 1311 3\n"
      "expect row 1311 0 \"Whole portfolio\"\nexpect row 1311 1 \"!abc.dbf\"\n"
      "expect selected 1311 0\nexpect text 1312 \"Whole portfolio\"\ndump\n"
      "select 1311 1\nexpect text 1312 \"Fund !abc.dbf\"\nexpect text 1313 \"\"\ndump\nclick 1\n");
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;

  // The fund: its value, the money put in, its NAV, and the return as of
  // each day after the first (the first 1000 grew a fifth by April).
  const auto fund = ChartSeriesInDump(result, 1312);
  ASSERT_EQ(fund.size(), 4u) << result.transcript;
  EXPECT_EQ(fund[0].name, "Value");
  EXPECT_EQ(fund[0].unit, "$");
  EXPECT_EQ(fund[0].axis, "left");
  // The deposit of April steps the value and the money put in on its day.
  EXPECT_THAT(fund[0].points, ElementsAre("2026-01-05 1000", "2026-04-01 1200", "2026-04-01 2400",
                                          "2026-09-01 2200"));
  EXPECT_EQ(fund[1].name, "Net invested");
  EXPECT_EQ(fund[1].axis, "left");
  EXPECT_THAT(fund[1].points, ElementsAre("2026-01-05 1000", "2026-04-01 1000", "2026-04-01 2200",
                                          "2026-09-01 2200"));
  EXPECT_EQ(fund[2].name, "NAV");
  EXPECT_EQ(fund[2].unit, "$/share");
  EXPECT_EQ(fund[2].axis, "panel");
  EXPECT_THAT(fund[2].points, ElementsAre("2026-01-05 10", "2026-04-01 12", "2026-09-01 11"));
  EXPECT_EQ(fund[3].name, "Money-weighted return");
  EXPECT_EQ(fund[3].unit, "%");
  EXPECT_EQ(fund[3].axis, "right");
  EXPECT_EQ(ChartRangeInDump(result, 1312), "2026-01-05 2026-09-01");
  EXPECT_THAT(fund[3].points, ElementsAre("2026-04-01 20", "2026-09-01 0"));
  EXPECT_TRUE(result.HasLine("  control 1312 CHART \"Fund !abc.dbf\" series 4"))
      << result.transcript;
}

TEST(ChartDialog, ThePortfolioSumsTheFunds) {
  AnalysisBooks books;
  Books(books);
  const auto result = books.Run("menu 131\ndump\nclick 1\n");
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  const auto portfolio = ChartSeriesInDump(result, 1312);
  ASSERT_EQ(portfolio.size(), 3u) << result.transcript;
  EXPECT_EQ(portfolio[0].name, "Value");
  EXPECT_THAT(portfolio[0].points,
              ElementsAre("2026-01-05 1000", "2026-02-01 1000", "2026-02-01 1200",
                          "2026-04-01 1400", "2026-04-01 2600", "2026-09-01 2400"));
  EXPECT_THAT(portfolio[1].points,
              ElementsAre("2026-01-05 1000", "2026-02-01 1000", "2026-02-01 1200",
                          "2026-04-01 1200", "2026-04-01 2400", "2026-09-01 2400"));
  EXPECT_EQ(portfolio[2].name, "Money-weighted return");
  EXPECT_EQ(portfolio[2].points.back(), "2026-09-01 0");
}

// The holding period first, whatever the NAV history holds before it; the
// buttons show other spans, kept when another fund is chosen.
TEST(ChartDialog, ShowsTheHoldingFirstAndTheSpanChosen) {
  AnalysisBooks books;
  Books(books);
  books.Nav("abc", "06/30/51", 2);
  books.Nav("abc", "07/01/20", 8);
  const auto run = [&books](const std::string& script) {
    const auto result = books.Run("menu 131\nselect 1311 1\n" + script + "dump\nclick 1\n");
    EXPECT_EQ(result.exitStatus, 0) << result.transcript;
    return ChartRangeInDump(result, 1312);
  };
  EXPECT_EQ(run(""), "2026-01-05 2026-09-01");
  EXPECT_EQ(run("click 1314\n"), "2025-09-01 2026-09-01");
  EXPECT_EQ(run("click 1315\n"), "2023-09-01 2026-09-01");
  EXPECT_EQ(run("click 1316\n"), "2021-09-01 2026-09-01");
  EXPECT_EQ(run("click 1318\n"), "1951-06-30 2026-09-01");
  EXPECT_EQ(run("click 1318\nclick 1317\n"), "2026-01-05 2026-09-01");
  // The span chosen stays for the next fund: bonds begins on 02/01/26.
  EXPECT_EQ(run("click 1318\nselect 1311 2\n"), "2026-02-01 2026-02-01");
}

}  // namespace
}  // namespace analysis_test

// Analysis/Performance (menu 130) through the script presenter: the rows of
// the funds and the total for each period, on books written beforehand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "analysis_books.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "platform/win/quoted_text.h"
#include "support/test_books.h"

namespace analysis_test {
namespace {

using platform::Quoted;

// 1000 at NAV 10, NAV then 12, 1200 more at 12, NAV then 11; and a fund
// with nothing in it.
void TimeWeightedExample(AnalysisBooks& books) {
  // The balance has to agree with the trades, or the returns would show n/a: 100 + 100 shares make
  // the 200 given here, worth 2200 at the closing NAV of 11.
  books.Fund("abc", 11, 200);
  books.Fund("bonds", 0, 0);
  books.Trade("abc", "01/05/26", 1000, 10, 100, "Deposit");
  books.Trade("abc", "04/01/26", 1200, 12, 100, "Deposit");
  books.Nav("abc", "09/01/26", 11);
}

// The public example of the money-weighted return: 10000 in on 2008-01-01,
// 2750, 4250 and 3250 out, and 2750 held on 2009-04-01.
void PublicExample(AnalysisBooks& books) {
  // 1000 shares less three withdrawals of 250 leave the 250 given here, and 11 x 250 is the 2750
  // still held.
  books.Fund("xirr", 11, 250);
  books.Trade("xirr", "01/01/08", 10000, 10, 1000, "Deposit");
  books.Trade("xirr", "03/01/08", 2750, 11, 250, "Withdraw");
  books.Trade("xirr", "10/30/08", 4250, 17, 250, "Withdraw");
  books.Trade("xirr", "02/15/09", 3250, 13, 250, "Withdraw");
}

// The newline is included so that calls can be strung together into one script. Column blanks
// count: a return that is annual or n/a ends in a blank where that of a shorter period has its
// star.
std::string ExpectRow(int row, const std::string& text) {
  return "expect row 1302 " + std::to_string(row) + " " + Quoted(text) + "\n";
}

TEST(PerformanceDialog, RowsOfTheFundsAndTheTotalSinceTheFirstTransaction) {
  AnalysisBooks books;
  TimeWeightedExample(books);
  const auto result = books.Run(
      "menu 130\nexpect dialog PERFDLG\nexpect title \"Performance\"\n"
      "expect rows 1301 4\nexpect row 1301 0 \"Since the first transaction\"\n"
      "expect row 1301 3 \"Last 5 years\"\nexpect selected 1301 0\nexpect rows 1302 3\n" +
      ExpectRow(0,
                "!abc.dbf   2,200.00      0.00       0.00 2,200.00 0.00 0.00 %        0.00 %*     "
                "+10.00 %*") +
      ExpectRow(1,
                "!bonds.dbf     0.00      0.00       0.00     0.00 0.00 0.00 %           n/a       "
                "    n/a ") +
      ExpectRow(2,
                "Total      2,200.00      0.00       0.00 2,200.00 0.00 0.00 %        0.00 %*     "
                "+10.00 %*") +
      "expect text 1303 "
      "\"* for the period, which is shorter than a year; other returns are annual.\"\n"
      "expect text 1304 \"\"\nclick 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine("close PERFDLG IDOK")) << result.transcript;
}

// A fund known by its full name shows it beside its file name, cut to the
// room of the column; the heads follow the columns' widths.
TEST(PerformanceDialog, FundsAreNamedByTheirFullNamesAndColumnsFitTheirTexts) {
  AnalysisBooks books;
  TimeWeightedExample(books);
  const auto result = books.Run(
      "menu 103\nselect 201 0\nclick 206\n"
      "type 222 \"American Balanced Capital Fund of Growth\"\ntype 223 \"ABCX\"\nclick 1\n"
      "click 2\nmenu 130\n"
      "expect text 1306 \"Fund                               Invested Withdrawn Reinvested    "
      "Value "
      "Gain Growth Money-weighted Time-weighted\"\n" +
      ExpectRow(0,
                "!abc.dbf American Balanced Capital 2,200.00      0.00       0.00 2,200.00 0.00 "
                "0.00 %        0.00 %*     +10.00 %*") +
      "click 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
}

TEST(PerformanceDialog, ThePublicExampleSinceTheFirstTransactionAndOverTheLastYear) {
  AnalysisBooks books;
  PublicExample(books);
  // The time-weighted return is the NAV's growth from 10 to 11 over 456
  // days, a year's share of it; the money-weighted one is the public 37.34 %.
  const auto result = books.Run("menu 130\n" +
                                    ExpectRow(0,
                                              "!xirr.dbf 10,000.00 10,250.00       0.00 2,750.00 "
                                              "3,000.00 -1200.00 %      +37.34 %       +7.93 % ") +
                                    // From 2008-04-01 the 750 shares held, at the NAV of 11 of the
                                    // withdrawal before, count as put in on that day.
                                    "select 1301 1\n" +
                                    ExpectRow(0,
                                              "!xirr.dbf     0.00  7,500.00       0.00 2,750.00 "
                                              "2,000.00 -1200.00 %      +31.96 %        0.00 % ") +
                                    "key escape\n",
                                {2009, 4, 1});
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine("close PERFDLG IDCANCEL")) << result.transcript;
}

// Books whose master NAV was never set (0.00): deposit 100 at NAV 10,
// withdraw 60 at NAV 12. The 5 shares left are worth 60 at the latest NAV,
// in the figures as in the chart, which the dialog shows for the same day.
TEST(PerformanceDialog, AFundWithoutAMasterNavIsValuedAtItsLatestNav) {
  AnalysisBooks books;
  books.Fund("abc", 0, 5);
  books.Trade("abc", "01/05/26", 100, 10, 10, "Deposit");
  books.Trade("abc", "04/01/26", 60, 12, 5, "Withdraw");
  const auto result =
      books.Run("menu 130\ndump\nclick 1\nmenu 131\nselect 1311 1\ndump\nclick 1\n");
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(
      "    row 0 " + Quoted("!abc.dbf   100.00     60.00       0.00 60.00 20.00 50.00 %      "
                            "+35.44 %*     +20.00 %*")))
      << result.transcript;
  const auto chart = ChartSeriesInDump(result, 1312);
  ASSERT_EQ(chart.size(), 4u) << result.transcript;
  EXPECT_EQ(chart[0].points.back(), "2026-04-01 60");
}

TEST(PerformanceDialog, ADeletedRecordIsNeverCountedThoughItsKeyIsStillIndexed) {
  AnalysisBooks books;
  TimeWeightedExample(books);
  const int gone = books.Trade("abc", "06/01/26", 5000, 12, 416.667, "Deposit");
  testing_support::WithBooksOpen(books.dir(), [&] {
    ASSERT_TRUE(OpenFundPair("!abc.dbf"));
    EXPECT_EQ(SCDDRDEL(FundDbf, gone), SC_SUCCESS);  // flagged; its index key stays
    CloseFundPair();
  });
  const auto result = books.Run("menu 130\n" +
                                ExpectRow(0,
                                          "!abc.dbf   2,200.00      0.00       0.00 2,200.00 0.00 "
                                          "0.00 %        0.00 %*     +10.00 %*") +
                                "click 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
}

TEST(PerformanceDialog, AFundWhoseFilesAreMissingShowsNotAvailableAndIsNamed) {
  AnalysisBooks books;
  TimeWeightedExample(books);
  books.Fund("gone", 10, 5);
  for (const char* ext : {".dbf", ".ntx", ".nav", ".nax"}) {
    std::filesystem::remove(books.dir() / (std::string("!gone") + ext));
  }
  const auto result = books.Run(
      "menu 130\n" +
      ExpectRow(2,
                "!gone.dbf       n/a       n/a        n/a    50.00  n/a    n/a           n/a       "
                "    n/a ") +
      ExpectRow(3,
                "Total           n/a       n/a        n/a 2,250.00  n/a    n/a           n/a       "
                "    n/a ") +
      "expect text 1304 \"The files of fund !gone.dbf could not be read: its figures show "
      "n/a.\"\nclick 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
}

TEST(PerformanceDialog, AFundWhoseIndexIsDamagedShowsNotAvailableNotPartialSums) {
  AnalysisBooks books;
  TimeWeightedExample(books);
  // The second entry of the one-page transaction index names a record the
  // table does not have: the walk stops there, after the first deposit.
  const auto index = books.dir() / "!abc.ntx";
  std::string bytes = testing_support::ReadFile(index);
  auto u32 = [&](std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(at))) |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(at + 1))) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(at + 2))) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(at + 3))) << 24;
  };
  const uint32_t root = u32(4);
  const std::size_t second = root + (static_cast<unsigned char>(bytes.at(root + 4)) |
                                     static_cast<unsigned char>(bytes.at(root + 5)) << 8);
  bytes.replace(second + 4, 4, std::string("\xE7\x03\0\0", 4));  // record 999
  testing_support::WriteFile(index, bytes);
  const auto result =
      books.Run("menu 130\n" +
                ExpectRow(0,
                          "!abc.dbf        n/a       n/a        n/a 2,200.00  n/a    n/a           "
                          "n/a           n/a ") +
                "expect text 1304 \"The files of fund !abc.dbf could not be read: its figures show "
                "n/a.\"\nclick 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
}

TEST(PerformanceDialog, ABalanceThatIsNotTheTransactionsSumIsNamed) {
  AnalysisBooks books;
  // 250 shares on the master record against the 100 bought.
  books.Fund("abc", 11, 250);
  books.Trade("abc", "01/05/26", 1000, 10, 100, "Deposit");
  const auto result = books.Run(
      "menu 130\nexpect text 1304 \"The share balance of fund !abc.dbf is not the sum of its "
      "transactions: its returns show n/a.\"\nclick 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
}

TEST(PerformanceDialog, EmptyBooksHaveATotalOfNothing) {
  AnalysisBooks books;
  const auto result = books.Run(
      "menu 130\nexpect rows 1302 1\n" +
      ExpectRow(
          0, "Total     0.00      0.00       0.00  0.00 0.00 0.00 %           n/a           n/a ") +
      "click 1\nmenu 131\nexpect rows 1311 1\ndump\nclick 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine("  control 1312 CHART \"Whole portfolio\" series 3"))
      << result.transcript;
}

TEST(AnalysisDialogs, ReadTheBooksWithoutWritingThem) {
  AnalysisBooks books;
  TimeWeightedExample(books);
  // A first start makes the books' empty journal; from then on nothing is written.
  ASSERT_EQ(books.Run("").exitStatus, 0);
  const auto before = books.Snapshot();
  // Steps through the three periods not selected at the start, and opens menu 130 a second time so
  // that a write on reopening would show too.
  const auto result = books.Run(
      "menu 130\nselect 1301 1\nselect 1301 2\nselect 1301 3\nclick 1\n"
      "menu 131\nselect 1311 1\nselect 1311 2\nclick 1\nmenu 130\nclick 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_EQ(books.Snapshot(), before);
}

}  // namespace
}  // namespace analysis_test

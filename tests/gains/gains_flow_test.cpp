// Analysis/Realized Gains (menu 133) through the script presenter: the
// years with a sale and the holdings today, by average cost and by FIFO,
// the funds whose gains show n/a and why, and books left as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gains_books.h"
#include "platform/win/quoted_text.h"
#include "support/test_books.h"

namespace gains_test {
namespace {

using analysis_test::AnalysisBooks;
using platform::Quoted;

std::string ExpectText(int id, const std::string& text) {
  return "expect text " + std::to_string(id) + " " + Quoted(text) + "\n";
}

std::string ExpectHeads(const std::vector<std::string>& heads) {
  std::string script;
  for (std::size_t i = 0; i < heads.size(); ++i) {
    script += ExpectText(1340 + static_cast<int>(i), heads[i]);
  }
  return script;
}

const std::vector<std::string> kSaleHeads = {"Fund",     "Acquired", "Sold", "Shares",
                                             "Proceeds", "Basis",    "Gain", "Term"};
const std::vector<std::string> kHeldHeads = {"Fund",  "",           "Shares",    "Basis",
                                             "Value", "Short gain", "Long gain", ""};

TEST(GainsDialog, YearsNewestFirstThenTheHoldingsByEitherMethod) {
  AnalysisBooks books;
  TwoFundBooks(books);
  const auto result = books.Run(
      "menu 133\nexpect dialog GAINSDLG\nexpect title \"Realized Gains\"\n"
      "expect rows 1331 3\nexpect row 1331 0 \"2026\"\nexpect row 1331 1 \"2025\"\n"
      "expect row 1331 2 \"Held today\"\nexpect selected 1331 0\n"
      "expect rows 1332 2\nexpect row 1332 0 \"Average cost\"\nexpect row 1332 1 \"FIFO\"\n"
      "expect selected 1332 0\n" +
      ExpectHeads(kSaleHeads) + ExpectRows(kAverage2026) + ExpectText(1334, "") +
      ExpectText(1335, "These figures help with a tax return; they are not a tax document.") +
      "select 1332 1\nselect 1331 1\n" + ExpectRows(kFifo2025) + "select 1331 2\n" +
      ExpectHeads(kHeldHeads) + ExpectRows(kFifoHeld) + "select 1332 0\n" +
      ExpectRows(kAverageHeld) + "select 1331 0\n" + ExpectHeads(kSaleHeads) +
      ExpectRows(kAverage2026) + "click 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine("close GAINSDLG IDOK")) << result.transcript;
}

struct BasisCase {
  const char* entry;
  int selected;
  const char* note;
};

TEST(GainsDialog, WinIniChoosesTheMethodShownFirst) {
  const BasisCase cases[] = {
      {"Basis=fifo", 1, ""},
      {"Basis = FIFO ", 1, ""},
      {"Basis=average", 0, ""},
      {"", 0, ""},
      {"Basis=lifo", 0, "WIN.INI's Basis=lifo is neither average nor fifo: average cost is used."},
  };
  for (const BasisCase& c : cases) {
    AnalysisBooks books;
    TwoFundBooks(books);
    testing_support::WriteFile(
        books.dir() / "win.ini",
        testing_support::JournalPrinter("print.journal") + "[TALLIVEX]\n" + c.entry + "\n");
    const std::string first =
        c.selected == 1
            ? "!abc.dbf     06/03/24 08/15/26     50.000     700.00     600.00     100.00  long"
            : kAverage2026.front();
    const auto result = books.Run("menu 133\nexpect selected 1332 " + std::to_string(c.selected) +
                                  "\nexpect row 1333 0 " + Quoted(first) + "\n" +
                                  ExpectText(1334, c.note) + "click 1\n");
    EXPECT_EQ(result.exitStatus, 0) << c.entry << "\n" << result.transcript;
  }
}

// A fund that sells more than it holds and one whose files are gone show
// n/a in every year and take the portfolio's totals with them; a share
// balance that is not the sum of its transactions takes the holding only.
TEST(GainsDialog, FundsThatCannotBeWorkedOutShowNotAvailableAndAreNamed) {
  AnalysisBooks books;
  TwoFundBooks(books);
  books.Fund("over", 10, 0);
  books.Trade("over", "01/05/26", 100, 10, 10, "Deposit");
  books.Trade("over", "05/01/26", 240, 12, 20, "Withdraw");
  books.Fund("odd", 10, 7);
  books.Trade("odd", "01/10/26", 50, 10, 5, "Deposit");
  books.Fund("gone", 10, 5);
  for (const char* ext : {".dbf", ".ntx", ".nav", ".nax"}) {
    std::filesystem::remove(books.dir() / (std::string("!gone") + ext));
  }
  const std::string gone = "The files of fund !gone.dbf could not be read: its gains show n/a.";
  const std::string over =
      "Fund !over.dbf shows n/a: row 2, the sale of 05/01/26, sells 20.000 shares where 10.000 "
      "are held.";
  const std::string odd =
      "The share balance of fund !odd.dbf is not the sum of its transactions: its holding shows "
      "n/a.";
  std::vector<std::string> year(kAverage2026.begin(), kAverage2026.end() - 3);
  year.insert(year.end(),
              {"!gone.dbf                             n/a        n/a        n/a        n/a      ",
               "!over.dbf                             n/a        n/a        n/a        n/a      ",
               "Total                                            n/a        n/a        n/a short",
               "Total                                            n/a        n/a        n/a  long",
               "Total                                            n/a        n/a        n/a   all"});
  const std::vector<std::string> held = {
      kAverageHeld[0],
      kAverageHeld[1],
      "!gone.dbf                  n/a        n/a        n/a        n/a        n/a",
      "!odd.dbf                   n/a        n/a        n/a        n/a        n/a",
      "!over.dbf                  n/a        n/a        n/a        n/a        n/a",
      "Total                                 n/a        n/a        n/a        n/a",
  };
  const auto result =
      books.Run("menu 133\n" + ExpectRows(year) + ExpectText(1334, gone + "\n" + over) +
                "select 1331 2\n" + ExpectRows(held) +
                ExpectText(1334, gone + "\n" + odd +
                                     "\n1 more note in the printed report (Reports, Gains).") +
                "click 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
}

TEST(GainsDialog, BooksWithoutASaleHaveOnlyTheHoldings) {
  AnalysisBooks books;
  books.Fund("abc", 12, 100);
  books.Trade("abc", "01/05/26", 1000, 10, 100, "Deposit");
  const auto result = books.Run(
      "menu 133\nexpect rows 1331 1\nexpect row 1331 0 \"Held today\"\nexpect selected 1331 0\n" +
      ExpectHeads(kHeldHeads) +
      ExpectRows({"!abc.dbf               100.000    1000.00    1200.00     200.00       0.00",
                  "Total                             1000.00    1200.00     200.00       0.00"}) +
      "key escape\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine("close GAINSDLG IDCANCEL")) << result.transcript;
}

// A sale and NAVs dated after today are not there yet: no year of theirs,
// the holding as it is today at the NAV of its latest day up to today
// (14.00 of 08/15/26, not the master record's 15.00 of a later day).
TEST(GainsDialog, WhatIsDatedAfterTodayIsLeftOutAndSaidSo) {
  AnalysisBooks books;
  TwoFundBooks(books, 24);
  books.Trade("abc", "01/10/27", 300, 15, 20, "Withdraw");
  books.Nav("abc", "01/05/27", 20);
  const std::vector<std::string> fifoHeld = {
      "!abc.dbf                44.000     530.00     616.00       0.00      86.00",
      kFifoHeld[1],
      "Total                              780.00     878.50      12.50      86.00",
  };
  const std::vector<std::string> averageHeld = {
      "!abc.dbf                44.000     485.29     616.00       0.00     130.71",
      kAverageHeld[1],
      "Total                              735.29     878.50      12.50     130.71",
  };
  const auto result = books.Run(
      "menu 133\nexpect rows 1331 3\nexpect row 1331 0 \"2026\"\n" + ExpectRows(kAverage2026) +
      ExpectText(1334, "1 transaction and 2 NAVs dated after today are left out.") +
      "select 1331 2\n" + ExpectRows(averageHeld) +
      ExpectText(1334, "1 transaction and 2 NAVs dated after today are left out.") +
      "select 1332 1\n" + ExpectRows(fifoHeld) + "click 1\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;

  // On the day of the sale it is there: the first 20 of the 44 shares and
  // 20/44 of their basis of 485.29.
  const auto later = books.Run(
      "menu 133\nexpect rows 1331 4\nexpect row 1331 0 \"2027\"\n" +
          ExpectRows({
              "!abc.dbf     06/03/24 01/10/27     20.000     300.00     220.59      79.41  long",
              "!abc.dbf        Total               0.000       0.00       0.00       0.00 short",
              "!abc.dbf        Total              20.000     300.00     220.59      79.41  long",
              "!abc.dbf        Total              20.000     300.00     220.59      79.41   all",
              "Total                                           0.00       0.00       0.00 short",
              "Total                                         300.00     220.59      79.41  long",
              "Total                                         300.00     220.59      79.41   all",
          }) +
          ExpectText(1334, "") + "click 1\n",
      {2027, 1, 10});
  EXPECT_EQ(later.exitStatus, 0) << later.transcript;
}

TEST(GainsDialogs, ReadTheBooksWithoutWritingThem) {
  AnalysisBooks books;
  TwoFundBooks(books);
  // A first start makes the books' empty journal; from then on nothing is written.
  ASSERT_EQ(books.Run("").exitStatus, 0);
  const auto before = books.Snapshot();
  const auto result = books.Run(
      "menu 133\nselect 1331 1\nselect 1332 1\nselect 1331 2\nclick 1\n"
      "menu 134\nselect 1331 1\nclick 1\nanswer yes\nmenu 134\nclick 2\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_EQ(books.Snapshot(), before);
  EXPECT_FALSE(books.JournalLines().empty());
}

}  // namespace
}  // namespace gains_test

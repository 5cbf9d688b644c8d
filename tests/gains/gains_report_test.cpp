// Reports/Gains (menu 134) on the journal printer: the year or the holdings
// chosen as in the dialog, the dialog's rows at their places on the page,
// the column heads again after a page break, and every note under them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "gains_books.h"
#include "support/test_books.h"

namespace gains_test {
namespace {

using analysis_test::AnalysisBooks;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const std::string kSaleHeads =
    "Fund         Acquired     Sold     Shares   Proceeds      Basis       Gain  Term";
const std::string kUnderline(80, '_');
const std::string kTaxNote = "These figures help with a tax return; they are not a tax document.";

std::string Text(int x, int y, const std::string& text) {
  return "TEXTOUT " + std::to_string(x) + " " + std::to_string(y) + " \"" + text + "\"";
}

TEST(GainsReport, AYearByTheMethodChosenWithItsNotes) {
  AnalysisBooks books;
  TwoFundBooks(books);
  books.Fund("over", 10, 0);
  books.Trade("over", "01/05/26", 100, 10, 10, "Deposit");
  books.Trade("over", "05/01/26", 240, 12, 20, "Withdraw");
  const auto result = books.Run(
      "menu 134\nexpect dialog GAINSPRINT\nexpect row 1331 0 \"2026\"\nexpect selected 1332 0\n"
      "select 1332 1\nclick 1\nanswer yes\n");
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  const std::vector<std::string> expected = {
      "STARTDOC \"Realized Gains\"",
      Text(750, 60, "Realized Gains of 2026 by FIFO"),
      Text(1, 140, "Sales of 2026"),
      Text(1, 180, kSaleHeads),
      Text(1, 180, kUnderline),
      Text(1, 220,
           "!abc.dbf     06/03/24 08/15/26     50.000     700.00     600.00     100.00  long"),
      Text(1, 260,
           "!abc.dbf        Total               0.000       0.00       0.00       0.00 short"),
      Text(1, 300,
           "!abc.dbf        Total              50.000     700.00     600.00     100.00  long"),
      Text(1, 340,
           "!abc.dbf        Total              50.000     700.00     600.00     100.00   all"),
      Text(1, 380, kAverage2026[4]),
      Text(1, 420, kAverage2026[5]),
      Text(1, 460, kAverage2026[6]),
      Text(1, 500, kAverage2026[7]),
      Text(1, 540,
           "!over.dbf                             n/a        n/a        n/a        n/a      "),
      Text(1, 580,
           "Total                                            n/a        n/a        n/a short"),
      Text(1, 620,
           "Total                                            n/a        n/a        n/a  long"),
      Text(1, 660,
           "Total                                            n/a        n/a        n/a   all"),
      // After a gap, the note, cut at a blank to fit the page's line.
      Text(1, 740, "Fund !over.dbf shows n/a: row 2, the sale of 05/01/26, sells 20.000 shares"),
      Text(1, 780, "where 10.000 are held."),
      Text(1, 820, kTaxNote),
      "NEWFRAME",
      "ENDDOC",
  };
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

// The rows on paper are the dialog's: every year by either method, and the
// holdings today.
TEST(GainsReport, PrintsTheDialogsRows) {
  struct Case {
    const char* choice;
    const char* title;
    const std::vector<std::string>* rows;
  };
  const Case cases[] = {
      {"select 1331 0\n", "Realized Gains of 2026 by Average cost", &kAverage2026},
      {"select 1331 1\nselect 1332 1\n", "Realized Gains of 2025 by FIFO", &kFifo2025},
      {"select 1331 2\nselect 1332 1\n", "Holdings as of 12/22/26 by FIFO", &kFifoHeld},
      {"select 1331 2\n", "Holdings as of 12/22/26 by Average cost", &kAverageHeld},
  };
  for (const Case& c : cases) {
    AnalysisBooks books;
    TwoFundBooks(books);
    const auto result = books.Run("menu 134\n" + std::string(c.choice) + "click 1\nanswer yes\n");
    ASSERT_EQ(result.exitStatus, 0) << result.transcript;
    const std::vector<std::string> journal = books.JournalLines();
    ASSERT_GT(journal.size(), 4u) << c.title;
    EXPECT_NE(journal[1].find("\"" + std::string(c.title) + "\""), std::string::npos) << journal[1];
    // The rows follow the heads and their underline, one every 40 units.
    std::vector<std::string> printed(
        journal.begin() + 5,
        journal.begin() + 5 +
            static_cast<std::ptrdiff_t>(std::min(c.rows->size(), journal.size() - 5)));
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < c.rows->size(); ++i) {
      expected.push_back(Text(1, 220 + 40 * static_cast<int>(i), (*c.rows)[i]));
    }
    EXPECT_THAT(printed, ElementsAreArray(expected)) << c.title;
  }
}

// On short pages every page begins with the title, nothing is drawn past
// its end, and the table's heads come again on each page it goes on to.
TEST(GainsReport, ColumnHeadsAgainAfterAPageBreak) {
  AnalysisBooks books;
  TwoFundBooks(books);
  testing_support::WriteFile(books.dir() / "win.ini",
                             testing_support::JournalPrinter("print.journal;VERTRES=400"));
  const auto result = books.Run("menu 134\nclick 1\nanswer yes\n");
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  const std::vector<std::string> journal = books.JournalLines();
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : journal) {
    if (line == "NEWFRAME") {
      pages.emplace_back();
    } else if (line.rfind("TEXTOUT ", 0) == 0) {
      pages.back().push_back(line);
    }
  }
  pages.pop_back();  // after the last NEWFRAME: nothing
  // 11 rows, five or six to a page of 400 under the title and the heads.
  ASSERT_EQ(pages.size(), 3u) << result.transcript;
  std::vector<std::string> rowsPrinted;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    ASSERT_FALSE(pages[p].empty()) << p;
    EXPECT_EQ(pages[p][0], Text(630, 60, "Realized Gains of 2026 by Average cost")) << p;
    for (const std::string& line : pages[p]) {
      std::istringstream fields(line.substr(8));
      int x = 0, y = 0;
      fields >> x >> y;
      EXPECT_LE(y, 400 - 40) << line;
    }
    // Under the section's title on the first page, under the page's title
    // on the others.
    const int headsAt = p == 0 ? 180 : 140;
    ASSERT_GT(pages[p].size(), 3u) << p;
    EXPECT_EQ(pages[p][p == 0 ? 2 : 1], Text(1, headsAt, kSaleHeads)) << "page " << p;
    EXPECT_EQ(pages[p][p == 0 ? 3 : 2], Text(1, headsAt, kUnderline)) << "page " << p;
    for (const std::string& row : kAverage2026) {
      if (std::find_if(pages[p].begin(), pages[p].end(), [&](const std::string& l) {
            return l.find("\"" + row + "\"") != std::string::npos;
          }) != pages[p].end())
        rowsPrinted.push_back(row);
    }
  }
  EXPECT_THAT(rowsPrinted, ElementsAreArray(kAverage2026));
  EXPECT_EQ(pages.back().back(), Text(1, 300, kTaxNote));
}

TEST(GainsReport, NothingIsPrintedWhenCancelledOrRefused) {
  AnalysisBooks books;
  TwoFundBooks(books);
  const auto cancelled = books.Run("menu 134\nclick 2\n");
  EXPECT_EQ(cancelled.exitStatus, 0) << cancelled.transcript;
  const auto refused = books.Run("menu 134\nclick 1\nanswer no\n");
  EXPECT_EQ(refused.exitStatus, 0) << refused.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

}  // namespace
}  // namespace gains_test

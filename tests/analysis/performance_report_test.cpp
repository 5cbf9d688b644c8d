// Reports/Performance (menu 132) on the journal printer: the tables of every
// period, then the chosen fund's history drawn with lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_books.h"
#include "support/test_books.h"

namespace analysis_test {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;

const char* const kPrintAbc = "menu 132\nfile \"!abc.dbf\"\nanswer yes\n";
const std::string kUnderline(80, '_');

void Books(AnalysisBooks& books) {
  books.Fund("abc", 11, 200);
  books.Fund("bonds", 0, 0);
  books.Trade("abc", "01/05/26", 1000, 10, 100, "Deposit");
  books.Trade("abc", "04/01/26", 1200, 12, 100, "Deposit");
  books.Nav("abc", "09/01/26", 11);
}

std::string Text(int x, int y, const std::string& text) {
  return "TEXTOUT " + std::to_string(x) + " " + std::to_string(y) + " \"" + text + "\"";
}

// Where a run of lines starts in the journal; npos when it is not there.
std::size_t Find(const std::vector<std::string>& journal, const std::vector<std::string>& run) {
  auto at = std::search(journal.begin(), journal.end(), run.begin(), run.end());
  return at == journal.end() ? std::string::npos : static_cast<std::size_t>(at - journal.begin());
}

TEST(PerformanceReport, TablesOfEveryPeriodThenTheFundsHistory) {
  AnalysisBooks books;
  Books(books);
  const auto result = books.Run(kPrintAbc);
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  const std::vector<std::string> journal = books.JournalLines();
  ASSERT_GT(journal.size(), 10u);
  EXPECT_EQ(journal.front(), "STARTDOC \"Fund Performance\"");
  // 43 characters centred on 80 columns of 30 units.
  EXPECT_EQ(journal[1], Text(540, 60, "Performance of the Portfolio as of 12/22/26"));
  EXPECT_NE(Find(journal, {Text(1, 140, "Holdings today"),
                           Text(1, 180, "Fund                 Value     Growth"),
                           Text(1, 180, kUnderline),
                           Text(1, 220, "!abc.dbf           2200.00     0.00 %")}),
            std::string::npos);
  const std::string heads =
      "Fund          Invested  Withdrawn Reinvested       Gain   Money-wtd    Time-wtd";
  EXPECT_NE(
      Find(journal,
           {Text(1, 380, "Since the first transaction"), Text(1, 420, heads),
            Text(1, 420, kUnderline),
            Text(1, 460,
                 "!abc.dbf       2200.00       0.00       0.00       0.00     0.00 %*   +10.00 %*"),
            Text(1, 500,
                 "!bonds.dbf        0.00       0.00       0.00       0.00        n/a         n/a ")}),
      std::string::npos);
  for (const char* period : {"Last year", "Last 3 years", "Last 5 years"}) {
    EXPECT_NE(std::find_if(journal.begin(), journal.end(),
                           [&](const std::string& l) {
                             return l.find("\"" + std::string(period) + "\"") != std::string::npos;
                           }),
              journal.end())
        << period;
  }

  // The history on a page of its own, four panels of a quarter of the page
  // each: value, net invested, NAV, return. The NAV's panel is the third:
  // its frame, then the line from 10 at the first day (the frame's lower
  // left corner) to 12 on day 86 of 239 (the top), to 11 on the last day
  // (half-way up the right edge).
  const std::size_t history = Find(journal, {"NEWFRAME", Text(840, 60, "History of Fund !abc.dbf"),
                                             Text(1, 140, "Value ($)")});
  ASSERT_NE(history, std::string::npos);
  const int panel = (3150 - 140 - 60) / 4;
  const int left = 330, right = 2370, top = 140 + 2 * panel + 50, bottom = 140 + 3 * panel - 90;
  const int april = left + static_cast<int>(std::lround((right - left) * 86.0 / 239));
  EXPECT_NE(Find(journal, {Text(1, 140 + 2 * panel, "NAV ($/share)"),
                           "LINE 330 " + std::to_string(top) + " 2370 " + std::to_string(top),
                           "LINE 2370 " + std::to_string(top) + " 2370 " + std::to_string(bottom),
                           "LINE 2370 " + std::to_string(bottom) + " 330 " + std::to_string(bottom),
                           "LINE 330 " + std::to_string(bottom) + " 330 " + std::to_string(top)}),
            std::string::npos);
  std::ostringstream rise, fall;
  rise << "LINE " << left << " " << bottom << " " << april << " " << top;
  fall << "LINE " << april << " " << top << " " << right << " " << (top + bottom) / 2;
  EXPECT_NE(Find(journal, {rise.str(), fall.str()}), std::string::npos);
  for (const char* caption : {"Net invested ($)", "Money-weighted return (%)"}) {
    EXPECT_NE(std::find_if(journal.begin() + static_cast<std::ptrdiff_t>(history), journal.end(),
                           [&](const std::string& l) {
                             return l.find("\"" + std::string(caption) + "\"") != std::string::npos;
                           }),
              journal.end())
        << caption;
  }
  EXPECT_EQ(journal[journal.size() - 2], "NEWFRAME");
  EXPECT_EQ(journal.back(), "ENDDOC");
}

// Every page starts with its title and nothing is drawn below its end.
TEST(PerformanceReport, ShortPagesBreakAndRepeatTheHeads) {
  AnalysisBooks books;
  Books(books);
  for (const char* more : {"c1", "c2", "c3", "c4", "c5"}) books.Fund(more, 1, 0);
  testing_support::WriteFile(books.dir() / "win.ini",
                             testing_support::JournalPrinter("print.journal;VERTRES=400"));
  const auto result = books.Run(kPrintAbc);
  ASSERT_EQ(result.exitStatus, 0) << result.transcript;
  const std::vector<std::string> journal = books.JournalLines();
  int pages = 0, heads = 0;
  bool pageStart = true;
  for (const std::string& line : journal) {
    if (line == "NEWFRAME") {
      pageStart = true;
      continue;
    }
    if (line.rfind("TEXTOUT ", 0) == 0 || line.rfind("LINE ", 0) == 0) {
      std::istringstream fields(line.substr(line.find(' ') + 1));
      int x = 0, y = 0, x2 = 0, y2 = 0;
      fields >> x >> y;
      if (line[0] == 'L') {
        fields >> x2 >> y2;
        y = std::max(y, y2);
      }
      EXPECT_LE(y, 400 - 40) << line;
      if (pageStart) {
        ++pages;
        EXPECT_EQ(line.find("TEXTOUT "), 0u) << line;
        EXPECT_NE(line.find(" 60 \""), std::string::npos) << "a page without its title: " << line;
      }
      pageStart = false;
      if (line.find("Fund          Invested") != std::string::npos) ++heads;
    }
  }
  // Six lines on a page of 400: each table of eight rows goes on to a
  // second page and shows its heads there again.
  EXPECT_GT(pages, 8);
  EXPECT_EQ(heads, 8);
}

TEST(PerformanceReport, NothingIsPrintedWithoutAConfirmationOrAMasterRecord) {
  AnalysisBooks books;
  Books(books);
  const auto refused = books.Run("menu 132\nfile \"!abc.dbf\"\nanswer no\n");
  EXPECT_EQ(refused.exitStatus, 0) << refused.transcript;
  const auto cancelled = books.Run("menu 132\nfile cancel\n");
  EXPECT_EQ(cancelled.exitStatus, 0) << cancelled.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());

  testing_support::WriteFundFilesOnly(books.dir(), "nomas");
  const auto orphan = books.Run("menu 132\nfile \"!nomas.dbf\"\nanswer ok\n");
  EXPECT_EQ(orphan.exitStatus, 0) << orphan.transcript;
  EXPECT_TRUE(orphan.HasLine(
      "message \"No master record carries the fund !nomas.dbf.\" \"ERROR:  INVALID FILE NAME\" "
      "MB_OK|MB_ICONEXCLAMATION -> ok"))
      << orphan.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

}  // namespace
}  // namespace analysis_test

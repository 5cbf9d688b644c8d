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

// What a panel of the printed chart drew after its frame, until the next
// panel's caption: its line's points, its value labels (with where they
// end) at the left, and its date labels under the frame.
struct PanelDrawing {
  std::vector<std::pair<int, int>> line;
  std::vector<std::string> values, dates;
  std::vector<int> valueLabelEnds;
};
PanelDrawing PanelAt(const std::vector<std::string>& journal, std::size_t from, int top,
                     int bottom) {
  PanelDrawing d;
  for (std::size_t i = from; i < journal.size(); ++i) {
    std::istringstream fields(journal[i]);
    std::string kind;
    int x = 0, y = 0;
    fields >> kind >> x >> y;
    if (kind == "TEXTOUT") {
      const auto q = journal[i].find('"');
      const std::string text = journal[i].substr(q + 1, journal[i].size() - q - 2);
      if (x == 330) break;  // the next caption
      if (y > bottom) {
        d.dates.push_back(text);
      } else {
        d.values.push_back(text);
        d.valueLabelEnds.push_back(x + static_cast<int>(text.size()) * 30);
      }
    } else if (kind == "LINE") {
      int x2 = 0, y2 = 0;
      fields >> x2 >> y2;
      // Ticks stand outside the frame; the line's strokes inside it.
      if (x < 330 || y > bottom || y2 > bottom || x2 < 330) continue;
      if (y <= top && y2 <= top) continue;
      if (d.line.empty()) d.line.emplace_back(x, y);
      d.line.emplace_back(x2, y2);
    }
  }
  return d;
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
  EXPECT_NE(
      Find(journal,
           {Text(1, 140, "Holdings today"), Text(1, 180, "Fund                 Value     Growth"),
            Text(1, 180, kUnderline), Text(1, 220, "!abc.dbf           2200.00     0.00 %")}),
      std::string::npos);
  const std::string heads =
      "Fund          Invested  Withdrawn Reinvested       Gain   Money-wtd    Time-wtd";
  EXPECT_NE(
      Find(
          journal,
          {Text(1, 380, "Since the first transaction"), Text(1, 420, heads),
           Text(1, 420, kUnderline),
           Text(1, 460,
                "!abc.dbf       2200.00       0.00       0.00       0.00     0.00 %*   +10.00 %*"),
           Text(
               1, 500,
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
  // each: value, net invested, NAV, return. The NAV's panel is the third.
  const std::size_t history = Find(journal, {"NEWFRAME", Text(840, 60, "History of Fund !abc.dbf"),
                                             Text(330, 140, "Value ($)")});
  ASSERT_NE(history, std::string::npos);
  const int panel = (3150 - 140 - 60) / 4;
  const int left = 330, right = 2370;
  auto frameOf = [&](int n) { return std::pair{140 + n * panel + 50, 140 + (n + 1) * panel - 90}; };
  const auto [top, bottom] = frameOf(2);
  const std::size_t nav =
      Find(journal, {Text(330, 140 + 2 * panel, "NAV ($/share)"),
                     "LINE 330 " + std::to_string(top) + " 2370 " + std::to_string(top),
                     "LINE 2370 " + std::to_string(top) + " 2370 " + std::to_string(bottom),
                     "LINE 2370 " + std::to_string(bottom) + " 330 " + std::to_string(bottom),
                     "LINE 330 " + std::to_string(bottom) + " 330 " + std::to_string(top)});
  ASSERT_NE(nav, std::string::npos);
  const PanelDrawing navPanel = PanelAt(journal, nav + 5, top, bottom);
  // Dates under the frame on the starts of every other month; values at
  // the left of it on round steps.
  EXPECT_EQ(navPanel.dates,
            (std::vector<std::string>{"Mar 2026", "May 2026", "Jul 2026", "Sep 2026"}));
  EXPECT_THAT(navPanel.values, ::testing::IsSupersetOf({"$10", "$11", "$12"}));
  for (int x : navPanel.valueLabelEnds) EXPECT_LE(x, left);
  // The line: 10 on the first day, 12 on day 86 of 239 (the highest), 11 on
  // the last, all of it clear of the frame.
  ASSERT_EQ(navPanel.line.size(), 3u);
  for (const auto& [x, y] : navPanel.line) {
    EXPECT_GT(x, left);
    EXPECT_LT(x, right);
    EXPECT_GT(y, top);
    EXPECT_LT(y, bottom);
  }
  EXPECT_LT(navPanel.line[1].second, navPanel.line[2].second);
  EXPECT_LT(navPanel.line[2].second, navPanel.line[0].second);
  EXPECT_NEAR(navPanel.line[1].first - navPanel.line[0].first,
              (navPanel.line[2].first - navPanel.line[0].first) * 86.0 / 239, 2);

  // Net invested steps up on the day of April's deposit and then lies flat,
  // below the frame's top; the value's labels have thousands separators.
  const auto [investedTop, investedBottom] = frameOf(1);
  const std::size_t invested = Find(journal, {Text(330, 140 + panel, "Net invested ($)")});
  ASSERT_NE(invested, std::string::npos);
  const PanelDrawing investedPanel = PanelAt(journal, invested + 5, investedTop, investedBottom);
  ASSERT_EQ(investedPanel.line.size(), 4u);
  EXPECT_EQ(investedPanel.line[1].first, investedPanel.line[2].first);    // upright
  EXPECT_EQ(investedPanel.line[2].second, investedPanel.line[3].second);  // flat
  EXPECT_GT(investedPanel.line[3].second, investedTop);
  const auto [valueTop, valueBottom] = frameOf(0);
  const PanelDrawing valuePanel = PanelAt(journal, history + 7, valueTop, valueBottom);
  EXPECT_THAT(valuePanel.values, ::testing::IsSupersetOf({"$1,000", "$2,000"}));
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

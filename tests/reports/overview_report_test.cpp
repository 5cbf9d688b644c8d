// Reports/Overview through the script presenter, checked on the journal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "report_books.h"
#include "support/param_names.h"

namespace reports_test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const char* const kPrintOverview = "menu 105\nanswer yes\n";

std::vector<std::string> PageHeader() {
  return {
      TextOutLine(650, 60, "AVAILABLE MUTUAL FUND SUMMARIES"),
      TextOutLine(1, 140,
                  "   FUND                   NAV($)                   SHARES            VALUE($)"),
      TextOutLine(1, 140, std::string(80, '_')),
  };
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// Funds F00, F01, ... each with NAV 1 and one share.
std::string UnitFundStem(int n) {
  return "F" + std::string(n < 10 ? "0" : "") + std::to_string(n);
}
std::string UnitFundRow(int n) {
  return "   !" + UnitFundStem(n) +
         ".dbf                 1.00 =                  1.000                1.00";
}

TEST(OverviewReportTest, NoFundsPrintsOneEmptyPage) {
  ReportBooks books;
  const auto result = books.Run(kPrintOverview);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(ConfirmationLine("Journal Printer", "yes"))) << result.transcript;
  EXPECT_THAT(books.JournalLines(),
              ElementsAreArray({"STARTDOC \"Fund Overviews\"", "NEWFRAME", "ENDDOC"}));
}

TEST(OverviewReportTest, FundsInIndexOrderWithStoredTexts) {
  ReportBooks books;
  books.AddFund("zed", 0, 0, "=");
  books.AddFund("ABC", 12.34, 100.5, "+");
  books.AddFund("AB", 9.87, 1234.567, "-");
  const auto result = books.Run(kPrintOverview);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  std::vector<std::string> expected = {"STARTDOC \"Fund Overviews\""};
  Append(expected, PageHeader());
  Append(expected, {
                       TextOutLine(1, 180,
                                   "   !AB.dbf                  9.87 -               1234.567  "
                                   "          12185.17"),
                       TextOutLine(1, 220,
                                   "   !ABC.dbf                12.34 +                100.500  "
                                   "           1240.17"),
                       TextOutLine(1, 260,
                                   "   !zed.dbf                 0.00 =                  0.000  "
                                   "              0.00"),
                       "NEWFRAME",
                       "ENDDOC",
                   });
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

// Fund Details given to the fund in row `row` of the fund list.
std::string GiveDetails(int row, const std::string& title, const std::string& ticker) {
  return "menu 103\nselect 201 " + std::to_string(row) + "\nclick 206\ntype 222 \"" + title +
         "\"\ntype 223 \"" + ticker + "\"\nclick 1\nclick 2\n";
}

// A fund known by more than its file name has its full name and ticker on
// a line under its row; one whose details only repeat its name has none.
TEST(OverviewReportTest, AFundsFullNameStandsUnderItsRow) {
  ReportBooks books;
  books.AddFund("AB", 9.87, 1234.567, "-");
  books.AddFund("ABC", 12.34, 100.5, "+");
  books.AddFund("zed", 0, 0, "=");
  const auto result = books.Run(GiveDetails(0, "AB", "") + GiveDetails(1, "ABC Growth Fund", "ABCX") +
                                GiveDetails(2, "", "ZED") + kPrintOverview);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  std::vector<std::string> expected = {"STARTDOC \"Fund Overviews\""};
  Append(expected, PageHeader());
  Append(expected, {
                       TextOutLine(1, 180,
                                   "   !AB.dbf                  9.87 -               1234.567  "
                                   "          12185.17"),
                       TextOutLine(1, 220,
                                   "   !ABC.dbf                12.34 +                100.500  "
                                   "           1240.17"),
                       TextOutLine(1, 260, "      ABC Growth Fund (ABCX)"),
                       TextOutLine(1, 300,
                                   "   !zed.dbf                 0.00 =                  0.000  "
                                   "              0.00"),
                       TextOutLine(1, 340, "      (ZED)"),
                       "NEWFRAME",
                       "ENDDOC",
                   });
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

// The last fund of a full page named: its row and name line together, on
// the page where both fit.
struct NamedLastCase {
  int funds;
  bool pairOnNextPage;
};
void PrintTo(const NamedLastCase& c, std::ostream* out) {
  *out << c.funds << " funds, the last named";
}

class OverviewNamedLastTest : public ::testing::TestWithParam<NamedLastCase> {};

TEST_P(OverviewNamedLastTest, KeepsTheNameLineWithItsRow) {
  const NamedLastCase c = GetParam();
  ReportBooks books;
  for (int n = 0; n < c.funds; ++n) books.AddFund(UnitFundStem(n), 1, 1, "=");
  const auto result = books.Run(GiveDetails(c.funds - 1, "Last Fund", "LAST") + kPrintOverview);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  std::vector<std::string> expected = {"STARTDOC \"Fund Overviews\""};
  Append(expected, PageHeader());
  for (int n = 0; n < c.funds - 1; ++n)
    expected.push_back(TextOutLine(1, 180 + 40 * n, UnitFundRow(n)));
  int y = 180 + 40 * (c.funds - 1);
  if (c.pairOnNextPage) {
    expected.push_back("NEWFRAME");
    Append(expected, PageHeader());
    y = 180;
  }
  expected.push_back(TextOutLine(1, y, UnitFundRow(c.funds - 1)));
  expected.push_back(TextOutLine(1, y + 40, "      Last Fund (LAST)"));
  if (!c.pairOnNextPage) {  // the page is full after the pair
    expected.push_back("NEWFRAME");
    Append(expected, PageHeader());
  }
  Append(expected, {"NEWFRAME", "ENDDOC"});
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

// On the standard page rows stand at 180 to 3060 and a line may not pass
// 3090: the 72nd row (3020) leaves room for its name line (3060), the 73rd
// (3060) does not.
INSTANTIATE_TEST_SUITE_P(StandardPage, OverviewNamedLastTest,
                         ::testing::Values(NamedLastCase{72, false}, NamedLastCase{73, true}),
                         testing_support::ReadableParamName());

// The value column is rounded to 10 significant digits before its decimals
// are fixed; the NAV and shares columns stay as stored.
TEST(OverviewReportTest, ValueShowsTenSignificantDigits) {
  ReportBooks books;
  books.AddFund("big", 1, 99999999.999, "+");
  const auto result = books.Run(kPrintOverview);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  std::vector<std::string> expected = {"STARTDOC \"Fund Overviews\""};
  Append(expected, PageHeader());
  Append(expected, {TextOutLine(1, 180,
                                "   !big.dbf                 1.00 +           99999999.999  "
                                "      100000000.00"),
                    "NEWFRAME", "ENDDOC"});
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

// On the standard 3150-unit page the 73rd row passes 3090 and ends the page.
struct PageFillCase {
  int funds;
  bool lastPageHeaderOnly;
};
void PrintTo(const PageFillCase& c, std::ostream* out) {
  *out << c.funds << " funds";
}

class OverviewPageFillTest : public ::testing::TestWithParam<PageFillCase> {};

TEST_P(OverviewPageFillTest, BreaksOnlyWhenARowPassesTheLimit) {
  const PageFillCase c = GetParam();
  ReportBooks books;
  for (int n = 0; n < c.funds; ++n) books.AddFund(UnitFundStem(n), 1, 1, "=");
  const auto result = books.Run(kPrintOverview);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  std::vector<std::string> expected = {"STARTDOC \"Fund Overviews\""};
  Append(expected, PageHeader());
  for (int n = 0; n < c.funds; ++n)
    expected.push_back(TextOutLine(1, 180 + 40 * n, UnitFundRow(n)));
  if (c.lastPageHeaderOnly) {
    expected.push_back("NEWFRAME");
    Append(expected, PageHeader());
  }
  Append(expected, {"NEWFRAME", "ENDDOC"});
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(StandardPage, OverviewPageFillTest,
                         ::testing::Values(PageFillCase{72, false}, PageFillCase{73, true}),
                         testing_support::ReadableParamName());

TEST(OverviewReportTest, NoAtTheConfirmationPrintsNothing) {
  ReportBooks books;
  books.AddFund("ABC", 12.34, 100.5, "+");
  const auto result = books.Run("menu 105\nanswer no\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(ConfirmationLine("Journal Printer", "no"))) << result.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

TEST(OverviewReportTest, ConfirmationBeepsFirst) {
  ReportBooks books;
  const auto result = books.Run(kPrintOverview);
  const auto beep = result.transcript.find("beep\n");
  const auto message = result.transcript.find("message \"Accessing Default Printer:");
  ASSERT_NE(message, std::string::npos) << result.transcript;
  ASSERT_NE(beep, std::string::npos) << result.transcript;
  EXPECT_LT(beep, message);
}

TEST(OverviewReportTest, DeviceNameKeepsItsBlanksAndItsLength) {
  ReportBooks books;
  // The port by its name in the run's directory: the entry is read with room
  // for 79 characters.
  books.SetDeviceEntry("Journal Printer In The Back Office ,  JOURNAL ,  " +
                       books.JournalPath().filename().string());
  const auto result = books.Run(kPrintOverview);
  EXPECT_TRUE(result.HasLine(ConfirmationLine("Journal Printer In The Back Office ", "yes")))
      << result.transcript;
  EXPECT_THAT(books.JournalLines(),
              ElementsAreArray({"STARTDOC \"Fund Overviews\"", "NEWFRAME", "ENDDOC"}));
}

// No usable printer: the user is told why, and how to set one; declining
// the PDF file offered instead prints nothing.
struct NoPrinterCase {
  std::string entry;
  std::string why;  // the message's first line
};
void PrintTo(const NoPrinterCase& c, std::ostream* out) {
  *out << c.entry;
}

class OverviewNoPrinterTest : public ::testing::TestWithParam<NoPrinterCase> {};

TEST_P(OverviewNoPrinterTest, SaysWhyAndPrintsNothingWhenThePdfIsDeclined) {
  ReportBooks books;
  books.AddFund("ABC", 12.34, 100.5, "+");
  std::string entry = GetParam().entry;
  const auto at = entry.find("JOURNALFILE");
  if (at != std::string::npos) entry.replace(at, 11, books.JournalPath().string());
  books.SetDeviceEntry(entry);
  const auto result = books.Run("menu 105\nanswer no\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(NoPrinterLine(GetParam().why, "no"))) << result.transcript;
  EXPECT_EQ(result.LinesStartingWith("message ").size(), 1u) << result.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

const std::string kIncomplete = "There is no printer to print \"Fund Overviews\" on: the entry ";

INSTANTIATE_TEST_SUITE_P(
    Entries, OverviewNoPrinterTest,
    ::testing::Values(
        NoPrinterCase{"Journal Printer,JOURNAL", kIncomplete + "device=Journal Printer,JOURNAL of "
                                                               "TALLIVEX's WIN.INI does not name "
                                                               "one as NAME,DRIVER,PORT."},
        NoPrinterCase{"Journal Printer", kIncomplete + "device=Journal Printer of TALLIVEX's "
                                                       "WIN.INI does not name one as "
                                                       "NAME,DRIVER,PORT."},
        NoPrinterCase{",,,",
                      "There is no printer to print \"Fund Overviews\" on: TALLIVEX's "
                      "WIN.INI names none, and the system has no default printer."},
        NoPrinterCase{"Journal Printer,NOSUCHDRIVER,print.journal",
                      "The printer Journal Printer (driver NOSUCHDRIVER, port print.journal) "
                      "cannot print \"Fund Overviews\": there is no such printer or driver."}),
    [](const ::testing::TestParamInfo<NoPrinterCase>& param) {
      return "Case" + std::to_string(param.index);
    });

}  // namespace
}  // namespace reports_test

// Both reports on journal printers of other page sizes and on printers
// that refuse.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "report_books.h"

namespace reports_test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const char* const kPrintOverview = "menu 105\nanswer yes\n";
const char* const kPrintAbc = "menu 106\nfile \"!abc.dbf\"\nanswer yes\n";
const std::string kUnderline(80, '_');

// Runs the script and checks that every printer context it made was deleted
// by the program itself.
testing_support::ReplayResult RunChecked(const ReportBooks& books, const std::string& script) {
  PrinterContextProbe probe;
  auto result = books.Run(script);
  EXPECT_GT(probe.created(), 0) << result.transcript;
  EXPECT_EQ(probe.deletedDuringRun(), probe.created()) << "a printer context was kept";
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  return result;
}

// The transcript's lines for a print job the printer refused, or that
// failed once started, acknowledged.
std::string JobRefusedLine(const std::string& document, const std::string& reason) {
  return RefusalLine("The printer Journal Printer refused the print job \"" + document + "\":\n" +
                         reason + ".\nNothing was printed.",
                     "ERROR:  PRINTING FAILED", "MB_OK|MB_ICONHAND");
}
std::string JobFailedLine(const std::string& document, const std::string& reason) {
  return RefusalLine("The print job \"" + document + "\" failed on the printer Journal Printer:\n" +
                         reason + ".\nIt may be incomplete or missing.",
                     "ERROR:  PRINTING FAILED", "MB_OK|MB_ICONHAND");
}

// Every message box comes right after a beep.
void ExpectBeepBeforeEachMessage(const testing_support::ReplayResult& result) {
  const std::vector<std::string> lines = result.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("message ", 0) != 0) continue;
    EXPECT_TRUE(i > 0 && lines[i - 1] == "beep") << "no beep before " << lines[i];
  }
}

std::vector<std::string> OverviewHeader() {
  return {
      TextOutLine(650, 60, "AVAILABLE MUTUAL FUND SUMMARIES"),
      TextOutLine(1, 140,
                  "   FUND                   NAV($)                   SHARES            VALUE($)"),
      TextOutLine(1, 140, kUnderline),
  };
}

std::string FundRow(int n) {
  return "   !F" + std::to_string(n) +
         ".dbf                  1.00 =                  1.000                1.00";
}

void AddUnitFunds(ReportBooks& books, int count) {
  for (int n = 0; n < count; ++n) books.AddFund("F" + std::to_string(n), 1, 1, "=");
}

// Pages of a given number of rows, each under the header, and a page with
// only the header when the last row filled its page; frameLine is what the
// journal shows for each page end.
std::vector<std::string> OverviewPages(int funds, int rowsPerPage,
                                       const std::string& frameLine = "NEWFRAME") {
  std::vector<std::string> lines = {"STARTDOC \"Fund Overviews\""};
  for (int n = 0; n < funds; ++n) {
    if (n % rowsPerPage == 0) {
      if (n > 0) lines.push_back(frameLine);
      for (const auto& line : OverviewHeader()) lines.push_back(line);
    }
    lines.push_back(TextOutLine(1, 180 + 40 * (n % rowsPerPage), FundRow(n)));
  }
  if (funds % rowsPerPage == 0) {
    lines.push_back(frameLine);
    for (const auto& line : OverviewHeader()) lines.push_back(line);
  }
  lines.push_back(frameLine);
  return lines;
}

struct ShortPageCase {
  int pageHeight;
  int funds;
  int rowsPerPage;
};

class OverviewShortPageTest : public ::testing::TestWithParam<ShortPageCase> {};

TEST_P(OverviewShortPageTest, EachPageHoldsTheRowsThatFit) {
  const ShortPageCase c = GetParam();
  ReportBooks books;
  books.SetJournalOptions("VERTRES=" + std::to_string(c.pageHeight));
  AddUnitFunds(books, c.funds);
  RunChecked(books, kPrintOverview);
  auto expected = OverviewPages(c.funds, c.rowsPerPage);
  expected.push_back("ENDDOC");
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

// Below 280 units every page holds the header and one row; from 280 two
// rows fit, from 320 three.
INSTANTIATE_TEST_SUITE_P(Heights, OverviewShortPageTest,
                         ::testing::Values(ShortPageCase{279, 3, 1}, ShortPageCase{200, 2, 1},
                                           ShortPageCase{280, 3, 2}, ShortPageCase{319, 4, 2},
                                           ShortPageCase{320, 4, 3}));

// Refused page ends do not stop the report; without a last page taken
// there is no ENDDOC, and the deleted context gives the job up. The user
// is told that the job failed.
TEST(PrinterRefusalTest, OverviewWithRefusedPageEnds) {
  ReportBooks books;
  books.SetJournalOptions("VERTRES=279;REFUSE=NEWFRAME");
  AddUnitFunds(books, 2);
  const auto result = RunChecked(books, std::string(kPrintOverview) + "answer ok\n");
  auto expected = OverviewPages(2, 1, "NEWFRAME REFUSED");
  expected.push_back("ABORTDOC");
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
  EXPECT_TRUE(result.HasLine(JobFailedLine("Fund Overviews", "the printer refused a page end")))
      << result.transcript;
}

TEST(PrinterRefusalTest, OverviewRefusedStartDocPrintsNothing) {
  ReportBooks books;
  books.SetJournalOptions("REFUSE=STARTDOC");
  AddUnitFunds(books, 2);
  const auto result = RunChecked(books, std::string(kPrintOverview) + "answer ok\n");
  EXPECT_THAT(result.LinesStartingWith("message "),
              ElementsAreArray({ConfirmationLine("Journal Printer", "yes"),
                                JobRefusedLine("Fund Overviews", "the printer refused the job")}))
      << result.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

// A job whose port cannot be written ends with a message naming the
// printer and the system's reason, never silently as if it had printed.
struct FailingPort {
  const char* name;
  const char* port;
  const char* reason;
};
void PrintTo(const FailingPort& c, std::ostream* out) {
  *out << c.port;
}

class FailingPortTest : public ::testing::TestWithParam<FailingPort> {};

TEST_P(FailingPortTest, IsReportedNamingThePrinter) {
  const FailingPort& c = GetParam();
  ReportBooks books;
  std::filesystem::create_directory(books.dir() / "jobs");
  books.SetDeviceEntry(std::string("Journal Printer,JOURNAL,") + c.port);
  AddUnitFunds(books, 1);
  books.AddTransaction("F0", "01/04/93", 10, 10, 1, "Deposit");
  const auto result = RunChecked(books, std::string(kPrintOverview) + "answer ok\n" +
                                            "menu 106\nfile \"!F0.dbf\"\nanswer yes\nanswer ok\n");
  EXPECT_THAT(result.LinesStartingWith("message "),
              ElementsAreArray({ConfirmationLine("Journal Printer", "yes"),
                                JobRefusedLine("Fund Overviews", c.reason),
                                ConfirmationLine("Journal Printer", "yes"),
                                JobRefusedLine("Transaction Registry", c.reason)}))
      << result.transcript;
  ExpectBeepBeforeEachMessage(result);
  EXPECT_FALSE(std::filesystem::exists(books.dir() / "missing"));
}

INSTANTIATE_TEST_SUITE_P(
    Ports, FailingPortTest,
    ::testing::Values(FailingPort{"Folder", "jobs", "cannot write jobs: Is a directory"},
                      FailingPort{"MissingFolder", "missing/print.journal",
                                  "cannot write missing/print.journal: No such file or "
                                  "directory"},
                      FailingPort{"FullDisk", "/dev/full",
                                  "cannot write /dev/full: No space left on device"}),
    [](const ::testing::TestParamInfo<FailingPort>& param) { return param.param.name; });

TEST(PrinterRefusalTest, RegistryOnANarrowShortPage) {
  ReportBooks books;
  books.SetJournalOptions("HORZRES=1600;VERTRES=480");
  books.AddFund("abc", 2, 0, "=");
  books.AddTransaction("abc", "01/04/93", 10, 10, 1, "Deposit");
  books.AddTransaction("abc", "01/05/93", 20, 10, 2, "Deposit");
  books.AddTransaction("abc", "01/06/93", 5, 10, 0.5, "Withdraw");
  RunChecked(books, kPrintAbc);

  const std::string title = "Transaction Registry for " + books.PathOf("!abc.dbf");
  const int free = 80 - static_cast<int>(title.size());
  // 20 units a column on a 1600-unit page.
  const int titleX = free > 0 ? free / 2 * 20 : 0;
  EXPECT_THAT(
      books.JournalLines(),
      ElementsAreArray({
          std::string("STARTDOC \"Transaction Registry\""),
          TextOutLine(titleX, 60, title),
          TextOutLine(
              1, 140,
              "        Date               NAV($)                 SHARES           VALUES($)"),
          TextOutLine(1, 140, kUnderline),
          TextOutLine(
              1, 180,
              "      01/04/93 D            10.00                  1.000               10.00"),
          TextOutLine(
              1, 220,
              "      01/05/93 D            10.00                  2.000               20.00"),
          TextOutLine(
              1, 260,
              "      01/06/93 W            10.00                  0.500                5.00"),
          TextOutLine(1, 300, kUnderline),
          // 340 passes 480 - 160: the totals go to a page without header.
          std::string("NEWFRAME"),
          TextOutLine(1, 60, "Grand Totals:"),
          TextOutLine(1, 100, "Current NAV($):  2.00"),
          TextOutLine(800, 100, "Current Shares:  2.500"),
          TextOutLine(1, 140, "Total Purchases($):  30.00"),
          TextOutLine(800, 140, "Current Value($):  5.00"),
          std::string("NEWFRAME"),
          std::string("ENDDOC"),
      }));
}

// A refused job closes the fund's files too: a second try would otherwise
// find them in use.
TEST(PrinterRefusalTest, RegistryRefusedStartDocPrintsNothingAndClosesTheFiles) {
  ReportBooks books;
  books.SetJournalOptions("REFUSE=STARTDOC");
  books.AddFund("abc", 2, 0, "=");
  books.AddTransaction("abc", "01/04/93", 10, 10, 1, "Deposit");
  const std::string tryOnce = std::string(kPrintAbc) + "answer ok\n";
  const auto result = RunChecked(books, tryOnce + tryOnce);
  // Both tries reach the confirmation: the first closed the fund's files.
  const std::string confirmation = ConfirmationLine("Journal Printer", "yes");
  const std::string refusal = JobRefusedLine("Transaction Registry", "the printer refused the job");
  EXPECT_THAT(result.LinesStartingWith("message "),
              ElementsAreArray({confirmation, refusal, confirmation, refusal}))
      << result.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

TEST(PrinterRefusalTest, RegistryEndsTheJobOnlyWhenTheLastPageIsTaken) {
  ReportBooks books;
  books.SetJournalOptions("REFUSE=NEWFRAME");
  books.AddFund("abc", 2, 0, "=");
  const auto result = RunChecked(books, std::string(kPrintAbc) + "answer ok\n");
  EXPECT_THAT(books.JournalLines(), ElementsAreArray({"STARTDOC \"Transaction Registry\"",
                                                      "NEWFRAME REFUSED", "ABORTDOC"}));
  EXPECT_TRUE(
      result.HasLine(JobFailedLine("Transaction Registry", "the printer refused a page end")))
      << result.transcript;
}

// After No the printer context is deleted as well, and nothing reaches the
// printer.
class AnswerNoTest : public ::testing::TestWithParam<const char*> {};

TEST_P(AnswerNoTest, DeletesTheContextAndPrintsNothing) {
  ReportBooks books;
  books.AddFund("abc", 2, 0, "=");
  books.AddTransaction("abc", "01/04/93", 10, 10, 1, "Deposit");
  const auto result = RunChecked(books, GetParam());
  EXPECT_TRUE(result.HasLine(ConfirmationLine("Journal Printer", "no"))) << result.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Reports, AnswerNoTest,
                         ::testing::Values("menu 105\nanswer no\n",
                                           "menu 106\nfile \"!abc.dbf\"\nanswer no\n"));

}  // namespace
}  // namespace reports_test

// Reports/Registry through the script presenter, checked on the journal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "report_books.h"
#include "support/param_names.h"

namespace reports_test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The registry of one fund is printed through menu 106 and checked on the journal and the
// transcript. A test fills ReportBooks with master records and transactions, runs a script that
// picks the fund's file and answers the message boxes, then compares the result. Expected journals
// are built in drawing order: page header, transaction rows, closing underline, grand totals, page
// end. Other tests follow the steps before printing, where a refused file choice, files that do
// not open, a missing master record or a missing printer must leave the journal empty. Scripts
// that choose the same fund twice show that its files were closed in between.
const char* const kPrintAbc = "menu 106\nfile \"!abc.dbf\"\nanswer yes\n";
const std::string kUnderline(80, '_');

// The title as the report draws it: the fund's path as the file dialog
// gave it, centred on the page's 80 columns of 30 units.
std::string TitleLine(const ReportBooks& books, const std::string& fileName) {
  // The path differs from run to run, so the title and its position have to be computed from the
  // books in use.
  const std::string title = "Transaction Registry for " + books.PathOf(fileName);
  // The cast keeps the subtraction signed; in unsigned arithmetic a title longer than 80
  // characters would give a huge positive number instead of a negative one.
  const int free = 80 - static_cast<int>(title.size());
  // The halving comes first and drops an odd column: a title of 61 characters leaves 19 free, 19 /
  // 2 = 9, so x = 270. A title that fills the line or is longer starts at 0.
  return TextOutLine(free > 0 ? free / 2 * 30 : 0, 60, title);
}

// The title is fixed to !abc.dbf, so this header fits just the tests that print that fund.
std::vector<std::string> PageHeader(const ReportBooks& books) {
  return {
      TitleLine(books, "!abc.dbf"),
      TextOutLine(1, 140,
                  "        Date               NAV($)                 SHARES           VALUES($)"),
      TextOutLine(1, 140, kUnderline),
  };
}

// The lines to add must come from another vector, as insert may not read from the one it changes.
void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// Here y is the line of the "Grand Totals:" caption; the two lines below it each hold a left and a
// right text, journalled left first. Amounts are passed as finished text, so the rounding is
// worked out by the caller.
std::vector<std::string> Totals(int y, const std::string& nav, const std::string& shares,
                                const std::string& purchases, const std::string& value) {
  return {
      TextOutLine(1, y, "Grand Totals:"),
      TextOutLine(1, y + 40, "Current NAV($):  " + nav),
      TextOutLine(1200, y + 40, "Current Shares:  " + shares),
      TextOutLine(1, y + 80, "Total Purchases($):  " + purchases),
      TextOutLine(1200, y + 80, "Current Value($):  " + value),
  };
}

TEST(RegistryReportTest, RowsInDateOrderAndTheReportsOwnSums) {
  ReportBooks books;
  // The master record's share balance differs from the transactions' sum;
  // the report prints the sum and values it at the master NAV.
  books.AddFund("abc", 12.60, 999.999, "+");
  // A second master record with another NAV: totals taken from the wrong record would not match.
  books.AddFund("other", 55.55, 10, "-");
  // The latest transaction is entered first, so rows in order of entry would fail the test.
  books.AddTransaction("abc", "05/01/93", 50.00, 12.60, 3.968, "Withdraw");
  books.AddTransaction("abc", "03/14/93", 100.00, 12.34, 8.104, "Deposit");
  books.AddTransaction("abc", "04/01/93", 5.25, 12.50, 0.42, "Reinvest");
  // The purchase rule of the registry window: only a first word "Deposit"
  // or "Reinvest" is a purchase; any other text lowers the shares, as a
  // hand-typed "Dividend" does on screen although it shows as "D".
  books.AddTransaction("abc", "04/15/93", 20.00, 12.55, 1.594, "withdraw");
  // The row shows D as a deposit does, but the 0.797 shares are subtracted and the 10.00 stays out
  // of the purchases.
  books.AddTransaction("abc", "04/20/93", 10.00, 12.55, 0.797, "Dividend");
  const auto result = books.Run(kPrintAbc);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(ConfirmationLine("Journal Printer", "yes"))) << result.transcript;

  std::vector<std::string> expected = {"STARTDOC \"Transaction Registry\""};
  Append(expected, PageHeader(books));
  Append(expected,
         {
             TextOutLine(1, 180,
                         "      03/14/93 D            12.34                  8.104              "
                         "100.00"),
             TextOutLine(1, 220,
                         "      04/01/93 R            12.50                  0.420                "
                         "5.25"),
             TextOutLine(1, 260,
                         "      04/15/93 w            12.55                  1.594               "
                         "20.00"),
             TextOutLine(1, 300,
                         "      04/20/93 D            12.55                  0.797               "
                         "10.00"),
             TextOutLine(1, 340,
                         "      05/01/93 W            12.60                  3.968               "
                         "50.00"),
             TextOutLine(1, 380, kUnderline),
         });
  // Shares are 8.104 + 0.420 - 1.594 - 0.797 - 3.968 = 2.165, and purchases 100.00 + 5.25 =
  // 105.25. The value is 2.165 x 12.60 = 27.279, cut to 27.27 and not rounded up.
  Append(expected, Totals(420, "12.60", "2.165", "105.25", "27.27"));
  Append(expected, {"NEWFRAME", "ENDDOC"});
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

// A fund known by its full name has it centred under the title of every page.
TEST(RegistryReportTest, TheFundsFullNameStandsUnderTheTitle) {
  ReportBooks books;
  books.AddFund("abc", 12.60, 8.104, "+");
  books.AddTransaction("abc", "03/14/93", 100.00, 12.34, 8.104, "Deposit");
  const auto result = books.Run(
      "menu 103\nselect 201 0\nclick 206\ntype 222 \"ABC Growth Fund\"\ntype 223 \"ABCX\"\n"
      "click 1\nclick 2\n" +
      std::string(kPrintAbc));
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  const std::vector<std::string> journal = books.JournalLines();
  ASSERT_GE(journal.size(), 4u);
  EXPECT_EQ(journal[1], TitleLine(books, "!abc.dbf"));
  // 22 characters centred on 80 columns of 30 units.
  EXPECT_EQ(journal[2], TextOutLine(870, 100, "ABC Growth Fund (ABCX)"));
  EXPECT_EQ(journal[3], PageHeader(books)[1]);
}

// The master record holds 10 shares, yet with no transactions neither header nor totals are drawn;
// the job has one page with nothing on it.
TEST(RegistryReportTest, FundWithoutTransactionsPrintsOneEmptyPage) {
  ReportBooks books;
  books.AddFund("abc", 12.60, 10, "+");
  const auto result = books.Run(kPrintAbc);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_THAT(books.JournalLines(),
              ElementsAreArray({"STARTDOC \"Transaction Registry\"", "NEWFRAME", "ENDDOC"}));
}

// A fund of thousands of rows, stored in another order than their dates:
// every row in date order, over many pages, and the sums of all of them.
TEST(RegistryReportTest, ALongFundPrintsEveryRowInDateOrder) {
  constexpr int kRows = 2500;
  ReportBooks books;
  books.AddFund("abc", 10, 0, "=");
  std::vector<std::string> rowTexts(kRows);
  long long cents = 0, thousandths = 0;
  for (int i = 0; i < kRows; ++i) {
    const int n = static_cast<int>((static_cast<long long>(i) * 7919) % kRows);
    char date[16], text[128];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", n / 28 % 12 + 1, n % 28 + 1, 70 + n / 336);
    const int shares = n % 9 + 1;
    books.AddTransaction("abc", date, 1 + n, 10, shares, "Deposit");
    std::snprintf(text, sizeof text, "      %s D%10s%7s%10s%13s%10s%7d.00", date, "", "10.00", "",
                  (std::to_string(shares) + ".000").c_str(), "", 1 + n);
    rowTexts[static_cast<size_t>(n)] = text;
    cents += 100LL * (1 + n);
    thousandths += 1000LL * shares;
  }
  const auto result = books.Run(kPrintAbc);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  std::vector<std::string> printedRows;
  for (const std::string& line : books.JournalLines()) {
    const size_t quote = line.find('"');
    if (line.starts_with("TEXTOUT 1 ") && line.compare(quote, 7, "\"      ") == 0 &&
        std::isdigit(static_cast<unsigned char>(line[quote + 7])))
      printedRows.push_back(line.substr(quote));
  }
  std::vector<std::string> expected;
  for (const std::string& text : rowTexts) expected.push_back(Quoted(text));
  EXPECT_THAT(printedRows, ElementsAreArray(expected));
  const std::string purchases = std::to_string(cents / 100) + ".00";
  const std::string shares = std::to_string(thousandths / 1000) + ".000";
  EXPECT_THAT(
      books.JournalLines(),
      ::testing::Contains(::testing::EndsWith(Quoted("Total Purchases($):  " + purchases))));
  EXPECT_THAT(books.JournalLines(),
              ::testing::Contains(::testing::EndsWith(Quoted("Current Shares:  " + shares))));
}

// On the standard 3150-unit page: 69 rows leave room for the totals, 70 send
// them to a page of their own without header, 73 put the underline on a new
// page under its header.
struct TotalsPlacement {
  int transactions;
  bool headerPageAfterRows;  // the last row passed the page's limit
  // Where the closing underline goes: the place after the last row, 180 + 40 x rows, or 180 when a
  // new page was begun.
  int underlineY;
  bool totalsPage;  // the totals start a page of their own
  // The line of the "Grand Totals:" caption: 40 below the underline, or 60 at the top of a page of
  // its own.
  int totalsY;
};
void PrintTo(const TotalsPlacement& c, std::ostream* out) {
  *out << c.transactions << " transactions";
}

class RegistryTotalsPlacementTest : public ::testing::TestWithParam<TotalsPlacement> {};

TEST_P(RegistryTotalsPlacementTest, FollowsTheReserveRule) {
  const TotalsPlacement c = GetParam();
  ReportBooks books;
  books.AddFund("abc", 10, 0, "=");
  for (int n = 0; n < c.transactions; ++n) {
    // Identical transactions make identical rows, so the cases differ in their number alone.
    books.AddTransaction("abc", "01/04/93", 10, 10, 1, "Deposit");
  }
  const auto result = books.Run(kPrintAbc);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;

  const std::string row =
      "      01/04/93 D            10.00                  1.000               10.00";
  std::vector<std::string> expected = {"STARTDOC \"Transaction Registry\""};
  Append(expected, PageHeader(books));
  for (int n = 0; n < c.transactions; ++n) expected.push_back(TextOutLine(1, 180 + 40 * n, row));
  // The last row used up its page, so the underline lands on a fresh page that has the full
  // header.
  if (c.headerPageAfterRows) {
    expected.push_back("NEWFRAME");
    Append(expected, PageHeader(books));
  }
  expected.push_back(TextOutLine(1, c.underlineY, kUnderline));
  // The page begun for the totals gets no header, so the page end is the one extra line.
  if (c.totalsPage) expected.push_back("NEWFRAME");
  const std::string count = std::to_string(c.transactions);
  // Each deposit adds one share and 10.00 dollars, and the fund's NAV is 10. Appending "0.00" to
  // the count multiplies it by ten: 69 deposits give 69.000 shares and 690.00 for both purchases
  // and value.
  Append(expected, Totals(c.totalsY, "10.00", count + ".000", count + "0.00", count + "0.00"));
  Append(expected, {"NEWFRAME", "ENDDOC"});
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

INSTANTIATE_TEST_SUITE_P(StandardPage, RegistryTotalsPlacementTest,
                         ::testing::Values(TotalsPlacement{69, false, 2940, false, 2980},
                                           TotalsPlacement{70, false, 2980, true, 60},
                                           TotalsPlacement{73, true, 180, false, 220}),
                         testing_support::ReadableParamName());

TEST(RegistryReportTest, FundWithoutMasterRecordIsRefusedAndNothingPrinted) {
  ReportBooks books;
  books.AddFund("other", 55.55, 10, "-");
  // The fund has its files but no master record, so the choice of the file succeeds and the
  // refusal comes from the missing record.
  books.AddFundFilesOnly("nomas");
  books.AddTransaction("nomas", "03/14/93", 100, 12.34, 8.104, "Deposit");
  const auto result = books.Run("menu 106\nfile \"!nomas.dbf\"\nanswer ok\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(
      RefusalLine("No master record carries the fund !nomas.dbf.", "ERROR:  INVALID FILE NAME")))
      << result.transcript;
  EXPECT_TRUE(result.HasLine("beep")) << result.transcript;
  EXPECT_FALSE(ShowedConfirmation(result));
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

TEST(RegistryReportTest, FundWhoseFilesDoNotOpenIsRefusedAndNothingPrinted) {
  ReportBooks books;
  books.AddFund("abc", 12.60, 10, "+");
  books.AddTransaction("abc", "03/14/93", 100, 12.34, 8.104, "Deposit");
  // The data file stays, so the name is accepted as existing and the refusal concerns the opening,
  // which needs the index too.
  fs::remove(books.dir() / "!abc.ntx");
  const auto result = books.Run("menu 106\nfile \"!abc.dbf\"\nanswer ok\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(
      RefusalLine("Unable to open the files of fund " + books.PathOf("!abc.dbf") + ".",
                  "ERROR:  INVALID FILE NAME")))
      << result.transcript;
  EXPECT_FALSE(ShowedConfirmation(result));
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

TEST(RegistryReportTest, FundFileOutsideTheCurrentDirectoryIsRefused) {
  ReportBooks books;
  books.AddFund("abc", 12.60, 10, "+");
  books.AddTransaction("abc", "03/14/93", 100, 12.34, 8.104, "Deposit");
  fs::create_directory(books.dir() / "elsewhere");
  // Both files are copied, so a missing index cannot be the cause of the refusal; the directory is
  // what differs.
  for (const char* file : {"!abc.dbf", "!abc.ntx"}) {
    fs::copy_file(books.dir() / file, books.dir() / "elsewhere" / file);
  }
  const auto result = books.Run("menu 106\nfile \"elsewhere/!abc.dbf\"\nanswer ok\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  // Just the presence of a message is checked, not its wording.
  EXPECT_TRUE(ShowedAnyMessage(result)) << result.transcript;
  EXPECT_FALSE(ShowedConfirmation(result)) << result.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

// Cancelling is no error: no message box appears, which is why the script needs no answer.
TEST(RegistryReportTest, CancelledFileDialogDoesNothing) {
  ReportBooks books;
  books.AddFund("abc", 12.60, 10, "+");
  const auto result = books.Run("menu 106\nfile cancel\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_FALSE(ShowedAnyMessage(result)) << result.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

// The report closes the fund's files whatever became of the print job, so
// the same fund can be printed again at once.
TEST(RegistryReportTest, AfterNoTheFundPrintsAgain) {
  ReportBooks books;
  books.AddFund("abc", 12.60, 10, "+");
  // Both choices are made in one run of the program, so files left open by the first would still
  // be open for the second. The journal must hold the second job alone.
  const auto result = books.Run(
      "menu 106\nfile \"!abc.dbf\"\nanswer no\nmenu 106\nfile \"!abc.dbf\"\nanswer yes\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_THAT(books.JournalLines(),
              ElementsAreArray({"STARTDOC \"Transaction Registry\"", "NEWFRAME", "ENDDOC"}));
}

TEST(RegistryReportTest, WithoutPrinterNothingIsPrintedAndTheFilesAreClosed) {
  ReportBooks books;
  books.AddFund("abc", 12.60, 10, "+");
  books.SetDeviceEntry("Journal Printer,JOURNAL");
  // A second run would meet the refusal for unopenable files if the first
  // had left them open.
  const auto result =
      books.Run("menu 106\nfile \"!abc.dbf\"\nanswer no\nmenu 106\nfile \"!abc.dbf\"\nanswer no\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_EQ(result.LinesStartingWith("message \"There is no printer").size(), 2u)
      << result.transcript;
  EXPECT_EQ(result.LinesStartingWith("message ").size(), 2u) << result.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

// Amounts as wide as the fields allow: each total is rounded to 10
// significant digits before its decimals are fixed.
TEST(RegistryReportTest, TotalsShowTenSignificantDigits) {
  ReportBooks books;
  books.AddFund("abc", 1, 0, "=");
  books.AddTransaction("abc", "01/04/93", 9999999.99, 1, 99999999.999, "Deposit");
  const auto result = books.Run(kPrintAbc);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  std::vector<std::string> expected = {"STARTDOC \"Transaction Registry\""};
  Append(expected, PageHeader(books));
  Append(expected,
         {
             TextOutLine(1, 180,
                         "      01/04/93 D             1.00           99999999.999          "
                         "9999999.99"),
             TextOutLine(1, 220, kUnderline),
         });
  // The 99999999.999 shares have eleven digits and round to 100000000.0, shown with three
  // decimals; at a NAV of 1 the value rounds the same way. The purchases have nine digits and stay
  // 9999999.99. The row above keeps the shares as stored.
  Append(expected, Totals(260, "1.00", "100000000.000", "9999999.99", "100000000.00"));
  Append(expected, {"NEWFRAME", "ENDDOC"});
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected));
}

// A row prints the stored characters of its fields as they are; the sums
// read them as numbers the way a text is read (what strtod makes of it),
// whatever the file holds: the dollars of a deposit written into the table
// directly, the report printed on them.
struct StoredDollars {
  const char* stored;  // the 10 characters of the field
  const char* purchases;
};
void PrintTo(const StoredDollars& c, std::ostream* out) {
  *out << c.stored;
}

class RegistryStoredDollarsTest : public ::testing::TestWithParam<StoredDollars> {};

TEST_P(RegistryStoredDollarsTest, PrintAsStoredAndSumAsRead) {
  ReportBooks books;
  books.AddFund("abc", 1, 0, "=");
  books.AddTransaction("abc", "01/04/93", 1.00, 1, 1, "Deposit");
  {
    // Header 32 + 5 fields x 32 + 1; the dollars after the flag and the date.
    std::fstream table(books.dir() / "!abc.dbf", std::ios::in | std::ios::out | std::ios::binary);
    table.seekp(193 + 1 + 8);
    table.write(GetParam().stored, 10);
    ASSERT_TRUE(table.good());
  }
  const auto result = books.Run(kPrintAbc);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  const std::vector<std::string> lines = books.JournalLines();
  const std::string row = TextOutLine(1, 180,
                                      "      01/04/93 D             1.00                  1.000" +
                                          std::string(10, ' ') + GetParam().stored);
  EXPECT_THAT(lines, ::testing::Contains(row));
  EXPECT_THAT(lines, ::testing::Contains(TextOutLine(
                         1, 340, std::string("Total Purchases($):  ") + GetParam().purchases)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RegistryStoredDollarsTest,
    ::testing::Values(StoredDollars{"     12.50", "12.50"}, StoredDollars{"          ", "0.00"},
                      StoredDollars{"     +2.50", "2.50"}, StoredDollars{"    +-5.00", "0.00"},
                      StoredDollars{"   12.5abc", "12.50"}, StoredDollars{"     1e1  ", "10.00"},
                      StoredDollars{"    -3.25 ", "-3.25"}, StoredDollars{"  1 2.00  ", "1.00"},
                      StoredDollars{"    -12.50", "-12.50"}, StoredDollars{"0000012.50", "12.50"},
                      StoredDollars{"     -0.00", "0.00"}, StoredDollars{"      12.5", "12.50"},
                      StoredDollars{"    12.500", "12.50"}, StoredDollars{"    --2.00", "0.00"}),
    testing_support::ReadableParamName());

// The fund choice is the one of File/Open, refusals included.
struct ChoiceRefusal {
  const char* file;
  const char* text;
  const char* caption;
  // Kept per case because the icons differ: an exclamation mark for the master file, an asterisk
  // for a name that does not exist.
  const char* style;
};
void PrintTo(const ChoiceRefusal& c, std::ostream* out) {
  *out << c.file;
}

class RegistryChoiceRefusalTest : public ::testing::TestWithParam<ChoiceRefusal> {};

TEST_P(RegistryChoiceRefusalTest, BeepsRefusesAndPrintsNothing) {
  const ChoiceRefusal c = GetParam();
  ReportBooks books;
  books.AddFund("abc", 12.60, 10, "+");
  const auto result = books.Run(std::string("menu 106\nfile ") + Quoted(c.file) + "\nanswer ok\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  const std::string refusal = RefusalLine(c.text, c.caption, c.style);
  // The refusal must be the single message, which also rules out a confirmation box.
  EXPECT_THAT(result.LinesStartingWith("message "), ElementsAreArray({refusal}))
      << result.transcript;
  const auto lines = result.Lines();
  const auto at = std::find(lines.begin(), lines.end(), refusal);
  // Guards the step back to at - 1, which would leave the vector if the refusal were its first
  // line or there were no lines.
  ASSERT_NE(at, lines.begin()) << result.transcript;
  EXPECT_EQ(*(at - 1), "beep") << result.transcript;
  EXPECT_THAT(books.JournalLines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RegistryChoiceRefusalTest,
    ::testing::Values(
        ChoiceRefusal{"ACCOUNTS.DBF", "You have selected TALLIVEX Master File.  Access Denied",
                      "ERROR:  ACCESS DENIED", "MB_OK|MB_ICONEXCLAMATION"},
        ChoiceRefusal{"accounts.dbf", "You have selected TALLIVEX Master File.  Access Denied",
                      "ERROR:  ACCESS DENIED", "MB_OK|MB_ICONEXCLAMATION"},
        ChoiceRefusal{"!abd.dbf", "You have selected a file name that does not exist!",
                      "ERROR:  INVALID FILE NAME", "MB_OK|MB_ICONASTERISK"}),
    testing_support::ReadableParamName());

// The fund's files are opened before the printer is looked up, so a fund
// that cannot be worked on is reported even when there is no printer.
TEST(RegistryReportTest, FilesAreTriedBeforeThePrinter) {
  ReportBooks books;
  books.AddFund("abc", 12.60, 10, "+");
  fs::remove(books.dir() / "!abc.ntx");
  // Both obstacles are set at once. If the printer were looked up first, the run would end without
  // a message, as it does for this entry when the files open.
  books.SetDeviceEntry("Journal Printer,JOURNAL");
  const auto result = books.Run("menu 106\nfile \"!abc.dbf\"\nanswer ok\n");
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  EXPECT_TRUE(result.HasLine(
      RefusalLine("Unable to open the files of fund " + books.PathOf("!abc.dbf") + ".",
                  "ERROR:  INVALID FILE NAME")))
      << result.transcript;
}

// After a finished job the fund's files are closed as well.
TEST(RegistryReportTest, PrintsTheSameFundTwice) {
  ReportBooks books;
  books.AddFund("abc", 2, 0, "=");
  books.AddTransaction("abc", "01/04/93", 10, 10, 1, "Deposit");
  // The second round has no answer for a refusal, and its journal lines would be missing if the
  // first job had kept the files open.
  const auto result = books.Run(std::string(kPrintAbc) + kPrintAbc);
  EXPECT_EQ(result.exitStatus, 0) << result.transcript;
  std::vector<std::string> job = {"STARTDOC \"Transaction Registry\""};
  Append(job, PageHeader(books));
  Append(job, {TextOutLine(1, 180,
                           "      01/04/93 D            10.00                  1.000               "
                           "10.00"),
               TextOutLine(1, 220, kUnderline)});
  // The one share is valued at the master record's NAV of 2, not at the 10 of its transaction, so
  // the value is 2.00 against purchases of 10.00.
  Append(job, Totals(260, "2.00", "1.000", "10.00", "2.00"));
  Append(job, {"NEWFRAME", "ENDDOC"});
  // A copy, so that the second job can be appended from a vector other than the one that grows.
  // The journal keeps the first job and adds the second after it.
  std::vector<std::string> expected = job;
  Append(expected, job);
  EXPECT_THAT(books.JournalLines(), ElementsAreArray(expected)) << result.transcript;
}

}  // namespace
}  // namespace reports_test

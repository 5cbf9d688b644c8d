// File/Import: NAV histories and transactions in the shapes fund companies
// and brokers export, read back by the independent readers; rows already
// in the books skipped; the preview's guesses and the user's changes.

#include "data/formatting.h"
#include "exchange_flows.h"
#include "support/test_books.h"

namespace exchange_test {
namespace {

// A fund company's NAV history: a byte order mark, CRLF line ends, a
// "Date,Price" header, a trailing empty line, newest rows not last.
const std::string kFundCompanyNavs =
    "\xEF\xBB\xBF"
    "Date,Price\r\n2024-01-02,12.34\r\n2024-01-03,12.40\r\n2023-12-29,12.30\r\n\r\n";

TEST(ImportFlow, FundCompanyNavHistoryIntoANewFund) {
  TempDir dir;
  WriteFile(dir / "prices.csv", kFundCompanyNavs);
  RunFlow(dir.path(),
          NewFund("abc") + StartImport("!abc.dbf", "prices.csv") +
              "expect title \"Import into !abc.dbf\"\nexpect rows 801 4\n" +
              ExpectRow(801, 0, "    1  Date | Price") +
              ExpectRow(801, 3, "    4  2023-12-29 | 12.30  = 2023-12-29") +
              ExpectText(820, "prices.csv: 4 rows.") + ExpectText(802, "NAV history") +
              ExpectText(803, "Comma") + ExpectText(804, "YYYY-MM-DD") + ExpectText(807, "Yes") +
              ExpectText(805, "Point") + ExpectText(806, "None") + ExpectText(811, "1: Date") +
              ExpectText(812, "2: Price") + ExpectText(815, "(not used)") + "click 1\n" +
              ImportDone("prices.csv", "the NAV history of !abc.dbf", 3, 0) +
              "menu 103\nexpect row 201 0 " + Quoted(FundRowText("!abc.dbf    ", 12.40, 0, "+")) +
              "\nclick 2\n");

  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2024-01-02|12.34", "2024-01-03|12.4", "2023-12-29|12.3"}));
  EXPECT_EQ(IndexEntries(dir / "!abc.nax"),
            (std::vector<std::string>{"[20231229] 3", "[20240102] 1", "[20240103] 2"}));
  // The newest NAV, higher than the one before it.
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|12.4|0.0|+"});

  // The same file again: every row is there already.
  const auto books = FilesIn(dir.path());
  RunFlow(dir.path(), StartImport("!abc.dbf", "prices.csv") + "click 1\n" +
                          ImportDone("prices.csv", "the NAV history of !abc.dbf", 0, 3));
  EXPECT_EQ(FilesIn(dir.path()), books);
}

// A NAV file may give one day its NAV twice alike (the books' own export
// does where a day's NAV was entered twice): both are kept, as written.
TEST(ImportFlow, ADaysNavGivenTwiceAlikeIsKeptTwice) {
  TempDir dir;
  WriteFile(dir / "prices.csv", "Date,NAV\n2024-01-02,10\n2024-01-03,11\n2024-01-02,10.00\n");
  RunFlow(dir.path(), NewFund("abc") + StartImport("!abc.dbf", "prices.csv") + "click 1\n" +
                          ImportDone("prices.csv", "the NAV history of !abc.dbf", 3, 0));
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2024-01-02|10.0", "2024-01-03|11.0", "2024-01-02|10.0"}));
}

// A broker's transactions: quoted fields with commas, amounts with commas
// between thousands, names of types of its own; shares as given.
const std::string kBrokerTransactions =
    "Trade Date,Action,Description,Quantity,Price,Amount\n"
    "01/02/2024,Buy,\"Fund A, Class I\",80.000,12.50,\"1,000.00\"\n"
    "01/31/2024,Reinvest Dividend,\"Dividend, reinvested\",1.000,12.60,12.60\n"
    "03/15/2024,Sell,\"Fund A, Class I\",20.000,13.00,260.00\n";

TEST(ImportFlow, BrokerTransactionsIntoTheRegistry) {
  TempDir dir;
  WriteFile(dir / "trades.csv", kBrokerTransactions);
  RunFlow(dir.path(),
          NewFund("abc") + StartImport("!abc.dbf", "trades.csv") + ExpectText(802, "Transactions") +
              ExpectText(804, "MM/DD/YYYY") + ExpectText(806, "Comma") +
              ExpectText(811, "1: Trade Date") + ExpectText(813, "2: Action") +
              ExpectText(814, "6: Amount") + ExpectText(812, "5: Price") +
              ExpectText(815, "4: Quantity") + "click 1\n" +
              ImportDone("trades.csv", "the registry of !abc.dbf", 3, 0) +
              OpenRegistry("!abc.dbf") +
              ExpectRow(601, 0, TransRow("01/02/24", "D", "12.50", "80.000", "1000.00")) +
              ExpectRow(601, 1, TransRow("01/31/24", "R", "12.60", "1.000", "12.60")) +
              ExpectRow(601, 2, TransRow("03/15/24", "W", "13.00", "20.000", "260.00")) +
              ExpectText(611, "1012.60") + ExpectText(612, "752.60") + ExpectText(613, "  13.00") +
              ExpectText(614, "       61.000") + "click 2\n");

  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf"),
            (std::vector<std::string>{"2024-01-02|1000.0|12.5|80.0|Deposit",
                                      "2024-01-31|12.6|12.6|1.0|Reinvest",
                                      "2024-03-15|260.0|13.0|20.0|Withdraw"}));
  EXPECT_EQ(IndexEntries(dir / "!abc.ntx"),
            (std::vector<std::string>{"[20240102] 1", "[20240131] 2", "[20240315] 3"}));
  // Each transaction's NAV in the history, as the form puts it there.
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2024-01-02|12.5", "2024-01-31|12.6", "2024-03-15|13.0"}));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|13.0|61.0|+"});
}

// A master NAV of 0.00 was never known: the import gives the fund its NAV
// even where the books' history (written by another tool) holds a later
// day, as an entered NAV would.
TEST(ImportFlow, AFundWithoutANavTakesTheNewestImported) {
  TempDir dir;
  testing_support::WriteFund(dir.path(), "abc", 0, 0, "=");
  testing_support::WriteNav(dir.path(), "abc", "06/01/24", 15);
  WriteFile(dir / "trades.csv", "Date,Type,Dollars,NAV\n2024-01-02,Buy,100,12.50\n");
  RunFlow(dir.path(), StartImport("!abc.dbf", "trades.csv") + "click 1\n" +
                          ImportDone("trades.csv", "the registry of !abc.dbf", 1, 0));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|12.5|8.0|+"});
}

// A European export: semicolons, decimal commas, points between thousands,
// day-first dates, no shares column (they are computed as the form does).
TEST(ImportFlow, SemicolonsAndDecimalCommasWithSharesComputed) {
  TempDir dir;
  WriteFile(dir / "umsatz.csv",
            "Datum;Art;Betrag;Kurs\n02.01.2024;Buy;1.000,00;12,50\n"
            "05.02.2024;Buy;100,00;3,00\n");
  RunFlow(dir.path(),
          NewFund("abc") + StartImport("!abc.dbf", "umsatz.csv") + ExpectText(803, "Semicolon") +
              ExpectText(804, "DD.MM.YYYY") + ExpectText(805, "Comma") + ExpectText(806, "Point") +
              ExpectRow(801, 1, "    2  02.01.2024 | Buy | 1.000,00 | 12,50  = 2024-01-02") +
              ExpectText(802, "Transactions") + ExpectText(813, "2: Art") +
              ExpectText(814, "3: Betrag") + ExpectText(812, "4: Kurs") +
              ExpectText(815, "(computed)") + "click 1\n" +
              ImportDone("umsatz.csv", "the registry of !abc.dbf", 2, 0));
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf"),
            (std::vector<std::string>{"2024-01-02|1000.0|12.5|80.0|Deposit",
                                      "2024-02-05|100.0|3.0|33.333|Deposit"}));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"),
            std::vector<std::string>{"!abc.dbf|3.0|113.333|-"});
}

// Rows already in the books are skipped as often as the books hold them:
// two equal deposits of one day are two transactions.
TEST(ImportFlow, RowsAlreadyThereAreSkippedAsOftenAsTheyAreThere) {
  TempDir dir;
  WriteFile(dir / "one.csv", "Date,Type,Dollars,NAV,Shares\n2024-01-02,Deposit,100,10,10\n");
  WriteFile(dir / "two.csv",
            "Date,Type,Dollars,NAV,Shares\n2024-01-02,Deposit,100,10,10\n"
            "2024-01-02,Deposit,100.00,10.00,10.000\n2024-01-03,Withdraw,50,10,5\n");
  RunFlow(dir.path(), NewFund("abc") + StartImport("!abc.dbf", "one.csv") +
                          "select 802 1\nclick 1\n" +
                          ImportDone("one.csv", "the registry of !abc.dbf", 1, 0) +
                          StartImport("!abc.dbf", "two.csv") + "select 802 1\nclick 1\n" +
                          ImportDone("two.csv", "the registry of !abc.dbf", 2, 1) +
                          StartImport("!abc.dbf", "two.csv") + "select 802 1\nclick 1\n" +
                          ImportDone("two.csv", "the registry of !abc.dbf", 0, 3));
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf").size(), 3u);
  // One history entry per day and NAV.
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2024-01-02|10.0", "2024-01-03|10.0"}));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|10.0|15.0|="});
}

// The guesses are the user's to change: another separator reads the
// preview again; another date form reads the dates otherwise.
TEST(ImportFlow, ChangedSettingsReadTheFileOtherwise) {
  TempDir dir;
  WriteFile(dir / "navs.csv", "01.02.2024;12,5\n02.02.2024;12,75\n");
  RunFlow(
      dir.path(),
      NewFund("abc") + StartImport("!abc.dbf", "navs.csv") + ExpectText(807, "No") +
          ExpectText(811, "1: 01.02.2024") +
          ExpectRow(801, 0, "    1  01.02.2024 | 12,5  = 2024-02-01") + "select 803 0\n" +
          ExpectRow(801, 0, "    1  01.02.2024;12 | 5") + "select 803 1\n" +
          "set 804 \"MM/DD/YYYY\"\nclick 1\n" +
          ImportRefused("navs.csv, row 1, column 1 (Date):\n\"01.02.2024\" is not a date of "
                        "the form MM/DD/YYYY.\nNothing was imported.") +
          StartImport("!abc.dbf", "navs.csv") + "select 804 2\nselect 805 0\nclick 1\n" +
          ImportRefused("navs.csv, row 1, column 2 (NAV):\n\"12,5\" is not a number written "
                        "with a decimal point and no thousands separator.\nNothing was "
                        "imported.") +
          StartImport("!abc.dbf", "navs.csv") + "set 812 \"\"\nclick 1\n" +
          ExpectMessage("Please choose the column that holds the NAV.\nColumn 2 holds numbers "
                        "that can be the NAV: choose it in the list.",
                        "ERROR:  IMPORT REFUSED") +
          "answer ok\nset 805 \"Dot\"\nselect 812 1\nclick 1\n" +
          ExpectMessage("Please choose the decimal mark from the list.", "ERROR:  IMPORT REFUSED") +
          "answer ok\nclick 2\n");
  EXPECT_TRUE(ActiveRecords(dir / "!abc.nav").empty());
}

// A tab-separated file whose columns are not in the usual order, set by
// hand, with its header row taken for data and then for the header again.
// Its NAVs are older than the fund's newest, which stays the master's.
TEST(ImportFlow, TabsColumnsByHandAndOlderNavsLeaveTheMasterNav) {
  TempDir dir;
  WriteFile(dir / "newest.csv", "Date,NAV\n2024-01-02,12.34\n");
  WriteFile(dir / "older.txt", "Price\tDay\n11.50\t2023-06-01\n11.75\t2023-06-02\n");
  const std::string columnsByHand = "set 811 \"2: Day\"\nset 812 \"1: Price\"\n";
  RunFlow(dir.path(), NewFund("abc") + StartImport("!abc.dbf", "newest.csv") + "click 1\n" +
                          ImportDone("newest.csv", "the NAV history of !abc.dbf", 1, 0));
  const auto master = ActiveRecords(dir / "ACCOUNTS.DBF");
  ASSERT_EQ(master, std::vector<std::string>{"!abc.dbf|12.34|0.0|+"});

  RunFlow(dir.path(),
          StartImport("!abc.dbf", "older.txt") + ExpectText(803, "Tab") + ExpectText(807, "Yes") +
              ExpectRow(801, 1, "    2  11.50 | 2023-06-01  = 2023-06-01") + "select 807 1\n" +
              columnsByHand + "click 1\n" +
              ImportRefused("older.txt, row 1, column 2 (Date):\n\"Day\" is not a date of the "
                            "form YYYY-MM-DD.\nNothing was imported.") +
              StartImport("!abc.dbf", "older.txt") + "select 807 1\nselect 807 0\n" +
              columnsByHand + "click 1\n" +
              ImportDone("older.txt", "the NAV history of !abc.dbf", 2, 0));
  EXPECT_EQ(IndexEntries(dir / "!abc.nax"),
            (std::vector<std::string>{"[20230601] 2", "[20230602] 3", "[20240102] 1"}));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), master);
}

// More than a few thousand rows: the hourglass while they are checked and
// stored, and the progress line in the dialog.
TEST(ImportFlow, LargeImportShowsTheHourglassAndItsProgress) {
  TempDir dir;
  std::string csv = "Date,NAV\n";
  for (int day = 0; day < 5000; ++day) {
    const int month = 1 + day / 28 % 12, dayOfMonth = 1 + day % 28, year = 1990 + day / 336;
    char row[64];
    std::snprintf(row, sizeof row, "%04d-%02d-%02d,%d.%02d\n", year, month, dayOfMonth,
                  10 + day % 7, day % 100);
    csv += row;
  }
  WriteFile(dir / "long.csv", csv);
  const auto result =
      RunFlow(dir.path(), NewFund("abc") + StartImport("!abc.dbf", "long.csv") +
                              ExpectText(820, "long.csv: the first 8 rows of 5001.") + "click 1\n" +
                              ImportDone("long.csv", "the NAV history of !abc.dbf", 5000, 0));
  const auto lines = result.Lines();
  const auto wait = std::find(lines.begin(), lines.end(), "cursor wait");
  const auto restore = std::find(lines.begin(), lines.end(), "cursor restore");
  const auto done = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("message \"Imported long.csv", 0) == 0;
  });
  ASSERT_NE(wait, lines.end()) << result.transcript;
  EXPECT_LT(wait, restore);
  EXPECT_LT(restore, done);
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav").size(), 5000u);
  EXPECT_EQ(IndexEntries(dir / "!abc.nax").size(), 5000u);
}

}  // namespace
}  // namespace exchange_test

// File/Import of investment statements: the fund's security chosen, its
// transactions and prices stored, the rest counted, the books reconciled
// with the statement; a re-download adds nothing twice; files that are no
// investment statement refused with nothing stored.

#include "exchange_flows.h"
#include "support/test_books.h"

namespace exchange_test {
namespace {

fs::path Statement(const std::string& name) {
  return fs::path(TLVX_TEST_SOURCE_DIR) / "exchange/ofx" / name;
}

void CopyStatement(const fs::path& dir, const std::string& name) {
  fs::copy_file(Statement(name), dir / name);
}

std::string StartOfxImport(const std::string& fundFile, const std::string& file) {
  return "menu 120\nfile " + Quoted(fundFile) + "\nfile " + Quoted(file) +
         "\nexpect dialog OFXIMPORT\n";
}

std::string Done(const std::string& summary, int added, int skipped) {
  return "click 1\n" + ExpectMessage(summary, "Import Done") +
         ExpectText(833, "Done: " + std::to_string(added) + " added, " + std::to_string(skipped) +
                             " skipped.") +
         "answer ok\n";
}

const char* kYearSummary =
    "Imported fund_year.ofx (ABCBX, Abc Balanced Fund Investor Shares, account 12345678) into "
    "the registry of !abc.dbf:\n6 transactions read: 3 added, 0 skipped that were there "
    "already, 3 skipped as not the fund's (1 income paid in cash, 1 fee, 1 bank line).\n1 price "
    "of the statement added to the NAV history.\nReconciled: the statement and the books both "
    "hold 30.400 shares on 12/29/23.";

// A year's statement, then the next download, which starts again a month
// before the last one ended, then that download once more.
TEST(OfxImportFlow, AStatementAndTheOverlappingNextDownload) {
  TempDir dir;
  CopyStatement(dir.path(), "fund_year.ofx");
  CopyStatement(dir.path(), "fund_next.ofx");
  RunFlow(dir.path(),
          NewFund("abc") + StartOfxImport("!abc.dbf", "fund_year.ofx") +
              "expect title \"Import into !abc.dbf\"\nexpect rows 831 1\nexpect selected 831 0\n" +
              ExpectRow(831, 0,
                        "ABCBX | Abc Balanced Fund Investor Shares | 12345678 | 3 transactions") +
              "expect rows 832 3\n" +
              ExpectRow(832, 0, "10/16/23  Deposit     1050.00    25.00     40.000  BUYMF") +
              ExpectText(833, "fund_year.ofx: 1 security; 3 transactions of ABCBX.") +
              Done(kYearSummary, 3, 0));
  // The purchase at 7:30 p.m. in New York is on its day, its load in its
  // dollars; the sale and the reinvestment with positive amounts.
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf"),
            (std::vector<std::string>{"2023-10-16|1050.0|25.0|40.0|Deposit",
                                      "2023-11-20|255.0|25.5|10.0|Withdraw",
                                      "2023-12-29|10.4|26.0|0.4|Reinvest"}));
  // The transactions' NAVs and the position's price of the same day after them.
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2023-10-16|25.0", "2023-11-20|25.5", "2023-12-29|26.0",
                                      "2023-12-29|26.1"}));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|26.1|30.4|+"});

  RunFlow(dir.path(),
          StartOfxImport("!abc.dbf", "fund_next.ofx") +
              Done("Imported fund_next.ofx (ABCBX, Abc Balanced Fund Investor Shares, account "
                   "12345678) into the registry of !abc.dbf:\n3 transactions read: 1 added, 1 "
                   "skipped that were there already, 1 skipped as not the fund's (1 fee).\n1 "
                   "price of the statement added to the NAV history.\nReconciled: the statement "
                   "and the books both hold 50.400 shares on 01/31/24.",
                   1, 1));
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf"),
            (std::vector<std::string>{
                "2023-10-16|1050.0|25.0|40.0|Deposit", "2023-11-20|255.0|25.5|10.0|Withdraw",
                "2023-12-29|10.4|26.0|0.4|Reinvest", "2024-01-16|530.0|26.5|20.0|Deposit"}));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|26.8|50.4|+"});

  const auto books = FilesIn(dir.path());
  RunFlow(dir.path(), StartOfxImport("!abc.dbf", "fund_next.ofx") + "click 1\nanswer ok\n");
  EXPECT_EQ(FilesIn(dir.path()), books);
}

// A trade on a day the NAV history holds with another NAV: the history
// keeps its NAV of the day, and the summary names the transaction.
TEST(OfxImportFlow, ATradesNavOfADayTheHistoryHoldsIsToldNotAdded) {
  TempDir dir;
  CopyStatement(dir.path(), "fund_year.ofx");
  testing_support::WriteFund(dir.path(), "abc", 24.90, 0, "+");
  testing_support::WriteNav(dir.path(), "abc", "10/16/23", 24.90);
  const auto result =
      RunFlow(dir.path(), StartOfxImport("!abc.dbf", "fund_year.ofx") + "click 1\nanswer ok\n");
  std::string message;
  for (const std::string& line : result.Lines())
    if (line.rfind("message ", 0) == 0) message = line;
  EXPECT_NE(message.find("\"Import Done\""), std::string::npos) << message;
  EXPECT_NE(message.find("history.\\n1 transaction gives its day a NAV other than the NAV "
                         "history's; the history keeps its own:\\n  T1, 2023-10-16: 25.00, the "
                         "history 24.90"),
            std::string::npos)
      << message;
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2023-10-16|24.9", "2023-11-20|25.5", "2023-12-29|26.0",
                                      "2023-12-29|26.1"}));
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf").front(), "2023-10-16|1050.0|25.0|40.0|Deposit");
}

// Several securities in several accounts: the one the fund's name suggests
// is chosen first; the user takes another account's.
TEST(OfxImportFlow, TheUserChoosesTheSecurityAndAccount) {
  TempDir dir;
  CopyStatement(dir.path(), "two_accounts.qfx");
  RunFlow(dir.path(),
          NewFund("grow") + StartOfxImport("!grow.dbf", "two_accounts.qfx") +
              "expect rows 831 3\nexpect selected 831 0\n" +
              ExpectRow(831, 1, "EXINX | Example Income Fund | 111 | 2 transactions") +
              ExpectRow(831, 2, "EXGRX | Example Growth Fund | 222 | 2 transactions") +
              "expect rows 832 1\nselect 831 2\nexpect rows 832 2\n" +
              ExpectRow(832, 1, "03/12/24  Deposit      101.50    50.75      2.000  BUYMF") +
              Done("Imported two_accounts.qfx (EXGRX, Example Growth Fund, account 222) into the "
                   "registry of !grow.dbf:\n5 transactions read: 2 added, 0 skipped that were "
                   "there already, 3 skipped as not the fund's (3 of other securities).\n1 price "
                   "of the statement added to the NAV history.\nReconciled: the statement and "
                   "the books both hold 6.000 shares on 03/29/24.",
                   2, 0));
  EXPECT_EQ(ActiveRecords(dir / "!grow.dbf"),
            (std::vector<std::string>{"2024-02-12|202.0|50.5|4.0|Deposit",
                                      "2024-03-12|101.5|50.75|2.0|Deposit"}));
}

// XML: units transferred in at their price, an evening trade on its day.
TEST(OfxImportFlow, AnXmlStatementWithATransferIn) {
  TempDir dir;
  CopyStatement(dir.path(), "broker_xml.ofx");
  RunFlow(dir.path(),
          NewFund("bond") + StartOfxImport("!bond.dbf", "broker_xml.ofx") +
              Done("Imported broker_xml.ofx (EXBDX, Example Bond Index Fund, account Z-7788) into "
                   "the registry of !bond.dbf:\n4 transactions read: 3 added, 0 skipped that were "
                   "there already, 1 skipped as not the fund's (1 of another security).\n1 price "
                   "of the statement added to the NAV history.\nReconciled: the statement and "
                   "the books both hold 90.000 shares on 03/28/24.",
                   3, 0));
  EXPECT_EQ(ActiveRecords(dir / "!bond.dbf"),
            (std::vector<std::string>{"2024-01-08|1500.0|15.0|100.0|Deposit",
                                      "2024-03-15|305.0|15.25|20.0|Deposit",
                                      "2024-03-22|462.0|15.4|30.0|Withdraw"}));
}

// A 401(k) statement names the source of each purchase, which libofx does
// not know: the import goes on and says so.
TEST(OfxImportFlow, WarningsOfLibofxAreMentioned) {
  TempDir dir;
  CopyStatement(dir.path(), "plan_401k.ofx");
  RunFlow(dir.path(),
          NewFund("plan") + StartOfxImport("!plan.dbf", "plan_401k.ofx") +
              Done("Imported plan_401k.ofx (PT2050, Plan Target 2050 Trust, account 401K-99) into "
                   "the registry of !plan.dbf:\n2 transactions read: 2 added, 0 skipped that were "
                   "there already, 0 skipped as not the fund's.\n1 price of the statement added "
                   "to the NAV history.\nlibofx warned 6 times while reading the file (elements "
                   "it does not know: INV401KSOURCE); every amount, unit and price came "
                   "through.\nReconciled: the statement and the books both hold 12.000 shares on "
                   "01/31/24.",
                   2, 0));
  EXPECT_EQ(ActiveRecords(dir / "!plan.dbf"),
            (std::vector<std::string>{"2024-01-12|200.0|25.0|8.0|Deposit",
                                      "2024-01-12|100.0|25.0|4.0|Deposit"}));
}

// A download with its sale taken out: the books hold more than the
// statement, by the sale's shares; the rows a fund's books hold beyond the
// statement are named.
TEST(OfxImportFlow, TheDifferenceFromTheStatementIsToldAndExplained) {
  TempDir dir;
  std::string year = ReadFile(Statement("fund_year.ofx"));
  const std::size_t sale = year.find("<SELLMF>");
  const std::size_t end = year.find("</SELLMF>\r\n") + std::string("</SELLMF>\r\n").size();
  ASSERT_NE(sale, std::string::npos);
  WriteFile(dir / "no_sale.ofx", year.substr(0, sale) + year.substr(end));
  RunFlow(dir.path(),
          NewFund("abc") + StartOfxImport("!abc.dbf", "no_sale.ofx") +
              Done("Imported no_sale.ofx (ABCBX, Abc Balanced Fund Investor Shares, account "
                   "12345678) into the registry of !abc.dbf:\n5 transactions read: 2 added, 0 "
                   "skipped that were there already, 3 skipped as not the fund's (1 income paid "
                   "in cash, 1 fee, 1 bank line).\n1 price of the statement added to the NAV "
                   "history.\nNot reconciled: on 12/29/23 the statement holds 30.400 shares, the "
                   "books 40.400, 10.000 more in the books.\nNo row explains it: a transaction "
                   "of 10.000 shares may be missing from the download or from the books.",
                   2, 0));

  // The whole year then comes: its sale is added and the books agree.
  CopyStatement(dir.path(), "fund_year.ofx");
  RunFlow(dir.path(), StartOfxImport("!abc.dbf", "fund_year.ofx") + "click 1\n" +
                          ExpectText(833, "Done: 1 added, 2 skipped.") + "answer ok\n");
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|26.1|30.4|+"});
}

// A row in the books that the statement lacks, in the statement's time.
TEST(OfxImportFlow, ARowOfTheBooksTheStatementLacksIsNamed) {
  TempDir dir;
  CopyStatement(dir.path(), "fund_year.ofx");
  WriteFile(dir / "extra.csv", "Date,Type,Dollars,NAV,Shares\n2023-11-01,Deposit,50,25,2\n");
  const auto result = RunFlow(
      dir.path(), NewFund("abc") + StartImport("!abc.dbf", "extra.csv") + "click 1\nanswer ok\n" +
                      StartOfxImport("!abc.dbf", "fund_year.ofx") + "click 1\nanswer ok\n");
  EXPECT_NE(result.transcript.find(
                "Not reconciled: on 12/29/23 the statement holds 30.400 shares, the books "
                "32.400, 2.000 more in the books.\\nRows that may explain it:\\n  11/01/23 "
                "Deposit of 2.000 shares: in the books, not in the statement."),
            std::string::npos)
      << result.transcript;
}

// The statement prices a day the NAV history holds at another NAV: a
// correction, shown first; No imports nothing, Yes replaces the day's NAV
// (and the master's, the day being the newest) with the transactions.
TEST(OfxImportFlow, APriceOfADayTheHistoryHoldsCorrectsItOnTheUsersYes) {
  TempDir dir;
  CopyStatement(dir.path(), "fund_year.ofx");
  WriteFile(dir / "navs.csv", "Date,NAV\n2023-12-29,26.05\n");
  RunFlow(dir.path(),
          NewFund("abc") + StartImport("!abc.dbf", "navs.csv") + "click 1\nanswer ok\n");
  const auto books = FilesIn(dir.path());
  const std::string question = ExpectMessage(
      "fund_year.ofx prices 1 day of the NAV history at another NAV:\n  "
      "2023-12-29: 26.05 becomes 26.10\nReplace the NAVs of the history with the "
      "statement's prices?",
      "Import: NAV Corrections");
  RunFlow(dir.path(), StartOfxImport("!abc.dbf", "fund_year.ofx") + "click 1\n" + question +
                          "answer no\n" +
                          ExpectText(833, "Nothing was imported: the corrections were not taken.") +
                          "expect dialog OFXIMPORT\nclick 2\n");
  EXPECT_EQ(FilesIn(dir.path()), books);

  RunFlow(dir.path(),
          StartOfxImport("!abc.dbf", "fund_year.ofx") + "click 1\n" + question + "answer yes\n" +
              ExpectMessage(
                  "Imported fund_year.ofx (ABCBX, Abc Balanced Fund Investor Shares, account "
                  "12345678) into the registry of !abc.dbf:\n6 transactions read: 3 added, 0 "
                  "skipped that were there already, 3 skipped as not the fund's (1 income paid "
                  "in cash, 1 fee, 1 bank line).\n0 prices of the statement added to the NAV "
                  "history.\n1 NAV of the history corrected to the statement's prices.\n1 "
                  "transaction gives its day a NAV other than the NAV history's; the history "
                  "keeps its own:\n  T2, 2023-12-29: 26.00, the history 26.10\n"
                  "Reconciled: the statement and the books both hold 30.400 shares on 12/29/23.",
                  "Import Done") +
              "answer ok\n");
  // The day's record holds the price; the transactions' NAVs of the other
  // days are appended, the day's kept as the one NAV of the day.
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"),
            (std::vector<std::string>{"2023-12-29|26.1", "2023-10-16|25.0", "2023-11-20|25.5"}));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|26.1|30.4|+"});
}

struct RefusalCase {
  const char* name;
  const char* file;     // a statement of the fixtures, else the text below
  const char* text;     // else the next download with its purchase's units taken out
  const char* message;  // after the file's name
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.name;
}

class OfxRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(OfxRefusal, NamesTheFileAndTheReasonAndStoresNothing) {
  const RefusalCase& c = GetParam();
  TempDir dir;
  RunFlow(dir.path(), NewFund("abc"));
  const std::string name = c.file != nullptr ? c.file : "statement.ofx";
  if (c.file != nullptr) {
    CopyStatement(dir.path(), c.file);
  } else if (c.text != nullptr) {
    WriteFile(dir / name, c.text);
  } else {
    std::string next = ReadFile(Statement("fund_next.ofx"));
    const std::size_t units = next.find("<UNITS>20.000\r\n");
    ASSERT_NE(units, std::string::npos);
    WriteFile(dir / name, next.erase(units, std::string("<UNITS>20.000\r\n").size()));
  }
  const auto books = FilesIn(dir.path());
  RunFlow(dir.path(), "menu 120\nfile \"!abc.dbf\"\nfile " + Quoted(name) + "\n" +
                          ExpectMessage(name + c.message + "\nNothing was imported.",
                                        "ERROR:  IMPORT REFUSED") +
                          "answer ok\n");
  EXPECT_EQ(FilesIn(dir.path()), books);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OfxRefusal,
    testing::Values(
        RefusalCase{"Checking", "checking.ofx", nullptr,
                    " is a bank statement, not the statement of an investment account."},
        RefusalCase{"CreditCard", "card.qfx", nullptr,
                    " is a credit card statement, not the statement of an investment account."},
        RefusalCase{"NoStatement", nullptr, "OFXHEADER:100\nDATA:OFXSGML\n\nnothing else\n",
                    " is no statement that libofx can read."},
        RefusalCase{"PurchaseWithoutUnits", nullptr, nullptr,
                    ": the BUYMF transaction T6 came through without its units."}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace exchange_test

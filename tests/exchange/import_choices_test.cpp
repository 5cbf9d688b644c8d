// What the import dialog asks and lets the user change: the form of dates
// that read two ways, what each text of the type column becomes, and what
// it says of the file's text.

#include "exchange_flows.h"

namespace exchange_test {
namespace {

// A monthly plan on the 5th: every date reads as MM/DD/YYYY and as
// DD/MM/YYYY. Nothing is chosen for the user; OK asks, and the form chosen
// gives the days the preview shows.
TEST(ImportChoices, DatesThatReadTwoWaysAreTheUsersToChoose) {
  TempDir dir;
  WriteFile(dir / "plan.csv",
            "Date,Description,Price,Units,Value\n"
            "05/01/2024,Regular investment,12.50,4.000,50.00\n"
            "05/02/2024,Regular investment,12.60,3.968,50.00\n");
  const std::string ask =
      "The dates in column 1 \"Date\" read as MM/DD/YYYY and as DD/MM/YYYY, giving other days "
      "(line 2: \"05/01/2024\" is 2024-05-01 or 2024-01-05). Please choose their form.";
  RunFlow(dir.path(),
          NewFund("abc") + StartImport("!abc.dbf", "plan.csv") + ExpectText(804, "") +
              ExpectText(820,
                         "The dates read as MM/DD/YYYY and as DD/MM/YYYY: please choose "
                         "their form.") +
              ExpectRow(801, 1, "    2  05/01/2024 | Regular investment | 12.50 | 4.000 | 50.00") +
              "click 1\n" + ExpectMessage(ask, "ERROR:  IMPORT REFUSED") + "answer ok\n" +
              ExpectText(820, ask) + "set 804 \"DD/MM/YYYY\"\n" +
              ExpectRow(801, 1,
                        "    2  05/01/2024 | Regular investment | 12.50 | 4.000 | 50.00  = "
                        "2024-01-05") +
              ExpectRow(801, 2,
                        "    3  05/02/2024 | Regular investment | 12.60 | 3.968 | 50.00  = "
                        "2024-02-05") +
              "click 1\n" + ImportDone("plan.csv", "the registry of !abc.dbf", 2, 0));
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf"),
            (std::vector<std::string>{"2024-01-05|50.0|12.5|4.0|Deposit",
                                      "2024-02-05|50.0|12.6|3.968|Deposit"}));
}

// The type table: every text with its count and what it becomes. A text
// no word names is the user's to map; one mapped to Skip is counted.
TEST(ImportChoices, TheTypeTableShowsAndChangesWhatEachTypeBecomes) {
  TempDir dir;
  WriteFile(dir / "trades.csv",
            "Date,Type,Dollars,NAV,Shares\n"
            "2024-01-02,Buy,100.00,10.00,10.000\n"
            "2024-01-03,Journal In,50.00,10.00,5.000\n"
            "2024-01-04,Buy,100.00,10.00,10.000\n"
            "2024-01-05,Cash Dividend,1.00,,\n");
  RunFlow(dir.path(),
          NewFund("abc") + StartImport("!abc.dbf", "trades.csv") + "expect rows 816 3\n" +
              ExpectRow(816, 0, "Deposit: Buy (2)") + ExpectRow(816, 1, "?: Journal In (1)") +
              ExpectRow(816, 2, "Skip: Cash Dividend (1)") + "click 1\n" +
              ExpectMessage("trades.csv, row 3, column 2 \"Type\" (Type):\n\"Journal In\" is no "
                            "type the import knows: choose what it becomes in the list of types "
                            "(Deposit, Reinvest, Withdraw or Skip).\nNothing was imported.",
                            "ERROR:  IMPORT REFUSED") +
              "answer ok\nselect 816 1\n" + ExpectText(817, "") + "select 817 0\n" +
              ExpectRow(816, 1, "Deposit: Journal In (1)") + "select 816 2\n" +
              ExpectText(817, "Skip") + "click 1\n" +
              ExpectMessage("Imported trades.csv into the registry of !abc.dbf:\n3 added, 0 "
                            "skipped that were there already.\n1 line was no rows to import:\n"
                            "  line 5: \"Cash Dividend\" is skipped (no transaction)",
                            "Import Done") +
              "answer ok\n");
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf"),
            (std::vector<std::string>{"2024-01-02|100.0|10.0|10.0|Deposit",
                                      "2024-01-03|50.0|10.0|5.0|Deposit",
                                      "2024-01-04|100.0|10.0|10.0|Deposit"}));
}

// A fee the plan took in shares sells them; one paid in cash is skipped; a
// transfer of shares whose direction no word says is the user's to map.
// The type table tells each text's rows apart.
TEST(ImportChoices, FeesAndTransfersThatMoveSharesAreNeverSkippedOnAGuess) {
  TempDir dir;
  WriteFile(dir / "fees.csv",
            "Date,Type,Dollars,NAV,Shares\n"
            "2024-01-02,Buy,100.00,10.00,10.000\n"
            "2024-02-01,Fee,-2.00,10.00,-0.200\n"
            "2024-03-01,Fee,5.00,,\n"
            "2024-04-01,Transfer,30.00,10.00,3.000\n");
  RunFlow(dir.path(),
          NewFund("abc") + StartImport("!abc.dbf", "fees.csv") + "expect rows 816 3\n" +
              ExpectRow(816, 0, "Deposit: Buy (1)") +
              ExpectRow(816, 1, "Withdraw 1, Skip 1: Fee (2)") +
              ExpectRow(816, 2, "?: Transfer (1)") + "select 816 1\n" + ExpectText(817, "") +
              "click 1\n" +
              ExpectMessage("fees.csv, row 5, column 2 \"Type\" (Type):\n\"Transfer\" moves "
                            "shares, and whether they come in or go out cannot be told: choose "
                            "what it becomes in the list of types (Deposit, Reinvest, Withdraw or "
                            "Skip).\nNothing was imported.",
                            "ERROR:  IMPORT REFUSED") +
              "answer ok\nselect 816 2\nselect 817 0\n" +
              ExpectRow(816, 2, "Deposit: Transfer (1)") + "click 1\n" +
              ExpectMessage("Imported fees.csv into the registry of !abc.dbf:\n3 added, 0 "
                            "skipped that were there already.\n1 line was no rows to import:\n"
                            "  line 4: \"Fee\" is skipped (no transaction)",
                            "Import Done") +
              "answer ok\n");
  EXPECT_EQ(ActiveRecords(dir / "!abc.dbf"),
            (std::vector<std::string>{"2024-01-02|100.0|10.0|10.0|Deposit",
                                      "2024-02-01|2.0|10.0|0.2|Withdraw",
                                      "2024-04-01|30.0|10.0|3.0|Deposit"}));
  EXPECT_EQ(ActiveRecords(dir / "ACCOUNTS.DBF"), std::vector<std::string>{"!abc.dbf|10.0|12.8|="});
}

// A file that is not UTF-8 is read as Windows-1252, and the preview says so.
TEST(ImportChoices, ThePreviewSaysTheTextIsWindows1252) {
  TempDir dir;
  WriteFile(dir / "kurse.csv",
            "Datum;R\xFC"
            "cknahmepreis\n02.01.2024;12,34\n");
  RunFlow(dir.path(), NewFund("abc") + StartImport("!abc.dbf", "kurse.csv") +
                          ExpectText(820, "kurse.csv: 2 rows, Windows-1252 text.") +
                          ExpectText(812,
                                     "2: R\xC3\xBC"
                                     "cknahmepreis") +
                          "click 1\n" +
                          ImportDone("kurse.csv", "the NAV history of !abc.dbf", 1, 0));
  EXPECT_EQ(ActiveRecords(dir / "!abc.nav"), std::vector<std::string>{"2024-01-02|12.34"});
}

}  // namespace
}  // namespace exchange_test

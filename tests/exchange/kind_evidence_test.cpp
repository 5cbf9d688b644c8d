// A file is never taken for prices when it holds what only transactions
// hold: a column of few repeated words (the rows' kinds) makes it
// transactions, whose unknown words are refused with their line; numbers
// of both signs or units that are an amount over a price leave the kind
// for the user to choose.

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/import_guess.h"
#include "exchange/import_rows.h"
#include "exchange_flows.h"

namespace exchange_test {
namespace {

TEST(ImportGuess, AColumnOfFewRepeatedWordsMakesTransactions) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> lines;
    ImportKind kind;
  };
  const std::vector<Case> cases = {
      {"kinds in words no list holds",
       {{"Dagur", "Hreyfing", "Upph\xC3\xA6\xC3\xB0", "Gengi", "Fj\xC3\xB6ldi"},
        {"10.01.2024", "Innborgun", "146,40", "15,82", "9,254"},
        {"12.02.2024", "Innborgun", "146,40", "16,01", "9,144"},
        {"27.03.2024", "\xC3\x9Attekt", "-300,00", "16,39", "-18,304"},
        {"10.04.2024", "Innborgun", "151,20", "16,20", "9,333"}},
       ImportKind::Transactions},
      {"one fund's name and its currency on every row",
       {{"Date", "Fund", "Currency", "Price"},
        {"2024-01-10", "Kestrel Income", "EUR", "15.82"},
        {"2024-01-11", "Kestrel Income", "EUR", "15.90"},
        {"2024-01-12", "Kestrel Income", "EUR", "15.71"}},
       ImportKind::NavHistory},
      {"share classes by their codes",
       {{"Date", "Class", "Price"},
        {"2024-01-10", "LU1748295061", "15.82"},
        {"2024-01-10", "LU1748295145", "15.90"},
        {"2024-01-11", "LU1748295061", "15.71"},
        {"2024-01-11", "LU1748295145", "15.75"}},
       ImportKind::NavHistory},
  };
  for (const Case& c : cases) {
    const auto rows = Rows(c.lines);
    EXPECT_EQ(GuessKind(rows, FindTableStart(rows)), c.kind) << c.what;
  }
  // The words are asked about with their line, never typed by their signs.
  const auto rows = Rows(cases[0].lines);
  const ImportSettings s = GuessSettings(rows, ';', ImportKind::Transactions);
  EXPECT_EQ(s.columns.type, 1);
  const CheckedRows checked = CheckImportRows(rows, s);
  ASSERT_TRUE(checked.refusal);
  EXPECT_EQ(checked.refusal->line, 2u);
  EXPECT_EQ(checked.refusal->column, 2);
  EXPECT_NE(checked.refusal->reason.find("is no type the import knows"), std::string::npos);
  EXPECT_TRUE(checked.transactions.empty() && checked.navs.empty());
}

TEST(ImportGuess, NumbersOfTradesInAPriceFileAreADoubt) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> lines;
    const char* says;  // "" for no doubt
  };
  const std::vector<Case> cases = {
      {"an unnamed column of both signs",
       {{"Date", "Price", "Wert"},
        {"2024-01-10", "15.82", "146.40"},
        {"2024-03-27", "16.39", "-300.00"}},
       "column 3 \"Wert\" holds numbers below and above 0"},
      {"units that are an amount over a price",
       {{"Date", "Price", "Menge X", "Wert X"},
        {"2024-01-10", "15.82", "9.254", "146.40"},
        {"2024-02-12", "16.01", "9.144", "146.40"}},
       "column 2 times column 3 is column 4"},
      {"a day's change of both signs",
       {{"Date", "Price", "Change"}, {"2024-01-10", "15.82", "0.12"}, {"2024-01-11", "15.70", "-0.12"}},
       ""},
      {"net assets and units outstanding",
       {{"Date", "Price", "Shares outstanding", "Total net assets"},
        {"2024-01-10", "10.00", "1000.000", "10000.00"},
        {"2024-01-11", "12.50", "1000.000", "12500.00"}},
       ""},
      {"units in circulation and the fund's value",
       {{"Tarih", "Fiyat", "Tedav\xC3\xBCldeki Pay Say\xC4\xB1s\xC4\xB1", "Fon Toplam De\xC4\x9F" "er"},
        {"2024-01-10", "10.00", "1000.000", "10000.00"},
        {"2024-01-11", "12.50", "1000.000", "12500.00"}},
       ""},
  };
  for (const Case& c : cases) {
    const auto rows = Rows(c.lines);
    const std::string doubt = KindDoubt(rows, FindTableStart(rows), ',');
    if (*c.says == '\0') {
      EXPECT_EQ(doubt, "") << c.what;
    } else {
      EXPECT_NE(doubt.find(c.says), std::string::npos) << c.what << ": " << doubt;
    }
  }
}

// Pressing only OK on such a file asks what it holds and stores nothing.
TEST(ImportFlow, AFileOfDoubtfulKindIsAsked) {
  TempDir dir;
  WriteFile(dir / "in.csv", "Date,Price,Wert\n2024-01-10,15.82,146.40\n2024-03-27,16.39,-300.00\n");
  RunFlow(dir.path(),
          NewFund("abc") + StartImport("!abc.dbf", "in.csv") + ExpectText(802, "") + "click 1\n" +
              ImportRefused("Please choose what the file holds (Import): a NAV history or "
                            "transactions.\nThe file reads as a NAV history, but column 3 "
                            "\"Wert\" holds numbers below and above 0, as an amount or units of "
                            "transactions do."));
  EXPECT_TRUE(ActiveRecords(dir / "!abc.nav").empty());
  EXPECT_TRUE(ActiveRecords(dir / "!abc.dbf").empty());
}

}  // namespace
}  // namespace exchange_test

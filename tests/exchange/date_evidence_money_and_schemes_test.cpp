// What a file shows of being written where days come before months: the
// code or sign of its money (any currency of such a country; dollars alone
// say nothing), the savings and pension schemes of such countries named in
// its titles or cells, and header words of the languages of the sources.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/date_evidence.h"
#include "exchange/import_guess.h"

namespace {

struct Case {
  std::vector<std::string> title;  // a line above the table, or none
  std::vector<std::string> header, row;
  bool dayFirst;
};

void ExpectPlaces(const std::vector<Case>& cases) {
  const NumberFormat point{DecimalMark::Point, Thousands::Comma};
  for (const Case& c : cases) {
    std::vector<platform::CsvRow> rows;
    if (!c.title.empty()) rows.push_back(Row(1, c.title));
    rows.push_back(Row(rows.size() + 1, c.header));
    rows.push_back(Row(rows.size() + 1, c.row));
    rows.push_back(Row(rows.size() + 1, c.row));
    EXPECT_EQ(WrittenDayFirst(rows, FindTableStart(rows), point), c.dayFirst)
        << (c.title.empty() ? "" : c.title[0]) << " | " << c.header[1] << " | " << c.row[1];
  }
}

TEST(DateEvidence, TheMoneyOfTheFileSaysWhereItIsWritten) {
  ExpectPlaces({
      {{}, {"Date", "Amount (HKD)", "Units"}, {"05/01/2024", "1500.00", "80"}, true},
      {{}, {"Date", "Amount", "Currency"}, {"05/01/2024", "100.00", "NZD"}, true},
      {{}, {"Date", "Summa EUR", "Units"}, {"05/01/2024", "100.00", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "R1000.00", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "R 1 000.00", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "Rs. 5,000.00", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "\xE2\x82\xB9" "5,000.00", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "1 000.00 z\xC5\x82", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "1 000.00 K\xC4\x8D", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "kr 1 000.00", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "S$1.25", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "NZ$100.00", "4"}, true},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "R$100.00", "4"}, true},
      {{"Fund: Global Bond Fund SGD"}, {"Date", "Bid", "Offer"}, {"05/01/2024", "1.23", "1.29"},
       true},
      // Dollars alone, and the codes of countries that write months first
      // or both ways, say nothing.
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "$1,000.00", "4"}, false},
      {{}, {"Date", "Amount", "Currency"}, {"05/01/2024", "100.00", "USD"}, false},
      {{}, {"Date", "Amount", "Currency"}, {"05/01/2024", "100.00", "CAD"}, false},
      {{}, {"Date", "Amount", "Units"}, {"05/01/2024", "US$100.00", "4"}, false},
      // A code's letters inside a word, or a word beginning with R, are no money.
      {{}, {"Date", "Fund", "Units"}, {"05/01/2024", "EUROPEAN EQUITY", "4"}, false},
      {{}, {"Date", "Fund", "Units"}, {"05/01/2024", "Russell 2000", "4"}, false},
      {{}, {"Date", "Share class", "Units"}, {"05/01/2024", "R6", "4"}, false},
      {{"Ft. Lauderdale office"}, {"Date", "Amount", "Units"}, {"05/01/2024", "100.00", "4"}, false},
  });
}

TEST(DateEvidence, SchemesAndHeaderWordsSayWhereTheFileIsWritten) {
  ExpectPlaces({
      {{"KiwiSaver Scheme - Transaction history"},
       {"Date", "Description", "Units"},
       {"05/01/2024", "Member contributions", "40.16"},
       true},
      {{"Superannuation account statement"},
       {"Date", "Description", "Units"},
       {"05/01/2024", "Employer contribution", "40.16"},
       true},
      {{}, {"Date", "Account", "Units"}, {"05/01/2024", "Stocks and Shares ISA", "40.16"}, true},
      {{}, {"Date", "Plan", "Units"}, {"05/01/2024", "MPF Employee Choice", "40.16"}, true},
      {{}, {"Date", "Fund", "Units"}, {"05/01/2024", "Balanced Unit Trust", "40.16"}, true},
      {{}, {"P\xC3\xA4iv\xC3\xA4m\xC3\xA4\xC3\xA4r\xC3\xA4", "Hinta"}, {"05/01/2024", "1.25"}, true},
      {{}, {"Data transakcji", "Kwota"}, {"05/01/2024", "1.25"}, true},
      {{}, {"D\xC3\xA1tum", "Suma"}, {"05/01/2024", "1.25"}, true},
      {{}, {"Date", "\xC4\x8C\xC3\xA1stka"}, {"05/01/2024", "1.25"}, true},
      {{}, {"Dato", "Belopp"}, {"05/01/2024", "1.25"}, true},
      // Plans of a country that writes months first name nothing.
      {{"401(k) Plan - Account activity"},
       {"Date", "Description", "Units"},
       {"05/01/2024", "Employee deferral", "40.16"},
       false},
      {{}, {"Date", "Account", "Units"}, {"05/01/2024", "Isabel Roth IRA", "40.16"}, false},
  });
}

}  // namespace

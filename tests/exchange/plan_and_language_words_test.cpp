// What the import knows of how plans, payroll systems and fund houses in
// Spanish, Italian and Portuguese write their files, and what a file's own
// evidence says of dates that read in two forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/csv_dates.h"
#include "exchange/date_evidence.h"
#include "exchange/import_guess.h"
#include "exchange/import_types.h"
#include "row_guess_cases.h"

namespace {

using exchange_test::ExpectRows;

// Money a plan puts in buys shares; a loan sells them and its repayment
// buys them back; a forfeiture takes shares back, and one that gives
// shares is asked, never skipped.
TEST(ImportTypes, RetirementAndPayrollPlanWords) {
  ExpectRows({
      {"Employee Deferral", RowShares::Positive, "Deposit"},
      {"Roth Deferral", RowShares::None, "Deposit"},
      {"Employer Match", RowShares::Positive, "Deposit"},
      {"Profit Sharing", RowShares::Positive, "Deposit"},
      {"Rollover", RowShares::Positive, "Deposit"},
      {"Rollover Out", RowShares::Negative, "Withdraw"},
      {"Loan", RowShares::Negative, "Withdraw"},
      {"Loan Issue", RowShares::Positive, "Withdraw"},
      {"Loan Repayment", RowShares::Positive, "Deposit"},
      {"Loan Payment", RowShares::Positive, "Deposit"},
      {"Loan Fee", RowShares::Negative, "Withdraw"},
      {"Loan Fee", RowShares::None, "Skip"},
      {"Employer True-Up", RowShares::Positive, "Deposit"},
      {"Safe Harbor Match", RowShares::Positive, "Deposit"},
      {"Catch-Up Contribution", RowShares::Positive, "Deposit"},
      {"Payroll Deduction", RowShares::Positive, "Deposit"},
      {"Forfeiture", RowShares::Negative, "Withdraw"},
      {"Forfeiture", RowShares::Positive, ""},
      {"Forfeiture Allocation", RowShares::Positive, ""},
      {"Distribution", RowShares::Negative, "Withdraw"},
      {"Distribution", RowShares::None, "Skip"},
      {"Hardship Withdrawal", RowShares::Negative, "Withdraw"},
  });
}

TEST(ImportTypes, SpanishItalianAndPortugueseWords) {
  ExpectRows({
      {"Suscripci\xC3\xB3n", RowShares::Positive, "Deposit"},
      {"SUSCRIPCION", RowShares::Positive, "Deposit"},
      {"Compra", RowShares::Positive, "Deposit"},
      {"Aportaci\xC3\xB3n peri\xC3\xB3"
       "dica",
       RowShares::Positive, "Deposit"},
      {"Reembolso", RowShares::Positive, "Withdraw"},
      {"Venta", RowShares::Negative, "Withdraw"},
      {"Traspaso de entrada", RowShares::Positive, "Deposit"},
      {"Traspaso de salida", RowShares::Positive, "Withdraw"},
      {"Comisi\xC3\xB3n de custodia", RowShares::None, "Skip"},
      {"Reinversi\xC3\xB3n", RowShares::Positive, "Reinvest"},
      {"Sottoscrizione", RowShares::Positive, "Deposit"},
      {"Versamento aggiuntivo", RowShares::Positive, "Deposit"},
      {"Rimborso parziale", RowShares::Positive, "Withdraw"},
      {"Riscatto", RowShares::Negative, "Withdraw"},
      {"Reinvestimento proventi", RowShares::Positive, "Reinvest"},
      {"Cedola", RowShares::None, "Skip"},
      {"Commissione", RowShares::None, "Skip"},
      {"Subscri\xC3\xA7\xC3\xA3o", RowShares::Positive, "Deposit"},
      {"Aplica\xC3\xA7\xC3\xA3o", RowShares::Positive, "Deposit"},
      {"Resgate", RowShares::Negative, "Withdraw"},
      {"Venda", RowShares::Negative, "Withdraw"},
      {"Transfer\xC3\xAAncia sa\xC3\xAD"
       "da",
       RowShares::Positive, "Withdraw"},
      {"Juros", RowShares::None, "Skip"},
      {"IR sobre resgate", RowShares::None, "Skip"},
      {"Firm redemption", RowShares::Negative, "Withdraw"},
      {"Dividendos", RowShares::Positive, ""},
  });
}

TEST(CsvDates, MonthNamesInSpanishItalianAndPortuguese) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"15-ene-2024", "01/15/24"},   {"29 de diciembre de 2023", "12/29/23"},
      {"3 abr. 2024", "04/03/24"},   {"10 ago 2024", "08/10/24"},
      {"1 set 2024", "09/01/24"},    {"15 gen 2024", "01/15/24"},
      {"2 maggio 2024", "05/02/24"}, {"30 giu 2024", "06/30/24"},
      {"31 ott 2024", "10/31/24"},   {"5 de mar\xC3\xA7o de 2024", "03/05/24"},
      {"12 out 2024", "10/12/24"},   {"24 dez 2024", "12/24/24"},
      {"7 fev 2024", "02/07/24"},
  };
  for (const auto& [text, library] : cases) {
    std::string why;
    const auto date = ReadCsvDate(text, DateFormat::MonthNamed, why);
    ASSERT_TRUE(date) << text << ": " << why;
    EXPECT_EQ(LibraryDateText(*date), library) << text;
  }
  std::string why;
  EXPECT_FALSE(ReadCsvDate("29 de foo de 2023", DateFormat::MonthNamed, why));
}

// The header words of these languages name the date, type, shares, NAV
// and amount, whatever order the columns stand in.
TEST(ImportGuess, ColumnsNamedInSpanishItalianAndPortuguese) {
  struct Case {
    std::vector<std::string> header, row;
    int date, type, shares, nav, dollars;
  };
  const std::vector<Case> cases = {
      {{"Importe", "Participaciones", "Valor liquidativo", "Tipo", "Fecha valor",
        "Fecha operaci\xC3\xB3n"},
       {"1.000,00", "12,3457", "81,00", "Suscripci\xC3\xB3n", "18/01/2024", "16/01/2024"},
       5,
       3,
       1,
       2,
       0},
      {{"Data operazione", "Causale", "Controvalore", "Valore quota", "Numero quote"},
       {"16/01/2024", "Sottoscrizione", "1.000,00", "8,10", "123,456"},
       0,
       1,
       4,
       3,
       2},
      {{"Data", "Movimento", "Valor da cota", "Quantidade de cotas", "Valor"},
       {"16/01/2024", "Aplica\xC3\xA7\xC3\xA3o", "1,2345", "810,045", "1.000,00"},
       0,
       1,
       3,
       2,
       4},
  };
  for (const Case& c : cases) {
    const std::vector<platform::CsvRow> rows = {Row(1, c.header), Row(2, c.row), Row(3, c.row)};
    const ImportSettings s = GuessSettings(rows, ';', ImportKind::Transactions);
    EXPECT_EQ(s.columns.date, c.date) << c.header[0];
    EXPECT_EQ(s.columns.type, c.type) << c.header[0];
    EXPECT_EQ(s.columns.shares, c.shares) << c.header[0];
    EXPECT_EQ(s.columns.nav, c.nav) << c.header[0];
    EXPECT_EQ(s.columns.dollars, c.dollars) << c.header[0];
    EXPECT_EQ(GuessKind(rows, FindTableStart(rows)), ImportKind::Transactions) << c.header[0];
  }
}

// Dates that read in two forms: the file's order decides where only one
// form runs in order, its place where it writes days first; where the
// evidence is missing or disagrees, both forms stay and the user is asked.
TEST(DateEvidence, DecidesOnlyWhereTheFileShows) {
  struct Case {
    std::vector<std::string> dates;
    bool dayFirstPlace;
    std::vector<DateFormat> forms;
    bool told;  // a reason is given
  };
  const std::vector<std::string> monthFirstRun = {"01/05/2024", "01/12/2024", "02/03/2024",
                                                  "03/01/2024"};
  const std::vector<std::string> dayFirstRun = {"05/01/2024", "12/01/2024", "03/02/2024",
                                                "01/03/2024"};
  const std::vector<std::string> bothRun = {"05/01/2024", "05/02/2024", "05/03/2024"};
  const std::vector<DateFormat> both = {DateFormat::MonthFirst, DateFormat::DayFirstSlashes};
  const std::vector<Case> cases = {
      {monthFirstRun, false, {DateFormat::MonthFirst}, true},
      {dayFirstRun, false, {DateFormat::DayFirstSlashes}, true},
      {dayFirstRun, true, {DateFormat::DayFirstSlashes}, true},
      {bothRun, false, both, false},
      {bothRun, true, {DateFormat::DayFirstSlashes}, true},
      // The order says months first, the place days first: asked.
      {monthFirstRun, true, both, false},
      // Two dates say nothing by their order.
      {{"01/02/2024", "02/01/2024"}, false, both, false},
      {{"05-01-2024", "05-02-2024", "05-03-2024"}, true, {DateFormat::DayFirstDashes}, true},
      // One form only: nothing to weigh.
      {{"13/01/2024", "05/02/2024"}, false, {DateFormat::DayFirstSlashes}, false},
  };
  for (const Case& c : cases) {
    const DateForms got = DateFormsOfSamples(c.dates, c.dayFirstPlace);
    EXPECT_EQ(got.forms, c.forms) << c.dates.front() << " place " << c.dayFirstPlace;
    EXPECT_EQ(!got.why.empty(), c.told) << c.dates.front() << " place " << c.dayFirstPlace;
  }
}

TEST(DateEvidence, TheFileSaysWhereItIsWritten) {
  const NumberFormat point{DecimalMark::Point, Thousands::Comma};
  const NumberFormat comma{DecimalMark::Comma, Thousands::Point};
  struct Case {
    std::vector<std::string> header, row;
    NumberFormat numbers;
    bool dayFirst;
  };
  const std::vector<Case> cases = {
      {{"Date", "Description", "Price", "Units"}, {"05/01/2024", "Buy", "1.25", "4"}, point, false},
      {{"Date", "Description", "Price", "Units"}, {"05/01/2024", "Buy", "1,25", "4"}, comma, true},
      {{"Fecha", "Precio"}, {"05/01/2024", "1.25"}, point, true},
      {{"Datum", "Koers"}, {"05/01/2024", "1.25"}, point, true},
      {{"Date", "Price", "Currency"}, {"05/01/2024", "1.25", "GBP"}, point, true},
      {{"Date", "Price"},
       {"05/01/2024",
        "\xC2\xA3"
        "1.25"},
       point,
       true},
      {{"Date", "Price", "Currency"}, {"05/01/2024", "1.25", "USD"}, point, false},
      // A word holding a foreign word is no evidence.
      {{"Metadata", "Quotes"}, {"05/01/2024", "1.25"}, point, false},
  };
  for (const Case& c : cases) {
    const std::vector<platform::CsvRow> rows = {Row(1, c.header), Row(2, c.row), Row(3, c.row)};
    EXPECT_EQ(WrittenDayFirst(rows, FindTableStart(rows), c.numbers), c.dayFirst)
        << c.header[0] << " " << c.row[1];
  }
}

}  // namespace

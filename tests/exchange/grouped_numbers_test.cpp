// Numbers grouped by blanks (plain, no-break, narrow no-break), apostrophes
// or points, as Hungarian, French, Swiss and Chilean sources write them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/csv_numbers.h"
#include "exchange/import_guess.h"

namespace {

TEST(CsvNumbers, GroupedByBlanksApostrophesAndPoints) {
  struct Case {
    const char* cell;
    NumberFormat format;
    const char* plain;  // "" when refused
  };
  const NumberFormat blankComma{DecimalMark::Comma, Thousands::Blank};
  const NumberFormat pointComma{DecimalMark::Comma, Thousands::Point};
  const NumberFormat apostrophePoint{DecimalMark::Point, Thousands::Apostrophe};
  const std::vector<Case> cases = {
      {"213 157", blankComma, "213157"},
      {"1 234,56", blankComma, "1234.56"},
      {"1\xC2\xA0" "234,56", blankComma, "1234.56"},
      {"1\xE2\x80\xAF" "234\xE2\x80\xAF" "567,8", blankComma, "1234567.8"},
      {"-2 500,00", blankComma, "-2500.00"},
      {"12 34,5", blankComma, ""},
      {"1'234.56", apostrophePoint, "1234.56"},
      {"1\xE2\x80\x99" "234.56", apostrophePoint, "1234.56"},
      {"$ 500.000", pointComma, "500000"},
      {"$ 1.500.000", pointComma, "1500000"},
      {"-$ 300.000", pointComma, "-300000"},
      {"1.234,5678", pointComma, "1234.5678"},
      {"$ 50.00", pointComma, ""},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto plain = PlainNumberText(c.cell, c.format, why);
    EXPECT_EQ(plain.value_or(""), std::string(c.plain)) << c.cell << ": " << why;
  }
}

TEST(CsvNumbers, TheGroupingIsGuessedFromTheCells) {
  struct Case {
    std::vector<std::string> samples;
    char separator;
    DecimalMark decimal;
    Thousands thousands;
  };
  const std::vector<Case> cases = {
      {{"213 157", "2,345678", "499 998"}, ';', DecimalMark::Comma, Thousands::Blank},
      {{"1\xC2\xA0" "234,56", "12,50"}, ',', DecimalMark::Comma, Thousands::Blank},
      {{"$ 500.000", "1.234,5678", "405,0000"}, ';', DecimalMark::Comma, Thousands::Point},
      {{"1'234.56", "12.50"}, ',', DecimalMark::Point, Thousands::Apostrophe},
  };
  for (const Case& c : cases) {
    const NumberFormat format = GuessNumberFormat(c.samples, c.separator);
    EXPECT_EQ(format.decimal, c.decimal) << c.samples.front();
    EXPECT_EQ(format.thousands, c.thousands) << c.samples.front();
  }
}

}  // namespace

namespace {

// A column's own cells say how its numbers are written where they differ
// from the rest of the file; a thousandth of an amount is never taken for it.
TEST(ImportGuess, AColumnsOwnCellsGiveItsForm) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> data;  // date, amount, price, units
    bool amountGrouped;
  };
  const std::vector<Case> cases = {
      {"pesos grouped by points",
       {{"05-09-2023", "$ 500.000", "1234.5678", "405.0000"},
        {"05-10-2023", "$ 300.000", "1198.2210", "250.3713"}},
       true},
      {"three decimals the units at their price agree with",
       {{"05-09-2023", "500.125", "12.50", "40.01"}, {"05-10-2023", "300.000", "12.00", "25.00"}},
       false},
      {"a cent amount among them",
       {{"05-09-2023", "$ 500.000", "1234.5678", "405.0000"},
        {"05-10-2023", "$ 300.50", "1198.2210", "250.3713"}},
       false},
  };
  for (const Case& c : cases) {
    std::vector<platform::CsvRow> rows = {Row(1, {"Date", "Amount", "Price", "Units"})};
    for (std::size_t i = 0; i < c.data.size(); ++i) rows.push_back(Row(i + 2, c.data[i]));
    const ColumnMap columns{0, 2, kNoColumn, 1, 3};
    const NumberFormat file{DecimalMark::Point, Thousands::None};
    const auto forms = ColumnNumberForms(rows, FindTableStart(rows), columns, file);
    EXPECT_EQ(forms.count(1) == 1, c.amountGrouped) << c.name;
    if (c.amountGrouped) {
      std::string why;
      EXPECT_EQ(PlainNumberText("$ 500.000", forms.at(1), why).value_or(""), "500000") << c.name;
    }
    EXPECT_EQ(forms.count(2) + forms.count(3), 0u) << c.name;
  }
  // A column none of whose cells read in the file's form, but all in another.
  const std::vector<platform::CsvRow> rows = {
      Row(1, {"Date", "Amount", "Price", "Units"}),
      Row(2, {"2024-01-02", "1.000,00", "12.50", "80.00"}),
      Row(3, {"2024-01-03", "2.500,00", "12.50", "200.00"}),
  };
  const auto forms = ColumnNumberForms(rows, FindTableStart(rows), ColumnMap{0, 2, kNoColumn, 1, 3},
                                       NumberFormat{DecimalMark::Point, Thousands::None});
  ASSERT_EQ(forms.count(1), 1u);
  EXPECT_EQ(forms.at(1).decimal, DecimalMark::Comma);
}

}  // namespace

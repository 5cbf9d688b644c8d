// A file's own units under a name no list holds: a column of numbers whose
// every cell is the row's amount over its price, within rounding, is the
// units column; where the file gives no units the summary says they were
// computed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/import_guess.h"
#include "exchange/import_rows.h"

namespace {

TEST(ImportGuess, UnitsFoundByAmountOverPrice) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> lines;
    int shares;
  };
  const std::vector<Case> cases = {
      {"units to six places, a redemption's minus signs",
       {{"Fecha", "Operaci\xC3\xB3n", "Holding", "Precio", "Importe"},
        {"05/02/2024", "Suscripci\xC3\xB3n", "218,744936", "1.142,8836", "250.000,00"},
        {"02/04/2024", "Rescate", "-64,068615", "1.248,6613", "-80.000,00"}},
       2},
      {"units rounded to two places",
       {{"Date", "Type", "Amount", "Price", "Lot"},
        {"2024-01-08", "Buy", "3000", "18.52", "161.99"},
        {"2024-02-06", "Buy", "3000", "18.97", "158.14"}},
       4},
      {"a running balance fits the first row only",
       {{"Date", "Type", "Amount", "Price", "Holding"},
        {"2024-01-08", "Buy", "1000.00", "10.00", "100.000"},
        {"2024-02-06", "Buy", "1000.00", "12.50", "180.000"}},
       kNoColumn},
      {"a count off by more than rounding",
       {{"Date", "Type", "Amount", "Price", "Lot"},
        {"2024-01-08", "Buy", "1000.00", "10.00", "98.000"},
        {"2024-02-06", "Buy", "1000.00", "12.50", "78.400"}},
       kNoColumn},
  };
  for (const Case& c : cases) {
    const auto rows = Rows(c.lines);
    const ImportSettings s = GuessSettings(rows, ';', ImportKind::Transactions);
    EXPECT_EQ(s.columns.shares, c.shares) << c.what;
  }
}

TEST(ImportRows, SharesComputedAreCounted) {
  const auto rows = Rows({{"Date", "Type", "Amount", "Price"},
                          {"2024-01-08", "Buy", "1000.00", "10.00"},
                          {"2024-02-06", "Buy", "1000.00", "12.50"}});
  const ImportSettings s = GuessSettings(rows, ',', ImportKind::Transactions);
  ASSERT_EQ(s.columns.shares, kNoColumn);
  const CheckedRows checked = CheckImportRows(rows, s);
  ASSERT_FALSE(checked.refusal);
  ASSERT_EQ(checked.transactions.size(), 2u);
  EXPECT_EQ(checked.sharesComputed, 2u);
  EXPECT_DOUBLE_EQ(checked.transactions[1].shares, 80.0);

  const auto given = Rows({{"Date", "Type", "Amount", "Price", "Units"},
                           {"2024-01-08", "Buy", "1000.00", "10.00", "100.000"}});
  const CheckedRows withUnits =
      CheckImportRows(given, GuessSettings(given, ',', ImportKind::Transactions));
  EXPECT_EQ(withUnits.sharesComputed, 0u);
}

}  // namespace

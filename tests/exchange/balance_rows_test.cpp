// An account's opening and closing balance rows: the header is the row of
// column names above them, and they are skipped and listed, never taken
// for the header or refused as rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/import_guess.h"
#include "exchange/import_rows.h"

namespace {

TEST(ImportGuess, BalanceRowsAreNeitherHeaderNorData) {
  struct Case {
    const char* opening;
    const char* closing;
    const char* date1;
    const char* date2;
  };
  const std::vector<Case> cases = {
      {"Balance brought forward", "Closing Balance", "12-Jan-2024", "09-Feb-2024"},
      {"Opening balance", "Balance carried forward", "2024-01-12", "2024-02-09"},
      {"Saldo inicial", "Saldo final", "12/01/2024", "09/02/2024"},
      {"Anfangsbestand", "Endbestand", "12.01.2024", "09.02.2024"},
      {"Solde initial", "Solde final", "12/01/2024", "09/02/2024"},
  };
  for (const Case& c : cases) {
    const std::vector<platform::CsvRow> rows = {
        Row(1, {"STATEMENT OF ACCOUNT"}),
        Row(2, {"Date", "Transaction", "Amount", "Unit Price", "Units", "Unit Balance"}),
        Row(3, {"", c.opening, "", "", "", "0.0000"}),
        Row(4, {c.date1, "Purchase", "500.00", "10.00", "50.0000", "50.0000"}),
        Row(5, {c.date2, "Purchase", "500.00", "12.50", "40.0000", "90.0000"}),
        Row(6, {"", c.closing, "", "", "", "90.0000"}),
    };
    const TableStart start = FindTableStart(rows);
    EXPECT_EQ(start.firstRow, 1u) << c.opening;
    EXPECT_TRUE(start.header) << c.opening;
    const ImportSettings s = GuessSettings(rows, ',', GuessKind(rows, start));
    ASSERT_EQ(s.kind, ImportKind::Transactions) << c.opening;
    const CheckedRows checked = CheckImportRows(rows, s);
    ASSERT_FALSE(checked.refusal) << c.opening << ": " << checked.refusal->reason;
    EXPECT_EQ(checked.transactions.size(), 2u) << c.opening;
    ASSERT_EQ(checked.skipped.size(), 3u) << c.opening;
    EXPECT_EQ(checked.skipped[1].line, 3u);
    EXPECT_EQ(checked.skipped[1].reason, "an opening or closing balance") << c.opening;
    EXPECT_EQ(checked.skipped[2].line, 6u);
    EXPECT_EQ(checked.skipped[2].reason, "an opening or closing balance") << c.closing;
  }
  // A row of data naming a balance in its text keeps its date: it is data.
  EXPECT_FALSE(IsBalanceRow(Row(1, {"2024-01-12", "Opening balance transfer", "500.00"})));
  EXPECT_FALSE(IsBalanceRow(Row(1, {"Date", "Unit Balance", "Running balance"})));
}

}  // namespace

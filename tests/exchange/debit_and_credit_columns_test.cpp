// An amount written in two columns, a debit and a credit: one amount, its
// side giving the sign; a purchase's amount from the debit, a sale's from
// the credit, cash rows skipped, a row giving both sides refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/import_guess.h"
#include "exchange/import_rows.h"

namespace {

TEST(ImportGuess, DebitAndCreditColumnsGiveOneAmount) {
  const struct {
    const char* debit;
    const char* credit;
  } pairs[] = {
      {"Debit", "Credit"},           {"Paid out", "Paid in"},   {"Money out (\xC2\xA3)", "Money in (\xC2\xA3)"},
      {"Soll", "Haben"},             {"D\xC3\xA9" "bit", "Cr\xC3\xA9" "dit"}, {"Af", "Bij"},
      {"Withdrawals", "Deposits"},
  };
  for (const auto& p : pairs) {
    const std::vector<platform::CsvRow> rows = {
        Row(1, {"Date", "Type", "Description", "Units", "Price", p.debit, p.credit, "Balance"}),
        Row(2, {"05/01/2024", "Contribution", "Direct debit", "", "", "", "1,000.00", "1,000.00"}),
        Row(3, {"08/01/2024", "Buy", "Global Tracker", "312.1220", "2.5631", "800.00", "",
                "200.00"}),
        Row(4, {"22/04/2024", "Sell", "Global Tracker", "150.0000", "2.7388", "-", "410.82",
                "610.82"}),
    };
    const ImportSettings s = GuessSettings(rows, ',', ImportKind::Transactions);
    EXPECT_EQ(s.columns.dollars, 5) << p.debit;
    EXPECT_EQ(s.columns.credit, 6) << p.credit;
    const CheckedRows checked = CheckImportRows(rows, s);
    ASSERT_FALSE(checked.refusal) << p.debit << ": " << checked.refusal->reason;
    ASSERT_EQ(checked.transactions.size(), 2u) << p.debit;
    EXPECT_EQ(checked.transactions[0].type, "Deposit");
    EXPECT_DOUBLE_EQ(checked.transactions[0].dollars, 800.0);
    EXPECT_EQ(checked.transactions[1].type, "Withdraw");
    EXPECT_DOUBLE_EQ(checked.transactions[1].dollars, 410.82);
    EXPECT_DOUBLE_EQ(checked.transactions[1].shares, 150.0);
    ASSERT_EQ(checked.skipped.size(), 1u) << p.debit;
    EXPECT_EQ(checked.skipped[0].line, 2u);
  }
}

TEST(ImportRows, ARowOfBothSidesOrASaleInTheDebitIsRefused) {
  const struct {
    std::vector<std::string> row;
    int column;
    const char* reason;
  } cases[] = {
      {{"08/01/2024", "Buy", "10.0000", "8.00", "80.00", "80.00"}, 6,
       "The row gives both a debit of 80.00 and a credit of 80.00: its amount is one of them."},
      {{"08/01/2024", "Sell", "10.0000", "8.00", "80.00", ""}, 5,
       "A Withdraw of -80.00 dollars and 10.0000 shares is written as a purchase is; a sale "
       "cannot be told from it."},
  };
  for (const auto& c : cases) {
    const std::vector<platform::CsvRow> rows = {
        Row(1, {"Date", "Type", "Units", "Price", "Debit", "Credit"}),
        Row(2, {"05/01/2024", "Buy", "10.0000", "8.00", "80.00", ""}), Row(3, c.row)};
    const ImportSettings s = GuessSettings(rows, ',', ImportKind::Transactions);
    const CheckedRows checked = CheckImportRows(rows, s);
    ASSERT_TRUE(checked.refusal) << c.row[1];
    EXPECT_EQ(checked.refusal->line, 3u);
    EXPECT_EQ(checked.refusal->column, c.column);
    EXPECT_EQ(checked.refusal->reason, c.reason);
    EXPECT_TRUE(checked.transactions.empty());
  }
}

}  // namespace

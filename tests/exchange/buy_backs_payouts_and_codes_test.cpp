// A manager's buy-back of units is the holder's sale; a payout whose units
// come in at a price is reinvested; broker activity codes; trades written
// in other scripts; a file without a column of types goes by its units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/import_guess.h"
#include "exchange/import_rows.h"
#include "exchange/import_types.h"
#include "row_guess_cases.h"

namespace {

using exchange_test::ExpectRows;

TEST(ImportTypes, BuyBacksSellBeforeTheWordOfAPurchase) {
  ExpectRows({
      {"Repurchase", RowShares::Negative, "Withdraw"},
      {"Repurchase", RowShares::None, "Withdraw"},
      {"REPURCHASE - EPF", RowShares::Negative, "Withdraw"},
      {"Unit buy-back", RowShares::Negative, "Withdraw"},
      {"Buyback", RowShares::Negative, "Withdraw"},
      {"Rachat partiel", RowShares::Negative, "Withdraw"},
      {"Purchase", RowShares::Positive, "Deposit"},
      {"Repurchase charge", RowShares::None, "Skip"},
      {"Income Distribution Reinvestment", RowShares::Positive, "Reinvest"},
      // A fund's name holding a word of a sale names no sale.
      {"Lindsell Asia Growth Acc", RowShares::Positive, ""},
      {"Sell", RowShares::Negative, "Withdraw"},
  });
}

// What a payout row becomes by its units and whether it gives a price.
TEST(ImportTypes, PayoutsWithUnitsComingInAtAPriceAreReinvested) {
  struct Case {
    const char* text;
    RowShares shares;
    bool priced;
    const char* becomes;
  };
  const std::vector<Case> cases = {
      {"Dividend", RowShares::Positive, true, "Reinvest"},
      {"Distribution", RowShares::Positive, true, "Reinvest"},
      {"Capital Gain", RowShares::Positive, true, "Reinvest"},
      {"Long Term Cap Gain", RowShares::Positive, true, "Reinvest"},
      {"Dividende", RowShares::Positive, true, "Reinvest"},
      {"分配金", RowShares::Positive, true, "Reinvest"},
      {"Dividend", RowShares::Positive, false, ""},
      {"Dividend", RowShares::Negative, true, "Withdraw"},
      {"Dividend", RowShares::None, true, "Skip"},
      {"Capital Gain", RowShares::None, false, "Skip"},
      // Interest is no payout of the fund's own.
      {"Interest", RowShares::Positive, true, ""},
  };
  for (const Case& c : cases) {
    const auto guess = GuessRowChoice(c.text, c.shares, c.priced);
    EXPECT_EQ(guess ? TypeChoiceName(*guess) : "", std::string(c.becomes))
        << c.text << " priced " << c.priced;
  }
}

TEST(ImportTypes, BrokerActivityCodesAsTheWholeText) {
  ExpectRows({
      {"CON", RowShares::None, "Deposit"},
      {"DEP", RowShares::Positive, "Deposit"},
      {"REI", RowShares::Positive, "Reinvest"},
      {"WDR", RowShares::Negative, "Withdraw"},
      {"DIS", RowShares::None, "Skip"},
      {"INT", RowShares::None, "Skip"},
      {"FEE", RowShares::None, "Skip"},
      {"TFR", RowShares::Negative, "Withdraw"},
      {"TFR", RowShares::Positive, ""},
      {"Buy", RowShares::Positive, "Deposit"},
      // Only the whole text is a code: a word holding one is read as a word.
      {"Conversion", RowShares::Positive, ""},
      {"Disposal", RowShares::Positive, ""},
  });
}

TEST(ImportTypes, TradesOfOtherScripts) {
  ExpectRows({
      {"Αγορά", RowShares::Positive, "Deposit"},
      {"Εξαγορά", RowShares::Negative, "Withdraw"},
      {"Επανεπένδυση μερίσματος", RowShares::Positive, "Reinvest"},
      {"Μέρισμα", RowShares::None, "Skip"},
      {"Fon Alış", RowShares::Positive, "Deposit"},
      {"FON SATIŞ", RowShares::Negative, "Withdraw"},
      {"Geri alım", RowShares::Negative, "Withdraw"},
      {"買付", RowShares::Positive, "Deposit"},
      {"解約", RowShares::Negative, "Withdraw"},
      {"分配金再投資", RowShares::Positive, "Reinvest"},
      {"매수", RowShares::Positive, "Deposit"},
      {"환매", RowShares::Negative, "Withdraw"},
      {"배당금 재투자", RowShares::Positive, "Reinvest"},
      {"申购", RowShares::Positive, "Deposit"},
      {"赎回", RowShares::Negative, "Withdraw"},
      {"紅利再投資", RowShares::Positive, "Reinvest"},
      {"现金红利", RowShares::None, "Skip"},
      {"转换转入", RowShares::Positive, "Deposit"},
      {"轉換轉出", RowShares::Negative, "Withdraw"},
      {"申购手续费", RowShares::None, "Skip"},
      {"קנייה", RowShares::Positive, "Deposit"},
      {"פדיון", RowShares::Negative, "Withdraw"},
      {"Покупка паев", RowShares::Positive, "Deposit"},
      {"Погашение паев", RowShares::Negative, "Withdraw"},
      {"Выкуп", RowShares::Negative, "Withdraw"},
      {"Купівля", RowShares::Positive, "Deposit"},
      {"اشتراك", RowShares::Positive, "Deposit"},
      {"استرداد", RowShares::Negative, "Withdraw"},
      {"ซื้อ", RowShares::Positive, "Deposit"},
      {"ขายคืน", RowShares::Negative, "Withdraw"},
      {"รับซื้อคืน", RowShares::Negative, "Withdraw"},
      {"สับเปลี่ยนเข้า", RowShares::Positive, "Deposit"},
  });
}

// A platform's history names its fund, not its trades: the units' signs
// give the type, the amount's sign only where no units are given and the
// file's purchases show how it writes them; rows of cash are skipped.
TEST(ImportRows, WithoutAColumnOfTypesTheUnitsTell) {
  const std::vector<platform::CsvRow> rows = {
      Row(1, {"Trade date", "Description", "Unit cost", "Quantity", "Value"}),
      Row(2, {"14/11/2023", "Lindsell Asia Growth Acc", "2.4567", "203.5251", "-500.00"}),
      Row(3, {"15/11/2023", "Debit card payment", "", "", "1500.00"}),
      Row(4, {"15/12/2023", "Lindsell Asia Growth Acc", "2.5138", "198.9021", "-500.00"}),
      Row(5, {"29/01/2024", "Lindsell Asia Growth Acc", "2.5684", "-150.0000", "385.26"}),
      Row(6, {"30/01/2024", "Lindsell Asia Growth Acc", "2.5700", "", "-100.00"}),
      Row(7, {"31/01/2024", "Interest paid on cash", "0", "0", "0.38"}),
  };
  const ImportKind kind = GuessKind(rows, FindTableStart(rows));
  ASSERT_EQ(kind, ImportKind::Transactions);
  const ImportSettings settings = GuessSettings(rows, ',', kind);
  EXPECT_EQ(settings.columns.type, kNoColumn);
  const CheckedRows checked = CheckImportRows(rows, settings);
  ASSERT_FALSE(checked.refusal) << checked.refusal->reason;
  struct Want {
    std::size_t line;
    const char* type;
    double dollars, shares;
  };
  const std::vector<Want> wants = {{2, "Deposit", 500.0, 203.525},
                                   {4, "Deposit", 500.0, 198.902},
                                   {5, "Withdraw", 385.26, 150.0},
                                   {6, "Deposit", 100.0, 38.91}};
  ASSERT_EQ(checked.transactions.size(), wants.size());
  for (std::size_t i = 0; i < wants.size(); ++i) {
    EXPECT_EQ(checked.transactions[i].line, wants[i].line);
    EXPECT_EQ(checked.transactions[i].type, wants[i].type) << wants[i].line;
    EXPECT_DOUBLE_EQ(checked.transactions[i].dollars, wants[i].dollars) << wants[i].line;
    EXPECT_NEAR(checked.transactions[i].shares, wants[i].shares, 0.0005) << wants[i].line;
  }
  ASSERT_EQ(checked.skipped.size(), 2u);
  EXPECT_EQ(checked.skipped[0].line, 3u);
  EXPECT_EQ(checked.skipped[1].line, 7u);
  EXPECT_EQ(checked.skipped[1].reason, "a row of cash, with no shares and no price");

  // Without a row of units to show how purchases are written, an amount
  // alone cannot say whether it buys or sells: the row is refused.
  const std::vector<platform::CsvRow> unsure = {
      Row(1, {"Trade date", "Description", "Unit cost", "Quantity", "Value"}),
      Row(2, {"14/11/2023", "Lindsell Asia Growth Acc", "2.4567", "-203.5251", "500.00"}),
      Row(3, {"15/12/2023", "Lindsell Asia Growth Acc", "2.5138", "", "-500.00"}),
  };
  ImportSettings unsureSettings = settings;
  const CheckedRows refused = CheckImportRows(unsure, unsureSettings);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->line, 3u);
  EXPECT_EQ(refused.refusal->column, 5);
  EXPECT_NE(refused.refusal->reason.find("cannot be told"), std::string::npos);
}

}  // namespace

namespace {

// A broker's code read with the row's Activity Type: a purchase among the
// dividends reinvests them, a code of its own takes its activity's kind,
// and a row of zero units at a zero price is cash.
TEST(ImportRows, CodesReadWithTheRowsActivity) {
  const std::vector<std::string> header = {"Date",  "Action",     "Quantity",
                                           "Price", "Net Amount", "Activity Type"};
  struct Case {
    std::vector<std::string> row;
    const char* becomes;  // "Skip" for a skipped row, "" for a refusal
  };
  const std::vector<Case> cases = {
      {{"2024-01-03", "Buy", "80.000", "12.50", "-1000.00", "Trades"}, "Deposit"},
      {{"2024-01-31", "Buy", "0.325", "12.62", "-4.10", "Dividends"}, "Reinvest"},
      {{"2024-01-02", "EFT", "0.000", "0.00", "2000.00", "Deposits"}, "Skip"},
      {{"2024-01-31", "DIS", "0.000", "0.00", "4.10", "Dividends"}, "Skip"},
      {{"2024-02-05", "SLD", "-20.000", "12.80", "256.00", "Sales"}, "Withdraw"},
      {{"2024-02-06", "XYZ", "5.000", "12.80", "-64.00", "Other"}, ""},
  };
  for (const Case& c : cases) {
    platform::CsvRow first;
    first.line = 1;
    first.fields = header;
    platform::CsvRow second;
    second.line = 2;
    second.fields = c.row;
    const std::vector<platform::CsvRow> rows = {first, second, second};
    const ImportSettings settings = GuessSettings(rows, ',', ImportKind::Transactions);
    ASSERT_EQ(settings.columns.type, 1) << c.row[1];
    ASSERT_EQ(settings.kindColumn, 5) << c.row[1];
    const CheckedRows checked = CheckImportRows(rows, settings);
    const std::string becomes = std::string(c.becomes);
    if (becomes.empty()) {
      EXPECT_TRUE(checked.refusal) << c.row[1];
    } else if (becomes == "Skip") {
      EXPECT_FALSE(checked.refusal) << c.row[1];
      EXPECT_TRUE(checked.transactions.empty()) << c.row[1];
      EXPECT_EQ(checked.skipped.size(), 2u) << c.row[1];
    } else {
      ASSERT_FALSE(checked.refusal) << c.row[1] << ": " << checked.refusal->reason;
      ASSERT_EQ(checked.transactions.size(), 2u) << c.row[1];
      EXPECT_EQ(checked.transactions[0].type, becomes) << c.row[1];
    }
  }
}

}  // namespace

namespace {

// Units and an amount named in the header are trades only where the rows
// move them both ways or give money alone: a price file's units
// outstanding and net assets are a NAV history.
TEST(ImportGuess, UnitsAndAnAmountAreTradesWhereTheyMoveBothWays) {
  struct Case {
    std::vector<std::vector<std::string>> lines;
    ImportKind kind;
  };
  const std::vector<Case> cases = {
      {{{"Date", "NAV", "Total Net Assets", "Shares Outstanding"},
        {"01/02/2024", "12.50", "125,000,000.00", "10,000,000"},
        {"01/03/2024", "12.60", "126,000,000.00", "10,000,000"}},
       ImportKind::NavHistory},
      {{{"Trade date", "Description", "Unit cost", "Quantity", "Value"},
        {"14/11/2023", "Lindsell Asia Growth Acc", "2.4567", "203.5251", "-500.00"},
        {"15/12/2023", "Lindsell Asia Growth Acc", "2.5138", "198.9021", "-500.00"}},
       ImportKind::Transactions},
      {{{"Trade date", "Description", "Unit cost", "Quantity", "Value"},
        {"14/11/2023", "Lindsell Asia Growth Acc", "2.4567", "203.5251", "500.00"},
        {"15/12/2023", "Card payment", "", "", "500.00"}},
       ImportKind::Transactions},
  };
  for (const Case& c : cases) {
    std::vector<platform::CsvRow> rows;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      platform::CsvRow row;
      row.line = i + 1;
      row.fields = c.lines[i];
      rows.push_back(row);
    }
    EXPECT_EQ(GuessKind(rows, FindTableStart(rows)), c.kind) << c.lines[0][1];
  }
}

}  // namespace

// How Swedish, Danish, Norwegian and Finnish banks and fund houses name
// purchases, sales, charges and payouts; a French policy's switch between
// its funds by its direction; English fund houses' subscriptions and
// redemptions; a unit's price or cost as the file's NAV.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/import_guess.h"
#include "exchange/import_types.h"
#include "row_guess_cases.h"

namespace {

using exchange_test::ExpectRows;

TEST(ImportTypes, NordicWords) {
  ExpectRows({
      // Swedish
      {"K\xC3\xB6p", RowShares::Positive, "Deposit"},
      {"K\xC3\x96P FOND", RowShares::Positive, "Deposit"},
      {"Ink\xC3\xB6p fondandelar", RowShares::Positive, "Deposit"},
      {"M\xC3\xA5nadssparande", RowShares::Positive, "Deposit"},
      {"S\xC3\xA4lj", RowShares::Negative, "Withdraw"},
      {"F\xC3\xB6rs\xC3\xA4ljning", RowShares::Positive, "Withdraw"},
      {"\xC3\x85terk\xC3\xB6p", RowShares::Negative, "Withdraw"},
      {"Inl\xC3\xB6sen", RowShares::Negative, "Withdraw"},
      {"Utdelning", RowShares::None, "Skip"},
      {"Utdelning \xC3\xA5terinvesterad", RowShares::Positive, "Reinvest"},
      {"F\xC3\xB6rvaltningsavgift", RowShares::None, "Skip"},
      {"F\xC3\xB6rvaltningsavgift", RowShares::Negative, "Withdraw"},
      {"Preliminär skatt", RowShares::None, "Skip"},
      {"R\xC3\xA4nta", RowShares::None, "Skip"},
      {"Fondbyte in", RowShares::Positive, "Deposit"},
      {"Fondbyte ut", RowShares::Negative, "Withdraw"},
      // Danish
      {"K\xC3\xB8"
       "b",
       RowShares::Positive, "Deposit"},
      {"Salg", RowShares::Negative, "Withdraw"},
      {"Tilbagek\xC3\xB8"
       "b",
       RowShares::Negative, "Withdraw"},
      {"Udbytte", RowShares::None, "Skip"},
      {"Udbytte geninvesteret", RowShares::Positive, "Reinvest"},
      {"Gebyr", RowShares::None, "Skip"},
      {"Kurtage", RowShares::None, "Skip"},
      {"Udbytteskat", RowShares::None, "Skip"},
      {"Overf\xC3\xB8rsel ind", RowShares::Positive, "Deposit"},
      {"Overf\xC3\xB8rsel ud", RowShares::Negative, "Withdraw"},
      // Norwegian
      {"Kj\xC3\xB8p", RowShares::Positive, "Deposit"},
      {"Spareavtale", RowShares::Positive, "Deposit"},
      {"Innl\xC3\xB8sning", RowShares::Negative, "Withdraw"},
      {"Utbytte", RowShares::None, "Skip"},
      {"Reinvestert utbytte", RowShares::Positive, "Reinvest"},
      {"Depotgebyr", RowShares::Negative, "Withdraw"},
      {"Kurtasje", RowShares::None, "Skip"},
      // Finnish
      {"Osto", RowShares::Positive, "Deposit"},
      {"Rahasto-osto", RowShares::Positive, "Deposit"},
      {"Merkint\xC3\xA4", RowShares::Positive, "Deposit"},
      {"Merkint\xC3\xA4palkkio", RowShares::None, "Skip"},
      {"Myynti", RowShares::Negative, "Withdraw"},
      {"Lunastus", RowShares::Negative, "Withdraw"},
      {"Osinko", RowShares::None, "Skip"},
      {"Osingon uudelleensijoitus", RowShares::Positive, "Reinvest"},
      {"Palkkio", RowShares::None, "Skip"},
      {"Veronpid\xC3\xA4tys", RowShares::None, "Skip"},
      {"Kulut", RowShares::None, "Skip"},
      // A stem inside another language's word names nothing of it.
      {"Costo", RowShares::Positive, ""},
      {"Severo", RowShares::Positive, ""},
  });
}

// A switch moves units between a policy's funds: the fund that gains them
// buys, the one that gives them sells; without a direction a gain is asked.
TEST(ImportTypes, SwitchesBetweenFundsByDirection) {
  ExpectRows({
      {"Arbitrage entrant", RowShares::Positive, "Deposit"},
      {"Arbitrage sortant", RowShares::Negative, "Withdraw"},
      {"Arbitrage sortant", RowShares::Positive, "Withdraw"},
      {"ARBITRAGE - INVESTISSEMENT", RowShares::Positive, "Deposit"},
      {"Arbitrage - d\xC3\xA9sinvestissement", RowShares::Negative, "Withdraw"},
      {"Arbitrage", RowShares::Negative, "Withdraw"},
      {"Arbitrage", RowShares::Positive, ""},
      // Units coming in are never written as given up.
      {"Arbitrage entrant", RowShares::Negative, ""},
      {"Frais d'arbitrage", RowShares::None, "Skip"},
  });
}

TEST(ImportTypes, SubscriptionsAndRedemptions) {
  ExpectRows({
      {"Subscription", RowShares::Positive, "Deposit"},
      {"Initial Subscription", RowShares::Positive, "Deposit"},
      {"SWITCH SUBSCRIPTION", RowShares::Positive, "Deposit"},
      {"Redemption", RowShares::Negative, "Withdraw"},
      {"Switch Redemption", RowShares::Negative, "Withdraw"},
      {"Subscription fee", RowShares::None, "Skip"},
      {"Redemption fee", RowShares::Negative, "Withdraw"},
  });
}

// A unit's price or cost is the NAV, never the shares; Nordic headers name
// the date, kind, shares and amount.
TEST(ImportGuess, UnitPriceAndNordicColumns) {
  struct Case {
    std::vector<std::string> header, row;
    int date, type, shares, nav, dollars;
  };
  const std::vector<Case> cases = {
      {{"Trade Date", "Transaction", "Units", "Unit Cost", "Amount"},
       {"01/16/2024", "Subscription", "12.3457", "81.00", "1000.00"},
       0,
       1,
       2,
       3,
       4},
      {{"Amount", "Price per unit", "Transaction", "Date", "Units"},
       {"1000.00", "81.00", "Subscription", "01/16/2024", "12.3457"},
       3,
       2,
       4,
       1,
       0},
      {{"Dealing date", "Unit price", "Type", "Unit cost", "Shares"},
       {"01/16/2024", "81.00", "Subscription", "81.00", "12.3457"},
       0,
       2,
       4,
       1,
       -1},
      {{"Likviddag", "Aff\xC3\xA4rsdag", "Transaktionstyp", "Antal", "Kurs", "Belopp"},
       {"18/01/2024", "16/01/2024", "K\xC3\xB6p", "12,3457", "81,00", "1000,00"},
       1,
       2,
       3,
       4,
       5},
      {{"Dato", "Tekst", "Antal", "Kurs",
        "Bel\xC3\xB8"
        "b"},
       {"16-01-2024",
        "K\xC3\xB8"
        "b",
        "12,3457", "81,00", "1000,00"},
       0,
       1,
       2,
       3,
       4},
      {{"Arvop\xC3\xA4iv\xC3\xA4", "Kauppap\xC3\xA4iv\xC3\xA4", "Tapahtumatyyppi", "Osuudet",
        "Kurssi", "Summa"},
       {"18.01.2024", "16.01.2024", "Merkint\xC3\xA4", "12,3457", "81,00", "1000,00"},
       1,
       2,
       3,
       4,
       5},
  };
  for (const Case& c : cases) {
    const std::vector<platform::CsvRow> rows = {Row(1, c.header), Row(2, c.row), Row(3, c.row)};
    const ImportSettings s = GuessSettings(rows, ';', ImportKind::Transactions);
    EXPECT_EQ(s.columns.date, c.date) << c.header[0];
    EXPECT_EQ(s.columns.type, c.type) << c.header[0];
    EXPECT_EQ(s.columns.shares, c.shares) << c.header[0];
    EXPECT_EQ(s.columns.nav, c.nav) << c.header[0];
    EXPECT_EQ(s.columns.dollars, c.dollars) << c.header[0];
  }
}

}  // namespace

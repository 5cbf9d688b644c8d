// Taxes and charges as European banks and fund platforms name them, and the
// money annuity and pension plans say is paid in: a charge in cash is no
// transaction of the fund, one taken in shares sells them; money paid in
// buys shares.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/cell_text.h"
#include "exchange/import_types.h"
#include "row_guess_cases.h"

namespace {

using exchange_test::ExpectRows;

TEST(ImportTypes, TaxesAndChargesInSixLanguages) {
  ExpectRows({
      // Dutch and Flemish
      {"Taks op de effectenrekening", RowShares::None, "Skip"},
      {"Dividendbelasting", RowShares::None, "Skip"},
      {"Roerende voorheffing", RowShares::None, "Skip"},
      {"Bewaarloon", RowShares::None, "Skip"},
      {"Provisie", RowShares::None, "Skip"},
      {"Beheerkosten", RowShares::Negative, "Withdraw"},
      // Italian
      {"Imposta di bollo", RowShares::None, "Skip"},
      {"Commissioni di gestione", RowShares::Negative, "Withdraw"},
      {"Diritti di segreteria", RowShares::None, "Skip"},
      {"Tassa sulle transazioni finanziarie", RowShares::None, "Skip"},
      // Spanish
      {"Gastos de gesti\xC3\xB3n", RowShares::None, "Skip"},
      {"Comisi\xC3\xB3n de reembolso", RowShares::None, "Skip"},
      {"Corretaje", RowShares::None, "Skip"},
      // Portuguese
      {"Taxa de administra\xC3\xA7\xC3\xA3o", RowShares::Negative, "Withdraw"},
      {"Tarifa de cust\xC3\xB3"
       "dia",
       RowShares::None, "Skip"},
      {"Emolumentos", RowShares::None, "Skip"},
      {"Corretagem", RowShares::None, "Skip"},
      // French
      {"Imp\xC3\xB4t sur les plus-values", RowShares::None, "Skip"},
      {"Pr\xC3\xA9""compte mobilier", RowShares::None, "Skip"},
      {"Droits de garde", RowShares::None, "Skip"},
      {"Frais de courtage", RowShares::None, "Skip"},
      {"Courtage", RowShares::None, "Skip"},
      // German
      {"Kapitalertragsteuer", RowShares::None, "Skip"},
      {"Solidarit\xC3\xA4tszuschlag", RowShares::None, "Skip"},
      {"Depotgebuehr", RowShares::None, "Skip"},
      {"Provision", RowShares::None, "Skip"},
      // English
      {"Stamp Duty", RowShares::None, "Skip"},
      {"PTM Levy", RowShares::None, "Skip"},
      {"Custody", RowShares::Negative, "Withdraw"},
  });
}

// Money paid in buys shares; units moved between a plan's accounts go the
// way the row says, and are asked when it does not say.
TEST(ImportTypes, AnnuityAndPensionPlanContributions) {
  ExpectRows({
      {"Premium Payment", RowShares::Positive, "Deposit"},
      {"Single Premium", RowShares::None, "Deposit"},
      {"Premium Allocation", RowShares::Positive, "Deposit"},
      {"Allocation", RowShares::Positive, "Deposit"},
      {"Employer Remittance", RowShares::Positive, "Deposit"},
      {"EE Contrib", RowShares::Positive, "Deposit"},
      {"IRA Contribution, Tax Year 2024", RowShares::Positive, "Deposit"},
      {"Prior Year Contribution", RowShares::None, "Deposit"},
      {"Contribuci\xC3\xB3n", RowShares::Positive, "Deposit"},
      {"Contributo volontario", RowShares::Positive, "Deposit"},
      {"Einzahlung", RowShares::Positive, "Deposit"},
      {"Eigenbeitrag", RowShares::Positive, "Deposit"},
      {"Riester-Zulage", RowShares::Positive, "Deposit"},
      {"Cotisation volontaire", RowShares::Positive, "Deposit"},
      {"Pensioenpremie", RowShares::Positive, "Deposit"},
      {"Werkgeversbijdrage", RowShares::Positive, "Deposit"},
      {"Reallocation Out", RowShares::Negative, "Withdraw"},
      {"Reallocation In", RowShares::Positive, "Deposit"},
      {"Reallocation", RowShares::Positive, ""},
      {"Rebalance", RowShares::Negative, "Withdraw"},
      // A premium for a tax is the tax.
      {"Premium Tax", RowShares::None, "Skip"},
  });
}

TEST(CellText, LowerCaseOfTheLatinLetters) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"  Verkauf\t", "verkauf"},
      {"\xC3\x84"
       "NDERUNG",
       "\xC3\xA4nderung"},
      {"D\xC3\x89"
       "C.",
       "d\xC3\xA9"
       "c."},
      // The multiplication sign and letters already small stay.
      {"2\xC3\x97"
       "3",
       "2\xC3\x97"
       "3"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"", ""},
  };
  for (const auto& [text, lower] : cases) EXPECT_EQ(LowerCell(text), lower) << text;
}

}  // namespace

// A purchase or sale that names its charge is that purchase or sale: its
// shares come in or go out as the transaction says, not as a fee's.
TEST(ImportTypes, ATradeThatNamesItsChargeIsTheTrade) {
  ExpectRows({
      {"Purchase (sales charge waived)", RowShares::Positive, "Deposit"},
      {"Aankoop incl. kosten", RowShares::Positive, "Deposit"},
      {"Kauf inkl. Provision", RowShares::Positive, "Deposit"},
      {"Achat avec frais d'entrée", RowShares::Positive, "Deposit"},
      {"Verkauf inkl. Provision", RowShares::Negative, "Withdraw"},
      {"Redemption fee", RowShares::Negative, "Withdraw"},
      // A charge paid by giving up shares stays a sale of them.
      {"Purchase fee", RowShares::Negative, "Withdraw"},
      {"Account fee", RowShares::Positive, "Withdraw"},
      {"Sales charge", RowShares::Positive, "Withdraw"},
      // In cash, a charge is no transaction of the fund.
      {"Kauf inkl. Provision", RowShares::None, "Skip"},
  });
}

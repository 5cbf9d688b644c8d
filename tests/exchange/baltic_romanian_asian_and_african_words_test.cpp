// How Estonian, Latvian and Lithuanian, Romanian, Indonesian, Chinese and
// East African sources name purchases, redemptions, charges and their
// columns; Latin American statements name their units (cuotapartes).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/import_guess.h"
#include "exchange/import_types.h"
#include "row_guess_cases.h"

namespace {

using exchange_test::ExpectRows;

TEST(ImportTypes, BalticRomanianIndonesianChineseAndEastAfricanWords) {
  ExpectRows({
      // Estonian
      {"Sissemakse", RowShares::Positive, "Deposit"},
      {"Osakute ost", RowShares::Positive, "Deposit"},
      {"Osakute tagasiv\xC3\xB5tmine", RowShares::Negative, "Withdraw"},  // tagasivõtmine
      {"V\xC3\xA4ljamakse", RowShares::Negative, "Withdraw"},             // Väljamakse
      {"Haldustasu", RowShares::None, "Skip"},
      // Latvian: a redemption holds the purchase's word
      {"Iemaksa", RowShares::Positive, "Deposit"},
      {"Da\xC4\xBCu pirk\xC5\xA1" "ana", RowShares::Positive, "Deposit"},  // Daļu pirkšana
      {"Da\xC4\xBCu atpirk\xC5\xA1" "ana", RowShares::Negative, "Withdraw"},
      {"P\xC4\x81rdo\xC5\xA1" "ana", RowShares::Negative, "Withdraw"},  // Pārdošana
      // Lithuanian
      {"Pirkimas", RowShares::Positive, "Deposit"},
      {"I\xC5\xA1pirkimas", RowShares::Negative, "Withdraw"},  // Išpirkimas
      {"\xC4\xAEmoka", RowShares::Positive, "Deposit"},        // Įmoka
      {"Pardavimas", RowShares::Negative, "Withdraw"},
      {"Valdymo mokestis", RowShares::None, "Skip"},
      // Romanian: "Răscumpărare" holds "cumpărare"
      {"Subscriere", RowShares::Positive, "Deposit"},
      {"Cump\xC4\x83rare", RowShares::Positive, "Deposit"},                          // Cumpărare
      {"R\xC4\x83scump\xC4\x83rare", RowShares::Negative, "Withdraw"},              // Răscumpărare
      {"Rascumparare", RowShares::Negative, "Withdraw"},
      {"V\xC3\xA2nzare", RowShares::Negative, "Withdraw"},                           // Vânzare
      // Chinese redemptions and subscriptions, a regular plan
      {"\xE8\xB2\xB7\xE5\x9B\x9E", RowShares::Negative, "Withdraw"},  // 買回
      {"\xE8\xB5\x8E\xE5\x9B\x9E", RowShares::Negative, "Withdraw"},  // 赎回
      {"\xE8\xB4\x96\xE5\x9B\x9E", RowShares::Negative, "Withdraw"},  // 贖回
      {"\xE5\xAE\x9A\xE6\x9C\x9F\xE5\xAE\x9A\xE9\xA1\x8D", RowShares::Positive, "Deposit"},  // 定期定額
      {"\xE7\x94\xB3\xE8\xB3\xBC", RowShares::Positive, "Deposit"},  // 申購
      // Indonesian: a sale back to the manager, a switch of no direction
      {"Pembelian", RowShares::Positive, "Deposit"},
      {"Penjualan Kembali", RowShares::Negative, "Withdraw"},
      {"Pengalihan", RowShares::Positive, ""},
      {"Biaya transaksi", RowShares::None, "Skip"},
      // East African plain words
      {"Top-up (mobile money)", RowShares::Positive, "Deposit"},
      {"Initial Investment", RowShares::Positive, "Deposit"},
      // A stem inside another word names nothing of it.
      {"Cost basis", RowShares::Positive, ""},
  });
}

TEST(ImportGuess, BalticRomanianIndonesianAndLatinAmericanColumns) {
  struct Case {
    std::vector<std::string> header, row;
    int date, type, shares, nav, dollars;
  };
  const std::vector<Case> cases = {
      // Estonian: Kuupäev, Tehingu liik, Summa, Osaku puhasväärtus, Osakute arv
      {{"Kuup\xC3\xA4" "ev", "Tehingu liik", "Summa (EUR)",
        "Osaku puhasv\xC3\xA4\xC3\xA4rtus (NAV)", "Osakute arv"},
       {"10.01.2024", "Sissemakse", "146,40", "15,82471", "9,251"},
       0, 1, 4, 3, 2},
      // Latvian: Datums, Darījuma veids, Daļu skaits, Daļas vērtība, Summa
      {{"Datums", "Dar\xC4\xABjuma veids", "Da\xC4\xBCu skaits",
        "Da\xC4\xBC" "as v\xC4\x93rt\xC4\xAB" "ba", "Summa"},
       {"10.01.2024", "Iemaksa", "9,251", "15,82471", "146,40"},
       0, 1, 2, 3, 4},
      // Lithuanian: Data, Operacijos tipas, Suma, Vieneto vertė, Vienetų skaičius
      {{"Data", "Operacijos tipas", "Suma", "Vieneto vert\xC4\x97",
        "Vienet\xC5\xB3 skai\xC4\x8Dius"},
       {"2024-01-10", "Pirkimas", "146,40", "15,82471", "9,251"},
       0, 1, 4, 3, 2},
      // Romanian: Data, Tip operațiune, Sumă, VUAN, Nr. unități, Sold unități
      {{"Data", "Tip opera\xC8\x9Biune", "Sum\xC4\x83 (RON)", "VUAN (RON)",
        "Nr. unit\xC4\x83\xC8\x9Bi", "Sold unit\xC4\x83\xC8\x9Bi"},
       {"10.01.2024", "Subscriere", "5.000,00", "15,3124", "326,5327", "326,5327"},
       0, 1, 4, 3, 2},
      // Indonesian: the amount is "Nominal", the price "per unit"
      {{"Tanggal Transaksi", "Jenis Transaksi", "Nominal (Rp)", "NAB/Unit (Rp)", "Jumlah Unit",
        "Status"},
       {"08/01/2024", "Pembelian", "1.000.000,00", "1.523,4567", "656,4020", "Berhasil"},
       0, 1, 4, 3, 2},
      // Argentine: Cuotapartes beside Valor Cuotaparte
      {{"Fecha", "Operaci\xC3\xB3n", "Fondo", "Cuotapartes", "Valor Cuotaparte", "Importe"},
       {"15/04/2024", "Suscripci\xC3\xB3n", "Pampa Ahorro", "236,137322", "1.270,4472",
        "300.000,00"},
       0, 1, 3, 4, 5},
      // A price per unit in English; shares over units are a count
      {{"Date", "Type", "Amount", "Value/Unit", "Units"},
       {"2024-01-10", "Purchase", "100.00", "12.50", "8.000"},
       0, 1, 4, 3, 2},
      {{"Date", "Type", "Amount", "Price", "Shares/Units"},
       {"2024-01-10", "Purchase", "100.00", "12.50", "8.000"},
       0, 1, 4, 3, 2},
  };
  for (const Case& c : cases) {
    const std::vector<platform::CsvRow> rows = {Row(1, c.header), Row(2, c.row), Row(3, c.row)};
    const ImportSettings s = GuessSettings(rows, ';', ImportKind::Transactions);
    EXPECT_EQ(s.columns.date, c.date) << c.header[1];
    EXPECT_EQ(s.columns.type, c.type) << c.header[1];
    EXPECT_EQ(s.columns.shares, c.shares) << c.header[1];
    EXPECT_EQ(s.columns.nav, c.nav) << c.header[1];
    EXPECT_EQ(s.columns.dollars, c.dollars) << c.header[1];
  }
}

}  // namespace

namespace {

// A column of changes or percentages is never the NAV: with it ruled out,
// the one numeric column left is.
TEST(ImportGuess, AChangeColumnIsNeverTheNav) {
  struct Case {
    std::vector<std::string> header, row;
    int nav;
  };
  const std::vector<Case> cases = {
      {{"Datum", "VEP (EUR)", "Sprememba (%)"}, {"18.03.2024", "21,6672", "0,85"}, 1},
      {{"Datum", "Sprememba (%)", "Kurssi"}, {"18.03.2024", "0,85", "21,6672"}, 2},
      {{"Date", "Fund A", "Change"}, {"2024-03-18", "21.6672", "-0.41"}, 1},
      {{"Date", "NAV change", "Closing"}, {"2024-03-18", "-0.41", "21.6672"}, 2},
      {{"Date", "Var.", "Fondo"}, {"2024-03-18", "0.40", "21.6672"}, 2},
      {{"Date", "Fund A", "Diff"}, {"2024-03-18", "21.6672", "-0.41"}, 1},
      {{"Date", "+/-", "Fund A"}, {"2024-03-18", "-0.41", "21.6672"}, 2},
      // An exchange is no change: of two unnamed numbers, the user chooses.
      {{"Date", "Exchange", "Fund A"}, {"2024-03-18", "1.0850", "21.6672"}, kNoColumn},
      {{"Datum", "Ver\xC3\xA4nderung", "Wert"}, {"18.03.2024", "0,40", "21,6672"}, kNoColumn},
      // Two unnamed numbers beside no change: the user chooses.
      {{"Date", "Fund A", "Fund B"}, {"2024-03-18", "21.6672", "19.50"}, kNoColumn},
  };
  for (const Case& c : cases) {
    const std::vector<platform::CsvRow> rows = {Row(1, c.header), Row(2, c.row), Row(3, c.row)};
    const ImportSettings s = GuessSettings(rows, ';', ImportKind::NavHistory);
    EXPECT_EQ(s.columns.nav, c.nav) << c.header[1] << " " << c.header[2];
  }
}

}  // namespace

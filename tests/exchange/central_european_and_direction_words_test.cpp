// How Polish, Czech, Slovak and Hungarian fund companies, and Spanish and
// Latin American plans, name purchases, sales, charges and switches; a
// switch or a charge named beside money paid in goes the way its units go;
// Finnish, Polish, Czech, Slovak and Hungarian headers, and the names of a
// unit's value in the languages of the other sources.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/cell_text.h"
#include "exchange/import_guess.h"
#include "exchange/import_types.h"
#include "row_guess_cases.h"

namespace {

using exchange_test::ExpectRows;

TEST(ImportTypes, PolishCzechSlovakAndHungarianWords) {
  ExpectRows({
      // Polish
      {"Nabycie", RowShares::Positive, "Deposit"},
      {"Nabycie jednostek", RowShares::Positive, "Deposit"},
      {"Odkupienie", RowShares::Negative, "Withdraw"},
      {"Odkupienie jednostek", RowShares::Positive, "Withdraw"},
      {"Umorzenie", RowShares::Negative, "Withdraw"},
      {"Wp\xC5\x82" "ata", RowShares::Positive, "Deposit"},
      {"Wyp\xC5\x82" "ata", RowShares::Negative, "Withdraw"},
      {"Konwersja", RowShares::Negative, "Withdraw"},
      {"Konwersja", RowShares::Positive, ""},
      {"Zamiana wychodz\xC4\x85" "ca", RowShares::Negative, "Withdraw"},
      {"Zamiana przychodz\xC4\x85" "ca", RowShares::Positive, "Deposit"},
      {"Op\xC5\x82" "ata manipulacyjna", RowShares::None, "Skip"},
      {"Op\xC5\x82" "ata za zarz\xC4\x85" "dzanie", RowShares::Negative, "Withdraw"},
      {"Prowizja", RowShares::None, "Skip"},
      {"Podatek", RowShares::None, "Skip"},
      {"Dywidenda", RowShares::None, "Skip"},
      // Czech and Slovak
      {"N\xC3\xA1kup", RowShares::Positive, "Deposit"},
      {"N\xC3\xA1kup pod\xC3\xADlov\xC3\xBD" "ch list\xC5\xAF", RowShares::Positive, "Deposit"},
      {"Pravideln\xC3\xA1 investice", RowShares::Positive, "Deposit"},
      {"Prodej", RowShares::Negative, "Withdraw"},
      {"Odkup", RowShares::Negative, "Withdraw"},
      {"Zp\xC4\x9Btn\xC3\xBD odkup", RowShares::Negative, "Withdraw"},
      {"Predaj", RowShares::Negative, "Withdraw"},
      {"Sp\xC3\xA4tn\xC3\xBD odkup", RowShares::Negative, "Withdraw"},
      {"Vstupn\xC3\xAD poplatek", RowShares::None, "Skip"},
      {"Poplatok za spr\xC3\xA1vu", RowShares::Negative, "Withdraw"},
      {"Sr\xC3\xA1\xC5\xBEkov\xC3\xA1 da\xC5\x88", RowShares::None, "Skip"},
      {"V\xC3\xBDnos", RowShares::None, "Skip"},
      {"P\xC5\x99" "estup", RowShares::Negative, "Withdraw"},
      // Hungarian
      {"V\xC3\xA9tel", RowShares::Positive, "Deposit"},
      {"Jegyz\xC3\xA9s", RowShares::Positive, "Deposit"},
      {"Elad\xC3\xA1s", RowShares::Negative, "Withdraw"},
      {"Visszav\xC3\xA1lt\xC3\xA1s", RowShares::Negative, "Withdraw"},
      {"Kezel\xC3\xA9si d\xC3\xAD" "j", RowShares::None, "Skip"},
      {"Jutal\xC3\xA9k", RowShares::None, "Skip"},
      {"Osztal\xC3\xA9k", RowShares::None, "Skip"},
      // A stem inside another word names nothing of it.
      {"Elad\xC3\xB3", RowShares::Positive, ""},
  });
}

// Withdrawals and redemptions as Spanish, Latin American and Portuguese
// plans write them; a switch between funds by the way its units go.
TEST(ImportTypes, WithdrawalsAndSwitchesByDirection) {
  ExpectRows({
      {"Retiro parcial", RowShares::Negative, "Withdraw"},
      {"Retiro total", RowShares::Positive, "Withdraw"},
      {"Rescate", RowShares::Negative, "Withdraw"},
      {"Rescate parcial", RowShares::None, "Withdraw"},
      {"Retirada", RowShares::Negative, "Withdraw"},
      {"Aportaci\xC3\xB3n voluntaria", RowShares::Positive, "Deposit"},
      {"Traspaso de salida", RowShares::Negative, "Withdraw"},
      {"Traspaso de entrada", RowShares::Positive, "Deposit"},
      {"Fund Switching Out", RowShares::Negative, "Withdraw"},
      {"Switched out", RowShares::Positive, "Withdraw"},
      {"Switching In", RowShares::Positive, "Deposit"},
      {"Fund switch", RowShares::Negative, "Withdraw"},
      {"Fund switch", RowShares::Positive, ""},
      // Units coming in are never written as given up.
      {"Switching In", RowShares::Negative, ""},
      // A switch moves units, never cash alone: without units its way is asked.
      {"Fund switch", RowShares::None, ""},
      {"Switching Out", RowShares::None, "Withdraw"},
      {"Switch fee", RowShares::None, "Skip"},
  });
}

// Australian, New Zealand and South African managed funds call a purchase
// of units an application.
TEST(ImportTypes, ApplicationsBuyUnits) {
  ExpectRows({
      {"Application", RowShares::Positive, "Deposit"},
      {"Additional application", RowShares::None, "Deposit"},
      {"Application fee", RowShares::None, "Skip"},
      {"Application fee", RowShares::Negative, "Withdraw"},
  });
}

// A premium, the cost of cover or a tax named beside money paid in: units
// going out are a charge, units coming in a contribution.
TEST(ImportTypes, ChargesBesideMoneyPaidInGoTheWayOfTheirUnits) {
  ExpectRows({
      {"Insurance Premium", RowShares::Negative, "Withdraw"},
      {"Insurance Premium", RowShares::Positive, "Deposit"},
      {"Premium", RowShares::Positive, "Deposit"},
      {"Cost of Insurance", RowShares::Negative, "Withdraw"},
      {"Life cover premium", RowShares::Negative, "Withdraw"},
      {"Death cover", RowShares::Negative, "Withdraw"},
      {"Risikopr\xC3\xA4mie", RowShares::Negative, "Withdraw"},
      {"Versicherungspr\xC3\xA4mie", RowShares::Positive, "Deposit"},
      {"Employer Superannuation Contribution Tax", RowShares::Negative, "Withdraw"},
      {"Contributions tax", RowShares::Negative, "Withdraw"},
      {"IRA Contribution, Tax Year 2023", RowShares::Positive, "Deposit"},
      {"Employer Contribution", RowShares::Positive, "Deposit"},
      // Shares given up under a contribution of no charge: no way of writing one.
      {"Employer Contribution", RowShares::Negative, "Deposit"},
  });
}

// Headers and types written in capitals compare as their small letters.
TEST(CellText, CentralEuropeanCapitalsInLowerCase) {
  const struct {
    const char* text;
    const char* lower;
  } cases[] = {
      {"\xC4\x8C\xC3\x81STKA", "\xC4\x8D\xC3\xA1stka"},                 // ČÁSTKA
      {"\xC5\x81\xC4\x84" "CZNIE", "\xC5\x82\xC4\x85" "cznie"},          // ŁĄCZNIE
      {"\xC5\x9AREDNIA", "\xC5\x9B" "rednia"},                           // ŚREDNIA
      {"\xC5\xBD\xC5\x98" "EP", "\xC5\xBE\xC5\x99" "ep"},               // ŽŘEP
      {"\xC5\x90\xC5\xB0R", "\xC5\x91\xC5\xB1r"},                       // ŐŰR
      {"\xC4\x9A\xC4\x8E\xC5\x87", "\xC4\x9B\xC4\x8F\xC5\x88"},      // ĚĎŇ
      // Small letters, and the dotless i and long s, stay as they are.
      {"\xC5\x82\xC4\xB1\xC5\xBF", "\xC5\x82\xC4\xB1\xC5\xBF"},
  };
  for (const auto& c : cases) EXPECT_EQ(LowerCell(c.text), c.lower) << c.text;
}

TEST(ImportGuess, FinnishPolishCzechSlovakAndHungarianColumns) {
  struct Case {
    std::vector<std::string> header, row;
    int date, type, shares, nav, dollars;
  };
  const std::vector<Case> cases = {
      {{"P\xC3\xA4iv\xC3\xA4m\xC3\xA4\xC3\xA4r\xC3\xA4", "Tapahtuma", "Rahasto",
        "Kappalem\xC3\xA4\xC3\xA4r\xC3\xA4", "Hinta", "Summa EUR"},
       {"05.03.2024", "Osto", "Indeksirahasto", "20,0000", "25,00", "500,00"},
       0, 1, 3, 4, 5},
      {{"Kirjausp\xC3\xA4iv\xC3\xA4", "Tapahtumap\xC3\xA4iv\xC3\xA4", "Laji", "Kappaleet",
        "Kurssi", "Arvo"},
       {"07.03.2024", "05.03.2024", "Merkint\xC3\xA4", "20,0000", "25,00", "500,00"},
       1, 2, 3, 4, 5},
      {{"Data wyceny", "Data transakcji", "Typ transakcji", "Liczba jednostek",
        "Warto\xC5\x9B\xC4\x87 jednostki", "Kwota"},
       {"11.01.2024", "10.01.2024", "Nabycie", "12,3457", "81,00", "1000,00"},
       1, 2, 3, 4, 5},
      {{"Datum vypo\xC5\x99\xC3\xA1" "d\xC3\xA1n\xC3\xAD", "Datum obchodu", "Typ pokynu",
        "Po\xC4\x8D" "et pod\xC3\xADlov\xC3\xBD" "ch list\xC5\xAF",
        "Hodnota pod\xC3\xADlov\xC3\xA9ho listu", "\xC4\x8C\xC3\xA1stka"},
       {"12.01.2024", "10.01.2024", "N\xC3\xA1kup", "12,3457", "81,00", "1000,00"},
       1, 2, 3, 4, 5},
      {{"D\xC3\xA1tum", "Typ", "Cena podielu", "Po\xC4\x8D" "et podielov", "Suma"},
       {"10.01.2024", "N\xC3\xA1kup", "81,00", "12,3457", "1000,00"},
       0, 1, 3, 2, 4},
      {{"D\xC3\xA1tum", "Megb\xC3\xAD" "z\xC3\xA1s t\xC3\xADpusa", "Darabsz\xC3\xA1m",
        "\xC3\x81rfolyam", "\xC3\x96sszeg"},
       {"10.01.2024", "V\xC3\xA9tel", "12,3457", "81,00", "1000,00"},
       0, 1, 2, 3, 4},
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

// A unit's value named in the sources' languages is the NAV, beside a
// column of the fund's assets that no word names.
TEST(ImportGuess, AUnitsValueIsTheNavInEveryLanguage) {
  const std::vector<std::string> names = {
      "Valeur de la part",
      "Valeur liquidative",
      "VL",
      "Anteilwert",
      "Koers",
      "Intrinsieke waarde",
      "Valore quota",
      "Warto\xC5\x9B\xC4\x87 jednostki",
      "Hodnota pod\xC3\xADlov\xC3\xA9ho listu",
      "Osuuden arvo",
  };
  for (const std::string& name : names) {
    const std::vector<platform::CsvRow> rows = {Row(1, {"Date", "Fund assets", name}),
                                                Row(2, {"05.01.2024", "45210,00", "12,34"}),
                                                Row(3, {"08.01.2024", "45388,00", "12,41"})};
    const ImportSettings s = GuessSettings(rows, ';', ImportKind::NavHistory);
    EXPECT_EQ(s.columns.nav, 2) << name;
    EXPECT_EQ(s.columns.date, 0) << name;
  }
}

}  // namespace

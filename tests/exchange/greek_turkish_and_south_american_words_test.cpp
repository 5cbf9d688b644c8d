// How Greek and Turkish banks, and Chilean, Argentine and Brazilian fund
// administrators, name purchases, sales, charges and their columns; Greek
// and Turkish capitals compare as their small letters.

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

TEST(ImportTypes, GreekTurkishAndSouthAmericanWords) {
  ExpectRows({
      // Greek, with and without its accents (capitals drop them)
      {"\xCE\x91\xCE\xB3\xCE\xBF\xCF\x81\xCE\xAC", RowShares::Positive, "Deposit"},  // Αγορά
      {"\xCE\x91\xCE\x93\xCE\x9F\xCE\xA1\xCE\x91", RowShares::Positive, "Deposit"},  // ΑΓΟΡΑ
      {"\xCE\x95\xCE\xBE\xCE\xB1\xCE\xB3\xCE\xBF\xCF\x81\xCE\xAC", RowShares::Negative,
       "Withdraw"},                                                                   // Εξαγορά
      {"\xCE\xA0\xCF\x8E\xCE\xBB\xCE\xB7\xCF\x83\xCE\xB7", RowShares::Negative, "Withdraw"},  // Πώληση
      {"\xCE\xA3\xCF\x85\xCE\xBC\xCE\xBC\xCE\xB5\xCF\x84\xCE\xBF\xCF\x87\xCE\xAE", RowShares::Positive,
       "Deposit"},  // Συμμετοχή
      {"\xCE\xA0\xCF\x81\xCE\xBF\xCE\xBC\xCE\xAE\xCE\xB8\xCE\xB5\xCE\xB9\xCE\xB1", RowShares::None,
       "Skip"},  // Προμήθεια
      {"\xCE\x9C\xCE\xAD\xCF\x81\xCE\xB9\xCF\x83\xCE\xBC\xCE\xB1", RowShares::None, "Skip"},  // Μέρισμα
      // Turkish, in its letters and in capitals
      {"Al\xC4\xB1\xC5\x9F", RowShares::Positive, "Deposit"},            // Alış
      {"ALI\xC5\x9E", RowShares::Positive, "Deposit"},                   // ALIŞ
      {"Fon al\xC4\xB1m\xC4\xB1", RowShares::Positive, "Deposit"},       // Fon alımı
      {"Sat\xC4\xB1\xC5\x9F", RowShares::Negative, "Withdraw"},          // Satış
      {"Geri al\xC4\xB1m", RowShares::Negative, "Withdraw"},             // Geri alım
      {"Komisyon", RowShares::None, "Skip"},
      {"Stopaj", RowShares::None, "Skip"},
      {"Temett\xC3\xBC", RowShares::None, "Skip"},                       // Temettü
      // Brazil's half-yearly tax taken in units, Austria's tax on gains
      {"Come-cotas", RowShares::Negative, "Withdraw"},
      {"Come Cotas", RowShares::None, "Skip"},
      {"KESt", RowShares::None, "Skip"},
      // A stem inside an English word names nothing of it.
      {"Realised gain", RowShares::Positive, ""},
  });
}

TEST(CellText, GreekAndTurkishCapitalsInLowerCase) {
  const struct {
    const char* text;
    const char* lower;
  } cases[] = {
      {"\xCE\x91\xCE\xA9", "\xCE\xB1\xCF\x89"},              // ΑΩ
      {"\xCE\x86\xCE\x8F\xCE\x8C", "\xCE\xAC\xCF\x8E\xCF\x8C"},  // ΆΏΌ
      {"\xC4\xB0\xC5\x9Elem", "i\xC5\x9Flem"},              // İŞlem
      {"\xCE\xB1\xCF\x82", "\xCE\xB1\xCF\x82"},              // small letters stay
  };
  for (const auto& c : cases) EXPECT_EQ(LowerCell(c.text), c.lower) << c.text;
}

TEST(ImportGuess, GreekTurkishAndSouthAmericanColumns) {
  struct Case {
    std::vector<std::string> header, row;
    int date, type, shares, nav, dollars;
  };
  const std::vector<Case> cases = {
      // Ημερομηνία συναλλαγής, Είδος κίνησης, Μερίδια, Τιμή μεριδίου, Ποσό
      {{"\xCE\x97\xCE\xBC\xCE\xB5\xCF\x81\xCE\xBF\xCE\xBC\xCE\xB7\xCE\xBD\xCE\xAF\xCE\xB1 "
        "\xCF\x83\xCF\x85\xCE\xBD\xCE\xB1\xCE\xBB\xCE\xBB\xCE\xB1\xCE\xB3\xCE\xAE\xCF\x82",
        "\xCE\x95\xCE\xAF\xCE\xB4\xCE\xBF\xCF\x82 \xCE\xBA\xCE\xAF\xCE\xBD\xCE\xB7\xCF\x83\xCE\xB7\xCF\x82",
        "\xCE\x9C\xCE\xB5\xCF\x81\xCE\xAF\xCE\xB4\xCE\xB9\xCE\xB1",
        "\xCE\xA4\xCE\xB9\xCE\xBC\xCE\xAE \xCE\xBC\xCE\xB5\xCF\x81\xCE\xB9\xCE\xB4\xCE\xAF\xCE\xBF\xCF\x85",
        "\xCE\xA0\xCE\xBF\xCF\x83\xCF\x8C"},
       {"10/01/2024", "\xCE\x91\xCE\xB3\xCE\xBF\xCF\x81\xCE\xAC", "12,3457", "81,00", "1000,00"},
       0, 1, 2, 3, 4},
      // Tarih, İşlem Türü, Fon Kodu, Fiyat, Adet, Tutar
      {{"Tarih", "\xC4\xB0\xC5\x9Flem T\xC3\xBCr\xC3\xBC", "Fon Kodu", "Fiyat", "Adet", "Tutar"},
       {"10.01.2024", "Al\xC4\xB1\xC5\x9F", "ABC", "81,00", "12,3457", "1000,00"},
       0, 1, 4, 3, 5},
      // Fecha, Movimiento, Cantidad de cuotas, Valor cuota, Monto
      {{"Fecha", "Movimiento", "Cantidad de cuotas", "Valor cuota", "Monto"},
       {"10/01/2024", "Aporte", "12,3457", "81,00", "1000,00"},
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

}  // namespace

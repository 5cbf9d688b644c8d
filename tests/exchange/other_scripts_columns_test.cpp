// Headers written in Greek, Turkish, Hungarian, Japanese, Korean, Chinese,
// Hebrew, Russian, Ukrainian, Arabic and Thai, found under a title line and
// read for their columns; year-first dates with points or East Asian signs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/cell_text.h"
#include "exchange/csv_dates.h"
#include "exchange/import_guess.h"

namespace {

TEST(CsvDates, YearFirstWithPointsAndEastAsianSigns) {
  struct Case {
    const char* text;
    DateFormat format;
    const char* library;  // "" when refused
  };
  const std::vector<Case> cases = {
      {"2023.10.16.", DateFormat::IsoPoints, "10/16/23"},
      {"2023.10.16", DateFormat::IsoPoints, "10/16/23"},
      {"2024. 01. 11.", DateFormat::IsoPoints, "01/11/24"},
      {"2024.1.5. 14:30", DateFormat::IsoPoints, "01/05/24"},
      {"2024.01.11 09:00:00", DateFormat::IsoPoints, "01/11/24"},
      {"16.10.2023", DateFormat::IsoPoints, ""},
      {"2023.13.01.", DateFormat::IsoPoints, ""},
      {"1.234.567", DateFormat::IsoPoints, ""},
      {"2023.10.16. Total", DateFormat::IsoPoints, ""},
      {"2024年1月4日", DateFormat::IsoSlashes, "01/04/24"},
      {"2024年01月04日 15:00", DateFormat::IsoSlashes, "01/04/24"},
      {"2024년 1월 4일", DateFormat::IsoSlashes, "01/04/24"},
      {"2024/1/4", DateFormat::IsoSlashes, "01/04/24"},
      {"2024年13月4日", DateFormat::IsoSlashes, ""},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto date = ReadCsvDate(c.text, c.format, why);
    EXPECT_EQ(date ? LibraryDateText(*date) : std::string(), std::string(c.library)) << c.text;
    if (*c.library != '\0') {
      EXPECT_TRUE(IsDateInSomeFormat(c.text)) << c.text;
    }
  }
  // A day-first date with points is never read year first, nor the other way.
  EXPECT_EQ(DateFormatsReadingAll({"2023.10.16.", "2023.11.15."}),
            std::vector<DateFormat>{DateFormat::IsoPoints});
  EXPECT_EQ(DateFormatsReadingAll({"16.10.2023"}), std::vector<DateFormat>{DateFormat::DayFirst});
}

TEST(CellText, CapitalsOfOtherScriptsInLowerCase) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Ημερομηνία", "ημερομηνία"},
      {"ΤΙΜΉ ΕΞΑΓΟΡΆΣ", "τιμή εξαγοράσ"},
      {"Дата Операции", "дата операции"},
      {"ЦІНА", "ціна"},
      {"İŞLEM TARİHİ", "işlem tarihi"},
      {"ÖSSZEG", "összeg"},
      {"Ő Ű Ł", "ő ű ł"},
      {"基準価額", "基準価額"},
      {"×", "×"},
  };
  for (const auto& [text, lower] : cases) EXPECT_EQ(LowerCell(text), lower) << text;
}

// Each source's header under a line naming the fund: the header is found,
// and its words give the roles; an amount is never the NAV.
TEST(ImportGuess, HeadersOfOtherScriptsUnderATitleLine) {
  struct Case {
    ImportKind kind;
    std::vector<std::string> header, row;
    int date, nav, type, dollars, shares;
  };
  const std::vector<Case> cases = {
      {ImportKind::NavHistory,
       {"Ημερομηνία", "Τιμή Διάθεσης", "Καθαρή Τιμή", "Μεταβολή %"},
       {"29/12/2023", "14,57", "14,29", "0,42"},
       0, 2, -1, -1, -1},
      {ImportKind::NavHistory,
       {"ΗΜΕΡΟΜΗΝΙΑ", "ΤΙΜΗ ΔΙΑΘΕΣΗΣ", "ΤΙΜΗ ΕΞΑΓΟΡΑΣ", "ΜΕΤΑΒΟΛΗ %"},
       {"29/12/2023", "14,57", "14,29", "0,42"},
       0, 2, -1, -1, -1},
      {ImportKind::NavHistory,
       {"Tarih", "Fon Toplam Değer", "Fiyat", "Kişi Sayısı"},
       {"16.01.2024", "4.489.800.379,39", "3,612044", "12.203"},
       0, 2, -1, -1, -1},
      {ImportKind::NavHistory,
       {"基準日", "純資産総額(百万円)", "基準価額(円)", "前日比(円)"},
       {"2024/01/04", "12318", "8712", "+62"},
       0, 2, -1, -1, -1},
      {ImportKind::NavHistory,
       {"기준일자", "설정원본(억원)", "기준가격", "전일대비"},
       {"2024.01.11", "1211", "1092.88", "+4.83"},
       0, 2, -1, -1, -1},
      {ImportKind::NavHistory,
       {"净值日期", "累计净值", "单位净值", "日增长率"},
       {"2024-01-04", "2.3456", "1.2345", "0.52"},
       0, 2, -1, -1, -1},
      {ImportKind::NavHistory,
       {"תאריך", "סכום", "מחיר פדיון", "מחיר קנייה"},
       {"04/01/2024", "1000.00", "101.23", "103.25"},
       0, 2, -1, -1, -1},
      {ImportKind::NavHistory,
       {"Дата", "СЧА, руб.", "Стоимость пая, руб.", "Изменение"},
       {"04.01.2024", "1234567,89", "2345,67", "0,12"},
       0, 2, -1, -1, -1},
      {ImportKind::NavHistory,
       {"التاريخ", "سعر الاكتتاب", "سعر الاسترداد", "المبلغ"},
       {"2024-01-04", "10.25", "10.05", "1000.00"},
       0, 2, -1, -1, -1},
      {ImportKind::NavHistory,
       {"วันที่", "ราคาขาย", "ราคารับซื้อคืน", "จำนวนเงิน"},
       {"04/01/2024", "10.2500", "10.0500", "1000.00"},
       0, 2, -1, -1, -1},
      {ImportKind::Transactions,
       {"Teljesítés dátuma", "Megbízás típusa", "Darabszám", "Árfolyam", "Összeg (HUF)"},
       {"2023.10.16.", "Vétel", "213 157", "2,345678", "499 998"},
       0, 3, 1, 4, 2},
      {ImportKind::Transactions,
       {"Fecha", "Tipo Movimiento", "Monto ($)", "Valor Cuota ($)", "N° Cuotas"},
       {"05-09-2023", "Aporte", "$ 500.000", "1.234,5678", "405,0000"},
       0, 3, 1, 2, 4},
      {ImportKind::Transactions,
       {"交易日期", "业务类型", "确认金额", "确认份额", "单位净值"},
       {"2024-01-04", "申购", "1000.00", "810.04", "1.2345"},
       0, 4, 1, 2, 3},
      {ImportKind::Transactions,
       {"約定日", "取引区分", "受渡金額", "口数", "基準価額"},
       {"2024/01/04", "買付", "100000", "114784", "8712"},
       0, 4, 1, 2, 3},
  };
  for (const Case& c : cases) {
    const std::vector<platform::CsvRow> rows = {Row(1, {c.header[0] + "?", "Fund"}),
                                                Row(2, c.header), Row(3, c.row), Row(4, c.row)};
    const ImportSettings s = GuessSettings(rows, ';', c.kind);
    EXPECT_EQ(s.firstRow, 1u) << c.header[0];
    EXPECT_TRUE(s.header) << c.header[0];
    EXPECT_EQ(s.columns.date, c.date) << c.header[0];
    EXPECT_EQ(s.columns.nav, c.nav) << c.header[0];
    if (c.kind == ImportKind::Transactions) {
      EXPECT_EQ(s.columns.type, c.type) << c.header[0];
      EXPECT_EQ(s.columns.dollars, c.dollars) << c.header[0];
      EXPECT_EQ(s.columns.shares, c.shares) << c.header[0];
    }
  }
}

}  // namespace

namespace {

// An amount is never the NAV, whatever language names it; beside units
// and a price, the price is.
TEST(ImportGuess, AnAmountIsNeverTheNav) {
  struct Case {
    ImportKind kind;
    std::vector<std::string> header, row;
    int nav, dollars;
  };
  const std::vector<Case> cases = {
      {ImportKind::NavHistory, {"Datum", "Betrag"}, {"02.01.2024", "1.000,00"}, -1, -1},
      {ImportKind::NavHistory, {"Tarih", "Tutar"}, {"02.01.2024", "1.000,00"}, -1, -1},
      {ImportKind::NavHistory, {"Fecha", "Monto"}, {"02-01-2024", "1.000,00"}, -1, -1},
      {ImportKind::NavHistory, {"Dátum", "Összeg"}, {"2024.01.02.", "1 000,00"}, -1, -1},
      {ImportKind::NavHistory, {"日付", "金額"}, {"2024/01/02", "1000"}, -1, -1},
      {ImportKind::Transactions,
       {"Fecha", "Tipo", "Monto", "Cuotas", "Precio"},
       {"02-01-2024", "Compra", "1.000,00", "80,0000", "12,50"},
       4, 2},
      {ImportKind::Transactions,
       {"Date", "Type", "Importe", "Participaciones", "Valor liquidativo"},
       {"02/01/2024", "Suscripción", "1.000,00", "80,0000", "12,50"},
       4, 2},
  };
  for (const Case& c : cases) {
    const std::vector<platform::CsvRow> rows = {Row(1, c.header), Row(2, c.row), Row(3, c.row)};
    const ImportSettings s = GuessSettings(rows, ';', c.kind);
    EXPECT_EQ(s.columns.nav, c.nav) << c.header[1];
    if (c.kind == ImportKind::Transactions) {
      EXPECT_EQ(s.columns.dollars, c.dollars) << c.header[1];
    }
  }
}

}  // namespace

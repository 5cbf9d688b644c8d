// Dates, numbers and types as CSV files write them, read into what the
// books hold, and the guesses the import dialog starts from.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "exchange/csv_dates.h"
#include "exchange/csv_numbers.h"
#include "exchange/import_guess.h"
#include "exchange/import_types.h"
#include "row_guess_cases.h"

namespace {

struct DateCase {
  std::string text;
  DateFormat format;
  std::string library;  // MM/DD/YY; empty when refused
  std::string why;      // the reason when refused
};

TEST(CsvDates, ReadInTheirFormatAndTheYearsTheBooksHold) {
  const std::vector<DateCase> cases = {
      {"2024-01-02", DateFormat::Iso, "01/02/24", ""},
      {" 2024-1-2 ", DateFormat::Iso, "01/02/24", ""},
      {"2024-01-02T16:00:00", DateFormat::Iso, "01/02/24", ""},
      {"12/31/1999", DateFormat::MonthFirst, "12/31/99", ""},
      {"3/5/49", DateFormat::MonthFirst, "03/05/49", ""},
      {"02.01.2024 16:00", DateFormat::DayFirst, "01/02/24", ""},
      {"29.02.2024", DateFormat::DayFirst, "02/29/24", ""},
      {"2024/01/02", DateFormat::Iso, "", "\"2024/01/02\" is not a date of the form YYYY-MM-DD."},
      {"01/02/2024", DateFormat::DayFirst, "",
       "\"01/02/2024\" is not a date of the form DD.MM.YYYY."},
      {"24-01-02", DateFormat::Iso, "", "\"24-01-02\" is not a date of the form YYYY-MM-DD."},
      {"1/2/024", DateFormat::MonthFirst, "", "\"1/2/024\" is not a date of the form MM/DD/YYYY."},
      {"Total", DateFormat::Iso, "", "\"Total\" is not a date of the form YYYY-MM-DD."},
      {"", DateFormat::Iso, "", "The date is empty."},
      {"13/01/2024", DateFormat::MonthFirst, "",
       "\"13/01/2024\" is not a date: there is no month 13."},
      {"2023-02-29", DateFormat::Iso, "", "\"2023-02-29\" is not a date: that month has 28 days."},
      {"1949-12-31", DateFormat::Iso, "",
       "\"1949-12-31\" lies outside the years 1950 to 2049 that the books can hold."},
      {"01.01.2050", DateFormat::DayFirst, "",
       "\"01.01.2050\" lies outside the years 1950 to 2049 that the books can hold."},
  };
  for (const DateCase& c : cases) {
    std::string why;
    const auto date = ReadCsvDate(c.text, c.format, why);
    if (c.library.empty()) {
      EXPECT_FALSE(date) << c.text;
      EXPECT_EQ(why, c.why) << c.text;
    } else {
      ASSERT_TRUE(date) << c.text << ": " << why;
      EXPECT_EQ(LibraryDateText(*date), c.library) << c.text;
    }
  }
  std::string why;
  EXPECT_EQ(StoredDateText(*ReadCsvDate("1950-01-01", DateFormat::Iso, why)), "19500101");
}

TEST(CsvDates, DayFirstSlashesDashesAndMonthsAsWords) {
  const std::vector<DateCase> cases = {
      {"29/12/2023", DateFormat::DayFirstSlashes, "12/29/23", ""},
      {"5/1/24 10:30", DateFormat::DayFirstSlashes, "01/05/24", ""},
      {"29-12-2023", DateFormat::DayFirstDashes, "12/29/23", ""},
      {"12-29-2023", DateFormat::MonthFirstDashes, "12/29/23", ""},
      {"29.12.23", DateFormat::DayFirst, "12/29/23", ""},
      {"2023/12/29", DateFormat::IsoSlashes, "12/29/23", ""},
      {"Dec 29, 2023", DateFormat::MonthNamed, "12/29/23", ""},
      {"December 29, 2023 4:00 PM", DateFormat::MonthNamed, "12/29/23", ""},
      {"29-Dec-23", DateFormat::MonthNamed, "12/29/23", ""},
      {"29. Dez. 2023", DateFormat::MonthNamed, "12/29/23", ""},
      {"1. M\xC3\xA4rz 2024", DateFormat::MonthNamed, "03/01/24", ""},
      {"29 d\xC3\xA9"
       "c. 2023",
       DateFormat::MonthNamed, "12/29/23", ""},
      {"29 D\xC3\x89"
       "C 2023",
       DateFormat::MonthNamed, "12/29/23", ""},
      {"3 mei 2024", DateFormat::MonthNamed, "05/03/24", ""},
      {"12/29/2023", DateFormat::DayFirstSlashes, "",
       "\"12/29/2023\" is not a date: there is no month 29."},
      {"29 Foo 2023", DateFormat::MonthNamed, "",
       "\"29 Foo 2023\" is not a date of the form Month as a word."},
      {"Feb 30, 2024", DateFormat::MonthNamed, "",
       "\"Feb 30, 2024\" is not a date: that month has 29 days."},
  };
  for (const DateCase& c : cases) {
    std::string why;
    const auto date = ReadCsvDate(c.text, c.format, why);
    if (c.library.empty()) {
      EXPECT_FALSE(date) << c.text;
      EXPECT_EQ(why, c.why) << c.text;
    } else {
      ASSERT_TRUE(date) << c.text << ": " << why;
      EXPECT_EQ(LibraryDateText(*date), c.library) << c.text;
    }
  }
}

// Every date counts: a day above 12 late in the file decides the form, and
// where two forms read every date as other days, both are named.
TEST(CsvDates, TheFormsThatReadEveryDate) {
  std::vector<std::string> monthly;
  for (int month = 1; month <= 12; ++month)
    monthly.push_back("05/" + std::to_string(month) + "/2024");
  EXPECT_EQ(DateFormatsReadingAll(monthly),
            (std::vector<DateFormat>{DateFormat::MonthFirst, DateFormat::DayFirstSlashes}));
  std::vector<std::string> late = monthly;
  for (int i = 0; i < 30; ++i) late.push_back("05/05/2024");
  late.push_back("28/12/2024");
  EXPECT_EQ(DateFormatsReadingAll(late), std::vector<DateFormat>{DateFormat::DayFirstSlashes});
  // Forms that read each date as the same day are one reading.
  EXPECT_EQ(DateFormatsReadingAll({"05/05/2024", "07/07/2024"}),
            std::vector<DateFormat>{DateFormat::MonthFirst});
  EXPECT_EQ(DateFormatsReadingAll({"2024-01-02", "Total"}), std::vector<DateFormat>{});
  EXPECT_EQ(IsoFromStored("20491231"), "2049-12-31");
  EXPECT_EQ(IsoFromStored("        "), "");
}

// A stored date as the export writes it, made as a string or in the room
// of a pass over many rows: the same text, and nothing for a date that is
// not one.
TEST(CsvDates, AStoredDateIsWrittenAsIsoInAStringOrInARoom) {
  const struct {
    const char* stored;
    const char* iso;
  } cases[] = {
      {"20240102", "2024-01-02"},
      {"19930101", "1993-01-01"},
      {"20491231", "2049-12-31"},
      {"        ", ""},
      {"2024010", ""},
      {"202401021", ""},
      {"2024A102", ""},
      {"", ""},
      {"2024-01-", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(IsoFromStored(c.stored), c.iso);
    char room[10];
    std::memset(room, 'x', sizeof room);
    EXPECT_EQ(IsoFromStored(c.stored, room), c.iso);
  }
}

TEST(CsvDates, TheGuessIsTheFormatThatReadsEverySample) {
  EXPECT_EQ(GuessDateFormat({"2024-01-02", "2024-01-03"}), DateFormat::Iso);
  EXPECT_EQ(GuessDateFormat({"01/02/2024", "12/31/2024"}), DateFormat::MonthFirst);
  EXPECT_EQ(GuessDateFormat({"02.01.2024", "31.12.2024"}), DateFormat::DayFirst);
  EXPECT_EQ(GuessDateFormat({"31/12/2024", "13/01/2024"}), DateFormat::DayFirstSlashes);
  // No format reads them all: the first one's separators decide.
  EXPECT_EQ(GuessDateFormat({"31/12/2024", "12/31/2024"}), DateFormat::MonthFirst);
  EXPECT_EQ(GuessDateFormat({}), DateFormat::Iso);
}

struct NumberCase {
  std::string cell;
  NumberFormat format;
  std::string plain;  // "!" when refused
};

TEST(CsvNumbers, ReadIntoPlainTextOnlyWhereTheFormatFits) {
  const NumberFormat point{DecimalMark::Point, Thousands::None};
  const NumberFormat usual{DecimalMark::Point, Thousands::Comma};
  const NumberFormat german{DecimalMark::Comma, Thousands::Point};
  const NumberFormat french{DecimalMark::Comma, Thousands::Blank};
  const NumberFormat swiss{DecimalMark::Point, Thousands::Apostrophe};
  const std::vector<NumberCase> cases = {
      {"12.34", point, "12.34"},
      {" -0.5 ", point, "-0.5"},
      {".25", point, "0.25"},
      {"1e5", point, "1e5"},
      {"", point, ""},
      {"1,234.56", usual, "1234.56"},
      {"$1,234,567.89", usual, "1234567.89"},
      {"(1,000.00)", usual, "-1000.00"},
      {"-$20.00", usual, "-20.00"},
      {"1.234,56", german, "1234.56"},
      {"12,5", german, "12.5"},
      {"1 234,50 \xE2\x82\xAC", french, "1234.50"},
      {"1\xC2\xA0"
       "234,50",
       french, "1234.50"},
      {"1'234.50", swiss, "1234.50"},
      // A separator between thousands only where three digits follow it:
      // a decimal comma is never taken for one.
      {"12,5", usual, "!"},
      {"1,23,456.00", usual, "!"},
      {"1,234.56", point, "!"},
      {"12.34.56", point, "!"},
      {"12abc", point, "!"},
      {"abc", point, "!"},
      {"-", point, "!"},
  };
  for (const NumberCase& c : cases) {
    std::string why;
    const auto plain = PlainNumberText(c.cell, c.format, why);
    if (c.plain == "!") {
      EXPECT_FALSE(plain) << c.cell;
      EXPECT_NE(why.find("is not a number written with"), std::string::npos) << c.cell;
    } else {
      ASSERT_TRUE(plain) << c.cell << ": " << why;
      EXPECT_EQ(*plain, c.plain) << c.cell;
    }
  }
  std::string why;
  PlainNumberText("12,5", usual, why);
  EXPECT_EQ(why,
            "\"12,5\" is not a number written with a decimal point and commas between "
            "thousands.");
}

TEST(CsvNumbers, TheGuessFollowsThePointsAndCommasOfTheSamples) {
  struct Guess {
    std::vector<std::string> samples;
    char separator;
    DecimalMark decimal;
    Thousands thousands;
  };
  const std::vector<Guess> guesses = {
      {{"12.34", "12.40"}, ',', DecimalMark::Point, Thousands::None},
      {{"1,234.56", "12.00"}, ',', DecimalMark::Point, Thousands::Comma},
      {{"12,34", "12,40"}, ';', DecimalMark::Comma, Thousands::None},
      {{"1.234,56"}, ';', DecimalMark::Comma, Thousands::Point},
      {{"1 234,56"}, ';', DecimalMark::Comma, Thousands::Blank},
      {{"1'234.56"}, ',', DecimalMark::Point, Thousands::Apostrophe},
      // Three digits after one comma decide nothing: the separator does.
      {{"12,500"}, ';', DecimalMark::Comma, Thousands::None},
      {{"12,500"}, ',', DecimalMark::Point, Thousands::Comma},
  };
  for (const Guess& g : guesses) {
    const NumberFormat format = GuessNumberFormat(g.samples, g.separator);
    EXPECT_EQ(format.decimal, g.decimal) << g.samples.front();
    EXPECT_EQ(format.thousands, g.thousands) << g.samples.front();
  }
}

TEST(ImportTypes, TheThreeTypesAndTheWordsExportsUseForThem) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Deposit", "Deposit"},   {" buy ", "Deposit"}, {"Purchase", "Deposit"},
      {"Reinvest", "Reinvest"}, {"DRIP", "Reinvest"}, {"Reinvest Dividend", "Reinvest"},
      {"Withdraw", "Withdraw"}, {"SELL", "Withdraw"}, {"Redemption", "Withdraw"},
      {"Transfer", ""},         {"Journal", ""},      {"", ""},
  };
  for (const auto& [text, type] : cases) {
    const auto mapped = RegistryType(text);
    EXPECT_EQ(mapped.value_or(""), type) << text;
  }
}

TEST(ImportTypes, GuessedFromTheWordsTheTextHolds) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"YOU BOUGHT XYZ FUND (XYZGX) (Cash)", "Deposit"},
      {"REINVESTMENT XYZ FUND (XYZGX)", "Reinvest"},
      {"Reinvest Shares", "Reinvest"},
      {"Dividend Reinvestment", "Reinvest"},
      {"Contribution", "Deposit"},
      {"Exchange In", "Deposit"},
      {"Exchange Out", "Withdraw"},
      {"YOU SOLD XYZ FUND", "Withdraw"},
      {"Kauf", "Deposit"},
      {"Verkauf", "Withdraw"},
      {"Sparplan", "Deposit"},
      {"Wiederanlage", "Reinvest"},
      {"Achat", "Deposit"},
      {"Rachat", "Withdraw"},
      {"Vente", "Withdraw"},
      {"Aankoop", "Deposit"},
      {"Verkoop", "Withdraw"},
      {"DIVIDEND RECEIVED", "Skip"},
      {"Aussch\xC3\xBCttung", "Skip"},
      {"Sales charge", "Skip"},
      {"Account fee", "Skip"},
      {"Transfer of cash", "Skip"},
      {"Journal", ""},
  };
  for (const auto& [text, type] : cases) {
    const auto guess = GuessTypeChoice(text);
    EXPECT_EQ(guess ? TypeChoiceName(*guess) : "", type) << text;
  }
}

// A row of another kind that moves shares is never skipped on a guess: a
// fee paid in shares sells them, a transfer of units comes in or goes out
// as its words or a negative count say, else the user chooses.
TEST(ImportTypes, RowsOfOtherKindsThatMoveSharesAreNoSkip) {
  exchange_test::ExpectRows({
      {"Administrative Fee", RowShares::None, "Skip"},
      {"Administrative Fee", RowShares::Negative, "Withdraw"},
      {"Recordkeeping fee", RowShares::Positive, "Withdraw"},
      {"Depotgeb\xC3\xBChr", RowShares::Positive, "Withdraw"},
      {"Transfer of cash", RowShares::None, "Skip"},
      {"Transfer In", RowShares::Positive, "Deposit"},
      {"Transfer In", RowShares::Negative, ""},
      {"Transfer Out", RowShares::Positive, "Withdraw"},
      {"Transfer Out", RowShares::Negative, "Withdraw"},
      {"Incoming transfer", RowShares::Positive, "Deposit"},
      {"Depot\xC3\xBC"
       "bertrag Eingang",
       RowShares::Positive, "Deposit"},
      {"Transfert sortie", RowShares::Positive, "Withdraw"},
      {"Transfer", RowShares::Negative, "Withdraw"},
      {"Transfer", RowShares::Positive, ""},
      {"Interfund transfer", RowShares::Positive, ""},
      {"Dividend", RowShares::None, "Skip"},
      {"Dividend", RowShares::Positive, ""},
      {"Buy", RowShares::Positive, "Deposit"},
      {"Sell", RowShares::Negative, "Withdraw"},
      {"Journal", RowShares::Positive, ""},
  });
}

TEST(ImportGuess, HeaderColumnsDatesAndNumbersFromTheFirstRows) {
  const std::vector<platform::CsvRow> broker = {
      Row(1, {"Trade Date", "Action", "Quantity", "Price per Share", "Amount"}),
      Row(2, {"01/02/2024", "Buy", "8.104", "12.34", "100.00"}),
      Row(3, {"01/31/2024", "Reinvest Dividend", "0.500", "12.50", "6.25"}),
  };
  const ImportSettings t = GuessSettings(broker, ',', ImportKind::Transactions);
  EXPECT_TRUE(t.header);
  EXPECT_EQ(t.dates, DateFormat::MonthFirst);
  EXPECT_EQ(t.columns.date, 0);
  EXPECT_EQ(t.columns.type, 1);
  EXPECT_EQ(t.columns.shares, 2);
  EXPECT_EQ(t.columns.nav, 3);
  EXPECT_EQ(t.columns.dollars, 4);

  const std::vector<platform::CsvRow> bare = {Row(1, {"02.01.2024", "12,34"}),
                                              Row(2, {"03.01.2024", "12,40"})};
  const ImportSettings n = GuessSettings(bare, ';', ImportKind::NavHistory);
  EXPECT_FALSE(n.header);
  EXPECT_EQ(n.dates, DateFormat::DayFirst);
  EXPECT_EQ(n.numbers.decimal, DecimalMark::Comma);
  EXPECT_EQ(n.columns.date, 0);
  EXPECT_EQ(n.columns.nav, 1);
  EXPECT_EQ(n.columns.type, kNoColumn);

  // Without names, transactions are read in the registry's order; a file of
  // four columns has no shares column.
  const ImportSettings four = GuessSettings({Row(1, {"2024-01-02", "Deposit", "100", "12.34"})},
                                            ',', ImportKind::Transactions);
  EXPECT_EQ(four.columns.type, 1);
  EXPECT_EQ(four.columns.dollars, 2);
  EXPECT_EQ(four.columns.nav, 3);
  EXPECT_EQ(four.columns.shares, kNoColumn);
}

}  // namespace

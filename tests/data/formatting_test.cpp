#include "data/formatting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/clock/clock.h"
#include "support/param_names.h"

namespace {

std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

struct NumberCase {
  double value;
  int digits;
  const char* significant;  // SignificantText
  const char* two;          // then FixTwoDecimals
  const char* three;        // or FixThreeDecimals
};
void PrintTo(const NumberCase& c, std::ostream* out) {
  *out << c.value << " to " << c.digits << " digits";
}

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, SignificantThenFixed) {
  const NumberCase& c = GetParam();
  const std::string text = SignificantText(c.value, c.digits);
  EXPECT_EQ(text, c.significant);
  std::string two = text;
  FixTwoDecimals(two);
  EXPECT_EQ(two, c.two);
  std::string three = text;
  FixThreeDecimals(three);
  EXPECT_EQ(three, c.three);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextTest,
    testing::Values(NumberCase{0.0, 7, "0", "0.00", "0.000"},
                    NumberCase{-0.0, 7, "0", "0.00", "0.000"},
                    // Surplus decimals are cut, never rounded.
                    NumberCase{12.3456, 7, "12.3456", "12.34", "12.345"},
                    NumberCase{2.675, 7, "2.675", "2.67", "2.675"},
                    NumberCase{100, 7, "100", "100.00", "100.000"},
                    NumberCase{12.5, 7, "12.5", "12.50", "12.500"},
                    NumberCase{-3.14159, 7, "-3.14159", "-3.14", "-3.141"},
                    NumberCase{0.0001, 7, "0.0001", "0.00", "0.000"},
                    // The rounding to significant digits carries into the shown decimals.
                    NumberCase{12.3456789, 7, "12.34568", "12.34", "12.345"},
                    NumberCase{12.999999, 7, "13", "13.00", "13.000"},
                    NumberCase{99999.999, 7, "100000", "100000.00", "100000.000"},
                    NumberCase{1240.7328, 14, "1240.7328", "1240.73", "1240.732"},
                    NumberCase{8.104, 13, "8.104", "8.10", "8.104"},
                    // Exponent forms: at least two exponent digits, both signs.
                    NumberCase{1e7, 7, "1e+07", "1e+07.00", "1e+07.000"},
                    NumberCase{12345678, 7, "1.234568e+07", "1.23", "1.234"},
                    NumberCase{1.234e-5, 7, "1.234e-05", "1.23", "1.234"},
                    NumberCase{5e-5, 7, "5e-05", "5e-05.00", "5e-05.000"},
                    // A single mantissa decimal: the cut keeps the letter of the exponent.
                    NumberCase{-2.5e-7, 10, "-2.5e-07", "-2.5e", "-2.5e-"},
                    NumberCase{1e100, 7, "1e+100", "1e+100.00", "1e+100.000"},
                    // Just below the exponent threshold the plain form holds.
                    NumberCase{9999999, 7, "9999999", "9999999.00", "9999999.000"},
                    NumberCase{1234567890123.0, 13, "1234567890123", "1234567890123.00",
                               "1234567890123.000"},
                    NumberCase{0.00012345678, 7, "0.0001234568", "0.00", "0.000"}),
    testing_support::ReadableParamName());

// Every column of a registry row shows the value as the number texts above
// have it: NAV to 7 digits with two decimals, shares to 13 with three,
// dollars to 10 with two, each right-aligned with at least one blank.
TEST_P(NumberTextTest, InEveryColumnOfARegistryRow) {
  const double v = GetParam().value;
  auto column = [&](int width, const char* sign, int digits, bool three) {
    std::string text = SignificantText(v, digits);
    three ? FixThreeDecimals(text) : FixTwoDecimals(text);
    return Blanks(std::max(1, width - static_cast<int>(text.size()))) + sign + text;
  };
  EXPECT_EQ(TransRowText("01/02/03", v, v, "Withdraw  ", v),
            " 01/02/03 W" + column(13, "$", 7, false) + column(21, "", 13, true) +
                column(21, "$", 10, false));
}

TEST(FixDecimalsTest, TextsWithoutDigitsOrWithExactDecimals) {
  struct Case {
    const char* in;
    const char* two;
    const char* three;
  };
  for (const Case& c :
       {Case{"", ".00", ".000"}, Case{"7.", "7.00", "7.000"}, Case{"1.25", "1.25", "1.250"},
        Case{"1.125", "1.12", "1.125"}, Case{".5", ".50", ".500"}}) {
    std::string two = c.in;
    FixTwoDecimals(two);
    EXPECT_EQ(two, c.two) << c.in;
    std::string three = c.in;
    FixThreeDecimals(three);
    EXPECT_EQ(three, c.three) << c.in;
  }
}

TEST(FirstWordTest, CharactersUpToTheFirstBlank) {
  EXPECT_EQ(FirstWord("!INCOME.dbf       $12.34 +"), "!INCOME.dbf");
  EXPECT_EQ(FirstWord("!ABC.dbf    "), "!ABC.dbf");
  EXPECT_EQ(FirstWord("Reinvest"), "Reinvest");
  EXPECT_EQ(FirstWord(" leading"), "");
  EXPECT_EQ(FirstWord(""), "");
  EXPECT_EQ(FirstWord("Deposit extra"), "Deposit");
}

class TodayTextTest : public testing::Test {
 protected:
  void TearDown() override { platform::SetTodayOverride(std::nullopt); }
};

TEST_F(TodayTextTest, MonthDayAndTwoYearDigitsWithLeadingZeros) {
  struct Case {
    platform::CivilDate date;
    const char* text;
  };
  for (const Case& c : {Case{{2007, 1, 5}, "01/05/07"}, Case{{1999, 12, 31}, "12/31/99"},
                        Case{{1993, 3, 14}, "03/14/93"}, Case{{2000, 2, 29}, "02/29/00"}}) {
    platform::SetTodayOverride(c.date);
    EXPECT_EQ(TodayText(), c.text);
  }
}

TEST(FundRowTextTest, IncomeExample) {
  // The name comes from the master field, blank-filled to 12 characters.
  const std::string row = FundRowText("!INCOME.dbf ", 12.3456, 100.5, "+");
  EXPECT_EQ(row, "!INCOME.dbf" + Blanks(7) + "$12.34" + Blanks(1) + "+" + Blanks(11) + "100.500" +
                     Blanks(13) + "$1240.73");
  ASSERT_EQ(row.size(), 65u);
  EXPECT_EQ(row.substr(18, 6), "$12.34");   // NAV text ends in column 24
  EXPECT_EQ(row[25], '+');                  // trend flag in column 26
  EXPECT_EQ(row.substr(37, 7), "100.500");  // shares end in column 44
}

TEST(FundRowTextTest, NewFundWithZeroValues) {
  EXPECT_EQ(FundRowText("!A.dbf      ", 0.0, 0.0, "="), "!A.dbf" + Blanks(13) + "$0.00" +
                                                            Blanks(1) + "=" + Blanks(13) + "0.000" +
                                                            Blanks(16) + "$0.00");
}

TEST(FundRowTextTest, NegativeAndLongTextsKeepOneBlankAndPushTheRestRight) {
  // -1234567.00 is 11 characters: one blank before "$", one place further right.
  EXPECT_EQ(FundRowText("!ABCDEF.dbf ", -1234567, 2, "-"),
            "!ABCDEF.dbf " + Blanks(1) + "$-1234567.00" + Blanks(1) + "-" + Blanks(13) + "2.000" +
                Blanks(9) + "$-2469134.00");
  // Shares of 18 characters: a single blank before them. The value is the
  // registry's cash value of the holding: 10 significant digits, written out
  // whole (never an exponent form cut behind its second decimal).
  EXPECT_EQ(FundRowText("!X.dbf      ", 1000, -1234567890123, "="),
            "!X.dbf      " + Blanks(4) + "$1000.00" + Blanks(1) + "=" + Blanks(1) +
                "-1234567890123.000" + Blanks(1) + "$-1234567890000000.00");
  // A negative NAV: the minus sign counts in the length.
  EXPECT_EQ(FundRowText("!N.dbf      ", -3.14159, 1, "="), "!N.dbf      " + Blanks(6) + "$-3.14" +
                                                               Blanks(1) + "=" + Blanks(13) +
                                                               "1.000" + Blanks(15) + "$-3.14");
}

TEST(TransRowTextTest, DepositExample) {
  const std::string row = TransRowText("03/14/93", 12.34, 8.104, "Deposit", 100);
  EXPECT_EQ(row,
            " 03/14/93 D" + Blanks(8) + "$12.34" + Blanks(16) + "8.104" + Blanks(15) + "$100.00");
  ASSERT_EQ(row.size(), 68u);
  EXPECT_EQ(row.substr(0, 9), " 03/14/93");  // what deletion reads back
  EXPECT_EQ(row[10], 'D');                   // action in column 11
  EXPECT_EQ(row.substr(19, 6), "$12.34");    // NAV ends in column 25
}

TEST(TransRowTextTest, ActionFirstCharacterOrNothing) {
  EXPECT_EQ(TransRowText("04/30/93", 10, 2.5, "Withdraw", 25),
            " 04/30/93 W" + Blanks(8) + "$10.00" + Blanks(16) + "2.500" + Blanks(16) + "$25.00");
  EXPECT_EQ(TransRowText("04/30/93", 10, 2.5, "Reinvest", 25).substr(10, 1), "R");
  // Empty action: the NAV column starts one place further left.
  EXPECT_EQ(TransRowText("04/30/93", 10, 2.5, "", 25),
            " 04/30/93 " + Blanks(8) + "$10.00" + Blanks(16) + "2.500" + Blanks(16) + "$25.00");
}

TEST(TransRowTextTest, ActionCharacterIsAWholeCharacter) {
  // "Échange" begins with a two-byte character: the row takes both bytes.
  const std::string row = TransRowText("04/30/93", 10, 2.5,
                                       "\xC3\x89"
                                       "change",
                                       25);
  EXPECT_EQ(row.substr(10, 2), "\xC3\x89");
  EXPECT_EQ(row.substr(12, 8), Blanks(8));
  EXPECT_EQ(FirstCharacter("\xE2\x82\xAC"
                           "uro"),
            "\xE2\x82\xAC");
  EXPECT_EQ(FirstCharacter(""), "");
}

TEST(TransRowTextTest, WidestNegativeTextsAndAnEmptyDate) {
  EXPECT_EQ(TransRowText("        ", -9999999, -1234567890123, "Deposit", -1234567890),
            " " + Blanks(8) + " D" + Blanks(2) + "$-9999999.00" + Blanks(3) + "-1234567890123.000" +
                Blanks(7) + "$-1234567890.00");
}

}  // namespace

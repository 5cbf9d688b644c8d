// Numbers as the records keep them, and sums of such numbers that stay exact
// decimals however many of them are added.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "data/field_values.h"
#include "data/record_layouts.h"
#include "platform/softc/softc.h"
#include "data_dir_fixture.h"
#include "support/param_names.h"

namespace {

struct RoundCase {
  double value;
  int decimals;
  double kept;
};
void PrintTo(const RoundCase& c, std::ostream* out) {
  *out << c.value << " to " << c.decimals << " decimals";
}

class RoundToDecimalsTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToDecimalsTest, HalfAwayFromZeroOnTheTypedDigits) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(RoundToDecimals(c.value, c.decimals), c.kept) << c.value;
}

// Whole units (cents, thousandths) are the kept value's, to the last unit.
TEST_P(RoundToDecimalsTest, WholeUnitsAreThoseOfTheKeptValue) {
  const RoundCase& c = GetParam();
  const std::int64_t units = WholeUnits(c.value, c.decimals);
  EXPECT_EQ(static_cast<double>(units), std::round(c.kept * std::pow(10.0, c.decimals)));
  EXPECT_EQ(OfWholeUnits(units, c.decimals), c.kept) << units;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundToDecimalsTest,
    testing::Values(
        // Typed half cents round up although their binary forms lie below.
        RoundCase{2.675, 2, 2.68}, RoundCase{1.005, 2, 1.01}, RoundCase{-2.675, 2, -2.68},
        RoundCase{0.125, 2, 0.13}, RoundCase{0.0005, 3, 0.001}, RoundCase{12.3455, 3, 12.346},
        RoundCase{2.674999, 2, 2.67}, RoundCase{12.34, 2, 12.34}, RoundCase{0, 2, 0},
        RoundCase{9999999.99, 2, 9999999.99}, RoundCase{999999999.999, 3, 999999999.999},
        RoundCase{9999.995, 2, 10000}, RoundCase{1234.56 / 12.345, 3, 100.005}),
    testing_support::ReadableParamName());

TEST(WholeUnitsTest, NoNumberIsNoUnitsAndTheHugeStopAtTheirEnd) {
  EXPECT_EQ(WholeUnits(std::nan(""), 2), 0);
  EXPECT_GT(WholeUnits(1e300, 2), 9000000000000000000);
  EXPECT_LT(WholeUnits(-HUGE_VAL, 3), -9000000000000000000);
  EXPECT_EQ(WholeUnits(-0.0, 2), 0);
}

// Typed values of up to six places, half units among them (2.675, whose
// binary form lies below the half): their units are always those of the
// value the field keeps.
TEST(WholeUnitsTest, AreThoseOfTheRoundedValueForEveryTypedValue) {
  std::mt19937_64 random(20261222);
  for (int i = 0; i < 200000; ++i) {
    const int places = static_cast<int>(random() % 7);
    const long long digits = static_cast<long long>(random() % 2000000000000) - 1000000000000;
    char text[64];
    std::snprintf(text, sizeof text, "%lld", digits);
    std::string typed = text;
    if (i % 3 == 0) typed += "5";  // a half at the next place
    const std::size_t sign = typed[0] == '-' ? 1 : 0;
    const std::size_t point = static_cast<std::size_t>(places) + 1;
    typed.insert(sign, std::max<std::size_t>(point, typed.size() - sign) - (typed.size() - sign) + 1,
                 '0');
    typed.insert(typed.size() - static_cast<std::size_t>(places), ".");
    const double value = std::strtod(typed.c_str(), nullptr);
    for (int decimals : {2, 3}) {
      const long long expected =
          std::llround(RoundToDecimals(value, decimals) * (decimals == 2 ? 100.0 : 1000.0));
      ASSERT_EQ(WholeUnits(value, decimals), expected) << typed << " to " << decimals;
    }
  }
}

TEST(SumInDecimalsTest, SumsThatCancelAreZero) {
  // 100.10 + 200.20 - 300.30 in binary leaves a remainder near 1e-14.
  double total = 0;
  for (double amount : {100.10, 200.20, -300.30}) total = SumInDecimals(total, amount, 2);
  EXPECT_EQ(total, 0.0);
  double shares = 0;
  for (double amount : {0.1, 0.2, -0.3}) shares = SumInDecimals(shares, amount, 3);
  EXPECT_EQ(shares, 0.0);
}

TEST(SumInDecimalsTest, ManySmallAmountsAddUpToTheirDecimalSum) {
  double total = 0;
  double binary = 0;
  for (int i = 0; i < 1000; ++i) {
    total = SumInDecimals(total, 0.07, 2);
    binary += 0.07;
  }
  EXPECT_EQ(total, 70.0);
  EXPECT_NE(binary, 70.0);  // what plain addition leaves behind
  // The double nearest the decimal sum, not the one plain addition gives.
  EXPECT_EQ(SumInDecimals(0.1, 0.2, 2), 0.3);
  EXPECT_NE(0.1 + 0.2, 0.3);
}

// Sums of stored amounts, of terms that are not such decimals, and of
// negative ones all give the double nearest to their rounded decimal sum,
// read from its text.
TEST(SumInDecimalsTest, EverySumIsTheDoubleOfItsRoundedDecimalText) {
  std::mt19937_64 random(20261222);
  for (int places : {2, 3}) {
    double total = 0;
    for (int i = 0; i < 20000; ++i) {
      const long long units = static_cast<long long>(random() % 2000000000) - 1000000000;
      double amount = static_cast<double>(units) / (places == 2 ? 100.0 : 1000.0);
      if (i % 7 == 0) amount *= 1.0000001;  // a term of more places
      const double sum = SumInDecimals(total, amount, places);
      // The decimal sum of the rounded terms, written and read back.
      const long double exact =
          std::roundl(static_cast<long double>(total) * (places == 2 ? 100 : 1000)) +
          std::roundl(static_cast<long double>(amount) * (places == 2 ? 100 : 1000));
      char text[64];
      std::snprintf(text, sizeof text, "%.0Lf", exact);
      std::string decimal = text;
      const bool negative = decimal[0] == '-';
      if (negative) decimal.erase(0, 1);
      decimal.insert(
          0, static_cast<std::size_t>(std::max(0, places + 1 - static_cast<int>(decimal.size()))),
          '0');
      decimal.insert(decimal.size() - static_cast<std::size_t>(places), ".");
      const double expected = (negative ? -1 : 1) * std::strtod(decimal.c_str(), nullptr);
      ASSERT_EQ(sum, expected) << total << " + " << amount << " at " << places << " places";
      total = sum;
    }
  }
}

// What the library keeps of a value put into a numeric field, read back.
class StoredValueTest : public DataDirTest {
 protected:
  double Stored(double value, int16_t field) {
    int16_t table = -1;
    EXPECT_EQ(SCDDOPENX(&table, "!t.dbf", 0), 0);
    SCDDFPUT(table, field, &value);
    double back = -1;
    SCDDFGET(table, field, &back);
    SCDDCLOSE(table);
    return back;
  }
};

TEST_F(StoredValueTest, AgreesWithWhatTheTransactionFieldsKeep) {
  const auto& layout = record_layouts::kTransaction;
  ASSERT_EQ(SCDDCREATE("!t.dbf", static_cast<int16_t>(layout.size()), layout.data(),
                       record_layouts::kPlainTable),
            0);
  const std::vector<double> values = {2.675, 1.005,  0.125,      12.3455,         -2.675, 19.99 * 3,
                                      0.5,   1.0005, 87.6545,    -1.0005,         0.015,  4.445,
                                      1e-4,  0.0015, 100.004999, 1234.56 / 12.345};
  for (double value : values) {
    EXPECT_EQ(RoundToDecimals(value, 2), Stored(value, 1)) << value;  // trans, 2 decimals
    EXPECT_EQ(RoundToDecimals(value, 3), Stored(value, 3)) << value;  // shares, 3 decimals
  }
}

// The whole units of a field's stored characters, read from its digits
// where they are a plain decimal of the field's decimals: then the units
// that the value the library reads would give; any other text is left to
// the reading of values.
struct StoredUnitsCase {
  const char* stored;
  int decimals;
  bool plain;
  std::int64_t units;  // when plain
};
void PrintTo(const StoredUnitsCase& c, std::ostream* out) {
  *out << '"' << c.stored << "\" with " << c.decimals << " decimals";
}

class PlainStoredUnitsTest : public ::testing::TestWithParam<StoredUnitsCase> {};

TEST_P(PlainStoredUnitsTest, AreTheUnitsOfTheValueReadOrNone) {
  const StoredUnitsCase& c = GetParam();
  const int width = static_cast<int>(std::strlen(c.stored));
  std::int64_t units = -777;
  ASSERT_EQ(PlainStoredUnits(c.stored, width, c.decimals, &units), c.plain);
  if (!c.plain) {
    EXPECT_EQ(units, -777) << "nothing is set";
    return;
  }
  EXPECT_EQ(units, c.units);
  double value = 0;
  ASSERT_EQ(SCDDFNUMBER(c.stored, static_cast<int16_t>(width), &value), SC_SUCCESS);
  EXPECT_EQ(units, WholeUnits(value, c.decimals));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlainStoredUnitsTest,
    ::testing::Values(
        StoredUnitsCase{"    643.61", 2, true, 64361}, StoredUnitsCase{"     -3.25", 2, true, -325},
        StoredUnitsCase{"0000012.50", 2, true, 1250}, StoredUnitsCase{"     -0.00", 2, true, 0},
        StoredUnitsCase{"999999999.999", 3, true, 999999999999},
        StoredUnitsCase{"       30.358", 3, true, 30358}, StoredUnitsCase{"   42", 0, true, 42},
        StoredUnitsCase{"99999999999.999", 3, false, 0},  // 14 digits
        StoredUnitsCase{"          ", 2, false, 0}, StoredUnitsCase{"     +2.50", 2, false, 0},
        StoredUnitsCase{"      12.5", 2, false, 0}, StoredUnitsCase{"    12.500", 2, false, 0},
        StoredUnitsCase{"    12.50 ", 2, false, 0}, StoredUnitsCase{"       .50", 2, false, 0},
        StoredUnitsCase{"     1e1  ", 2, false, 0}, StoredUnitsCase{"  1 2.00  ", 2, false, 0},
        StoredUnitsCase{"    --2.00", 2, false, 0}, StoredUnitsCase{"   12,50", 2, false, 0},
        StoredUnitsCase{"   4.2", 0, false, 0}),
    testing_support::ReadableParamName());

// A stored text cut short by a zero byte is no plain decimal of its width.
TEST(PlainStoredUnits, ATextShorterThanItsWidthIsNone) {
  const char stored[] = "  12.50\0\0\0";
  std::int64_t units = -777;
  EXPECT_FALSE(PlainStoredUnits(stored, 10, 2, &units));
  EXPECT_EQ(units, -777);
}

}  // namespace

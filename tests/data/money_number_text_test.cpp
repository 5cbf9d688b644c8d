// Number texts as the program shows them, also for values whose significant
// digits come out in exponent form.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/formatting.h"
#include "data/number_text.h"
#include "support/param_names.h"

namespace {

struct ShownCase {
  double value;
  int digits;
  int decimals;
  const char* shown;
};
void PrintTo(const ShownCase& c, std::ostream* out) {
  *out << c.value << " to " << c.digits << " digits shows " << c.shown;
}

class ShownNumberTest : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownNumberTest, PlainDigitsCutToTheDecimals) {
  const ShownCase& c = GetParam();
  EXPECT_EQ(ShownNumber(c.value, c.digits, c.decimals), c.shown) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Values, ShownNumberTest,
                         testing::Values(
                             // Ordinary values: rounded to the digits, then cut, as everywhere.
                             ShownCase{12.3456, 7, 2, "12.34"}, ShownCase{2.675, 10, 2, "2.67"},
                             ShownCase{12.999999, 7, 2, "13.00"}, ShownCase{0, 10, 3, "0.000"},
                             ShownCase{-3.14159, 7, 2, "-3.14"}, ShownCase{0.0001, 7, 2, "0.00"},
                             // A growth of 0.00005 % and the shares of 0.05 dollars at a NAV of
                             // 999.99 are no 5 % and no 5 shares.
                             ShownCase{(20000.01 / 20000.00) * 100.0f - 100.0f, 10, 2, "0.00"},
                             ShownCase{0.05 / 999.99, 10, 3, "0.000"},
                             ShownCase{1.234e-5, 7, 3, "0.000"}, ShownCase{-2.5e-7, 10, 2, "-0.00"},
                             ShownCase{5e-5, 7, 2, "0.00"},
                             // Values of more whole digits than the digit count, in whole.
                             ShownCase{1e10, 10, 2, "10000000000.00"},
                             ShownCase{9999.99 * 999999999.999, 10, 2, "9999990000000.00"},
                             ShownCase{12345678, 7, 3, "12345680.000"},
                             ShownCase{-1.5e12, 10, 2, "-1500000000000.00"}),
                         testing_support::ReadableParamName());

TEST(ShownNumberTest, AgreesWithTheFixedTextWhereNoExponentAppears) {
  for (double value : {1234.5678, 0.125, 19.99 * 3, 99999.999, -0.0105, 123456789.0}) {
    std::string two = SignificantText(value, 10);
    FixTwoDecimals(two);
    std::string three = SignificantText(value, 10);
    FixThreeDecimals(three);
    EXPECT_EQ(ShownNumber(value, 10, 2), two) << value;
    EXPECT_EQ(ShownNumber(value, 10, 3), three) << value;
  }
}

}  // namespace

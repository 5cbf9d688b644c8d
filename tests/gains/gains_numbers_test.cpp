// The numbers and dates of the gains' files and reports: cents and
// thousandths with their point, dates as YYYY-MM-DD, whatever their sign
// or size.

#include "gains/gains_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/clock/calendar.h"

namespace {

TEST(GainsNumbers, CentsAndThousandthsHaveTheirPointAndAllTheirDecimals) {
  const struct {
    std::int64_t units;
    const char* cents;
    const char* thousandths;
  } cases[] = {
      {0, "0.00", "0.000"},
      {5, "0.05", "0.005"},
      {-5, "-0.05", "-0.005"},
      {100, "1.00", "0.100"},
      {-1234567, "-12345.67", "-1234.567"},
      {1000, "10.00", "1.000"},
      {99999999999, "999999999.99", "99999999.999"},
      {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08", "-9223372036854775.808"},
      {std::numeric_limits<std::int64_t>::max(), "92233720368547758.07", "9223372036854775.807"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.units);
    EXPECT_EQ(CentsText(c.units), c.cents);
    EXPECT_EQ(ThousandthsText(c.units), c.thousandths);
  }
}

TEST(GainsNumbers, DatesAreWrittenAsYearMonthDayWithTheirZeros) {
  const struct {
    platform::CivilDate date;
    const char* iso;
  } cases[] = {
      {{1993, 1, 1}, "1993-01-01"},
      {{2049, 12, 31}, "2049-12-31"},
      {{2000, 2, 29}, "2000-02-29"},
      {{1, 3, 9}, "0001-03-09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iso);
    const auto day = platform::DayNumberOf(c.date);
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(IsoDateText(*day), c.iso);
  }
}

}  // namespace

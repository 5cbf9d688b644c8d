// The scales a chart is read on: date ticks by the span, round value steps
// clear of the frame, and their labels.
#include "platform/win/chart_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ChartTick;

std::vector<std::string> Labels(const std::vector<ChartTick>& ticks) {
  std::vector<std::string> labels;
  for (const ChartTick& t : ticks) labels.push_back(t.label);
  return labels;
}

double Day(LONG date) {
  return static_cast<double>(platform::DayOfChartDate(date));
}

TEST(ChartScale, DateTicksFallOnMonthOrYearStartsBySpan) {
  const struct {
    LONG first, last;
    std::vector<std::string> labels;
  } cases[] = {
      // Three weeks: every week from the first day.
      {20260105, 20260126, {"Jan 5", "Jan 12", "Jan 19", "Jan 26"}},
      // Five months: each month's start.
      {20260115, 20260615, {"Feb 2026", "Mar 2026", "Apr 2026", "May 2026", "Jun 2026"}},
      // Eight months: every other month, on odd months of the year.
      {20260105, 20260901, {"Mar 2026", "May 2026", "Jul 2026", "Sep 2026"}},
      // Four years: every half year; six years: each year's start.
      {20220115,
       20251215,
       {"Jul 2022", "Jan 2023", "Jul 2023", "Jan 2024", "Jul 2024", "Jan 2025", "Jul 2025"}},
      {20200115, 20251215, {"2021", "2022", "2023", "2024", "2025"}},
      // Seventy-six years: every ten, on years the step divides.
      {19500630, 20260630, {"1960", "1970", "1980", "1990", "2000", "2010", "2020"}},
  };
  for (const auto& c : cases) {
    const auto ticks = platform::DateTicks(Day(c.first), Day(c.last), 7);
    EXPECT_EQ(Labels(ticks), c.labels) << c.first << ".." << c.last;
    for (const ChartTick& t : ticks) {
      EXPECT_GE(t.at, Day(c.first));
      EXPECT_LE(t.at, Day(c.last));
    }
  }
}

TEST(ChartScale, ValuesOnRoundStepsClearOfTheFrame) {
  const struct {
    double low, high;
    bool negative;
    std::string unit;
    double bottom, top;
    std::vector<std::string> labels;
  } cases[] = {
      {1000, 2400, false, "$", 500, 2500, {"$500", "$1,000", "$1,500", "$2,000", "$2,500"}},
      // A flat line stands between two steps, not on the frame.
      {2200, 2200, false, "$", 2100, 2300, {"$2,100", "$2,200", "$2,300"}},
      {10, 12, false, "$/share", 9, 13, {"$9", "$10", "$11", "$12", "$13"}},
      {12.4, 12.9, false, "$/share", 12.2, 13, {"$12.20", "$12.40", "$12.60", "$12.80", "$13.00"}},
      // Never negative: the scale stops at 0.
      {0, 30000, false, "$", 0, 40000, {"$0", "$10,000", "$20,000", "$30,000", "$40,000"}},
      {-8.3, 12.5, true, "%", -10, 20, {"-10%", "0%", "10%", "20%"}},
  };
  for (const auto& c : cases) {
    const platform::ValueScale s = platform::ValueScaleOf(c.low, c.high, c.negative, c.unit, 5);
    EXPECT_NEAR(s.bottom, c.bottom, 1e-9) << c.low << ".." << c.high;
    EXPECT_NEAR(s.top, c.top, 1e-9) << c.low << ".." << c.high;
    if (!c.labels.empty()) {
      EXPECT_EQ(Labels(s.ticks), c.labels) << c.low << ".." << c.high;
    }
    EXPECT_TRUE(s.bottom < c.low || (s.bottom == 0 && c.low == 0)) << c.low;
    EXPECT_GT(s.top, c.high);
  }
}

TEST(ChartScale, LabelsHaveThousandsSeparatorsAndTheirUnit) {
  const struct {
    double value;
    const char* unit;
    int decimals;
    const char* text;
  } cases[] = {
      {30000, "$", 0, "$30,000"},
      {1234.56, "$", 2, "$1,234.56"},
      {-12.5, "$", 2, "-$12.50"},
      {1234567.891, "$", 2, "$1,234,567.89"},
      {12.5, "%", 1, "12.5%"},
      {-0.004, "%", 2, "0.00%"},
      {999.995, "$/share", 2, "$1,000.00"},
      {42, "", 0, "42"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ChartValueText(c.value, c.unit, c.decimals), c.text) << c.value;
  }
  EXPECT_EQ(platform::ChartDateOfDayNumber(platform::DayOfChartDate(20260229 - 1)), 20260228);
}

}  // namespace

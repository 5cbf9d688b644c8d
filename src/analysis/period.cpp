/*
 * Turns a choice of period into a start day counted back from today, and into its label.
 */
#include "analysis/period.h"

#include "analysis/day_numbers.h"

std::optional<int> PeriodStart(Period period, int today) {
  switch (period) {
    case Period::LastYear:
      return YearsBefore(today, 1);
    case Period::Last3Years:
      return YearsBefore(today, 3);
    case Period::Last5Years:
      return YearsBefore(today, 5);
    // The whole history has no start day, so this case leaves the switch for the empty result.
    case Period::SinceFirst:
      break;
  }
  return std::nullopt;
}

std::string PeriodName(Period period) {
  switch (period) {
    case Period::LastYear:
      return "Last year";
    case Period::Last3Years:
      return "Last 3 years";
    case Period::Last5Years:
      return "Last 5 years";
    case Period::SinceFirst:
      break;
  }
  return "Since the first transaction";
}

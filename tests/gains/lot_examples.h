#pragma once
// Lots for the tests of the lot matching: entries written as the books hold
// them (dollars in cents, shares in thousandths) on calendar days.

#include <string>
#include <vector>

#include "analysis/day_numbers.h"
#include "gains/lot_matching.h"

namespace gains_test {

inline int Day(int year, int month, int day) {
  return DayOfCivilDate({year, month, day});
}

// Dollars and shares as the registry shows them: "4000.00", "160.000".
std::int64_t CentsOf(const std::string& dollars);
std::int64_t ThousandthsOf(const std::string& shares);

inline LotEntry Buy(int day, const std::string& dollars, const std::string& shares) {
  return {day, CentsOf(dollars), ThousandthsOf(shares), true};
}
inline LotEntry Sell(int day, const std::string& dollars, const std::string& shares) {
  return {day, CentsOf(dollars), ThousandthsOf(shares), false};
}

// "2008-02-06 160.000 4000.00 5120.00 long" (acquired VARIOUS when shares of
// several days), for comparing parts as a table.
std::string PartText(const SalePart& part);
std::vector<std::string> PartTexts(const MatchedLots& lots);
// "2008-08-07 190.000 3800.00".
std::vector<std::string> HeldTexts(const MatchedLots& lots);

}  // namespace gains_test

#include "data/holding_value.h"

#include <cstdlib>

#include "data/number_text.h"

std::string HoldingValueText(double nav, double shares) {
  return ShownNumber(nav * shares, 10, 2);
}

double HoldingValue(double nav, double shares) {
  return std::strtod(HoldingValueText(nav, shares).c_str(), nullptr);
}

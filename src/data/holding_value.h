#pragma once
// What a holding is worth: its shares times its NAV, in the dollars the
// registry shows as its cash value (10 significant digits, then the cents,
// surplus decimals cut). Every view of a holding (the registry, the list of
// all funds, the reports, the export, the returns) shows these dollars, so
// that one holding on one day is worth one amount wherever it is shown.

#include <string>

// "9570.34" for 19.206 shares at 498.30.
std::string HoldingValueText(double nav, double shares);
// The same dollars as a number (a whole number of cents).
double HoldingValue(double nav, double shares);

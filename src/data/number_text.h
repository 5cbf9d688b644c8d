#pragma once
// The number text the program shows: SignificantText(value, digits), then
// exactly `decimals` decimals with the surplus cut off. A value that comes
// out in exponent form (below 0.0001, or of more whole digits than `digits`)
// is written out in plain form first, so that a tiny remainder shows as
// 0.00 and a large product in whole dollars, never as the mantissa alone.

#include <string>

std::string ShownNumber(double value, int digits, int decimals);

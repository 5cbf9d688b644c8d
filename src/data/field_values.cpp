#include "data/field_values.h"

#include <charconv>
#include <cmath>
#include <string>

double RoundToDecimals(double value, int decimals) {
  if (!std::isfinite(value) || decimals < 0) return value;
  // The shortest text that reads back as the value: the digits as typed.
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  const std::string text(buffer, written.ptr);
  const auto point = text.find('.');
  const std::string whole = text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  const auto places = static_cast<std::size_t>(decimals);
  if (fraction.size() <= places) return value;

  const bool up = fraction[places] >= '5';
  std::string digits = whole + fraction.substr(0, places);
  if (up) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }
  std::string rounded = digits.substr(0, digits.size() - places);
  // append, not "." + ...: GCC 12 warns falsely (-Wrestrict) on that at -O3.
  if (places > 0) rounded.append(1, '.').append(digits, digits.size() - places);
  double result = 0;
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
  return std::signbit(value) && result != 0 ? -result : result;
}

double SumInDecimals(double total, double amount, int decimals) {
  // Each term is within a hair of its decimal value, so the rounded sum is
  // the decimal sum.
  return RoundToDecimals(RoundToDecimals(total, decimals) + RoundToDecimals(amount, decimals),
                         decimals);
}

#include "data/number_text.h"

#include <cstdlib>

#include "data/formatting.h"

namespace {

// "d.ddde±XX" as the same digits in plain form, the point moved by XX.
std::string PlainForm(const std::string& text) {
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string sign;
  if (!mantissa.empty() && mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  // The point stands after the first digit, moved by the exponent.
  const int point = 1 + exponent;
  std::string plain;
  if (point <= 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    plain = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  } else {
    plain = digits.substr(0, static_cast<std::size_t>(point)) + "." +
            digits.substr(static_cast<std::size_t>(point));
  }
  return sign + plain;
}

}  // namespace

std::string ShownNumber(double value, int digits, int decimals) {
  std::string text = PlainForm(SignificantText(value, digits));
  if (decimals == 3)
    FixThreeDecimals(text);
  else
    FixTwoDecimals(text);
  return text;
}

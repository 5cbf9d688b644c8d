// Checks of values before they go into a record: numbers read whole from
// their texts, numbers that fit their fields, dates the library accepts.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "data/field_values.h"
#include "data/fund_files.h"

namespace {

// The decimal digits of |value| in its shortest text that reads back as the
// value (12.345, not 12.3449999...), split at the point.
void ShortestDecimalDigits(double value, std::string& whole, std::string& fraction) {
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  const std::string text(buffer, result.ptr);
  const auto point = text.find('.');
  whole = text.substr(0, point);
  fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
}

bool AllNines(std::string_view digits) {
  return digits.find_first_not_of('9') == std::string_view::npos;
}

}  // namespace

// As the field stores a number: the typed decimal value rounded half away
// from zero to the decimals, right-aligned in the width. A positive value
// above the largest the field holds (all nines) is refused even where
// rounding would bring it back to the largest; a minus sign takes a place of
// the width like a digit.
bool FitsNumericField(double value, NumericField field) {
  if (!std::isfinite(value) || field.decimals < 0 || field.width < 1) return false;
  const auto decimals = static_cast<std::size_t>(field.decimals);
  const int wholeRoom = field.decimals > 0 ? field.width - field.decimals - 1 : field.width;
  std::string whole, fraction;
  ShortestDecimalDigits(value, whole, fraction);
  fraction.resize(std::max(fraction.size(), decimals), '0');
  const std::string kept = fraction.substr(0, decimals);
  const bool droppedNonZero = fraction.find_first_not_of('0', decimals) != std::string::npos;

  const bool negative = std::signbit(value);
  if (!negative) {
    if (static_cast<int>(whole.size()) > wholeRoom) return false;
    if (static_cast<int>(whole.size()) == wholeRoom && AllNines(whole) && AllNines(kept) &&
        droppedNonZero)
      return false;
  }

  std::string digits = whole + kept;
  if (fraction.size() > decimals && fraction[decimals] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  std::size_t length = digits.size() + (decimals > 0 ? 1 : 0);  // the point
  if (negative && digits.find_first_not_of('0') != std::string::npos) ++length;
  return static_cast<int>(length) <= field.width;
}

// The text without blanks (and tabs) around it must be a decimal number as a
// whole: an optional sign, digits with an optional point, an optional
// exponent ("1e5" is 100000). Hexadecimal, "inf" and "nan" are no numbers
// here, nor is anything with characters left over ("12abc", "1,5").
bool ReadWholeNumber(std::string_view text, double& value) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    value = 0;
    return true;
  }
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);

  bool negative = false;
  std::string_view digits = text;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // The number itself starts with a digit or a point followed by a digit;
  // this keeps out "inf", "nan" and a second sign.
  if (digits.empty()) return false;
  const bool startsWithDigit = digits.front() >= '0' && digits.front() <= '9';
  const bool startsWithPoint =
      digits.size() > 1 && digits[0] == '.' && digits[1] >= '0' && digits[1] <= '9';
  if (!startsWithDigit && !startsWithPoint) return false;

  double parsed = 0;
  const char* end = digits.data() + digits.size();
  // The locale-free parser: a desktop locale with a decimal comma must not
  // change what a typed number means.
  const auto result = std::from_chars(digits.data(), end, parsed, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed)) return false;
  value = negative ? -parsed : parsed;
  return true;
}

bool IsPositiveNav(double nav) {
  return std::isfinite(nav) && RoundToDecimals(nav, kNavField.decimals) > 0;
}

bool IsValidDateText(std::string_view text) {
  char key[16] = {};
  const std::string dateText(text);
  return SCDCKDATE(key, dateText.c_str(), 1) >= 0;
}

#include "platform/softc/numeric_field.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace softc {
namespace {

// Decimal digits of |value|, split at the point: "12.345" -> "12", "345".
void ShortestDigits(double value, std::string* whole, std::string* fraction) {
  char buffer[400];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  const size_t point = text.find('.');
  *whole = text.substr(0, point);
  *fraction = point == std::string::npos ? "" : text.substr(point + 1);
}

// Adds one to a string of decimal digits.
void IncrementDigits(std::string* digits) {
  for (size_t i = digits->size(); i-- > 0;) {
    if ((*digits)[i] != '9') {
      ++(*digits)[i];
      return;
    }
    (*digits)[i] = '0';
  }
  digits->insert(digits->begin(), '1');
}

}  // namespace

NumericText FormatNumericField(double value, int width, int decimals) {
  if (!std::isfinite(value)) return {NumericFit::kTooWide, {}};
  const bool negative = std::signbit(value);
  std::string whole, fraction;
  ShortestDigits(value, &whole, &fraction);

  // Above the largest value (all nines) before any rounding: the integer
  // part alone is too wide, or it is all nines with more than nines after.
  const int whole_room = decimals > 0 ? width - decimals - 1 : width;
  if (!negative) {
    std::string kept = fraction.substr(0, static_cast<size_t>(decimals));
    const bool dropped_nonzero =
        fraction.find_first_not_of('0', static_cast<size_t>(decimals)) != std::string::npos;
    const std::string digits = whole + kept;
    const bool all_nines = static_cast<int>(whole.size()) == whole_room &&
                           kept.size() == static_cast<size_t>(decimals) &&
                           digits.find_first_not_of('9') == std::string::npos;
    if (static_cast<int>(whole.size()) > whole_room || (all_nines && dropped_nonzero)) {
      return {NumericFit::kTooWide, {}};
    }
  }

  // Round half away from zero at the field's decimals, on the digits.
  fraction.resize(std::max(fraction.size(), static_cast<size_t>(decimals)), '0');
  const std::string dropped = fraction.substr(static_cast<size_t>(decimals));
  std::string digits = whole + fraction.substr(0, static_cast<size_t>(decimals));
  const bool changed = dropped.find_first_not_of('0') != std::string::npos;
  if (!dropped.empty() && dropped[0] >= '5') IncrementDigits(&digits);

  const size_t whole_digits = digits.size() - static_cast<size_t>(decimals);
  std::string number = negative && digits.find_first_not_of('0') != std::string::npos ? "-" : "";
  number.append(digits, 0, whole_digits);
  if (decimals > 0) number.append(1, '.').append(digits, whole_digits);
  if (static_cast<int>(number.size()) > width) return {NumericFit::kTooWide, {}};

  NumericText out{changed ? NumericFit::kRounded : NumericFit::kExact, {}};
  out.text.assign(static_cast<size_t>(width) - number.size(), ' ');
  out.text += number;
  return out;
}

bool ParseNumericField(const char* chars, int width, double* value) {
  const char* begin = chars;
  const char* end = chars + width;
  while (begin < end && *begin == ' ') ++begin;
  while (end > begin && (end[-1] == ' ' || end[-1] == '\0')) --end;
  if (begin == end) {
    *value = 0.0;
    return true;
  }
  if (*begin == '+') ++begin;
  double parsed = 0.0;
  auto result = std::from_chars(begin, end, parsed, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != end) return false;
  *value = parsed;
  return true;
}

}  // namespace softc

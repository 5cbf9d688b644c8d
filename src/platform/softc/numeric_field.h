#pragma once
// The text of a numeric field: a number printed right-aligned in the field
// width with exactly the field's decimals, rounded half away from zero.

#include <string>

namespace softc {

enum class NumericFit {
  kExact,    // stored as given
  kRounded,  // stored, but rounding to the decimals changed the value
  kTooWide,  // above the largest value, or too wide for the field: not stored
};

struct NumericText {
  NumericFit fit;
  std::string text;  // the field's characters (width bytes) unless kTooWide
};

// Rounds on the shortest decimal text that reads back as `value` (the text a
// person typed, e.g. 12.345), not on its binary expansion (12.34499...), so
// that a typed half-cent rounds up as it does on paper.
NumericText FormatNumericField(double value, int width, int decimals);

// The value of a numeric field's characters: 0 for a blank field; false when
// the characters are not a number.
bool ParseNumericField(const char* chars, int width, double* value);

}  // namespace softc

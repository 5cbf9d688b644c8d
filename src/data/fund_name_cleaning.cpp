#include "data/fund_name_cleaning.h"

namespace {

constexpr char kReplacement = '_';
constexpr std::string_view kReplacedCharacters = "*\\?\"';:., /";

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 character of two or more bytes that
// starts at text[at], or 0 when none does (overlong forms and surrogates
// are no characters).
std::size_t MultiByteCharacterAt(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) -> unsigned char {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0;
  };
  const unsigned char lead = byte(0);
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  std::size_t length = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  if (!InRange(byte(1), secondLow, secondHigh)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!InRange(byte(i), 0x80, 0xBF)) return 0;
  }
  return length;
}

bool ReplacedAscii(unsigned char c) {
  return c < 0x20 || c == 0x7F ||
         kReplacedCharacters.find(static_cast<char>(c)) != std::string_view::npos;
}

bool ControlCharacter(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

std::string Cleaned(std::string_view typed, bool (*replaced)(unsigned char), char replacement) {
  std::string clean;
  clean.reserve(typed.size());
  for (std::size_t at = 0; at < typed.size();) {
    const auto c = static_cast<unsigned char>(typed[at]);
    if (c < 0x80) {
      clean += replaced(c) ? replacement : static_cast<char>(c);
      ++at;
    } else if (const std::size_t length = MultiByteCharacterAt(typed, at); length > 0) {
      clean.append(typed.substr(at, length));
      at += length;
    } else {
      clean += kReplacement;
      ++at;
    }
  }
  return clean;
}

}  // namespace

std::string CleanFundName(std::string_view typed) {
  return Cleaned(typed, ReplacedAscii, kReplacement);
}

std::string CleanFullName(std::string_view typed) {
  return Cleaned(typed, ControlCharacter, ' ');
}

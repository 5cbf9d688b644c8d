#include "data/typed_excerpt.h"

namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string TypedExcerpt(std::string_view typed) {
  return TypedExcerpt(typed, kMostQuotedCharacters);
}

std::string TypedExcerpt(std::string_view typed, std::size_t most) {
  const auto first = typed.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  typed = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
  std::size_t characters = 0;
  for (std::size_t at = 0; at < typed.size(); ++at) {
    if (IsContinuation(typed[at])) continue;
    if (characters++ == most) return std::string(typed.substr(0, at)) + "...";
  }
  return std::string(typed);
}

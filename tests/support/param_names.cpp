#include "support/param_names.h"

namespace testing_support {

std::string TestNameText(const std::string& text) {
  constexpr std::size_t kMostCharacters = 60;
  std::string name;
  for (char c : text) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (kept) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
    if (name.size() >= kMostCharacters) break;
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

}  // namespace testing_support

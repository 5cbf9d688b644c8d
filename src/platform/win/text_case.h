#pragma once
// Comparing and trimming the ASCII words of settings and keys, the way the
// platform compares them: letters in either case are the same, spaces and
// tabs around a word do not count.

#include <string_view>

namespace platform {

bool SameTextIgnoringCase(std::string_view a, std::string_view b);
std::string_view TrimmedText(std::string_view text);

}  // namespace platform

#pragma once
// Is a run of bytes well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no character cut off at the end?

#include <string_view>

namespace platform {

bool IsUtf8(std::string_view bytes);

}  // namespace platform

#pragma once
// Texts in double quotes with \\, \" and \n escaped, as the print journal
// and the script transcript write them.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Quoted(std::string_view text);
// Reads a quoted text at the start of `in`; on success `in` moves past it.
std::optional<std::string> Unquote(std::string_view& in);

}  // namespace platform

#pragma once
// Texts in double quotes, as the print journal and the script transcript
// write them and scripts give them: \\, \" and \n escaped, and every other
// control character too, so that none reaches a line raw: \r, \t and \v by
// name, the rest of C0 and DEL as \xHH (two hex digits; read in either
// case). Other bytes, UTF-8 included, stand as they are.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Quoted(std::string_view text);
// The same, put at the end of `out`.
void AppendQuoted(std::string& out, std::string_view text);
// The most bytes the quoted text can take: its quotes, and four for each
// byte (\xHH).
constexpr std::size_t QuotedRoom(std::size_t textSize) {
  return 2 + 4 * textSize;
}
// The same written at `at`, which has QuotedRoom(text.size()) bytes of
// room; returns the end of what it wrote.
char* PutQuoted(char* at, std::string_view text);
// Reads a quoted text at the start of `in`; on success `in` moves past it.
std::optional<std::string> Unquote(std::string_view& in);

}  // namespace platform

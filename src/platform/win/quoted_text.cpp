#include "platform/win/quoted_text.h"

namespace platform {

std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  out += '"';
  return out;
}

std::optional<std::string> Unquote(std::string_view& in) {
  if (in.empty() || in.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '"') {
      in.remove_prefix(i + 1);
      return out;
    }
    if (c == '\\') {
      if (i + 1 >= in.size()) return std::nullopt;
      const char next = in[++i];
      if (next == 'n') {
        out += '\n';
      } else if (next == '\\' || next == '"') {
        out += next;
      } else {
        return std::nullopt;
      }
      continue;
    }
    out += c;
  }
  return std::nullopt;  // no closing quote
}

}  // namespace platform

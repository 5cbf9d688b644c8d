#include "platform/win/quoted_text.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The escape of a character that must not stand raw, or nullptr.
const char* NamedEscape(char c) {
  switch (c) {
    case '\\':
      return "\\\\";
    case '"':
      return "\\\"";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\v':
      return "\\v";
    default:
      return nullptr;
  }
}

constexpr bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// Which bytes stand raw in a quoted text, looked up a byte at a time.
struct RawBytes {
  bool raw[256];
  constexpr RawBytes() : raw() {
    for (int c = 0; c < 256; ++c) {
      raw[c] = !IsControl(static_cast<unsigned char>(c)) && c != '\\' && c != '"';
    }
  }
};
constexpr RawBytes kRawBytes;

// Eight bytes at a time: whether none of them needs an escape (a control
// character, DEL, a backslash or a quote). A long report quotes every line
// it prints, and its lines are plain.
bool EightStandRaw(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  std::uint64_t x;
  std::memcpy(&x, at, sizeof x);
  const auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
  // Bytes below 0x20 (bytes of 0x80 and above are no controls).
  const bool low = ((x - kOnes * 0x20) & ~x & kHighs) != 0;
  return !low && !hasZero(x ^ (kOnes * 0x7F)) && !hasZero(x ^ (kOnes * '\\')) &&
         !hasZero(x ^ (kOnes * '"'));
}

}  // namespace

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  std::size_t plain = 0;  // the start of the run of characters that stand raw
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (i + 8 <= text.size() && EightStandRaw(text.data() + i)) i += 8;
    if (i == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (kRawBytes.raw[byte]) continue;
    out.append(text.data() + plain, i - plain);
    plain = i + 1;
    if (const char* escape = NamedEscape(text[i]); escape != nullptr) {
      out += escape;
    } else {
      out += "\\x";
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0x0F];
    }
  }
  out.append(text.data() + plain, text.size() - plain);
  out += '"';
}

std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  AppendQuoted(out, text);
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
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 >= in.size()) return std::nullopt;
    switch (const char next = in[++i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'v':
        out += '\v';
        break;
      case '\\':
      case '"':
        out += next;
        break;
      case 'x': {
        if (i + 2 >= in.size()) return std::nullopt;
        const int high = HexValue(in[i + 1]);
        const int low = HexValue(in[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;  // no closing quote
}

}  // namespace platform

#include "platform/win/quoted_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Sixteen bytes at a time, the same test.
bool SixteenStandRaw(const char* at) {
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  // Bytes of 0x1F and below are those that the unsigned minimum leaves alone.
  const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(0x1F)), x);
  const __m128i marks = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(0x7F)), _mm_cmpeq_epi8(x, _mm_set1_epi8('\\'))),
      _mm_cmpeq_epi8(x, _mm_set1_epi8('"')));
  return _mm_movemask_epi8(_mm_or_si128(controls, marks)) == 0;
}
#endif

}  // namespace

char* PutQuoted(char* at, std::string_view text) {
  *at++ = '"';
  const char* in = text.data();
  const char* const end = in + text.size();
  while (in < end) {
    // Copied sixteen or eight bytes at a time while none of them needs an
    // escape.
#if defined(__SSE2__)
    while (end - in >= 16 && SixteenStandRaw(in)) {
      std::memcpy(at, in, 16);
      at += 16;
      in += 16;
    }
#endif
    while (end - in >= 8 && EightStandRaw(in)) {
      std::memcpy(at, in, 8);
      at += 8;
      in += 8;
    }
    const char* const stop = std::min(end, in + 8);
    for (; in < stop; ++in) {
      const auto byte = static_cast<unsigned char>(*in);
      if (kRawBytes.raw[byte]) {
        *at++ = *in;
      } else if (const char* escape = NamedEscape(*in); escape != nullptr) {
        *at++ = escape[0];
        *at++ = escape[1];
      } else {
        *at++ = '\\';
        *at++ = 'x';
        *at++ = kHexDigits[byte >> 4];
        *at++ = kHexDigits[byte & 0x0F];
      }
    }
  }
  *at++ = '"';
  return at;
}

void AppendQuoted(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + QuotedRoom(text.size()));
  char* const end = PutQuoted(out.data() + start, text);
  out.resize(static_cast<std::size_t>(end - out.data()));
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

#pragma once
// The order of index keys: their bytes compared as unsigned characters, a
// shorter key before a longer one it begins, as strings compare. Inline and
// eight bytes at a time, since finds and page checks compare keys of a few
// bytes many times over.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace softc {

// <0, 0 or >0 as the first n bytes of a order before, equal or after those of b.
inline int CompareKeyBytes(const char* a, const char* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
  }
  for (; n > 0; ++a, ++b, --n) {
    if (*a != *b) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
  }
  return 0;
}

inline int CompareKeys(std::string_view a, std::string_view b) {
  const int c = CompareKeyBytes(a.data(), b.data(), a.size() < b.size() ? a.size() : b.size());
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

inline bool KeyBefore(std::string_view a, std::string_view b) {
  return CompareKeys(a, b) < 0;
}

inline bool SameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareKeyBytes(a.data(), b.data(), a.size()) == 0;
}

}  // namespace softc

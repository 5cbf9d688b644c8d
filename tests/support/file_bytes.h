#pragma once
// Little-endian numbers in file bytes, and a library session, for the test
// helpers that read books back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/softc/softc.h"

namespace testing_support {

inline uint32_t LittleEndian(const std::string& bytes, size_t at, int width) {
  uint32_t v = 0;
  for (int i = 0; i < width; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]))
         << (8 * i);
  return v;
}

// The library, initialised for the life of the object (closing whatever a
// session before it left open).
class LibrarySession {
 public:
  LibrarySession() { SCDINIT(20, 0); }
  ~LibrarySession() { SCDTERM(); }
  LibrarySession(const LibrarySession&) = delete;
  LibrarySession& operator=(const LibrarySession&) = delete;
};

}  // namespace testing_support

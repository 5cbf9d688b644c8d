#include "books/library_fault.h"

#include "platform/softc/softc.h"

std::string LibraryFaultFile() {
  constexpr int16_t kRoom = 4096;  // a native path
  std::string name(static_cast<size_t>(kRoom), '\0');
  if (SCDJFAULT(name.data(), kRoom) != SC_SUCCESS) return {};
  name.resize(name.find('\0'));
  return name;
}

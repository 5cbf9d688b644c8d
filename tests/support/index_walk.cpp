#include "support/index_walk.h"

#include <array>

#include "platform/softc/softc.h"

namespace testing_support {

IndexWalk WalkIndex(int16_t handle) {
  IndexWalk walk;
  std::array<char, 256> key{};  // the longest key and its end
  int32_t record = 0;
  for (walk.end = SCDCKTOP(handle, key.data(), &record); walk.end == SC_SUCCESS;
       walk.end = SCDCKNEXT(handle, key.data(), &record)) {
    walk.entries.emplace_back(key.data(), record);
  }
  return walk;
}

IndexEntries IndexFileEntries(const std::filesystem::path& file) {
  int16_t index = -1;
  if (SCDCOPENX(&index, file.c_str(), 0) < 0) return {};
  IndexEntries entries = WalkIndex(index).entries;
  SCDCCLOSE(index);
  return entries;
}

}  // namespace testing_support

#pragma once
// The entries of an index in key order, read through the library as the
// program reads them (SCDCKTOP, then SCDCKNEXT until it stops): each key,
// padded to the key length, with its record number.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

using IndexEntries = std::vector<std::pair<std::string, int32_t>>;

struct IndexWalk {
  IndexEntries entries;
  int16_t end = 0;  // what stopped the walk: SC_EMPTY, SC_END, or an error
};

// The walk of an index open in the library under `handle`.
IndexWalk WalkIndex(int16_t handle);
// Its entries only, with record numbers of the type asked for (an
// inspection of the file's pages gives them as uint32_t).
template <typename Record = int32_t>
std::vector<std::pair<std::string, Record>> EntriesOf(int16_t handle) {
  std::vector<std::pair<std::string, Record>> entries;
  for (auto& [key, record] : WalkIndex(handle).entries)
    entries.emplace_back(std::move(key), static_cast<Record>(record));
  return entries;
}
// The entries of an index file, opened and closed again in the library
// (which is initialised); none when it cannot be opened.
IndexEntries IndexFileEntries(const std::filesystem::path& file);

}  // namespace testing_support

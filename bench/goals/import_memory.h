#pragma once
// The memory an import of a fund's NAV history takes beside the size of its
// CSV file: the peak resident memory of a process that imports `rows` rows
// less that of one that imports ten, each in a child process of its own.

#include <cstdint>
#include <filesystem>

namespace bench {

struct ImportMemory {
  int64_t csvBytes = 0;
  int64_t peakBytes = 0;  // beyond the small import's
};

ImportMemory MeasureImportMemory(const std::filesystem::path& parent, int64_t rows);

}  // namespace bench

#pragma once
// The memory an import of a fund's NAV history takes beside the size of its
// CSV file: the peak resident memory of a process that imports `rows` rows
// less that of one that imports ten, each in a child process of its own:
// this benchmark started anew, not a fork that keeps its parent's heap.

#include <cstdint>
#include <filesystem>

namespace bench {

struct ImportMemory {
  int64_t csvBytes = 0;
  int64_t peakBytes = 0;  // beyond the small import's
};

ImportMemory MeasureImportMemory(const std::filesystem::path& parent, int64_t rows);

// Whether this run is the child an import is measured in, and its main.
bool IsImportChild(int argc, char** argv);
int ImportChildMain(char** argv);

}  // namespace bench

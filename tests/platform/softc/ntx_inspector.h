#pragma once
// Reads an index file on its own, from its bytes, and checks its tree: the
// tests' independent view of what the library wrote.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace softc_test {

struct NtxInspection {
  std::string error;                                      // empty when the file is a sound tree
  std::vector<std::pair<std::string, uint32_t>> entries;  // in tree order
  int depth = 0;
  size_t pages = 0;           // in the file, the header included
  size_t reachablePages = 0;  // entry pages of the tree
  size_t freePages = 0;       // on the free list
  size_t underfullPages = 0;  // pages other than the root below half a page
};

// Checks page layout, child offsets, key order within and across pages,
// leaves at one depth, no page reached twice, and a free list of pages out
// of the tree, each laid out as other xBase tools read a free page.
NtxInspection InspectNtx(const std::string& path);

}  // namespace softc_test

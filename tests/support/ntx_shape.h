#pragma once
// The shape of an index file's tree, read from its bytes: to show that an
// operation under test splits a leaf or the root.

#include <cstdint>
#include <filesystem>

namespace testing_support {

struct NtxShape {
  uint32_t root = 0;  // offset of the root page
  int depth = 0;      // 1: the root is a leaf
  int leaves = 0;
  bool operator==(const NtxShape&) const = default;
};

// The shape, or all zero when the file is no walkable tree.
NtxShape ReadNtxShape(const std::filesystem::path& file);

}  // namespace testing_support

#include "support/ntx_shape.h"

#include <set>
#include <string>

#include "support/file_bytes.h"
#include "support/replay_harness.h"

namespace testing_support {
namespace {

constexpr size_t kPage = 1024;

// Adds the leaves below page to shape; false on a page that is no page.
bool Walk(const std::string& b, uint32_t page, int level, std::set<uint32_t>& seen,
          NtxShape& shape) {
  if (page == 0 || page % kPage != 0 || page + kPage > b.size() || !seen.insert(page).second ||
      level > 32)
    return false;
  const uint32_t count = LittleEndian(b, page, 2);
  auto child = [&](uint32_t slot) {
    return LittleEndian(b, page + LittleEndian(b, page + 2 + 2 * slot, 2), 4);
  };
  if (child(0) == 0) {
    ++shape.leaves;
    if (shape.depth == 0) shape.depth = level;
    return shape.depth == level;
  }
  for (uint32_t slot = 0; slot <= count; ++slot) {
    if (!Walk(b, child(slot), level + 1, seen, shape)) return false;
  }
  return true;
}

}  // namespace

NtxShape ReadNtxShape(const std::filesystem::path& file) {
  const std::string b = ReadFile(file);
  if (b.size() < 2 * kPage) return {};
  NtxShape shape;
  shape.root = LittleEndian(b, 4, 4);
  std::set<uint32_t> seen;
  return Walk(b, shape.root, 1, seen, shape) ? shape : NtxShape{};
}

}  // namespace testing_support

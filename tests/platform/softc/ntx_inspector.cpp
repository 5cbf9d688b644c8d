#include "ntx_inspector.h"

#include <functional>
#include <set>

#include "softc_test_util.h"

namespace softc_test {

NtxInspection InspectNtx(const std::string& path) {
  NtxInspection out;
  const std::vector<unsigned char> b = ReadBytes(path);
  out.pages = b.size() / 1024;
  if (b.size() < 2048 || b.size() % 1024 != 0) {
    out.error = "size " + std::to_string(b.size());
    return out;
  }
  const uint32_t root = U32At(b, 4), freeHead = U32At(b, 8);
  const size_t itemSize = U16At(b, 12), keyLength = U16At(b, 14);
  const size_t maxItems = U16At(b, 18), half = U16At(b, 20);
  if (U16At(b, 0) != 6 || itemSize != keyLength + 8 || maxItems < 2) {
    out.error = "header";
    return out;
  }
  auto valid_page = [&](uint32_t offset) {
    return offset != 0 && offset % 1024 == 0 && offset / 1024 < out.pages;
  };
  std::set<uint32_t> seen;
  int leaf_depth = -1;
  std::function<bool(uint32_t, int)> visit = [&](uint32_t page, int depth) -> bool {
    if (!valid_page(page) || !seen.insert(page).second) {
      out.error = "page " + std::to_string(page) + " invalid or reached twice";
      return false;
    }
    const size_t base = page;
    const size_t count = U16At(b, base);
    if (count > maxItems) {
      out.error = "count";
      return false;
    }
    if (page != root && count < half) ++out.underfullPages;
    std::vector<uint32_t> children;
    for (size_t i = 0; i <= count; ++i) {
      const size_t slot = U16At(b, base + 2 + 2 * i);
      if (slot < 2 + 2 * (maxItems + 1) || slot + (i < count ? itemSize : 4) > 1024) {
        out.error = "slot offset";
        return false;
      }
      children.push_back(U32At(b, base + slot));
    }
    const bool leaf = children[0] == 0;
    for (uint32_t child : children) {
      if ((child == 0) != leaf) {
        out.error = "mixed page";
        return false;
      }
    }
    if (leaf) {
      if (leaf_depth < 0) leaf_depth = depth;
      if (leaf_depth != depth) {
        out.error = "leaves at different depths";
        return false;
      }
    }
    for (size_t i = 0; i <= count; ++i) {
      if (!leaf && !visit(children[i], depth + 1)) return false;
      if (i == count) break;
      const size_t slot = U16At(b, base + 2 + 2 * i);
      std::string key(b.begin() + static_cast<long>(base + slot + 8),
                      b.begin() + static_cast<long>(base + slot + 8 + keyLength));
      if (!out.entries.empty() && key < out.entries.back().first) {
        out.error = "keys out of order";
        return false;
      }
      out.entries.emplace_back(key, U32At(b, base + slot + 4));
    }
    return true;
  };
  if (!visit(root, 1)) return out;
  out.depth = leaf_depth;
  out.reachablePages = seen.size();
  // A free page: key count 0, and the next page in the child field of the
  // item that offset 0 points to.
  for (uint32_t p = freeHead; p != 0;) {
    if (!valid_page(p) || seen.count(p) != 0 || U16At(b, p) != 0) {
      out.error = "free list reaches page " + std::to_string(p);
      return out;
    }
    const size_t first_item = U16At(b, p + 2);
    if (first_item < 2 || first_item + 4 > 1024) {
      out.error = "free page " + std::to_string(p) + " without a first item";
      return out;
    }
    seen.insert(p);
    ++out.freePages;
    p = U32At(b, p + first_item);
  }
  return out;
}

}  // namespace softc_test

#pragma once
// A small, fixed-size cache of decoded index pages, for the pages that an
// open index reads again and again (the pages near the root, the leaf of the
// last find). It holds clean copies only: a page is cached after it was read
// and checked, or after it was written, exactly as it is in the file. The
// exclusive lock of the open keeps other writers out, so a copy stays true
// until the index itself writes the page, and every write replaces or drops
// the copy. Its size does not depend on the number of entries.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/softc/ntx_page.h"

namespace softc {

using NodeRef = std::shared_ptr<const IndexNode>;

class PageCache {
 public:
  static constexpr size_t kCapacity = 64;

  // The cached page, or null.
  NodeRef Find(uint32_t page);
  // Caches the page, pushing out the one unused for longest when full.
  void Put(uint32_t page, NodeRef node);
  void Forget(uint32_t page);
  void Clear();

 private:
  struct Entry {
    uint32_t page = 0;
    uint64_t last_use = 0;
    NodeRef node;
  };
  std::vector<Entry> entries_;
  uint64_t clock_ = 0;
};

}  // namespace softc

#pragma once
// A bounded cache of decoded index pages. It holds clean copies only: a page
// is cached after it was read and checked, or after it was written, exactly
// as it is in the file. The exclusive lock of the open keeps other writers
// out, so a copy stays true until the index itself writes the page, and
// every write replaces or drops the copy.
//
// Inner pages and leaves are kept apart, each with its own least recently
// used order: every descent goes through the inner pages, while a leaf of a
// large index is seldom met again, so a run of leaves must not push out the
// inner pages. With all inner pages kept (up to kInnerCapacity of them, the
// whole inner tree of a million date keys), a find in a large index reads at
// most its leaf. The number of pages held never depends on the number of
// entries.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/softc/ntx_page.h"

namespace softc {

using NodeRef = std::shared_ptr<const IndexNode>;

class PageCache {
 public:
  static constexpr size_t kInnerCapacity = 1024;
  static constexpr size_t kLeafCapacity = 256;

  // The cached page, or null.
  NodeRef Find(uint32_t page);
  // Caches the page, pushing out the one of its kind unused for longest when
  // that kind is full.
  void Put(uint32_t page, NodeRef node);
  void Forget(uint32_t page);
  void Clear();
  size_t size() const { return where_.size(); }

 private:
  struct Entry {
    uint32_t page;
    NodeRef node;
  };
  using Order = std::list<Entry>;  // most recently used first
  struct Place {
    Order* order;
    Order::iterator entry;
  };

  Order& OrderFor(const IndexNode& node) { return node.IsLeaf() ? leaves_ : inner_; }

  Order inner_;
  Order leaves_;
  std::unordered_map<uint32_t, Place> where_;
};

}  // namespace softc

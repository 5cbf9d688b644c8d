#include "platform/softc/ntx_page_cache.h"

#include <algorithm>
#include <utility>

namespace softc {

NodeRef PageCache::Find(uint32_t page) {
  for (Entry& e : entries_) {
    if (e.page == page) {
      e.last_use = ++clock_;
      return e.node;
    }
  }
  return nullptr;
}

void PageCache::Put(uint32_t page, NodeRef node) {
  for (Entry& e : entries_) {
    if (e.page == page) {
      e.node = std::move(node);
      e.last_use = ++clock_;
      return;
    }
  }
  if (entries_.size() < kCapacity) {
    entries_.push_back({page, ++clock_, std::move(node)});
    return;
  }
  Entry& oldest =
      *std::min_element(entries_.begin(), entries_.end(),
                        [](const Entry& a, const Entry& b) { return a.last_use < b.last_use; });
  oldest = {page, ++clock_, std::move(node)};
}

void PageCache::Forget(uint32_t page) {
  std::erase_if(entries_, [page](const Entry& e) { return e.page == page; });
}

void PageCache::Clear() {
  entries_.clear();
  entries_.shrink_to_fit();
}

}  // namespace softc

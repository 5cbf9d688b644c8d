#include "platform/softc/ntx_page_cache.h"

#include <utility>

namespace softc {

NodeRef PageCache::Find(uint32_t page) {
  const auto found = where_.find(page);
  if (found == where_.end()) return nullptr;
  Place& place = found->second;
  place.order->splice(place.order->begin(), *place.order, place.entry);
  return place.entry->node;
}

void PageCache::Put(uint32_t page, NodeRef node) {
  if (node == nullptr) {
    Forget(page);
    return;
  }
  Order& order = OrderFor(*node);
  const auto found = where_.find(page);
  if (found != where_.end()) {
    Place& place = found->second;
    place.entry->node = std::move(node);
    // A page that changed kind (a leaf that became inner, or back) moves
    // to the order of its new kind.
    order.splice(order.begin(), *place.order, place.entry);
    place.order = &order;
  } else {
    order.push_front(Entry{page, std::move(node)});
    where_.emplace(page, Place{&order, order.begin()});
  }
  const size_t capacity = &order == &inner_ ? kInnerCapacity : kLeafCapacity;
  while (order.size() > capacity) {
    where_.erase(order.back().page);
    order.pop_back();
  }
}

void PageCache::Forget(uint32_t page) {
  const auto found = where_.find(page);
  if (found == where_.end()) return;
  found->second.order->erase(found->second.entry);
  where_.erase(found);
}

void PageCache::Clear() {
  inner_.clear();
  leaves_.clear();
  where_.clear();
}

}  // namespace softc

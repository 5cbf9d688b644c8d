#include "platform/softc/ntx_page_cache.h"

#include <utility>

namespace softc {

PageCache::PageCache() : entries_(kEntries), buckets_(kBuckets, kNone) {
  Clear();
}

size_t PageCache::Probe(uint32_t page) const {
  size_t b = Bucket(page);
  while (buckets_[b] != kNone && entries_[buckets_[b]].page != page) b = (b + 1) % kBuckets;
  return b;
}

void PageCache::Unlink(uint32_t e) {
  Entry& entry = entries_[e];
  Order& order = orders_[entry.kind];
  (entry.newer == kNone ? order.newest : entries_[entry.newer].older) = entry.older;
  (entry.older == kNone ? order.oldest : entries_[entry.older].newer) = entry.newer;
  entry.newer = entry.older = kNone;
  --order.size;
}

void PageCache::PushNewest(uint32_t e) {
  Entry& entry = entries_[e];
  Order& order = orders_[entry.kind];
  entry.newer = kNone;
  entry.older = order.newest;
  (order.newest == kNone ? order.oldest : entries_[order.newest].newer) = e;
  order.newest = e;
  ++order.size;
}

void PageCache::Remove(size_t bucket) {
  const uint32_t e = buckets_[bucket];
  Unlink(e);
  entries_[e].node.reset();
  free_.push_back(e);
  // Shift later entries of the probe run back, so that no run has a gap.
  size_t hole = bucket;
  for (size_t b = (bucket + 1) % kBuckets; buckets_[b] != kNone; b = (b + 1) % kBuckets) {
    const size_t home = Bucket(entries_[buckets_[b]].page);
    // Does b's entry belong at or before the hole (cyclically)?
    const bool moves = hole <= b ? (home <= hole || home > b) : (home <= hole && home > b);
    if (moves) {
      buckets_[hole] = buckets_[b];
      hole = b;
    }
  }
  buckets_[hole] = kNone;
}

void PageCache::FileHas(uint32_t pageCount) {
  if (pageCount > kMostWholePages) {
    if (keepsWhole_) StopKeepingWhole();
    return;
  }
  if (!keepsWhole_ && size() == 0) keepsWhole_ = true;
  if (keepsWhole_ && whole_.size() < pageCount) whole_.resize(pageCount);
}

void PageCache::StopKeepingWhole() {
  whole_.clear();
  whole_.shrink_to_fit();
  wholeHeld_ = 0;
  keepsWhole_ = false;
}

NodeRef PageCache::Find(uint32_t page) {
  if (keepsWhole_) {
    const size_t n = page / kPageSize;
    if (n >= whole_.size() || whole_[n] == nullptr) return nullptr;
    // A large file's page is seldom in the processor's cache: all of its
    // lines are asked for at once, before the search through it waits on
    // them one by one.
    const char* bytes = reinterpret_cast<const char*>(whole_[n].get());
    for (size_t at = 0; at < sizeof(IndexPage); at += 64) __builtin_prefetch(bytes + at);
    return whole_[n];
  }
  const size_t b = Probe(page);
  if (buckets_[b] == kNone) return nullptr;
  const uint32_t e = buckets_[b];
  Unlink(e);
  PushNewest(e);
  return entries_[e].node;
}

void PageCache::Put(uint32_t page, NodeRef node) {
  if (node == nullptr) {
    Forget(page);
    return;
  }
  if (keepsWhole_) {
    const size_t n = page / kPageSize;
    if (n >= kMostWholePages) {
      StopKeepingWhole();
    } else {
      if (n >= whole_.size()) whole_.resize(n + 1);
      wholeHeld_ += whole_[n] == nullptr ? 1 : 0;
      whole_[n] = std::move(node);
      return;
    }
  }
  const int kind = node->IsLeaf() ? 1 : 0;
  const size_t b = Probe(page);
  uint32_t e = buckets_[b];
  if (e != kNone) {
    // A page that changed kind (a leaf that became inner, or back) moves
    // to the order of its new kind.
    Unlink(e);
  } else {
    if (free_.empty()) return;  // cannot happen: each put leaves an entry free
    e = free_.back();
    free_.pop_back();
    buckets_[b] = e;
    entries_[e].page = page;
  }
  entries_[e].kind = kind;
  entries_[e].node = std::move(node);
  PushNewest(e);
  const size_t capacity = kind == 0 ? kInnerCapacity : kLeafCapacity;
  while (orders_[kind].size > capacity) Remove(Probe(entries_[orders_[kind].oldest].page));
}

void PageCache::Forget(uint32_t page) {
  if (keepsWhole_) {
    const size_t n = page / kPageSize;
    if (n < whole_.size() && whole_[n] != nullptr) {
      whole_[n].reset();
      --wholeHeld_;
    }
    return;
  }
  const size_t b = Probe(page);
  if (buckets_[b] != kNone) Remove(b);
}

void PageCache::Clear() {
  StopKeepingWhole();
  for (Entry& entry : entries_) entry = Entry{};
  buckets_.assign(kBuckets, kNone);
  free_.clear();
  for (uint32_t e = static_cast<uint32_t>(kEntries); e-- > 0;) free_.push_back(e);
  orders_[0] = orders_[1] = Order{};
}

}  // namespace softc

#pragma once
// A bounded cache of index pages as read (IndexPage). It holds clean copies
// only: a page is cached after it was read and checked, or after it was
// written, exactly as it is in the file. The exclusive lock of the open keeps
// other writers out, so a copy stays true until the index itself writes the
// page, and every write replaces or drops the copy.
//
// Inner pages and leaves are kept apart, each with its own least recently
// used order: every descent goes through the inner pages, while a leaf of a
// large index is seldom met again, so a run of leaves must not push out the
// inner pages. With all inner pages kept (up to kInnerCapacity of them, the
// whole inner tree of a million date keys), a find in a large index reads at
// most its leaf. The number of pages held never depends on the number of
// entries, and finding, putting and pushing out a page allocate nothing.
//
// An index file of up to kMostWholePages pages (a million date keys take
// about 27,000) is kept whole instead, once the index tells the cache its
// size (FileHas): every page read or written stays, found by its number, and
// nothing is pushed out. A seek in a large index then finds its leaf decoded
// too, instead of copying and decoding it again; the memory is what the
// file's bytes took before they were decoded. Should the file grow beyond
// that, the cache forgets what it kept whole and goes on with the two orders.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/softc/ntx_page.h"

namespace softc {

using NodeRef = std::shared_ptr<const IndexPage>;

class PageCache {
 public:
  static constexpr size_t kInnerCapacity = 1024;
  static constexpr size_t kLeafCapacity = 2048;
  static constexpr size_t kMostWholePages = 32768;

  PageCache();

  // The index file now has this many pages (its header included). Up to
  // kMostWholePages, an empty cache starts keeping every page; a file grown
  // beyond them ends that.
  void FileHas(uint32_t pageCount);
  bool KeepsWhole() const { return keepsWhole_; }

  // The cached page, or null.
  NodeRef Find(uint32_t page);
  // Caches the page, pushing out the one of its kind unused for longest when
  // that kind is full.
  void Put(uint32_t page, NodeRef node);
  void Forget(uint32_t page);
  void Clear();
  size_t size() const { return orders_[0].size + orders_[1].size + wholeHeld_; }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  // One more than both kinds hold: a page put into a full kind is taken in
  // before the oldest of its kind goes.
  static constexpr size_t kEntries = kInnerCapacity + kLeafCapacity + 1;
  static constexpr size_t kBuckets = 8192;  // a power of two, over twice the entries

  struct Entry {
    uint32_t page = 0;
    uint32_t newer = kNone;
    uint32_t older = kNone;
    int kind = 0;  // 0 inner, 1 leaf
    NodeRef node;
  };
  struct Order {  // a list of entries, most recently used first
    uint32_t newest = kNone;
    uint32_t oldest = kNone;
    size_t size = 0;
  };

  static size_t Bucket(uint32_t page) { return (page / kPageSize * 2654435761u) % kBuckets; }
  // The bucket holding the page, or the empty bucket where it would go.
  size_t Probe(uint32_t page) const;
  void Unlink(uint32_t entry);
  void PushNewest(uint32_t entry);
  void Remove(size_t bucket);  // the entry of that bucket, out of the table and its order

  // Kept whole: the pages by number (page offset / kPageSize).
  bool keepsWhole_ = false;
  std::vector<NodeRef> whole_;
  size_t wholeHeld_ = 0;
  void StopKeepingWhole();

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;     // unused entries
  std::vector<uint32_t> buckets_;  // entry numbers, kNone when empty
  Order orders_[2];
};

}  // namespace softc

#pragma once
// What the library may hold in memory for one open table and its index, at
// most, whatever their size: the pages its index keeps (ntx_page_cache.h)
// with the blocks of its file (ntx_index.h), and the blocks of the table's
// records (table_read_cache.h).

#include <cstddef>

#include "platform/softc/ntx_index.h"
#include "platform/softc/ntx_page_cache.h"
#include "platform/softc/table_read_cache.h"

namespace softc {

// A cached index page: its 1024 bytes and its bookkeeping.
inline constexpr size_t kCachedPageBytes = kPageSize + 128;
// A block of a file: its bytes and, generously, its bookkeeping.
inline constexpr size_t BlocksBytes(size_t most) {
  return most / TableReadCache::kBlockSize * (TableReadCache::kBlockSize + 256);
}
// The page cache keeps a file of up to kMostWholePages pages whole, or the
// pages of its two orders: whichever holds more, with the table of pages by
// number, one block read at a time, and the blocks of a larger file.
inline constexpr size_t kMostCachedPages =
    PageCache::kMostWholePages > PageCache::kInnerCapacity + PageCache::kLeafCapacity
        ? PageCache::kMostWholePages
        : PageCache::kInnerCapacity + PageCache::kLeafCapacity;
inline constexpr size_t kMostIndexCacheBytes =
    kMostCachedPages * kCachedPageBytes + PageCache::kMostWholePages * sizeof(NodeRef) +
    TableReadCache::kBlockSize + BlocksBytes(NtxIndex::kMostBlockBytes);
inline constexpr size_t kMostTableCacheBytes = BlocksBytes(TableReadCache::kMostBytes);
inline constexpr size_t kMostCachedBytes = kMostIndexCacheBytes + kMostTableCacheBytes;

}  // namespace softc

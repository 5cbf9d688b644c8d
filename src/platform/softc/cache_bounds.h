#pragma once
// What the library may hold in memory for one open table and its index, at
// most, whatever their size: the pages its index keeps (ntx_page_cache.h)
// and the blocks of the table's records (table_read_cache.h).

#include <cstddef>

#include "platform/softc/ntx_page_cache.h"
#include "platform/softc/table_read_cache.h"

namespace softc {

// A cached index page: its 1024 bytes and its bookkeeping.
inline constexpr size_t kCachedPageBytes = kPageSize + 128;
inline constexpr size_t kMostIndexCacheBytes =
    (PageCache::kInnerCapacity + PageCache::kLeafCapacity) * kCachedPageBytes;
// A block of records: its bytes and, generously, its bookkeeping.
inline constexpr size_t kMostTableCacheBytes =
    TableReadCache::kMostBytes / TableReadCache::kBlockSize * (TableReadCache::kBlockSize + 256);
inline constexpr size_t kMostCachedBytes = kMostIndexCacheBytes + kMostTableCacheBytes;

}  // namespace softc

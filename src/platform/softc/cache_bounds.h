#pragma once
// What the library may hold in memory for one open table and its index, at
// most, whatever their size: the pages its index keeps (ntx_page_cache.h).

#include <cstddef>

#include "platform/softc/ntx_page_cache.h"

namespace softc {

// A cached index page: its 1024 bytes and its bookkeeping.
inline constexpr size_t kCachedPageBytes = kPageSize + 128;
inline constexpr size_t kMostCachedBytes =
    (PageCache::kInnerCapacity + PageCache::kLeafCapacity) * kCachedPageBytes;

}  // namespace softc

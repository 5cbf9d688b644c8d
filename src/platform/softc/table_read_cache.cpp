#include "platform/softc/table_read_cache.h"

#include <algorithm>
#include <cstring>

namespace softc {

TableReadCache::Block* TableReadCache::Find(uint64_t index) {
  auto found = slots_.find(index);
  return found == slots_.end() ? nullptr : &blocks_[found->second];
}

TableReadCache::Block* TableReadCache::Take(uint64_t index) {
  size_t slot = blocks_.size();
  if ((blocks_.size() + 1) * kBlockSize <= mostBytes_) {
    // Not cleared: only bytes read or written into it are ever copied out.
    blocks_.push_back(Block{0, 0, 0, std::make_unique_for_overwrite<char[]>(kBlockSize)});
  } else {
    slot = 0;
    for (size_t i = 1; i < blocks_.size(); ++i) {
      if (blocks_[i].used < blocks_[slot].used) slot = i;
    }
    slots_.erase(blocks_[slot].start / kBlockSize);
  }
  Block& block = blocks_[slot];
  block.start = index * kBlockSize;
  block.valid = 0;
  slots_[index] = slot;
  return &block;
}

TableReadCache::Block* TableReadCache::Load(const LockedFile& file, uint64_t index, size_t upto,
                                            uint64_t end) {
  Block* block = Find(index);
  if (block != nullptr && block->valid >= upto) return block;
  if (block == nullptr) block = Take(index);
  const size_t length = static_cast<size_t>(std::min<uint64_t>(kBlockSize, end - block->start));
  if (length < upto || !file.ReadAt(block->start, block->bytes.get(), length)) {
    block->valid = 0;
    return nullptr;
  }
  block->valid = length;
  return block;
}

bool TableReadCache::Read(const LockedFile& file, uint64_t offset, void* data, size_t n,
                          uint64_t end) {
  if (n == 0) return true;
  const uint64_t first = offset / kBlockSize, last = (offset + n - 1) / kBlockSize;
  // Near the last read: the same block, or one beside it.
  const bool near = lastBlock_ != UINT64_MAX && first + 1 >= lastBlock_ && first <= lastBlock_ + 1;
  lastBlock_ = first;
  bool held = true;
  for (uint64_t b = first; b <= last && held; ++b) {
    const Block* block = Find(b);
    held = block != nullptr &&
           block->start + block->valid >= std::min(offset + n, (b + 1) * kBlockSize);
  }
  if (!held && end > mostBytes_ && !near) return file.ReadAt(offset, data, n);
  char* out = static_cast<char*>(data);
  for (uint64_t b = first; b <= last; ++b) {
    const uint64_t start = b * kBlockSize;
    const uint64_t from = std::max(offset, start);
    const uint64_t to = std::min(offset + n, start + kBlockSize);
    Block* block = Load(file, b, static_cast<size_t>(to - start), end);
    if (block == nullptr) return false;
    block->used = ++clock_;
    std::memcpy(out + (from - offset), block->bytes.get() + (from - start), to - from);
  }
  return true;
}

void TableReadCache::Wrote(uint64_t offset, const void* data, size_t n) {
  if (n == 0) return;
  const char* in = static_cast<const char*>(data);
  for (uint64_t b = offset / kBlockSize; b <= (offset + n - 1) / kBlockSize; ++b) {
    Block* block = Find(b);
    if (block == nullptr) continue;
    const size_t from = static_cast<size_t>(std::max(offset, block->start) - block->start);
    const size_t to =
        static_cast<size_t>(std::min(offset + n, block->start + kBlockSize) - block->start);
    // Bytes beyond a gap after the valid ones would stand beside unknown ones.
    if (from > block->valid) continue;
    std::memcpy(block->bytes.get() + from, in + (block->start + from - offset), to - from);
    block->valid = std::max(block->valid, to);
  }
}

void TableReadCache::Forget(uint64_t offset, size_t n) {
  if (n == 0) return;
  for (uint64_t b = offset / kBlockSize; b <= (offset + n - 1) / kBlockSize; ++b) {
    Block* block = Find(b);
    if (block == nullptr) continue;
    const size_t from = static_cast<size_t>(std::max(offset, block->start) - block->start);
    block->valid = std::min(block->valid, from);
  }
}

void TableReadCache::Clear() {
  blocks_.clear();
  slots_.clear();
  lastBlock_ = UINT64_MAX;
}

}  // namespace softc

#pragma once
// The blocks of an open table's file as read, so that a pass over the
// records reads the file in blocks of kBlockSize bytes instead of a record
// per call. It holds clean copies only: every write of the table goes
// through Wrote() (or Forget() when it failed), which puts the bytes into
// the blocks that hold them, so a block is always what the file holds (the
// operation's overlay included: the library's reads see it alike). The
// exclusive lock of the open keeps other writers out; a rollback or a
// recovery changes the file under the table, and the table clears the
// cache then (DbfTable::Reload).
//
// An index keeps its file's pages in one too (ntx_index.h), with a bound of
// its own.
//
// A file whose bytes fit the bound (kMostBytes for a table) is kept whole as
// it is read. A larger
// one is read in blocks only where the reads go through the file in order
// (the block of the last read, or the next one); a read elsewhere in it
// takes just its bytes, as a block would then mostly be read for nothing.
// Least recently used blocks make room for new ones.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/softc/file_io.h"

namespace softc {

class TableReadCache {
 public:
  static constexpr size_t kBlockSize = 64 << 10;
  static constexpr size_t kMostBytes = 64 << 20;

  explicit TableReadCache(size_t mostBytes = kMostBytes) : mostBytes_(mostBytes) {}

  // Reads [offset, offset + n) of the file into data; the range lies below
  // `end`, the end of the file's last whole record, and blocks are read up to
  // it. False when the file could not be read (nothing is kept then).
  bool Read(const LockedFile& file, uint64_t offset, void* data, size_t n, uint64_t end);
  // The table wrote these bytes (into the file, or into the operation's
  // overlay): the blocks that hold them take them.
  void Wrote(uint64_t offset, const void* data, size_t n);
  // A write of this range failed: what the file holds there is not known.
  void Forget(uint64_t offset, size_t n);
  void Clear();

  size_t bytesHeld() const { return blocks_.size() * kBlockSize; }

 private:
  struct Block {
    uint64_t start = 0;  // file offset, a multiple of kBlockSize
    size_t valid = 0;    // bytes read or written from the start on
    uint64_t used = 0;   // when last read
    std::unique_ptr<char[]> bytes;
  };

  // The block holding `offset` with at least `upto` valid bytes, read when
  // missing or short; nullptr when the file could not be read.
  Block* Load(const LockedFile& file, uint64_t index, size_t upto, uint64_t end);
  Block* Find(uint64_t index);
  Block* Take(uint64_t index);  // a slot for the block, pushing out the oldest when full

  size_t mostBytes_;
  std::vector<Block> blocks_;
  std::unordered_map<uint64_t, size_t> slots_;  // block index -> position in blocks_
  uint64_t clock_ = 0;
  uint64_t lastBlock_ = UINT64_MAX;  // of the last read
};

}  // namespace softc

#pragma once
// The pages of an index file: 1024 bytes each; page 0 is the header, the
// others hold entries. An entry page holds its entry count, then one offset
// per item slot (max items + 1 of them), then the item slots; an item is the
// child page (0 in a leaf), the record number and the key. The slot at
// position "count" carries only the rightmost child.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/softc/byte_order.h"

namespace softc {

constexpr uint32_t kPageSize = 1024;
// Deepest tree that a walk follows; deeper means a page cycle.
constexpr size_t kMaxDepth = 40;

// Thrown inside the index code when a page is impossible; the operation then
// fails with SC_BADFILE and nothing is written.
struct CorruptIndex {};

struct IndexGeometry {
  int keyLength = 0;
  int itemSize = 0;  // key length + 8
  int maxItems = 0;
  int halfPage = 0;
};

// The geometry of a new index with keys of this length.
IndexGeometry GeometryForKeyLength(int keyLength);
// True when pages of this geometry fit in a page.
bool GeometryFits(const IndexGeometry& g);

struct IndexItem {
  uint32_t child = 0;
  uint32_t record = 0;
  std::string key;
};

struct IndexNode {
  uint32_t id = 0;  // page offset, or a working number of a page not yet placed
  std::vector<IndexItem> items;
  uint32_t right = 0;  // the rightmost child; 0 in a leaf

  bool IsLeaf() const { return right == 0; }
  uint32_t Child(size_t slot) const { return slot < items.size() ? items[slot].child : right; }
  void SetChild(size_t slot, uint32_t child) {
    (slot < items.size() ? items[slot].child : right) = child;
  }
};

// An entry page as an open index keeps it: its items one after another in
// key order, each laid out as in the file (child page, record number, key),
// and the rightmost child, in a block of a page's size. A read fills it with
// a copy per item, a write is one copy of them all, and copying it or
// changing one item needs no allocation, so that finds, walks and changes of
// one page do without building a node.
class IndexPage {
 public:
  IndexPage() = default;
  explicit IndexPage(size_t keyLength) : itemSize_(keyLength + 8) {}
  IndexPage(const IndexPage& other) { *this = other; }
  IndexPage& operator=(const IndexPage& other);

  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  bool IsLeaf() const { return right_ == 0; }
  uint32_t right() const { return right_; }
  uint32_t Child(size_t slot) const { return slot < count_ ? GetU32(At(slot)) : right_; }
  uint32_t Record(size_t i) const { return GetU32(At(i) + 4); }
  std::string_view Key(size_t i) const {
    return {reinterpret_cast<const char*>(At(i) + 8), itemSize_ - 8};
  }
  IndexItem Item(size_t i) const { return {Child(i), Record(i), std::string(Key(i))}; }
  // The items' bytes, as an entry page's item slots hold them in order.
  const unsigned char* ItemBytes() const { return items_; }

  // Appends items from their bytes in a page, laid out one after another;
  // inserts or erases one (a key of the key length). Throws CorruptIndex
  // when the items would not fit a page.
  void AppendItems(const unsigned char* items, size_t count);
  void Insert(size_t i, uint32_t child, uint32_t record, std::string_view key);
  void Erase(size_t i);
  void setRight(uint32_t right) { right_ = right; }

  // The page as a node of a change of several pages, and back.
  IndexNode ToNode(uint32_t id) const;
  static IndexPage FromNode(const IndexNode& node, size_t keyLength);

 private:
  const unsigned char* At(size_t i) const { return items_ + i * itemSize_; }
  unsigned char* Grow();  // room for one more item at the end

  size_t itemSize_ = 8;
  size_t count_ = 0;
  uint32_t right_ = 0;
  unsigned char items_[kPageSize];
};

// The first item for which before(i) is false, items being in an order
// where before holds for a first run of them.
template <typename Before>
size_t FirstNotBefore(const IndexPage& page, Before before) {
  size_t low = 0, high = page.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (before(middle)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

// Reads an entry page. False when its count, offsets, child pages or record
// numbers are impossible for a file of pageCount pages, when it mixes leaf
// and inner slots, or when its keys are out of order.
bool DecodeIndexPage(const unsigned char* page, const IndexGeometry& g, uint32_t pageCount,
                     IndexPage* node);
// Writes an entry page; child pointers must be page offsets. Both give the
// same bytes for the same entries.
void EncodeIndexPage(const IndexNode& node, const IndexGeometry& g, unsigned char* page);
void EncodeIndexPage(const IndexPage& node, const IndexGeometry& g, unsigned char* page);

// A free page, as other xBase tools write and read them: key count 0, the
// offset array as in any page, and the offset of the next free page (0 at
// the end of the list) in the child field of the item that offset 0 points
// to.
void EncodeFreePage(uint32_t next, const IndexGeometry& g, unsigned char* page);
// The link of a free page. False when the page is laid out otherwise: a key
// count other than 0, or an offset 0 that leaves no room for the link.
bool DecodeFreeLink(const unsigned char* page, uint32_t* next);

// True for the offset of an entry page of a file with pageCount pages.
inline bool IsEntryPageOffset(uint32_t offset, uint32_t pageCount) {
  return offset != 0 && offset % kPageSize == 0 && offset / kPageSize < pageCount;
}

}  // namespace softc

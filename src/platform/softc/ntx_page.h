#pragma once
// The pages of an index file: 1024 bytes each; page 0 is the header, the
// others hold entries. An entry page holds its entry count, then one offset
// per item slot (max items + 1 of them), then the item slots; an item is the
// child page (0 in a leaf), the record number and the key. The slot at
// position "count" carries only the rightmost child.

#include <cstdint>
#include <string>
#include <vector>

namespace softc {

constexpr uint32_t kPageSize = 1024;
// Deepest tree that a walk follows; deeper means a page cycle.
constexpr size_t kMaxDepth = 40;

// Thrown inside the index code when a page is impossible; the operation then
// fails with SC_BADFILE and nothing is written.
struct CorruptIndex {};

struct IndexGeometry {
  int key_length = 0;
  int item_size = 0;  // key length + 8
  int max_items = 0;
  int half_page = 0;
};

// The geometry of a new index with keys of this length.
IndexGeometry GeometryForKeyLength(int key_length);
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

// Reads an entry page. False when its count, offsets, child pages or record
// numbers are impossible for a file of page_count pages, when it mixes leaf
// and inner slots, or when its keys are out of order.
bool DecodeIndexPage(const unsigned char* page, const IndexGeometry& g, uint32_t page_count,
                     IndexNode* node);
// Writes an entry page; child pointers must be page offsets.
void EncodeIndexPage(const IndexNode& node, const IndexGeometry& g, unsigned char* page);

// A free page, as other xBase tools write and read them: key count 0, the
// offset array as in any page, and the offset of the next free page (0 at
// the end of the list) in the child field of the item that offset 0 points
// to.
void EncodeFreePage(uint32_t next, const IndexGeometry& g, unsigned char* page);
// The link of a free page. False when the page is laid out otherwise: a key
// count other than 0, or an offset 0 that leaves no room for the link.
bool DecodeFreeLink(const unsigned char* page, uint32_t* next);

// True for the offset of an entry page of a file with page_count pages.
inline bool IsEntryPageOffset(uint32_t offset, uint32_t page_count) {
  return offset != 0 && offset % kPageSize == 0 && offset / kPageSize < page_count;
}

}  // namespace softc

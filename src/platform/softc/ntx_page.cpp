#include "platform/softc/ntx_page.h"

#include <cstring>

#include "platform/softc/byte_order.h"
#include "platform/softc/ntx_key_order.h"

namespace softc {

IndexGeometry GeometryForKeyLength(int key_length) {
  IndexGeometry g;
  g.key_length = key_length;
  g.item_size = key_length + 8;
  g.max_items = static_cast<int>((kPageSize - 2) / static_cast<uint32_t>(key_length + 10)) - 1;
  if (g.max_items > 2 && g.max_items % 2 != 0) --g.max_items;
  g.half_page = g.max_items / 2;
  return g;
}

bool GeometryFits(const IndexGeometry& g) {
  if (g.key_length < 1 || g.item_size != g.key_length + 8 || g.max_items < 2) return false;
  const long slots = g.max_items + 1;
  return 2 + 2 * slots + slots * g.item_size <= static_cast<long>(kPageSize);
}

bool DecodeIndexPage(const unsigned char* page, const IndexGeometry& g, uint32_t page_count,
                     IndexNode* node) {
  const int count = GetU16(page);
  if (count > g.max_items) return false;
  node->items.assign(static_cast<size_t>(count), IndexItem{});
  bool any_child = false, any_leaf_slot = false;
  for (int i = 0; i <= count; ++i) {
    const uint32_t offset = GetU16(page + 2 + 2 * i);
    const uint32_t needed = i < count ? static_cast<uint32_t>(g.item_size) : 4;
    if (offset < 2 || offset + needed > kPageSize) return false;
    const uint32_t child = GetU32(page + offset);
    if (child != 0 && !IsEntryPageOffset(child, page_count)) return false;
    (child != 0 ? any_child : any_leaf_slot) = true;
    if (i == count) {
      node->right = child;
      break;
    }
    IndexItem& item = node->items[static_cast<size_t>(i)];
    item.child = child;
    item.record = GetU32(page + offset + 4);
    if (item.record == 0) return false;  // records count from 1
    item.key.assign(reinterpret_cast<const char*>(page + offset + 8),
                    static_cast<size_t>(g.key_length));
    if (i > 0 && KeyBefore(item.key, node->items[static_cast<size_t>(i) - 1].key)) return false;
  }
  return !(any_child && any_leaf_slot);
}

void EncodeIndexPage(const IndexNode& node, const IndexGeometry& g, unsigned char* page) {
  std::memset(page, 0, kPageSize);
  PutU16(page, static_cast<uint32_t>(node.items.size()));
  const uint32_t first_slot = 2 + 2 * static_cast<uint32_t>(g.max_items + 1);
  for (int i = 0; i <= g.max_items; ++i) {
    PutU16(page + 2 + 2 * i, first_slot + static_cast<uint32_t>(i * g.item_size));
  }
  for (size_t i = 0; i <= node.items.size(); ++i) {
    unsigned char* slot = page + first_slot + i * static_cast<size_t>(g.item_size);
    if (i == node.items.size()) {
      PutU32(slot, node.right);
      break;
    }
    const IndexItem& item = node.items[i];
    PutU32(slot, item.child);
    PutU32(slot + 4, item.record);
    std::memcpy(slot + 8, item.key.data(), static_cast<size_t>(g.key_length));
  }
}

void EncodeFreePage(uint32_t next, const IndexGeometry& g, unsigned char* page) {
  // An empty page's slot 0 is its rightmost child: exactly the first item's
  // child field.
  IndexNode free;
  free.right = next;
  EncodeIndexPage(free, g, page);
}

bool DecodeFreeLink(const unsigned char* page, uint32_t* next) {
  if (GetU16(page) != 0) return false;
  const uint32_t offset = GetU16(page + 2);
  if (offset < 2 || offset + 4 > kPageSize) return false;
  *next = GetU32(page + offset);
  return true;
}

}  // namespace softc

#include "platform/softc/ntx_page.h"

#include <algorithm>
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

IndexPage& IndexPage::operator=(const IndexPage& other) {
  if (this == &other) return *this;
  item_size_ = other.item_size_;
  count_ = other.count_;
  right_ = other.right_;
  std::memcpy(items_, other.items_, count_ * item_size_);
  return *this;
}

unsigned char* IndexPage::Grow() {
  if ((count_ + 1) * item_size_ > sizeof items_) throw CorruptIndex{};
  return items_ + count_++ * item_size_;
}

void IndexPage::AppendItems(const unsigned char* items, size_t count) {
  if ((count_ + count) * item_size_ > sizeof items_) throw CorruptIndex{};
  std::memcpy(items_ + count_ * item_size_, items, count * item_size_);
  count_ += count;
}

void IndexPage::Insert(size_t i, uint32_t child, uint32_t record, std::string_view key) {
  if (i > count_) throw CorruptIndex{};
  Grow();
  unsigned char* item = items_ + i * item_size_;
  std::memmove(item + item_size_, item, (count_ - 1 - i) * item_size_);
  PutU32(item, child);
  PutU32(item + 4, record);
  const size_t key_length = item_size_ - 8;
  const size_t given = std::min(key.size(), key_length);
  std::memcpy(item + 8, key.data(), given);
  std::memset(item + 8 + given, ' ', key_length - given);
}

void IndexPage::Erase(size_t i) {
  if (i >= count_) throw CorruptIndex{};
  unsigned char* item = items_ + i * item_size_;
  std::memmove(item, item + item_size_, (count_ - 1 - i) * item_size_);
  --count_;
}

IndexNode IndexPage::ToNode(uint32_t id) const {
  IndexNode node;
  node.id = id;
  node.right = right_;
  node.items.reserve(count_);
  for (size_t i = 0; i < count_; ++i) node.items.push_back(Item(i));
  return node;
}

IndexPage IndexPage::FromNode(const IndexNode& node, size_t key_length) {
  IndexPage page(key_length);
  for (const IndexItem& item : node.items) {
    page.Insert(page.count_, item.child, item.record, item.key);
  }
  page.right_ = node.right;
  return page;
}

bool DecodeIndexPage(const unsigned char* page, const IndexGeometry& g, uint32_t page_count,
                     IndexPage* node) {
  const int count = GetU16(page);
  if (count > g.max_items) return false;
  *node = IndexPage(static_cast<size_t>(g.key_length));
  const uint32_t item_size = static_cast<uint32_t>(g.item_size);
  bool any_child = false, any_leaf_slot = false;
  // Slots laid out one after another from the first offset, as this
  // library and other tools write them, are taken in one copy.
  const uint32_t first = GetU16(page + 2);
  bool in_a_row = true;
  const unsigned char* previous_key = nullptr;
  for (int i = 0; i <= count; ++i) {
    const uint32_t offset = GetU16(page + 2 + 2 * i);
    const uint32_t needed = i < count ? item_size : 4;
    if (offset < 2 || offset + needed > kPageSize) return false;
    const uint32_t child = GetU32(page + offset);
    if (child != 0 && !IsEntryPageOffset(child, page_count)) return false;
    (child != 0 ? any_child : any_leaf_slot) = true;
    if (i == count) {
      node->set_right(child);
      break;
    }
    if (GetU32(page + offset + 4) == 0) return false;  // records count from 1
    const unsigned char* key = page + offset + 8;
    if (previous_key != nullptr && CompareKeyBytes(reinterpret_cast<const char*>(key),
                                                   reinterpret_cast<const char*>(previous_key),
                                                   static_cast<size_t>(g.key_length)) < 0) {
      return false;
    }
    previous_key = key;
    in_a_row = in_a_row && offset == first + static_cast<uint32_t>(i) * item_size;
  }
  if (in_a_row) {
    node->AppendItems(page + first, static_cast<size_t>(count));
  } else {
    for (int i = 0; i < count; ++i) node->AppendItems(page + GetU16(page + 2 + 2 * i), 1);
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

void EncodeIndexPage(const IndexPage& node, const IndexGeometry& g, unsigned char* page) {
  std::memset(page, 0, kPageSize);
  PutU16(page, static_cast<uint32_t>(node.size()));
  const uint32_t first_slot = 2 + 2 * static_cast<uint32_t>(g.max_items + 1);
  for (int i = 0; i <= g.max_items; ++i) {
    PutU16(page + 2 + 2 * i, first_slot + static_cast<uint32_t>(i * g.item_size));
  }
  const size_t items = node.size() * static_cast<size_t>(g.item_size);
  if (items > 0) std::memcpy(page + first_slot, node.ItemBytes(), items);
  PutU32(page + first_slot + items, node.right());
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

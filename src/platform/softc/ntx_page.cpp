#include "platform/softc/ntx_page.h"

#include <algorithm>
#include <cstring>

#include "platform/softc/byte_order.h"
#include "platform/softc/ntx_key_order.h"

namespace softc {

IndexGeometry GeometryForKeyLength(int keyLength) {
  IndexGeometry g;
  g.keyLength = keyLength;
  g.itemSize = keyLength + 8;
  g.maxItems = static_cast<int>((kPageSize - 2) / static_cast<uint32_t>(keyLength + 10)) - 1;
  if (g.maxItems > 2 && g.maxItems % 2 != 0) --g.maxItems;
  g.halfPage = g.maxItems / 2;
  return g;
}

bool GeometryFits(const IndexGeometry& g) {
  if (g.keyLength < 1 || g.itemSize != g.keyLength + 8 || g.maxItems < 2) return false;
  const long slots = g.maxItems + 1;
  return 2 + 2 * slots + slots * g.itemSize <= static_cast<long>(kPageSize);
}

IndexPage& IndexPage::operator=(const IndexPage& other) {
  if (this == &other) return *this;
  itemSize_ = other.itemSize_;
  count_ = other.count_;
  right_ = other.right_;
  std::memcpy(items_, other.items_, count_ * itemSize_);
  return *this;
}

unsigned char* IndexPage::Grow() {
  if ((count_ + 1) * itemSize_ > sizeof items_) throw CorruptIndex{};
  return items_ + count_++ * itemSize_;
}

void IndexPage::AppendItems(const unsigned char* items, size_t count) {
  if ((count_ + count) * itemSize_ > sizeof items_) throw CorruptIndex{};
  std::memcpy(items_ + count_ * itemSize_, items, count * itemSize_);
  count_ += count;
}

void IndexPage::Insert(size_t i, uint32_t child, uint32_t record, std::string_view key) {
  if (i > count_) throw CorruptIndex{};
  Grow();
  unsigned char* item = items_ + i * itemSize_;
  std::memmove(item + itemSize_, item, (count_ - 1 - i) * itemSize_);
  PutU32(item, child);
  PutU32(item + 4, record);
  const size_t keyLength = itemSize_ - 8;
  const size_t given = std::min(key.size(), keyLength);
  std::memcpy(item + 8, key.data(), given);
  std::memset(item + 8 + given, ' ', keyLength - given);
}

void IndexPage::Erase(size_t i) {
  if (i >= count_) throw CorruptIndex{};
  unsigned char* item = items_ + i * itemSize_;
  std::memmove(item, item + itemSize_, (count_ - 1 - i) * itemSize_);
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

IndexPage IndexPage::FromNode(const IndexNode& node, size_t keyLength) {
  IndexPage page(keyLength);
  for (const IndexItem& item : node.items) {
    page.Insert(page.count_, item.child, item.record, item.key);
  }
  page.right_ = node.right;
  return page;
}

bool DecodeIndexPage(const unsigned char* page, const IndexGeometry& g, uint32_t pageCount,
                     IndexPage* node) {
  const int count = GetU16(page);
  if (count > g.maxItems) return false;
  *node = IndexPage(static_cast<size_t>(g.keyLength));
  const uint32_t itemSize = static_cast<uint32_t>(g.itemSize);
  bool anyChild = false, anyLeafSlot = false;
  // Slots laid out one after another from the first offset, as this
  // library and other tools write them, are taken in one copy.
  const uint32_t first = GetU16(page + 2);
  bool inARow = true;
  const unsigned char* previousKey = nullptr;
  for (int i = 0; i <= count; ++i) {
    const uint32_t offset = GetU16(page + 2 + 2 * i);
    const uint32_t needed = i < count ? itemSize : 4;
    if (offset < 2 || offset + needed > kPageSize) return false;
    const uint32_t child = GetU32(page + offset);
    if (child != 0 && !IsEntryPageOffset(child, pageCount)) return false;
    (child != 0 ? anyChild : anyLeafSlot) = true;
    if (i == count) {
      node->setRight(child);
      break;
    }
    if (GetU32(page + offset + 4) == 0) return false;  // records count from 1
    const unsigned char* key = page + offset + 8;
    if (previousKey != nullptr && CompareKeyBytes(reinterpret_cast<const char*>(key),
                                                  reinterpret_cast<const char*>(previousKey),
                                                  static_cast<size_t>(g.keyLength)) < 0) {
      return false;
    }
    previousKey = key;
    inARow = inARow && offset == first + static_cast<uint32_t>(i) * itemSize;
  }
  if (inARow) {
    node->AppendItems(page + first, static_cast<size_t>(count));
  } else {
    for (int i = 0; i < count; ++i) node->AppendItems(page + GetU16(page + 2 + 2 * i), 1);
  }
  return !(anyChild && anyLeafSlot);
}

void EncodeIndexPage(const IndexNode& node, const IndexGeometry& g, unsigned char* page) {
  std::memset(page, 0, kPageSize);
  PutU16(page, static_cast<uint32_t>(node.items.size()));
  const uint32_t firstSlot = 2 + 2 * static_cast<uint32_t>(g.maxItems + 1);
  for (int i = 0; i <= g.maxItems; ++i) {
    PutU16(page + 2 + 2 * i, firstSlot + static_cast<uint32_t>(i * g.itemSize));
  }
  for (size_t i = 0; i <= node.items.size(); ++i) {
    unsigned char* slot = page + firstSlot + i * static_cast<size_t>(g.itemSize);
    if (i == node.items.size()) {
      PutU32(slot, node.right);
      break;
    }
    const IndexItem& item = node.items[i];
    PutU32(slot, item.child);
    PutU32(slot + 4, item.record);
    std::memcpy(slot + 8, item.key.data(), static_cast<size_t>(g.keyLength));
  }
}

void EncodeIndexPage(const IndexPage& node, const IndexGeometry& g, unsigned char* page) {
  std::memset(page, 0, kPageSize);
  PutU16(page, static_cast<uint32_t>(node.size()));
  const uint32_t firstSlot = 2 + 2 * static_cast<uint32_t>(g.maxItems + 1);
  for (int i = 0; i <= g.maxItems; ++i) {
    PutU16(page + 2 + 2 * i, firstSlot + static_cast<uint32_t>(i * g.itemSize));
  }
  const size_t items = node.size() * static_cast<size_t>(g.itemSize);
  if (items > 0) std::memcpy(page + firstSlot, node.ItemBytes(), items);
  PutU32(page + firstSlot + items, node.right());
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

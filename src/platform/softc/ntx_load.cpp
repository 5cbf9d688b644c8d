// Entries loaded into a new index in one go (Check Books' rebuild): the
// tree is built from the bottom, each level's pages filled evenly to near
// their room, so that the index is compact and has no free list.

#include <algorithm>
#include <cstring>

#include "platform/softc/ntx_index.h"

namespace softc {

int16_t NtxIndex::Load(int32_t count, const char* keys, const int32_t* records) {
  if (count < 0 || (count > 0 && (keys == nullptr || records == nullptr))) return SC_BADDATA;
  if (damaged_) return SC_BADFILE;
  try {
    // Only a new index: the header and its empty root.
    const NodeRef root = ReadNode(root_);
    if (!root->IsLeaf() || !root->empty() || pageCount_ != 2 || freeHead_ != 0) return SC_BADDATA;
  } catch (const CorruptIndex&) {
    return Damaged();
  }
  if (count == 0) return SC_SUCCESS;

  const size_t keyLength = static_cast<size_t>(geometry_.keyLength);
  std::vector<IndexItem> items(static_cast<size_t>(count));
  for (size_t i = 0; i < items.size(); ++i) {
    if (records[i] < 1) return SC_BADDATA;
    items[i].record = static_cast<uint32_t>(records[i]);
    items[i].key.assign(keys + i * keyLength, keyLength);
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const IndexItem& a, const IndexItem& b) { return a.key < b.key; });

  // Each level: the fewest pages that hold its items, all but one item
  // between two pages going up as their separator. The root is page 1.
  const size_t room = static_cast<size_t>(geometry_.maxItems);
  std::vector<IndexNode> pages;    // every page but the root, in page order
  std::vector<uint32_t> children;  // of the items of the level being built
  auto pageOf = [](size_t n) { return static_cast<uint32_t>((n + 2) * kPageSize); };
  while (items.size() > room) {
    const size_t n = items.size();
    const size_t m = (n + 1 + room) / (room + 1);  // ceil((n + 1) / (room + 1))
    const size_t held = n - (m - 1);
    std::vector<IndexItem> separators;
    std::vector<uint32_t> placed;
    size_t at = 0, child = 0;
    for (size_t j = 0; j < m; ++j) {
      const size_t size = held / m + (j < held % m ? 1 : 0);
      IndexNode node;
      node.items.assign(items.begin() + static_cast<long>(at),
                        items.begin() + static_cast<long>(at + size));
      if (!children.empty()) {
        for (size_t k = 0; k < size; ++k) node.items[k].child = children[child + k];
        node.right = children[child + size];
        child += size + 1;
      }
      at += size;
      if (pages.size() + 2 >= 0x3FFFFF) return SC_BADDATA;
      node.id = pageOf(pages.size());
      placed.push_back(node.id);
      pages.push_back(std::move(node));
      if (j + 1 < m) separators.push_back(items[at++]);
    }
    items = std::move(separators);
    children = std::move(placed);
  }
  IndexNode top;
  top.id = root_;
  top.items = std::move(items);
  if (!children.empty()) {
    for (size_t k = 0; k < top.items.size(); ++k) top.items[k].child = children[k];
    top.right = children.back();
  }

  // The pages first, the root last: until the root is written the index is
  // the empty one it was, and the pages beyond it are unreachable.
  pageCount_ = static_cast<uint32_t>(pages.size() + 2);
  pathValid_ = positioned_ = false;
  path_.clear();
  ForgetReads();
  for (const IndexNode& node : pages) {
    if (!WriteNode(node, node.id)) return SC_WRITEFAIL;
  }
  if (!WriteNode(top, root_)) return SC_WRITEFAIL;
  leafDepth_ = 0;
  FoundSound();
  return SC_SUCCESS;
}

}  // namespace softc

// Changes confined to one leaf: most inserts and removals. They write that
// one page in place, exactly as a change through Commit would (the leaf is
// then its own commit page and no page moves), without gathering the change
// first.

#include <algorithm>
#include <utility>

#include "platform/softc/ntx_index.h"
#include "platform/softc/ntx_key_order.h"
#include "platform/softc/softc.h"

namespace softc {

bool NtxIndex::InsertInPlace(const std::string& key, uint32_t record, int16_t* result) {
  uint32_t page = root_;
  NodeRef parent;
  size_t slot = 0;  // the child taken in the parent
  for (size_t depth = 1;; ++depth) {
    if (depth > kMaxDepth || depth > pageCount_) throw CorruptIndex{};
    const NodeRef node = ReadNode(page);
    // Checked against its parent as every descent checks the pages it reads.
    if (parent == nullptr) {
      CheckLeafDepth(node->IsLeaf(), depth);
    } else {
      CheckChild(*parent, slot, *node, depth);
    }
    // After every equal key, as Insert places it.
    slot = FirstNotBefore(*node, [&](size_t i) { return !KeyBefore(key, node->Key(i)); });
    if (!node->IsLeaf()) {
      page = node->Child(slot);
      parent = node;
      continue;
    }
    if (node->size() >= static_cast<size_t>(geometry_.maxItems)) return false;
    IndexPage changed = *node;
    changed.Insert(slot, 0, record, key);
    pathValid_ = false;
    path_.clear();
    *result = WritePage(std::move(changed), page) ? int16_t{SC_SUCCESS} : WriteFailed();
    return true;
  }
}

bool NtxIndex::EraseInPlace(const Path& path, int16_t* result) {
  const Frame& at = path.back();
  const IndexPage& node = *at.node;
  if (!node.IsLeaf() || at.slot >= node.size()) return false;
  if (path.size() > 1 && node.size() - 1 < static_cast<size_t>(underflow_)) return false;
  IndexPage changed = node;
  changed.Erase(at.slot);
  const uint32_t page = at.page;
  pathValid_ = false;
  path_.clear();
  *result = WritePage(std::move(changed), page) ? int16_t{SC_SUCCESS} : WriteFailed();
  return true;
}

}  // namespace softc

// The checks of an index's tree: each page against its parent as a walk
// reads it, the whole tree in one go before a first change (SCDCCHECK), and
// the inspection of a whole index file (Check Books): its tree, its recorded
// expression, and what became of the pages that are not in the tree.

#include <cstring>
#include <utility>
#include <vector>

#include "platform/softc/byte_order.h"
#include "platform/softc/ntx_index.h"
#include "platform/softc/ntx_key_order.h"

namespace softc {
namespace {

constexpr size_t kExpressionAt = 22, kExpressionRoom = 256, kFreeAt = 8;

}  // namespace

void NtxIndex::CheckBetween(const std::string_view* before, const std::string_view* after,
                            const std::string_view* first, const std::string_view* last) const {
  // The keys of a child lie between the separators around it in its parent
  // (equal keys may sit on either side of a separator).
  if (first == nullptr) return;
  if (before != nullptr && KeyBefore(*first, *before)) throw CorruptIndex{};
  if (after != nullptr && KeyBefore(*after, *last)) throw CorruptIndex{};
}

void NtxIndex::CheckChild(const IndexPage& parent, size_t slot, const IndexPage& child,
                          size_t depth) const {
  if (slot > parent.size()) throw CorruptIndex{};
  const std::string_view before = slot > 0 ? parent.Key(slot - 1) : std::string_view();
  const std::string_view after = slot < parent.size() ? parent.Key(slot) : std::string_view();
  const std::string_view first = child.empty() ? std::string_view() : child.Key(0);
  const std::string_view last = child.empty() ? std::string_view() : child.Key(child.size() - 1);
  CheckBetween(slot > 0 ? &before : nullptr, slot < parent.size() ? &after : nullptr,
               child.empty() ? nullptr : &first, child.empty() ? nullptr : &last);
  CheckLeafDepth(child.IsLeaf(), depth);
}

void NtxIndex::CheckChild(const IndexNode& parent, size_t slot, const IndexNode& child,
                          size_t depth) const {
  if (slot > parent.items.size()) throw CorruptIndex{};
  const size_t n = parent.items.size();
  const std::string_view before = slot > 0 ? parent.items[slot - 1].key : std::string_view();
  const std::string_view after = slot < n ? parent.items[slot].key : std::string_view();
  const std::string_view first = child.items.empty() ? std::string_view() : child.items.front().key;
  const std::string_view last = child.items.empty() ? std::string_view() : child.items.back().key;
  CheckBetween(slot > 0 ? &before : nullptr, slot < n ? &after : nullptr,
               child.items.empty() ? nullptr : &first, child.items.empty() ? nullptr : &last);
  CheckLeafDepth(child.IsLeaf(), depth);
}

void NtxIndex::CheckLeafDepth(bool leaf, size_t depth) const {
  // Every leaf of a tree is at the same depth.
  if (!leaf) return;
  if (leafDepth_ == 0) leafDepth_ = depth;
  if (leafDepth_ != depth) throw CorruptIndex{};
}

void NtxIndex::CheckTree(std::vector<bool>* treePages) const {
  // Every page once, each checked as a walk checks it, and none reached
  // twice: the cost of one walk.
  std::vector<bool>& seen = *treePages;
  seen.assign(pageCount_, false);
  struct Step {
    NodeRef node;
    size_t nextChild;
  };
  std::vector<Step> stack;
  auto enter = [&](uint32_t page, const IndexPage* parent, size_t slot) {
    if (!IsEntryPageOffset(page, pageCount_) || seen[page / kPageSize]) throw CorruptIndex{};
    seen[page / kPageSize] = true;
    NodeRef node = ReadNode(page);
    if (parent == nullptr) {
      CheckLeafDepth(node->IsLeaf(), 1);
    } else {
      CheckChild(*parent, slot, *node, stack.size() + 1);
    }
    if (stack.size() >= kMaxDepth) throw CorruptIndex{};
    stack.push_back({std::move(node), 0});
  };
  enter(root_, nullptr, 0);
  while (!stack.empty()) {
    const NodeRef parent = stack.back().node;
    const size_t slot = stack.back().nextChild++;
    if (parent->IsLeaf() || slot > parent->size()) {
      stack.pop_back();
      continue;
    }
    enter(parent->Child(slot), parent.get(), slot);
  }
}

int16_t NtxIndex::Check() {
  if (damaged_) return SC_BADFILE;
  if (treeChecked_) return SC_SUCCESS;
  try {
    std::vector<bool> treePages;
    CheckTree(&treePages);
  } catch (const CorruptIndex&) {
    return Damaged();
  }
  FoundSound();
  return SC_SUCCESS;
}

void NtxIndex::CheckDepth(const Path& path) const {
  if (path.size() > kMaxDepth || path.size() > pageCount_) throw CorruptIndex{};
}

void NtxIndex::Inspect(SCDCINSPECTION* inspection) {
  *inspection = SCDCINSPECTION{};
  std::memcpy(inspection->expression, &header_[kExpressionAt], kExpressionRoom);
  inspection->expression[kExpressionRoom] = '\0';
  inspection->keyLength = static_cast<int16_t>(geometry_.keyLength);

  std::vector<bool> inTree;
  inspection->tree = SC_SUCCESS;
  try {
    CheckTree(&inTree);
  } catch (const CorruptIndex&) {
    inspection->tree = Damaged();
    return;
  }
  uint32_t treePages = 0;
  for (bool in : inTree) treePages += in ? 1 : 0;
  inspection->treePages = static_cast<int32_t>(treePages);

  // The list as the header records it, followed as far as each page is a
  // free page of the file out of the tree and not on the list already.
  std::vector<bool> listed(pageCount_, false);
  uint32_t freePages = 0;
  inspection->freeList = SC_SUCCESS;
  for (uint32_t page = GetU32(&header_[kFreeAt]); page != 0;) {
    unsigned char bytes[kPageSize];
    uint32_t next = 0;
    if (!IsEntryPageOffset(page, pageCount_) || inTree[page / kPageSize] ||
        listed[page / kPageSize] || !ReadPageBytes(page, bytes) ||
        !DecodeFreeLink(bytes, &next)) {
      inspection->freeList = SC_BADFILE;
      break;
    }
    listed[page / kPageSize] = true;
    ++freePages;
    page = next;
  }
  inspection->freePages = static_cast<int32_t>(freePages);
  inspection->unusedPages = static_cast<int32_t>(pageCount_ - 1 - treePages - freePages);
}

}  // namespace softc

int16_t SCDCINSPECT(const char* fileName, SCDCINSPECTION* inspection) {
  if (inspection == nullptr) return SC_BADDATA;
  softc::NtxIndex index;
  const int16_t opened = index.Open(fileName, true);
  if (opened < 0) return opened;
  index.Inspect(inspection);
  return index.Close();
}

// Changes of the index tree: insertion with page splits, removal with
// borrowing and merging, and the ordered writing of a change (see the
// crash-safety notes in ntx_index.h).

#include <algorithm>
#include <cassert>
#include <iterator>
#include <memory>
#include <utility>

#include "platform/softc/byte_order.h"
#include "platform/softc/ntx_index.h"
#include "platform/softc/ntx_key_order.h"
#include "platform/softc/softc.h"

namespace softc {
namespace {

bool IsWorkingId(uint32_t id) {
  return id % 2 == 1;
}

void Reparent(std::map<uint32_t, uint32_t>* parent, const std::map<uint32_t, IndexNode>& nodes,
              const IndexNode& node) {
  for (size_t slot = 0; slot <= node.items.size(); ++slot) {
    const uint32_t child = node.Child(slot);
    if (child != 0 && nodes.count(child) != 0) (*parent)[child] = node.id;
  }
}

}  // namespace

IndexNode& NtxIndex::Load(Change* c, uint32_t id, uint32_t parent) const {
  auto found = c->nodes.find(id);
  if (found != c->nodes.end()) return found->second;
  c->parent[id] = parent;
  return c->nodes.emplace(id, ReadNode(id)->ToNode(id)).first->second;
}

IndexNode& NtxIndex::LoadChild(Change* c, const IndexNode& parent, size_t slot,
                               size_t depth) const {
  const uint32_t id = parent.Child(slot);
  const bool fresh = c->nodes.count(id) == 0;
  IndexNode& child = Load(c, id, parent.id);
  if (fresh) CheckChild(parent, slot, child, depth);
  return child;
}

void NtxIndex::Insert(Change* c, const std::string& key, uint32_t record) const {
  std::vector<uint32_t> ids;
  std::vector<size_t> slots;
  for (;;) {
    IndexNode& node = ids.empty()
                          ? Load(c, c->root, 0)
                          : LoadChild(c, c->nodes.at(ids.back()), slots.back(), ids.size() + 1);
    // After every equal key: equal keys keep the order they were added in.
    auto at = std::partition_point(node.items.begin(), node.items.end(),
                                   [&](const IndexItem& i) { return !KeyBefore(key, i.key); });
    ids.push_back(node.id);
    slots.push_back(static_cast<size_t>(at - node.items.begin()));
    if (ids.size() > kMaxDepth || ids.size() > pageCount_) throw CorruptIndex{};
    if (node.IsLeaf()) {
      node.items.insert(at, IndexItem{0, record, key});
      c->dirty.insert(node.id);
      break;
    }
  }
  SplitOverfull(c, ids, slots);
}

void NtxIndex::SplitOverfull(Change* c, const std::vector<uint32_t>& ids,
                             const std::vector<size_t>& slots) const {
  for (size_t level = ids.size(); level-- > 0;) {
    IndexNode& node = c->nodes.at(ids[level]);
    if (node.items.size() <= static_cast<size_t>(geometry_.maxItems)) return;
    // Lower half stays, the middle entry goes up, the upper half moves to a
    // new right sibling.
    const size_t middle = node.items.size() / 2;
    IndexNode right;
    right.id = c->nextWorkingId;
    c->nextWorkingId += 2;
    right.items.assign(node.items.begin() + static_cast<long>(middle) + 1, node.items.end());
    right.right = node.right;
    IndexItem up = node.items[middle];
    node.right = up.child;
    node.items.resize(middle);
    up.child = node.id;
    c->created.insert(right.id);
    c->dirty.insert(node.id);
    c->dirty.insert(right.id);
    IndexNode& placed = c->nodes.emplace(right.id, std::move(right)).first->second;
    Reparent(&c->parent, c->nodes, placed);

    if (level == 0) {
      IndexNode root;
      root.id = c->nextWorkingId;
      c->nextWorkingId += 2;
      root.items.push_back(up);
      root.right = placed.id;
      c->parent[node.id] = c->parent[placed.id] = root.id;
      c->parent[root.id] = 0;
      c->created.insert(root.id);
      c->dirty.insert(root.id);
      c->root = root.id;
      c->nodes.emplace(root.id, std::move(root));
      return;
    }
    IndexNode& parent = c->nodes.at(ids[level - 1]);
    const size_t slot = slots[level - 1];
    parent.items.insert(parent.items.begin() + static_cast<long>(slot), up);
    parent.SetChild(slot + 1, placed.id);
    c->parent[placed.id] = parent.id;
    c->dirty.insert(parent.id);
  }
}

void NtxIndex::Erase(Change* c, const Path& path) const {
  std::vector<uint32_t> ids;
  std::vector<size_t> slots;
  for (const Frame& f : path) {
    Load(c, f.page, ids.empty() ? 0 : ids.back());
    ids.push_back(f.page);
    slots.push_back(f.slot);
  }
  IndexNode& holder = c->nodes.at(ids.back());
  const size_t entry = slots.back();
  c->dirty.insert(holder.id);
  if (holder.IsLeaf()) {
    holder.items.erase(holder.items.begin() + static_cast<long>(entry));
  } else {
    // An inner entry is replaced by its predecessor, the last entry of the
    // rightmost leaf below its left child.
    for (;;) {
      IndexNode& node = LoadChild(c, c->nodes.at(ids.back()), slots.back(), ids.size() + 1);
      ids.push_back(node.id);
      if (ids.size() > kMaxDepth || ids.size() > pageCount_) throw CorruptIndex{};
      if (node.IsLeaf()) {
        if (node.items.empty()) throw CorruptIndex{};
        slots.push_back(node.items.size() - 1);
        break;
      }
      slots.push_back(node.items.size());
    }
    IndexNode& leaf = c->nodes.at(ids.back());
    holder.items[entry].record = leaf.items.back().record;
    holder.items[entry].key = leaf.items.back().key;
    leaf.items.pop_back();
    c->dirty.insert(leaf.id);
  }

  for (size_t level = ids.size() - 1; level > 0; --level) {
    IndexNode& node = c->nodes.at(ids[level]);
    if (node.items.size() >= static_cast<size_t>(underflow_)) break;
    IndexNode& parent = c->nodes.at(ids[level - 1]);
    const size_t slot = slots[level - 1];
    if (parent.Child(slot) != node.id) throw CorruptIndex{};
    if (parent.items.empty()) break;
    // The neighbour to share with: one to merge with, else the fuller one,
    // so that the page gets the most entries and falls short the latest.
    size_t sep = slot > 0 ? slot - 1 : slot;
    if (slot > 0 && slot < parent.items.size()) {
      const size_t most = static_cast<size_t>(geometry_.maxItems);
      IndexNode& before = LoadChild(c, parent, slot - 1, level + 1);
      IndexNode& after = LoadChild(c, parent, slot + 1, level + 1);
      const size_t n = node.items.size();
      const bool mergesBefore = before.items.size() + n + 1 <= most;
      const bool mergesAfter = n + after.items.size() + 1 <= most;
      if (!mergesBefore && !mergesAfter &&
          before.items.size() + n + after.items.size() + 2 <= 2 * most + 1) {
        MergeThreeIntoTwo(c, &parent, slot, &before, &node, &after);
        continue;
      }
      if (!mergesBefore && (mergesAfter || after.items.size() > before.items.size())) sep = slot;
    }
    IndexNode& left = LoadChild(c, parent, sep, level + 1);
    IndexNode& right = LoadChild(c, parent, sep + 1, level + 1);
    // Siblings are both leaves or both inner pages; merging or borrowing
    // across the two would make a page of both.
    if (left.IsLeaf() != right.IsLeaf()) throw CorruptIndex{};
    IndexItem& separator = parent.items[sep];
    c->dirty.insert(left.id);
    c->dirty.insert(parent.id);

    if (left.items.size() + right.items.size() + 1 <= static_cast<size_t>(geometry_.maxItems)) {
      // Merge: left + separator + right into the left page.
      left.items.push_back(IndexItem{left.right, separator.record, separator.key});
      left.items.insert(left.items.end(), right.items.begin(), right.items.end());
      left.right = right.right;
      Reparent(&c->parent, c->nodes, left);
      parent.items.erase(parent.items.begin() + static_cast<long>(sep));
      parent.SetChild(sep, left.id);
      c->dirty.erase(right.id);
      c->dropped.insert(right.id);
      continue;
    }
    // Share the entries of both evenly through the separator, so that the
    // page that fell short is not short again at its next removal (moving a
    // single entry would make every further removal there a change of three
    // pages).
    c->dirty.insert(right.id);
    std::vector<IndexItem> all = std::move(left.items);
    all.push_back(IndexItem{left.right, separator.record, std::move(separator.key)});
    all.insert(all.end(), std::make_move_iterator(right.items.begin()),
               std::make_move_iterator(right.items.end()));
    const auto middle = all.begin() + static_cast<long>(all.size() / 2);
    left.items.assign(std::make_move_iterator(all.begin()), std::make_move_iterator(middle));
    right.items.assign(std::make_move_iterator(middle + 1), std::make_move_iterator(all.end()));
    left.right = middle->child;
    separator.record = middle->record;
    separator.key = std::move(middle->key);
    Reparent(&c->parent, c->nodes, left);
    Reparent(&c->parent, c->nodes, right);
    break;
  }

  IndexNode& root = c->nodes.at(ids.front());
  if (!root.IsLeaf() && root.items.empty()) {
    c->dirty.erase(root.id);
    c->dropped.insert(root.id);
    c->root = root.right;
    if (c->nodes.count(root.right) != 0) c->parent[root.right] = 0;
  }
}

void NtxIndex::MergeThreeIntoTwo(Change* c, IndexNode* parent, size_t slot, IndexNode* left,
                                 IndexNode* middle, IndexNode* right) const {
  // Neither neighbour has room for the page that fell short, but the three
  // fit in two: the entries of all three, with the two separators between
  // them, are shared evenly by the outer two, and the middle page goes. Both
  // are then well filled, so that neither falls short again soon.
  if (left->IsLeaf() != middle->IsLeaf() || right->IsLeaf() != middle->IsLeaf()) {
    throw CorruptIndex{};
  }
  std::vector<IndexItem> all = std::move(left->items);
  IndexItem& firstSeparator = parent->items.at(slot - 1);
  IndexItem& secondSeparator = parent->items.at(slot);
  all.push_back(IndexItem{left->right, firstSeparator.record, firstSeparator.key});
  all.insert(all.end(), std::make_move_iterator(middle->items.begin()),
             std::make_move_iterator(middle->items.end()));
  all.push_back(IndexItem{middle->right, secondSeparator.record, secondSeparator.key});
  all.insert(all.end(), std::make_move_iterator(right->items.begin()),
             std::make_move_iterator(right->items.end()));
  const auto half = all.begin() + static_cast<long>(all.size() / 2);
  left->items.assign(std::make_move_iterator(all.begin()), std::make_move_iterator(half));
  left->right = half->child;
  right->items.assign(std::make_move_iterator(half + 1), std::make_move_iterator(all.end()));
  firstSeparator.record = half->record;
  firstSeparator.key = std::move(half->key);
  // The second separator goes; the right page now follows the first one.
  parent->items.erase(parent->items.begin() + static_cast<long>(slot));
  if (parent->Child(slot - 1) != left->id || parent->Child(slot) != right->id) {
    throw CorruptIndex{};
  }
  Reparent(&c->parent, c->nodes, *left);
  Reparent(&c->parent, c->nodes, *right);
  c->dirty.insert(left->id);
  c->dirty.insert(right->id);
  c->dirty.insert(parent->id);
  c->dirty.erase(middle->id);
  c->dropped.insert(middle->id);
  middle->items.clear();
}

// Every entry page written is one the tree may hold, as a read checks it: a
// count the page has room for, child pages of the file (all or none), record
// numbers from 1 and keys in order. Asserted in debug builds.
void NtxIndex::AssertSoundPage([[maybe_unused]] const unsigned char* bytes,
                               [[maybe_unused]] uint32_t page) const {
#ifndef NDEBUG
  IndexPage decoded;
  assert(IsEntryPageOffset(page, pageCount_));
  assert(DecodeIndexPage(bytes, geometry_, pageCount_, &decoded));
#endif
}

bool NtxIndex::WriteNode(const IndexNode& node, uint32_t page) {
  unsigned char bytes[kPageSize];
  EncodeIndexPage(node, geometry_, bytes);
  AssertSoundPage(bytes, page);
  cache_.Forget(page);
  if (!WriteAt(page, bytes)) return false;
  // The cached copy is read from the bytes written, so it is the page
  // exactly as a later read would find it.
  auto written = std::make_shared<IndexPage>();
  if (DecodeIndexPage(bytes, geometry_, pageCount_, written.get())) {
    cache_.Put(page, std::move(written));
  }
  return true;
}

bool NtxIndex::WritePage(IndexPage node, uint32_t page) {
  unsigned char bytes[kPageSize];
  EncodeIndexPage(node, geometry_, bytes);
  AssertSoundPage(bytes, page);
  cache_.Forget(page);
  if (!WriteAt(page, bytes)) return false;
  cache_.Put(page, std::make_shared<const IndexPage>(std::move(node)));
  return true;
}

bool NtxIndex::WriteAt(uint32_t page, const unsigned char* bytes) {
  if (!file_.WriteAt(page, bytes, kPageSize)) {
    blocks_.Forget(page, kPageSize);
    return false;
  }
  blocks_.Wrote(page, bytes, kPageSize);
  return true;
}

int16_t NtxIndex::WriteFailed() {
  pageCount_ = static_cast<uint32_t>(std::max<int64_t>(file_.Size(), 0) / kPageSize);
  ForgetReads();  // the file may now hold fewer pages than cached copies point to
  return SC_WRITEFAIL;
}

bool NtxIndex::WriteFreeLink(uint32_t page, uint32_t next) {
  // A free page links to another page of the file, or ends the list.
  assert(IsEntryPageOffset(page, pageCount_));
  assert(next == 0 || IsEntryPageOffset(next, pageCount_));
  unsigned char bytes[kPageSize];
  EncodeFreePage(next, geometry_, bytes);
  cache_.Forget(page);
  return WriteAt(page, bytes);
}

bool NtxIndex::WriteHeader(uint32_t root, uint32_t freeHead) {
  // The root and the head of the free list are pages of the file.
  assert(IsEntryPageOffset(root, pageCount_));
  assert(freeHead == 0 || IsEntryPageOffset(freeHead, pageCount_));
  unsigned char bytes[kPageSize];
  std::copy(header_, header_ + kPageSize, bytes);
  PutU16(&bytes[2], GetU16(&bytes[2]) + 1u);
  PutU32(&bytes[4], root);
  PutU32(&bytes[8], freeHead);
  if (!WriteAt(0, bytes)) return false;
  std::copy(bytes, bytes + kPageSize, header_);
  root_ = root;
  freeHead_ = freeHead;
  return true;
}

bool NtxIndex::TakeFreePage(uint32_t page, const std::set<uint32_t>& live,
                            const std::vector<uint32_t>& taken, uint32_t* next) const {
  if (!IsEntryPageOffset(page, pageCount_) || live.count(page) != 0 ||
      std::find(taken.begin(), taken.end(), page) != taken.end()) {
    return false;
  }
  // Only a page laid out as a free page is taken. Every page of a sound tree
  // but an empty root (which is live) holds keys, so a page with key count 0
  // is no page of the tree, and overwriting it loses no entry.
  unsigned char bytes[kPageSize];
  if (!ReadPageBytes(page, bytes) || !DecodeFreeLink(bytes, next)) return false;
  return *next == 0 || IsEntryPageOffset(*next, pageCount_);
}

bool NtxIndex::AllocatePages(size_t count, const std::set<uint32_t>& live,
                             std::vector<uint32_t>* pages) {
  uint32_t head = freeHead_;
  while (pages->size() < count && head != 0) {
    uint32_t next = 0;
    if (!TakeFreePage(head, live, *pages, &next)) {
      head = 0;  // the list ends before a page it cannot trust; the rest stays unused
      break;
    }
    pages->push_back(head);
    head = next;
  }
  if (std::find(pages->begin(), pages->end(), head) != pages->end()) head = 0;
  // The list loses the taken pages (or the part it cannot trust) before any
  // of them is written.
  if (head != freeHead_ && !WriteHeader(root_, head)) return false;
  while (pages->size() < count) {
    if (pageCount_ >= 0x3FFFFF) return false;
    pages->push_back(pageCount_++ * kPageSize);
    cache_.FileHas(pageCount_);
  }
  return true;
}

int16_t NtxIndex::Commit(Change* c) {
  pathValid_ = false;
  path_.clear();
  leafDepth_ = 0;  // a root split or collapse changes it
  std::set<uint32_t> changed;
  for (uint32_t id : c->dirty) changed.insert(id);
  for (uint32_t id : c->created) changed.insert(id);
  for (uint32_t id : c->dropped) changed.erase(id);
  if (changed.empty()) return SC_SUCCESS;

  auto chainOf = [c](uint32_t id) {
    std::vector<uint32_t> chain;
    for (uint32_t x = id; x != 0; x = c->parent.at(x)) {
      chain.push_back(x);
      if (chain.size() > kMaxDepth + 2) throw CorruptIndex{};
    }
    std::reverse(chain.begin(), chain.end());  // from the root down
    return chain;
  };

  // The commit page: the lowest page above every change, written in place;
  // 0 when the root changes and the header is the commit.
  uint32_t commit = 0;
  if (c->root == root_) {
    std::vector<uint32_t> common = chainOf(*changed.begin());
    for (uint32_t id : changed) {
      const std::vector<uint32_t> chain = chainOf(id);
      size_t n = 0;
      while (n < common.size() && n < chain.size() && common[n] == chain[n]) ++n;
      common.resize(n);
    }
    if (!common.empty() && !IsWorkingId(common.back())) commit = common.back();
  }
  std::set<uint32_t> relocated;
  for (uint32_t id : changed) {
    for (uint32_t x = id; x != 0 && x != commit; x = c->parent.at(x)) relocated.insert(x);
  }

  std::set<uint32_t> live;
  for (const auto& [id, node] : c->nodes) {
    if (!IsWorkingId(id)) live.insert(id);
  }
  live.insert(root_);
  std::vector<uint32_t> pages;
  auto writeFailed = [this] { return WriteFailed(); };
  if (!AllocatePages(relocated.size(), live, &pages)) return writeFailed();
  std::map<uint32_t, uint32_t> placed;
  size_t next = 0;
  for (uint32_t id : relocated) placed[id] = pages[next++];
  auto finalPage = [&placed](uint32_t id) {
    auto found = placed.find(id);
    return found == placed.end() ? id : found->second;
  };
  auto repoint = [&](IndexNode& node) {
    for (IndexItem& item : node.items) item.child = finalPage(item.child);
    node.right = finalPage(node.right);
    for (size_t slot = 0; slot <= node.items.size(); ++slot) {
      if (IsWorkingId(node.Child(slot))) throw CorruptIndex{};
    }
  };

  for (uint32_t id : relocated) {
    IndexNode& node = c->nodes.at(id);
    repoint(node);
    if (!WriteNode(node, placed[id])) return writeFailed();
  }
  if (commit != 0) {
    IndexNode& node = c->nodes.at(commit);
    repoint(node);
    if (!WriteNode(node, commit)) return writeFailed();
  } else if (!WriteHeader(finalPage(c->root), freeHead_)) {
    return writeFailed();
  }

  // Pages out of the tree join the free list now that nothing points to them.
  std::set<uint32_t> released;
  for (uint32_t id : relocated) {
    if (!IsWorkingId(id)) released.insert(id);
  }
  for (uint32_t id : c->dropped) {
    if (!IsWorkingId(id)) released.insert(id);
  }
  if (released.empty()) return SC_SUCCESS;
  uint32_t head = freeHead_;
  for (uint32_t page : released) {
    if (!WriteFreeLink(page, head)) return writeFailed();
    head = page;
  }
  return WriteHeader(root_, head) ? int16_t{SC_SUCCESS} : writeFailed();
}

}  // namespace softc

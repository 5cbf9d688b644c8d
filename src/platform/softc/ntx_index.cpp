#include "platform/softc/ntx_index.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/softc/byte_order.h"
#include "platform/softc/file_io.h"
#include "platform/softc/ntx_key_order.h"
#include "platform/softc/softc.h"

namespace softc {
namespace {

// Header page fields.
constexpr size_t kSignatureAt = 0, kCounterAt = 2, kRootAt = 4, kFreeAt = 8, kItemSizeAt = 12,
                 kKeyLengthAt = 14, kDecimalsAt = 16, kMaxItemsAt = 18, kHalfPageAt = 20,
                 kExpressionAt = 22, kUniqueAt = 278;
constexpr size_t kExpressionRoom = 256;
constexpr uint16_t kSignature = 6;
constexpr uint16_t kOldSignature = 3;

// Trees found sound in this process, by the file as the library holds it
// (the same from the library's open of the file until it lets the file go,
// its lock held all the while).
std::vector<std::weak_ptr<const FileNode>>& SoundTrees() {
  static std::vector<std::weak_ptr<const FileNode>> trees;
  return trees;
}

bool SameFile(const std::weak_ptr<const FileNode>& a, const std::weak_ptr<const FileNode>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

bool KnownSound(const std::weak_ptr<const FileNode>& file) {
  for (const auto& tree : SoundTrees())
    if (!tree.expired() && SameFile(tree, file)) return true;
  return false;
}

void RememberSound(const std::weak_ptr<const FileNode>& file, bool sound) {
  auto& trees = SoundTrees();
  std::erase_if(trees, [&](const auto& tree) { return tree.expired() || SameFile(tree, file); });
  if (sound && !file.expired()) trees.push_back(file);
}

// Orders a stored key against a search text; with `prefix`, a key that
// begins with the text counts as equal to it.
int CompareKey(std::string_view key, std::string_view target, bool prefix) {
  if (!prefix) return CompareKeys(key, target);
  const size_t n = std::min(key.size(), target.size());
  const int c = CompareKeyBytes(key.data(), target.data(), n);
  if (c != 0) return c;
  return target.size() > key.size() ? -1 : 0;
}

}  // namespace

// A damaged tree, or one found sound, is remembered for the file as the
// library holds it (the checks themselves are in ntx_check.cpp).
int16_t NtxIndex::Damaged() {
  damaged_ = true;
  treeChecked_ = false;
  proof_.Broken();
  RememberSound(file_.Holding(), false);
  return SC_BADFILE;
}

void NtxIndex::FoundSound() {
  treeChecked_ = true;
  RememberSound(file_.Holding(), true);
}

void ForgetSoundTrees() {
  SoundTrees().clear();
}

int16_t CreateIndex(const char* path, int16_t keyType, const char* expression, int16_t keyLength,
                    int16_t decimals) {
  const int type = keyType & 0x7F;
  if (path == nullptr || expression == nullptr || (type != 'C' && type != 'c') || keyLength < 1 ||
      keyLength > 100 || decimals != 0) {
    return SC_BADDATA;
  }
  std::string recorded;
  for (const char* p = expression; *p != '\0'; ++p) {
    if (*p != ' ')
      recorded.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
  }
  if (recorded.size() >= kExpressionRoom) return SC_BADDATA;

  const IndexGeometry g = GeometryForKeyLength(keyLength);
  unsigned char bytes[2 * kPageSize] = {};
  PutU16(&bytes[kSignatureAt], kSignature);
  PutU16(&bytes[kCounterAt], 0);
  PutU32(&bytes[kRootAt], kPageSize);
  PutU32(&bytes[kFreeAt], 0);
  PutU16(&bytes[kItemSizeAt], static_cast<uint32_t>(g.itemSize));
  PutU16(&bytes[kKeyLengthAt], static_cast<uint32_t>(g.keyLength));
  PutU16(&bytes[kDecimalsAt], 0);
  PutU16(&bytes[kMaxItemsAt], static_cast<uint32_t>(g.maxItems));
  PutU16(&bytes[kHalfPageAt], static_cast<uint32_t>(g.halfPage));
  std::memcpy(&bytes[kExpressionAt], recorded.data(), recorded.size());
  bytes[kUniqueAt] = (keyType & 0x80) != 0 ? 1 : 0;
  EncodeIndexPage(IndexNode{}, g, &bytes[kPageSize]);

  LockedFile file;
  if (!file.CreateNew(path)) return RefusedOpen(file.failure());
  // A file that could not be written whole (a full disk) is removed again:
  // an empty or cut file would block the name and open as nothing.
  if (!file.WriteAt(0, bytes, sizeof bytes)) {
    file.Discard();
    return SC_WRITEFAIL;
  }
  // Written, flushed, and its folder entry durable, or not made at all.
  if (!file.Close() || !SyncParentFolder(path)) {
    RemoveFile(path);
    return SC_WRITEFAIL;
  }
  return SC_SUCCESS;
}

int16_t NtxIndex::Open(const char* path, bool inspect) {
  if (path == nullptr) return SC_BADOPEN;
  if (!file_.OpenExisting(path)) return RefusedOpen(file_.failure());
  auto fail = [this] {
    file_.Close();
    return SC_BADFILE;
  };
  const int64_t size = file_.Size();
  if (size < static_cast<int64_t>(2 * kPageSize) || size / kPageSize > 0x3FFFFF ||
      !file_.ReadAt(0, header_, kPageSize)) {
    return fail();
  }
  const uint16_t signature = GetU16(&header_[kSignatureAt]);
  geometry_.itemSize = GetU16(&header_[kItemSizeAt]);
  geometry_.keyLength = GetU16(&header_[kKeyLengthAt]);
  geometry_.maxItems = GetU16(&header_[kMaxItemsAt]);
  geometry_.halfPage = GetU16(&header_[kHalfPageAt]);
  pageCount_ = static_cast<uint32_t>(size / kPageSize);
  root_ = GetU32(&header_[kRootAt]);
  freeHead_ = GetU32(&header_[kFreeAt]);
  if ((signature != kSignature && signature != kOldSignature) || !GeometryFits(geometry_) ||
      geometry_.keyLength > 250 || !IsEntryPageOffset(root_, pageCount_)) {
    return fail();
  }
  // A free list that does not even start at a page is dropped: its pages
  // leak, and the next change records the list as empty.
  if (!IsEntryPageOffset(freeHead_, pageCount_)) freeHead_ = 0;
  underflow_ = geometry_.halfPage >= 1 && geometry_.halfPage <= geometry_.maxItems / 2
                   ? geometry_.halfPage
                   : geometry_.maxItems / 2;
  unique_ = header_[kUniqueAt] != 0;
  positioned_ = pathValid_ = false;
  path_.clear();
  ForgetReads();
  damaged_ = false;
  treeChecked_ = false;
  leafDepth_ = 0;
  records_.Forget();
  proof_.Broken();
  if (inspect) return SC_SUCCESS;
  try {
    const NodeRef root = ReadNode(root_);
    if (root->IsLeaf() && root->empty()) records_.Empty();
  } catch (const CorruptIndex&) {
    return fail();
  }
  treeChecked_ = KnownSound(file_.Holding());
  return SC_SUCCESS;
}

int16_t NtxIndex::Close() {
  proof_.Broken();
  positioned_ = pathValid_ = false;
  path_.clear();
  work_.clear();
  ForgetReads();
  records_.Forget();
  return file_.Close() ? SC_SUCCESS : SC_WRITEFAIL;
}

int16_t NtxIndex::Reload() {
  proof_.Broken();
  treeChecked_ = false;
  pathValid_ = false;
  path_.clear();
  work_.clear();
  ForgetReads();
  // A rolled-back operation may bring back entries: what was known of the
  // record numbers no longer holds.
  records_.Forget();
  const int64_t size = file_.Size();
  if (size < static_cast<int64_t>(2 * kPageSize) || !file_.ReadAt(0, header_, kPageSize))
    return SC_BADFILE;
  pageCount_ = static_cast<uint32_t>(size / kPageSize);
  cache_.FileHas(pageCount_);
  root_ = GetU32(&header_[kRootAt]);
  freeHead_ = GetU32(&header_[kFreeAt]);
  return SC_SUCCESS;
}

bool NtxIndex::ReadPageBytes(uint32_t page, unsigned char* bytes) const {
  return blocks_.Read(file_, page, bytes, kPageSize, static_cast<uint64_t>(pageCount_) * kPageSize);
}

void NtxIndex::ForgetReads() {
  cache_.Clear();
  blocks_.Clear();
  cache_.FileHas(pageCount_);
}

NodeRef NtxIndex::ReadNode(uint32_t page) const {
  if (!IsEntryPageOffset(page, pageCount_)) throw CorruptIndex{};
  if (NodeRef cached = cache_.Find(page)) return cached;
  if (cache_.KeepsWhole()) return ReadBlockOfPages(page);
  unsigned char bytes[kPageSize];
  auto node = std::make_shared<IndexPage>();
  if (!ReadPageBytes(page, bytes) || !DecodeIndexPage(bytes, geometry_, pageCount_, node.get())) {
    throw CorruptIndex{};
  }
  cache_.Put(page, node);
  return node;
}

NodeRef NtxIndex::ReadBlockOfPages(uint32_t page) const {
  // Every page of the file will be wanted sooner or later and stays once
  // decoded: the block around this one is read in one call, and each of its
  // pages that reads as an entry page is kept. The others (the header, a
  // page that is not sound) are left to be read, and refused, when asked for.
  uint64_t start = page / TableReadCache::kBlockSize * TableReadCache::kBlockSize;
  uint64_t end = std::min<uint64_t>(start + TableReadCache::kBlockSize,
                                    static_cast<uint64_t>(pageCount_) * kPageSize);
  if (blockOfPages_ == nullptr)
    blockOfPages_ = std::make_unique_for_overwrite<unsigned char[]>(TableReadCache::kBlockSize);
  if (!file_.ReadAt(start, blockOfPages_.get(), static_cast<size_t>(end - start))) {
    // The block may reach pages that are counted but not written yet: the
    // page alone, then.
    start = page;
    end = start + kPageSize;
    if (!file_.ReadAt(start, blockOfPages_.get(), kPageSize)) throw CorruptIndex{};
  }
  NodeRef wanted;
  for (uint64_t at = start; at < end; at += kPageSize) {
    const uint32_t number = static_cast<uint32_t>(at);
    if (number == 0) continue;
    NodeRef node = number == page ? nullptr : cache_.Find(number);
    if (node == nullptr) {
      auto decoded = std::make_shared<IndexPage>();
      if (!DecodeIndexPage(&blockOfPages_[at - start], geometry_, pageCount_, decoded.get())) {
        if (number == page) throw CorruptIndex{};
        continue;
      }
      node = std::move(decoded);
      cache_.Put(number, node);
    }
    if (number == page) wanted = std::move(node);
  }
  return wanted;
}

NodeRef NtxIndex::ReadOnPath(uint32_t page, const Path& path) const {
  NodeRef node = ReadNode(page);
  if (path.empty()) {
    CheckLeafDepth(node->IsLeaf(), 1);
  } else {
    CheckChild(*path.back().node, path.back().slot, *node, path.size() + 1);
  }
  return node;
}

NtxIndex::Walk NtxIndex::SubtreeFirst(uint32_t page, Path* path, IndexItem* item) const {
  for (;;) {
    NodeRef ref = ReadOnPath(page, *path);
    proof_.Entered(page);
    const IndexPage& node = *ref;
    if (node.IsLeaf() && node.empty()) return Walk::kNone;
    path->push_back({page, 0, ref});
    CheckDepth(*path);
    if (node.IsLeaf()) {
      *item = node.Item(0);
      return Walk::kEntry;
    }
    page = node.Child(0);
  }
}

NtxIndex::Walk NtxIndex::SubtreeLast(uint32_t page, Path* path, IndexItem* item) const {
  for (;;) {
    NodeRef ref = ReadOnPath(page, *path);
    const IndexPage& node = *ref;
    if (node.IsLeaf() && node.empty()) return Walk::kNone;
    path->push_back({page, node.IsLeaf() ? node.size() - 1 : node.size(), ref});
    CheckDepth(*path);
    if (node.IsLeaf()) {
      *item = node.Item(node.size() - 1);
      return Walk::kEntry;
    }
    page = node.right();
  }
}

NtxIndex::Walk NtxIndex::ClimbForward(Path* path, IndexItem* item) const {
  while (!path->empty()) {
    const IndexPage& node = *path->back().node;
    if (path->back().slot < node.size()) {
      *item = node.Item(path->back().slot);
      return Walk::kEntry;
    }
    path->pop_back();
  }
  return Walk::kNone;
}

NtxIndex::Walk NtxIndex::ClimbBackward(Path* path, IndexItem* item) const {
  while (!path->empty()) {
    const IndexPage& node = *path->back().node;
    size_t& slot = path->back().slot;
    if (slot > 0 && slot <= node.size()) {
      --slot;
      *item = node.Item(slot);
      return Walk::kEntry;
    }
    path->pop_back();
  }
  return Walk::kNone;
}

NtxIndex::Walk NtxIndex::First(Path* path, IndexItem* item) const {
  path->clear();
  if (SubtreeFirst(root_, path, item) == Walk::kEntry) return Walk::kEntry;
  return ClimbForward(path, item);
}

NtxIndex::Walk NtxIndex::Last(Path* path, IndexItem* item) const {
  path->clear();
  if (SubtreeLast(root_, path, item) == Walk::kEntry) return Walk::kEntry;
  return ClimbBackward(path, item);
}

NtxIndex::Walk NtxIndex::Forward(Path* path, IndexItem* item) const {
  const Frame at = path->back();
  const IndexPage& node = *at.node;
  if (at.slot >= node.size()) throw CorruptIndex{};
  if (node.IsLeaf()) {
    if (at.slot + 1 < node.size()) {
      path->back().slot = at.slot + 1;
      *item = node.Item(at.slot + 1);
      return Walk::kEntry;
    }
    path->pop_back();
    return ClimbForward(path, item);
  }
  path->back().slot = at.slot + 1;
  if (SubtreeFirst(node.Child(at.slot + 1), path, item) == Walk::kEntry) return Walk::kEntry;
  return ClimbForward(path, item);
}

NtxIndex::Walk NtxIndex::Backward(Path* path, IndexItem* item) const {
  const Frame at = path->back();
  const IndexPage& node = *at.node;
  if (at.slot >= node.size()) throw CorruptIndex{};
  if (node.IsLeaf()) {
    if (at.slot > 0) {
      path->back().slot = at.slot - 1;
      *item = node.Item(at.slot - 1);
      return Walk::kEntry;
    }
    path->pop_back();
    return ClimbBackward(path, item);
  }
  if (SubtreeLast(node.Child(at.slot), path, item) == Walk::kEntry) return Walk::kEntry;
  return ClimbBackward(path, item);
}

NtxIndex::Walk NtxIndex::LowerBound(const std::string& target, bool prefix, Path* path,
                                    IndexItem* item) const {
  path->clear();
  uint32_t page = root_;
  for (;;) {
    NodeRef ref = ReadOnPath(page, *path);
    const IndexPage& node = *ref;
    const size_t slot =
        FirstNotBefore(node, [&](size_t i) { return CompareKey(node.Key(i), target, prefix) < 0; });
    path->push_back({page, slot, ref});
    CheckDepth(*path);
    if (!node.IsLeaf()) {
      page = node.Child(slot);
      continue;
    }
    if (slot < node.size()) {
      *item = node.Item(slot);
      return Walk::kEntry;
    }
    path->pop_back();
    return ClimbForward(path, item);
  }
}

bool NtxIndex::FindEntry(const std::string& key, uint32_t record, Path* path) const {
  IndexItem item;
  const uint64_t bound = static_cast<uint64_t>(pageCount_) * (geometry_.maxItems + 1);
  uint64_t steps = 0;
  for (Walk w = LowerBound(key, false, path, &item); w == Walk::kEntry && SameKey(item.key, key);
       w = Forward(path, &item)) {
    if (item.record == record) return true;
    if (++steps > bound) throw CorruptIndex{};
  }
  return false;
}

bool NtxIndex::FindEntryInRecordOrder(const std::string& key, uint32_t record, Path* path) const {
  path->clear();
  uint32_t page = root_;
  for (;;) {
    NodeRef ref = ReadOnPath(page, *path);
    const IndexPage& node = *ref;
    // Where equal keys are not in record order this is some place among
    // them, and the entry is then not found here.
    const size_t slot = FirstNotBefore(node, [&](size_t i) {
      const int c = CompareKeys(node.Key(i), key);
      return c < 0 || (c == 0 && node.Record(i) < record);
    });
    path->push_back({page, slot, ref});
    CheckDepth(*path);
    if (slot < node.size() && node.Record(slot) == record && SameKey(node.Key(slot), key)) {
      return true;
    }
    if (node.IsLeaf()) return false;
    page = node.Child(slot);
  }
}

std::string NtxIndex::PaddedKey(const char* key) const {
  std::string padded(key, strnlen(key, static_cast<size_t>(geometry_.keyLength)));
  padded.resize(static_cast<size_t>(geometry_.keyLength), ' ');
  return padded;
}

void NtxIndex::Report(Path* path, const IndexItem& item, char* key, int32_t* record) {
  path_.swap(*path);  // both keep their room for the next find
  ReportHere(item, key, record);
}

void NtxIndex::ReportHere(const IndexItem& item, char* key, int32_t* record) {
  pathValid_ = positioned_ = true;
  currentKey_ = item.key;
  currentRecord_ = item.record;
  std::memcpy(key, item.key.data(), item.key.size());
  key[item.key.size()] = '\0';
  *record = static_cast<int32_t>(item.record);
}

int16_t NtxIndex::Top(char* key, int32_t* record) {
  if (key == nullptr || record == nullptr) return SC_BADDATA;
  try {
    Path& path = work_;
    path.clear();
    IndexItem item;
    proof_.Start(pageCount_);
    if (First(&path, &item) == Walk::kNone) {
      records_.Empty();
      // A root without entries is the whole tree.
      if (proof_.Ended() && !damaged_) FoundSound();
      return SC_EMPTY;
    }
    stepsSinceSeek_ = 0;
    records_.WalkFrom(item.record);
    Report(&path, item, key, record);
    return SC_SUCCESS;
  } catch (const CorruptIndex&) {
    return Damaged();
  }
}

// Finds the current entry again after a change moved pages: -1 with the
// path on it. When it is gone, the position moves to the first entry not
// below its key (result 0), else to the last entry (SC_END).
int16_t NtxIndex::Reposition(Path* path, IndexItem* item) {
  if (FindEntry(currentKey_, currentRecord_, path)) return -1;
  if (LowerBound(currentKey_, false, path, item) == Walk::kEntry) return SC_SUCCESS;
  if (Last(path, item) == Walk::kEntry) return SC_END;
  return SC_EMPTY;
}

int16_t NtxIndex::Next(char* key, int32_t* record) {
  if (key == nullptr || record == nullptr) return SC_BADDATA;
  if (!positioned_) return Top(key, record);
  try {
    IndexItem item;
    if (!pathValid_) {
      Path path;
      const int16_t moved = Reposition(&path, &item);
      proof_.Broken();
      if (moved == SC_EMPTY) {
        positioned_ = false;
        return SC_EMPTY;
      }
      if (moved >= 0) {
        Report(&path, item, key, record);
        return moved;
      }
      path_ = std::move(path);
    }
    // The step is taken on the position's own path. Only a step out of its
    // leaf may find no entry; the path is kept for that one to stay.
    const Frame& at = path_.back();
    Path before;
    if (!at.node->IsLeaf() || at.slot + 1 >= at.node->size()) before = path_;
    if (Forward(&path_, &item) == Walk::kNone) {
      path_ = std::move(before);
      if (path_.back().slot >= path_.back().node->size()) throw CorruptIndex{};
      const IndexItem last = path_.back().node->Item(path_.back().slot);
      ReportHere(last, key, record);
      records_.WalkEnded();
      if (proof_.Ended() && !damaged_) FoundSound();
      return SC_END;
    }
    // A walk that goes back or runs longer than the file can hold entries
    // is a damaged tree, not a reason to loop.
    const uint64_t bound = static_cast<uint64_t>(pageCount_) * (geometry_.maxItems + 1);
    if (KeyBefore(item.key, currentKey_) || ++stepsSinceSeek_ > bound) throw CorruptIndex{};
    records_.Stepped(item.record);
    ReportHere(item, key, record);
    return SC_SUCCESS;
  } catch (const CorruptIndex&) {
    pathValid_ = false;  // the path may be left half way through a step
    records_.WalkBroken();
    return Damaged();
  } catch (const std::out_of_range&) {
    pathValid_ = false;
    records_.WalkBroken();
    return Damaged();
  }
}

int16_t NtxIndex::FindPrefix(char* key, int32_t* record) {
  if (key == nullptr || record == nullptr) return SC_BADDATA;
  records_.WalkBroken();
  proof_.Broken();
  try {
    const std::string text(key);
    Path& path = work_;
    path.clear();
    IndexItem item;
    if (LowerBound(text, true, &path, &item) == Walk::kEntry) {
      stepsSinceSeek_ = 0;
      if (CompareKey(item.key, text, true) == 0) {
        Report(&path, item, key, record);
        return SC_SUCCESS;
      }
      Path before = path;
      IndexItem previous;
      if (Backward(&before, &previous) == Walk::kEntry) {
        Report(&before, previous, key, record);
        return SC_NOFIND;
      }
      Report(&path, item, key, record);
      return SC_END;
    }
    if (Last(&path, &item) == Walk::kNone) return SC_EMPTY;
    stepsSinceSeek_ = 0;
    Report(&path, item, key, record);
    return SC_NOFIND;
  } catch (const CorruptIndex&) {
    return Damaged();
  }
}

int16_t NtxIndex::Add(const char* key, int32_t record) {
  if (key == nullptr || record < 1) return SC_BADDATA;
  proof_.Broken();
  if (damaged_ || (!treeChecked_ && Check() < 0)) return SC_BADFILE;
  const std::string padded = PaddedKey(key);
  try {
    Path& path = work_;
    path.clear();
    IndexItem item;
    const uint64_t bound = static_cast<uint64_t>(pageCount_) * (geometry_.maxItems + 1);
    uint64_t steps = 0;
    // The same entry may be there unless every entry's record number is
    // below this one (a unique index looks for the key all the same).
    const bool mayBeThere = unique_ || !records_.Below(static_cast<uint32_t>(record));
    for (Walk w = mayBeThere ? LowerBound(padded, false, &path, &item) : Walk::kNone;
         w == Walk::kEntry && SameKey(item.key, padded); w = Forward(&path, &item)) {
      if (unique_ || item.record == static_cast<uint32_t>(record)) return SC_EXISTS;
      if (++steps > bound) throw CorruptIndex{};
    }
    // From here on the entry may be in the file, whatever the result.
    records_.Added(static_cast<uint32_t>(record));
    int16_t result = SC_SUCCESS;
    if (InsertInPlace(padded, static_cast<uint32_t>(record), &result)) return result;
    Change change;
    change.root = root_;
    Insert(&change, padded, static_cast<uint32_t>(record));
    return Commit(&change);
  } catch (const CorruptIndex&) {
    return Damaged();
  } catch (const std::out_of_range&) {
    return Damaged();
  }
}

int16_t NtxIndex::Remove(const char* key, int32_t record) {
  if (key == nullptr) return SC_BADDATA;
  proof_.Broken();
  if (damaged_ || (!treeChecked_ && Check() < 0)) return SC_BADFILE;
  const std::string padded = PaddedKey(key);
  try {
    records_.WalkBroken();
    Path& path = work_;
    path.clear();
    const uint32_t number = static_cast<uint32_t>(record);
    if (record >= 1 &&
        (FindEntryInRecordOrder(padded, number, &path) || FindEntry(padded, number, &path))) {
      int16_t result = SC_SUCCESS;
      if (EraseInPlace(path, &result)) return result;
      Change change;
      change.root = root_;
      Erase(&change, path);
      return Commit(&change);
    }
    IndexItem item;
    return First(&path, &item) == Walk::kNone ? SC_EMPTY : SC_NOFIND;
  } catch (const CorruptIndex&) {
    return Damaged();
  } catch (const std::out_of_range&) {
    return Damaged();
  }
}

}  // namespace softc

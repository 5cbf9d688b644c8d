#pragma once
// One open index: a B-tree of (key, record number) entries in index pages.
//
// Crash safety. An operation changes the tree by one write that makes its
// changes reachable ("commit"); every other page it writes is a fresh page
// that nothing reachable points to yet:
//   1. Fresh pages are taken from the free list first, and the header is
//      rewritten with the rest of the list before any of them is written (a
//      crash then only leaks them); the others are added at the end of file.
//   2. Every changed page below the commit page is written to a fresh page:
//      split halves, merged pages, borrowed-from siblings, and the pages on
//      the way up to the commit page that must point to them.
//   3. The commit: the lowest page above all changes is rewritten in place,
//      or, when the root itself changes (a root split or a root collapse),
//      the header with the new root.
//   4. Only then are the pages that fell out of the tree linked into the free
//      list, and the header records the new list head. A free page is
//      written as other xBase tools lay it out (ntx_page.h): key count 0 and
//      the link in the child field of the item that offset 0 points to.
// So at every moment the reachable tree is either the tree before or the
// tree after the operation; a crash between writes at worst leaks pages.
// A change confined to one page (most inserts and deletes) is that one
// write in place.
//
// Reads. The position keeps the pages of its root-to-leaf path, so a walk
// reads each page once; a bounded page cache (ntx_page_cache.h) keeps the
// inner pages and the leaves read or written last, so that descending again
// reads nothing but, in a large index, the leaf. Both hold clean copies:
// writes still go to the file at once and in the order above, and each one
// replaces or drops the cached copy.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/softc/file_io.h"
#include "platform/softc/ntx_page.h"
#include "platform/softc/ntx_page_cache.h"
#include "platform/softc/ntx_record_bound.h"
#include "platform/softc/ntx_walk_proof.h"
#include "platform/softc/softc.h"
#include "platform/softc/table_read_cache.h"

namespace softc {

// Makes a new empty index file: the header and one empty root page. Made,
// refused and cleaned up as CreateTable makes a table (dbf_table.h).
int16_t CreateIndex(const char* path, int16_t keyType, const char* expression, int16_t keyLength,
                    int16_t decimals);

class NtxIndex {
 public:
  // An index of up to PageCache::kMostWholePages pages is kept whole in its
  // page cache, decoded, and read a block at a time as it is first met.
  // A larger one keeps the pages its page cache chooses, and reads its file
  // in blocks (up to this many bytes of them) where its reads go in order,
  // as a walk's do.
  static constexpr size_t kMostBlockBytes = 1 << 20;

  // With `inspect`, a header that the library can read is enough: the root
  // is not read (Inspect then says what it finds).
  int16_t Open(const char* path, bool inspect = false);
  int16_t Close();
  // Reads the header from the file again and forgets every page copy, after
  // an operation was rolled back; the position is found again by key.
  int16_t Reload();

  int16_t Top(char* key, int32_t* record);
  int16_t Next(char* key, int32_t* record);
  int16_t FindPrefix(char* key, int32_t* record);
  int16_t Add(const char* key, int32_t record);
  int16_t Remove(const char* key, int32_t record);
  // Checks the whole tree (SC_BADFILE when it is damaged, and the index then
  // takes no change). The first change of an open checks it so, once: a
  // change reads only the pages on its way, and must not be keyed into a
  // tree that is damaged elsewhere. A tree already found sound needs no
  // check: by a check or by a walk from the top to the end (ntx_walk_proof.h)
  // in this open, or in an earlier one while the library held the file
  // without a break (nobody else can have written it then, and the index
  // writes only sound trees).
  int16_t Check();

  // Check Books (ntx_check.cpp, ntx_load.cpp): the whole file inspected,
  // and entries loaded into a new index as compact pages.
  void Inspect(SCDCINSPECTION* inspection);
  int16_t Load(int32_t count, const char* keys, const int32_t* records);

 private:
  struct Frame {
    uint32_t page;
    size_t slot;   // the child taken, or in the last frame the entry itself
    NodeRef node;  // the page as read
  };
  using Path = std::vector<Frame>;
  enum class Walk { kEntry, kNone };

  // The nodes that one change reads, alters, adds or drops.
  struct Change {
    std::map<uint32_t, IndexNode> nodes;
    std::map<uint32_t, uint32_t> parent;  // 0 above the root
    std::set<uint32_t> dirty;
    std::set<uint32_t> created;
    std::set<uint32_t> dropped;
    uint32_t root = 0;
    uint32_t nextWorkingId = 1;  // odd numbers: never a page offset
  };

  // Navigation; these throw CorruptIndex on impossible pages.
  NodeRef ReadNode(uint32_t page) const;
  // A page not held by a cache that keeps the file whole: read with the
  // rest of its block, all of which is kept.
  NodeRef ReadBlockOfPages(uint32_t page) const;
  // Reads the page that the last frame of the path leads to (the root when
  // the path is empty) and checks it against its parent and the tree's
  // depth, so that a walk or a change notices a damaged tree on the pages
  // it reads, without a walk of its own.
  NodeRef ReadOnPath(uint32_t page, const Path& path) const;
  void CheckChild(const IndexPage& parent, size_t slot, const IndexPage& child, size_t depth) const;
  void CheckChild(const IndexNode& parent, size_t slot, const IndexNode& child, size_t depth) const;
  // The keys of a child page between the separators around it in its
  // parent (none at either end); first and last are null for an empty page.
  void CheckBetween(const std::string_view* before, const std::string_view* after,
                    const std::string_view* first, const std::string_view* last) const;
  void CheckLeafDepth(bool leaf, size_t depth) const;
  void CheckDepth(const Path& path) const;
  // Marks the open index damaged: from now on it takes no change.
  int16_t Damaged();
  // The tree is sound: no check is needed while the library holds the file.
  void FoundSound();
  // Reads every page of the tree once, marking them in treePages (by page
  // number); throws CorruptIndex.
  void CheckTree(std::vector<bool>* treePages) const;
  Walk SubtreeFirst(uint32_t page, Path* path, IndexItem* item) const;
  Walk SubtreeLast(uint32_t page, Path* path, IndexItem* item) const;
  Walk ClimbForward(Path* path, IndexItem* item) const;
  Walk ClimbBackward(Path* path, IndexItem* item) const;
  Walk First(Path* path, IndexItem* item) const;
  Walk Last(Path* path, IndexItem* item) const;
  Walk Forward(Path* path, IndexItem* item) const;
  Walk Backward(Path* path, IndexItem* item) const;
  // The first entry whose key is not below `target` (compared on at most
  // target's length when `prefix`).
  Walk LowerBound(const std::string& target, bool prefix, Path* path, IndexItem* item) const;
  // The entry with this key and record number.
  bool FindEntry(const std::string& key, uint32_t record, Path* path) const;
  // The same in one descent, where equal keys are in the order of their
  // record numbers, as entries added while records were appended are. False
  // when the entry is not where that order puts it.
  bool FindEntryInRecordOrder(const std::string& key, uint32_t record, Path* path) const;

  std::string PaddedKey(const char* key) const;
  void Report(Path* path, const IndexItem& item, char* key, int32_t* record);
  // The same, with path_ already on the entry.
  void ReportHere(const IndexItem& item, char* key, int32_t* record);
  int16_t Reposition(Path* path, IndexItem* item);

  // Updates (ntx_update.cpp).
  IndexNode& Load(Change* c, uint32_t id, uint32_t parent) const;
  // Loads a child of a node of the change, checked as ReadOnPath checks it.
  IndexNode& LoadChild(Change* c, const IndexNode& parent, size_t slot, size_t depth) const;
  void Insert(Change* c, const std::string& key, uint32_t record) const;
  void Erase(Change* c, const Path& path) const;
  void SplitOverfull(Change* c, const std::vector<uint32_t>& ids,
                     const std::vector<size_t>& slots) const;
  // The page below slot `slot` of the parent, fallen short, with both its
  // neighbours into two pages (the left and the right one).
  void MergeThreeIntoTwo(Change* c, IndexNode* parent, size_t slot, IndexNode* left,
                         IndexNode* middle, IndexNode* right) const;
  int16_t Commit(Change* c);
  // A change confined to one leaf, written in place (ntx_in_place.cpp): the
  // insert into a leaf with room, the removal from a leaf that stays at
  // least half full (or is the root). False, with nothing written, when the
  // change needs more pages than that leaf.
  bool InsertInPlace(const std::string& key, uint32_t record, int16_t* result);
  bool EraseInPlace(const Path& path, int16_t* result);
  // Reads the free page at `page`: true, with its link, when it may be
  // taken (a free page of the file, neither live nor taken already).
  bool TakeFreePage(uint32_t page, const std::set<uint32_t>& live,
                    const std::vector<uint32_t>& taken, uint32_t* next) const;
  bool AllocatePages(size_t count, const std::set<uint32_t>& live, std::vector<uint32_t>* pages);
  void AssertSoundPage(const unsigned char* bytes, uint32_t page) const;
  bool WriteHeader(uint32_t root, uint32_t freeHead);
  bool WriteNode(const IndexNode& node, uint32_t page);
  bool WritePage(IndexPage node, uint32_t page);
  // After a refused write: forgets what the file may no longer hold.
  int16_t WriteFailed();
  bool WriteFreeLink(uint32_t page, uint32_t next);
  // The bytes of a page of the file, read through the file's blocks.
  bool ReadPageBytes(uint32_t page, unsigned char* bytes) const;
  // A page of the file written (or the write refused): its blocks follow.
  bool WriteAt(uint32_t page, const unsigned char* bytes);
  // What was read of the file is forgotten: its pages and its blocks.
  void ForgetReads();

  LockedFile file_;
  mutable PageCache cache_;
  mutable TableReadCache blocks_{kMostBlockBytes};
  mutable std::unique_ptr<unsigned char[]> blockOfPages_;  // room for one block
  unsigned char header_[kPageSize] = {};
  IndexGeometry geometry_;
  int underflow_ = 0;
  bool unique_ = false;
  uint32_t root_ = 0;
  uint32_t freeHead_ = 0;
  uint32_t pageCount_ = 0;
  // Set when a read met a damaged page: nothing more is written into the
  // file while it is open.
  bool damaged_ = false;
  bool treeChecked_ = false;      // the whole tree is known to be sound
  mutable WalkProof proof_;       // of the walk from the top, while it goes
  mutable size_t leafDepth_ = 0;  // of the leaves seen so far; 0 when none

  // The current position: the entry last reported, and the path to it while
  // no change has moved pages since.
  bool positioned_ = false;
  bool pathValid_ = false;
  Path path_;
  Path work_;  // the path a find or a change is working on, kept for its room
  std::string currentKey_;
  uint32_t currentRecord_ = 0;
  uint64_t stepsSinceSeek_ = 0;
  RecordBound records_;
};

// A rollback or a recovery put back what the files held before: no tree is
// known to be sound any more until it is checked or walked again.
void ForgetSoundTrees();

}  // namespace softc

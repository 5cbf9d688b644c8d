#pragma once
// The history of the books: TLVXHIST.LOG in the books folder, written only
// inside the user operations it records (so it changes with the books, all
// together or not at all). A header, then a sequence of entries, each
// complete in itself and ending in a tail that tells where the books stand
// after it, so that an operation reads only the file's two ends and the
// entry it takes back, however long the history has grown:
//
//   header = magic "TLVXHIS2", base u64, checked u32, CRC-32 u32 of the 20
//            bytes before it
//   entry  = magic "TLVXHST2", body length u32, body, CRC-32 u32 of the
//            body, tail
//   body   = kind u8, number u32, date "YYYY-MM-DD", what (u16 length, text),
//            file (u16 length, text), target u64, below u64, change count
//            u32, changes
//   change = name (u16 length, text), exists before u8, size before u64,
//            exists after u8, size after u64, range count u32, ranges
//   range  = offset u64, before (u32 length, bytes), after (u32 length, bytes)
//   tail   = place u64 (the entry's own), last number u32, done top u64,
//            undone top u64, CRC-32 u32 of the 28 bytes before it
//
// All numbers little-endian. Entries are found by their place: the bytes
// before them counted from the first entry ever written, so that places
// stay when old entries are trimmed off the front; the header's base is the
// place of the first entry still in the file (`checked`: the operation
// number at which the file was last trimmed). No place is 2^64-1.
//
// An operation's entry (kind 1) holds what it changed in each file: the
// bytes before and after; `below` is the operation that was to be undone
// before it. An undo (2) names the operation it took back (`target`) and
// the undo that was to be redone before it (`below`); a redo (3) names the
// undo it took back (`target`). The tail's tops are the operation Undo
// takes next and the undo Redo takes next.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/softc/file_changes.h"

namespace history {

inline constexpr const char* kHistoryLog = "TLVXHIST.LOG";
inline constexpr uint64_t kNoPlace = ~uint64_t{0};
inline constexpr size_t kHistoryHeaderSize = 24;
inline constexpr size_t kHistoryTailSize = 32;

enum class HistoryKind : uint8_t { kOperation = 1, kUndo = 2, kRedo = 3 };

struct HistoryHeader {
  uint64_t base = 0;
  uint32_t checked = 0;
};

// Where the books stand after an entry.
struct HistoryTip {
  uint32_t lastNumber = 0;        // the newest operation's number
  uint64_t doneTop = kNoPlace;    // the operation Undo takes
  uint64_t undoneTop = kNoPlace;  // the undo Redo takes back
  bool operator==(const HistoryTip&) const = default;
};

struct HistoryEntry {
  HistoryKind kind = HistoryKind::kOperation;
  uint32_t number = 0;  // the operation's, from 1
  std::string date;     // YYYY-MM-DD, the program's today
  std::string what;     // "Deposit of 12/22/26 in !abc.dbf"
  std::string file;     // the file the user knows it by
  uint64_t target = kNoPlace;
  uint64_t below = kNoPlace;
  std::vector<softc::FileChange> changes;
  uint64_t place = 0;
  HistoryTip after;
};

std::string EncodeHistoryHeader(const HistoryHeader& header);
// The entry's bytes, after `lead` (a new file's header) in the same string.
std::string EncodeHistoryEntry(const HistoryEntry& entry, const std::string& lead = {});
// The same bytes handed to `put` in pieces of at most `piece` bytes, the
// entry's changes let go as they are written (it holds none after). The
// number of bytes, or 0 when put refused a piece.
uint64_t WriteHistoryEntry(HistoryEntry&& entry, const std::string& lead, size_t piece,
                           const std::function<bool(std::string_view piece)>& put);

struct HistoryContents {
  bool hasHeader = false;  // false for an empty or missing file, or a damaged header
  HistoryHeader header;
  std::vector<HistoryEntry> entries;
  bool damaged = false;  // bytes after the last whole entry that are none
  size_t end = 0;        // where the last whole entry ends (0 without a header)
};
HistoryContents DecodeHistory(const std::string& bytes);

// The history of the books in the current folder (none when there is no
// file); through the library, so that an operation in progress sees its own.
HistoryContents ReadHistory(bool* readable = nullptr);

// The file's ends: its header, where the next entry goes, and the tip after
// its last entry. Read from the two ends when the last tail is whole; only
// a file damaged at its end is read whole, to find its last whole entry.
struct HistoryEnd {
  bool exists = false;  // a header was found
  HistoryHeader header;
  uint64_t end = 0;  // in the file
  HistoryTip tip;
};
bool ReadHistoryEnd(HistoryEnd* end);

// The entry at a place of the file (read alone); false when the place is
// trimmed off, or holds no whole entry.
bool ReadEntryAt(const HistoryHeader& header, uint64_t place, HistoryEntry* entry);

// The place of a byte of the file, and back.
uint64_t PlaceOf(const HistoryHeader& header, uint64_t offset);
bool OffsetOf(const HistoryHeader& header, uint64_t place, uint64_t* offset);

}  // namespace history

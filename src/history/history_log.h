#pragma once
// The history of the books: TLVXHIST.LOG in the books folder, written only
// inside the user operations it records (so it changes with the books, all
// together or not at all). A sequence of entries, each complete in itself:
//
//   entry  = magic "TLVXHST1", body length u32, body, CRC-32 u32 of the body
//   body   = kind u8, number u32, date "YYYY-MM-DD", what (u16 length, text),
//            file (u16 length, text), change count u32, changes
//   change = name (u16 length, text), exists before u8, size before u64,
//            exists after u8, size after u64, range count u32, ranges
//   range  = offset u64, before (u32 length, bytes), after (u32 length, bytes)
//
// All numbers little-endian. An operation's entry (kind 1) holds what it
// changed in each file: the bytes before and after. An undo (2) and a redo
// (3) name the operation they took back or made again by its number, and
// hold no changes: the operation's own entry says what they wrote.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/softc/file_changes.h"

namespace history {

inline constexpr const char* kHistoryLog = "TLVXHIST.LOG";

enum class HistoryKind : uint8_t { kOperation = 1, kUndo = 2, kRedo = 3 };

struct HistoryEntry {
  HistoryKind kind = HistoryKind::kOperation;
  uint32_t number = 0;  // the operation's, from 1
  std::string date;     // YYYY-MM-DD, the program's today
  std::string what;     // "Deposit of 12/22/26 in !abc.dbf"
  std::string file;     // the file the user knows it by
  std::vector<softc::FileChange> changes;
};

std::string EncodeHistoryEntry(const HistoryEntry& entry);

struct HistoryContents {
  std::vector<HistoryEntry> entries;
  bool damaged = false;  // bytes after the last whole entry that are none
  size_t end = 0;        // where the last whole entry ends
};
HistoryContents DecodeHistory(const std::string& bytes);

// The history of the books in the current folder (none when there is no
// file); through the library, so that an operation in progress sees its own.
HistoryContents ReadHistory(bool* readable = nullptr);

}  // namespace history

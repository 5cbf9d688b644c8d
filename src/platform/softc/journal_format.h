#pragma once
// The bytes of the journal (journal.h tells what it is for): a sequence of
// records, one per committed operation, each complete in itself.
//
//   record  = magic "TLVXJNL1" (8 bytes), body length u32, sequence u32,
//             body, CRC-32 u32 of everything before it in the record
//   body    = entry count u32, entries
//   entry   = action u8, path length u16, path, size u64, range count u32,
//             ranges
//   range   = offset u64, length u32, the bytes
// All numbers little-endian. A path is the plain name of a file in the
// journal's folder. `size` is the file's size after the operation.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace softc {

enum class JournalAction : uint8_t {
  kModify = 1,   // write the ranges into the existing file
  kCreate = 2,   // make the file with exactly these contents
  kReplace = 3,  // remove the file, then make it as kCreate
  kRemove = 4,   // remove the file
};

struct JournalRange {
  uint64_t offset = 0;
  std::string bytes;
};

struct JournalEntry {
  JournalAction action = JournalAction::kModify;
  std::string path;
  uint64_t size = 0;
  std::vector<JournalRange> ranges;
};

uint32_t Crc32(const void* data, size_t n);
// The CRC-32 carried on over more bytes: Crc32Continue(Crc32(a), b) is the
// CRC-32 of a followed by b (Crc32Continue(0, a) is Crc32(a)).
uint32_t Crc32Continue(uint32_t crc, const void* data, size_t n);

// An entry as a commit hands it over: each range's bytes in parts that
// follow each other (an operation's overlay pages), so that a record is
// written out without being put together in memory first.
struct JournalRangeParts {
  uint64_t offset = 0;
  std::vector<std::string_view> parts;
  uint64_t Length() const;
};
struct JournalEntryParts {
  JournalAction action = JournalAction::kModify;
  std::string path;
  uint64_t size = 0;
  std::vector<JournalRangeParts> ranges;
};
// The entry's ranges as one part each, viewing the entry's bytes.
JournalEntryParts PartsOf(const JournalEntry& entry);

// The most bytes of a record handed on at a time: a record is written in
// pieces of this size (the last one shorter), and so are a commit's ranges.
inline constexpr size_t kJournalPiece = 64u << 10;

// Receives the next piece of a record; false stops the encoding.
using JournalPut = std::function<bool(std::string_view piece)>;
// Hands every byte of the record, in order, to `put` in pieces of at most
// `piece` bytes; false when put stopped it.
bool EncodeJournalRecord(uint32_t sequence, const std::vector<JournalEntryParts>& entries,
                         size_t piece, const JournalPut& put);
// The whole record in one string.
std::string EncodeJournalRecord(uint32_t sequence, const std::vector<JournalEntry>& entries);

struct JournalRecord {
  uint32_t sequence = 0;
  std::vector<JournalEntry> entries;
};

// What a journal file holds: every complete record from the start, in
// order. A record that is cut short or fails its checksum ends the journal
// when nothing valid follows it (an operation whose commit never finished);
// `damaged` when a valid record follows it or the sequence breaks, so that
// an acknowledged operation would be lost. The records before the damage
// are whole and in sequence: they can still be trusted.
struct JournalContents {
  std::vector<JournalRecord> records;
  std::vector<uint64_t> ends;  // where each record ends in the file
  bool damaged = false;
  bool tornTail = false;    // bytes after the last complete record
  size_t laterRecords = 0;  // complete records found after the damage
};
JournalContents DecodeJournal(const std::string& bytes);

// How many of the records, from the first, name only files of the
// journal's own folder (plain names, no "." or ".."): a record that names
// another place is not the program's to carry out, nor is any after it.
size_t TrustedRecords(const std::vector<JournalRecord>& records);

}  // namespace softc

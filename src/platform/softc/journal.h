#pragma once
// The journal: how an operation over several files becomes all-or-nothing
// and durable with one sync.
//
// Outside an operation every write goes straight to its file, as the crash
// ordering of ntx_index.h describes. An operation (SCDJBEGIN .. SCDJCOMMIT)
// is a redo log of after-images:
//   1. While it runs, nothing reaches a data file. Every write lands in an
//      in-memory overlay of its file (whole 1024-byte pages; reads and sizes
//      see it); creations and removals are noted, not made; a file the
//      program closes stays open and locked until the operation ends. Growth
//      of an existing file is reserved on the disk when the write is made
//      (fallocate, keeping the size, in whole 4 KiB blocks), so a full disk
//      fails that write and the program can roll back before anything is
//      committed.
//   2. Commit: one record holding every page written, each file's new size,
//      and the files made and removed, with a CRC-32, is appended to the
//      journal, and the journal alone is synced (fdatasync). That sync is
//      the commit point: before it the operation did not happen, after it it
//      did. The record goes out in pieces straight from the overlays (a
//      large operation is never copied whole); a record cut anywhere fails
//      its length or its CRC and counts as never made.
//   3. The record is then carried out on the data files (pwrite, ftruncate,
//      open with O_CREAT|O_EXCL|O_NOFOLLOW, unlink) without syncing them.
//      Every file so changed stays open and locked by the library (also
//      after the program closes it), so that no other open can change it
//      before it is on disk; a later open in this process takes that handle
//      again.
//   4. Checkpoint (when the library shuts down, when the journal grows past
//      its limit or too many files are held, and before a write outside an
//      operation to a file still held): fsync every file changed since the
//      last checkpoint, fsync every folder where a file was made or removed,
//      then empty the journal and sync it, and give back the room reserved
//      beyond each file's end. Only then are the files let go.
//   Abort: the overlays and the noted creations and removals are dropped;
//   the files were never touched.
// Recovery, when the journal is opened: every complete record is carried
// out again, in order (a record holds whole after-images, so doing it twice
// is harmless), then a checkpoint. A record cut short or failing its CRC at
// the end is an operation whose commit never finished: it is dropped. A
// damaged record with a valid one after it, or a record that cannot be
// carried out, stops the recovery with an error naming the journal or the
// file; the journal is kept as it is.
// So the sync count of an operation is one, whatever the number of files it
// touches; a checkpoint costs one sync per file changed since the last one,
// one per folder and one for the journal.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/file_calls/file_status.h"
#include "platform/softc/journal_format.h"

namespace softc {

// The journal file itself: open and locked for as long as the library uses it.
class JournalFile {
 public:
  JournalFile() = default;
  ~JournalFile() { Close(); }
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  // Opens or makes the file (a new one's folder entry is synced) and locks
  // it. A failure when it cannot be made, is no plain file, or is locked.
  file_calls::Status Open(const std::string& path);
  void Close();
  bool is_open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // The whole file.
  file_calls::Status ReadAll(std::string* bytes) const;
  // Writes the record at the end of the last good one and syncs: done only
  // when the record is on stable storage. On failure the journal is cut
  // back to the last good record; `*unknown` tells that even that failed,
  // so the record may still be found by a later recovery.
  file_calls::Status Append(const std::string& record, bool* unknown);
  // The same for a record handed over in pieces: `record` gives each piece
  // in turn to the function it gets (which is false once a write failed)
  // and is false when it could not give them all. Nothing is synced before
  // the last piece is written.
  using RecordPieces = std::function<bool(const JournalPut& put)>;
  file_calls::Status Append(const RecordPieces& record, bool* unknown);
  // Empties the journal on stable storage.
  file_calls::Status Clear();
  uint64_t size() const { return end_; }

 private:
  int fd_ = -1;
  std::string path_;
  uint64_t end_ = 0;
};

}  // namespace softc

#pragma once
// File access for tables and indexes: whole reads and writes at an offset,
// the exclusive advisory lock of an open, and the flush of a close. Outside
// an operation every write goes straight to the operating system; inside one
// (journal.h) writes, creations and removals wait in the library until the
// operation commits, and reads see them.
//
// Each call that fails keeps what failed (failure()): the call, the
// system's error and the file; the table or index turns it into its result.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_calls/file_status.h"

namespace softc {

struct FileNode;

class LockedFile {
 public:
  LockedFile() = default;
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // Opens an existing file for reading and writing and takes its exclusive
  // lock without waiting. False when the file is missing, unreadable or
  // locked by another open (in this process or another); the failure's
  // error then is the system's reason (EWOULDBLOCK for the lock, EINVAL for
  // a file that is not a regular one).
  bool OpenExisting(const std::string& path);
  // Makes a new empty file and locks it. False when a file (or a symbolic
  // link, even a dangling one) of that name is there already (EEXIST), or
  // the file cannot be made (as for OpenExisting): nothing is replaced and
  // no link is followed. Inside an operation the file appears when the
  // operation commits.
  bool CreateNew(const std::string& path);
  // Lets go of a file that CreateNew made and removes it, when writing it
  // failed.
  bool Discard();
  // Lets the file go: flushed to disk when it was written outside an
  // operation; a file only read is not synced. False when the flush failed.
  bool Close();

  bool is_open() const { return node_ != nullptr; }
  // The file as the library holds it: the same for every open of the file
  // while the library holds it (and its lock) without a break in between.
  std::weak_ptr<const FileNode> Holding() const { return node_; }
  // The file's size in bytes, or -1.
  int64_t Size() const;
  // Reads exactly n bytes at offset; false on a short read or an error.
  bool ReadAt(uint64_t offset, void* data, size_t n) const;
  // Writes exactly n bytes at offset; false when the system refused.
  bool WriteAt(uint64_t offset, const void* data, size_t n);

  // What the last call that returned false failed with.
  const file_calls::Status& failure() const { return failure_; }

 private:
  bool Kept(file_calls::Status status) const;

  std::shared_ptr<FileNode> node_;
  mutable file_calls::Status failure_;
};

// Makes the folder entry of a newly created file durable (inside an
// operation the checkpoint does it).
file_calls::Status SyncParentFolder(const std::string& path);

// Removes a file as the library removes one (inside an operation, when it
// commits); false when it could not.
bool RemoveFile(const std::string& path);

// Is an operation in progress?
bool InOperation();

// The library's result for an open or creation that failed so: SC_BADOPEN,
// with errno set to the system's reason, as the library's callers read it.
int16_t RefusedOpen(const file_calls::Status& failure);

}  // namespace softc

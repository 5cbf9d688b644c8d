#pragma once
// What a file call did: succeeded, or failed with the system's error on a
// named file. Failures travel as these values, never through errno.

#include <cstdint>
#include <string>
#include <utility>

namespace file_calls {

// The calls of the layer, for a failure's text and for the test hooks.
enum class FileCallKind {
  kOpen,
  kRead,
  kLock,
  kClose,
  // The calls below change files or make changes durable.
  kWrite,         // offset, bytes
  kTruncate,      // offset = the new size
  kCreate,        // the file was made (or opened with O_CREAT)
  kRemove,        // the name was unlinked
  kReserve,       // room reserved up to offset; the contents are unchanged
  kGiveBack,      // room past offset (the size) given back; the contents are unchanged
  kSync,          // the file's data and size are on stable storage
  kSyncFolder,    // the entries of the folder `path` are on stable storage
  kRename,        // path is now named target (never over a file)
  kMakeFolder,    // the folder was made
  kRemoveFolder,  // the (empty) folder was removed
};

// Does a call of this kind change a file or make a change durable?
constexpr bool IsMutating(FileCallKind kind) {
  return kind >= FileCallKind::kWrite;
}

struct Status {
  FileCallKind call = FileCallKind::kOpen;  // the call that failed
  int error = 0;                            // the system's errno; 0 on success
  std::string path;                         // the file or folder it failed on

  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
  // "cannot write /books/!abc.dbf: No space left on device"
  std::string Text() const;
};

inline Status Failed(FileCallKind call, int error, std::string path) {
  return Status{call, error, std::move(path)};
}

// A descriptor from an open or a creation, with the file's size then.
struct Opened {
  int fd = -1;
  uint64_t size = 0;
  bool regular = false;  // a plain file (not a folder, device, fifo)
  Status status;
};

}  // namespace file_calls

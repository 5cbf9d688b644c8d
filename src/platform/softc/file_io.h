#pragma once
// Raw file access for the library: whole reads and writes at an offset, the
// exclusive advisory lock of an open, and the flush of a close. Every write
// goes straight to the operating system; nothing is held back between calls.

#include <cstddef>
#include <cstdint>
#include <string>

namespace softc {

class LockedFile {
 public:
  LockedFile() = default;
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // Opens an existing file for reading and writing and takes its exclusive
  // lock without waiting. False when the file is missing, unreadable or
  // locked by another open (in this process or another); errno then holds
  // the system's reason (EWOULDBLOCK for the lock, EINVAL for a file that
  // is not a regular one).
  bool OpenExisting(const std::string& path);
  // Opens or makes the file, locks it and empties it. False when it cannot be
  // made or another open holds it (its contents are then left alone), with
  // errno as for OpenExisting.
  bool CreateEmpty(const std::string& path);
  // Flushes to disk, releases the lock and closes. False when the flush failed.
  bool Close();

  bool is_open() const { return fd_ >= 0; }
  // The file's size in bytes, or -1.
  int64_t Size() const;
  // Reads exactly n bytes at offset; false on a short read or an error.
  bool ReadAt(uint64_t offset, void* data, size_t n) const;
  // Writes exactly n bytes at offset; false when the system refused.
  bool WriteAt(uint64_t offset, const void* data, size_t n);

 private:
  int fd_ = -1;
  std::string path_;
};

// Makes the directory entry of a newly created file durable.
void SyncParentDirectory(const std::string& path);

}  // namespace softc

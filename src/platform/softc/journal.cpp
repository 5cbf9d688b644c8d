#include "platform/softc/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/softc/system_calls.h"

namespace softc {

bool JournalFile::Open(const std::string& path) {
  Close();
  constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW;
  uint64_t size = 0;
  int fd = sys::OpenLocked(path, kFlags, &size);
  if (fd < 0 && errno == ENOENT) {
    fd = sys::OpenCreating(path, kFlags | O_EXCL);
    // The journal's own entry must survive a power loss, or a commit synced
    // into it could vanish with it.
    if (fd >= 0 && (!sys::LockWithoutWaiting(fd) || !sys::SyncDirectory(sys::ParentOf(path)))) {
      ::close(fd);
      return false;
    }
  }
  if (fd < 0) return false;
  fd_ = fd;
  path_ = path;
  end_ = size;
  return true;
}

void JournalFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
  end_ = 0;
}

bool JournalFile::ReadAll(std::string* bytes) const {
  if (fd_ < 0) return false;
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size < 0) return false;
  bytes->assign(static_cast<size_t>(size), '\0');
  return bytes->empty() || sys::ReadAt(fd_, 0, bytes->data(), bytes->size());
}

bool JournalFile::Append(const std::string& record, bool* unknown) {
  *unknown = false;
  if (fd_ < 0) return false;
  if (sys::WriteAt(fd_, path_, end_, record.data(), record.size()) && sys::Sync(fd_, path_, true)) {
    end_ += record.size();
    return true;
  }
  // Whatever part of the record reached the file goes again, so that the
  // next record follows the last good one and no later recovery finds this
  // one complete.
  *unknown = !(sys::Truncate(fd_, path_, end_) && sys::Sync(fd_, path_, true));
  return false;
}

bool JournalFile::Clear() {
  if (fd_ < 0) return false;
  if (!sys::Truncate(fd_, path_, 0) || !sys::Sync(fd_, path_, true)) return false;
  end_ = 0;
  return true;
}

}  // namespace softc

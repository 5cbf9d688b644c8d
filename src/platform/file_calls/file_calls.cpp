#include "platform/file_calls/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/file_calls/call_hooks.h"
#include "platform/file_calls/fault_hooks.h"

namespace file_calls {
namespace {

using K = FileCallKind;

Status Done() {
  return {};
}

// The failure of the call just made, from errno.
Status SystemFailure(FileCallKind call, const std::string& path) {
  return Failed(call, errno != 0 ? errno : EIO, path);
}

// The failure the test hooks arm for this call, or success.
Status Armed(FileCallKind call, const std::string& path) {
  if (const int error = CallRefusal(call, path)) return Failed(call, error, path);
  return Done();
}

Opened FailedOpen(Status status) {
  Opened opened;
  opened.status = std::move(status);
  return opened;
}

// Size and kind of a new descriptor; closes it again on failure.
Opened Described(int fd, FileCallKind call, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    Status failure = SystemFailure(call, path);
    ::close(fd);
    return FailedOpen(std::move(failure));
  }
  Opened opened;
  opened.fd = fd;
  opened.size = static_cast<uint64_t>(st.st_size);
  opened.regular = S_ISREG(st.st_mode);
  return opened;
}

const char* Verb(FileCallKind call) {
  switch (call) {
    case K::kOpen:
      return "cannot open";
    case K::kRead:
      return "cannot read";
    case K::kLock:
      return "cannot lock";
    case K::kClose:
      return "cannot close";
    case K::kWrite:
      return "cannot write";
    case K::kTruncate:
      return "cannot truncate";
    case K::kCreate:
      return "cannot create";
    case K::kRemove:
      return "cannot remove";
    case K::kReserve:
      return "cannot reserve room for";
    case K::kGiveBack:
      return "cannot give back room of";
    case K::kSync:
      return "cannot sync";
    case K::kSyncFolder:
      return "cannot sync the folder";
    case K::kRename:
      return "cannot rename";
    case K::kMakeFolder:
      return "cannot make the folder";
    case K::kRemoveFolder:
      return "cannot remove the folder";
  }
  return "cannot use";
}

}  // namespace

std::string Status::Text() const {
  if (ok()) return {};
  return std::string(Verb(call)) + " " + path + ": " + std::strerror(error);
}

Opened Open(const std::string& path, int flags) {
  if (Status armed = Armed(K::kOpen, path); !armed) return FailedOpen(std::move(armed));
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return FailedOpen(SystemFailure(K::kOpen, path));
  return Described(fd, K::kOpen, path);
}

Opened OpenLocked(const std::string& path, int flags) {
  Opened opened = Open(path, flags);
  if (!opened.status) return opened;
  Status failure = !opened.regular ? Failed(K::kOpen, EINVAL, path) : Lock(opened.fd, path);
  if (failure) return opened;
  ::close(opened.fd);
  return FailedOpen(std::move(failure));
}

Opened Create(const std::string& path, int flags, mode_t mode) {
  if (Status armed = Armed(K::kCreate, path); !armed) return FailedOpen(std::move(armed));
  hooks::BeforeChange();
  const int fd = ::open(path.c_str(), flags | O_CREAT | O_CLOEXEC, mode);
  if (fd < 0) return FailedOpen(SystemFailure(K::kCreate, path));
  Opened opened = Described(fd, K::kCreate, path);
  if (!opened.status) return opened;
  hooks::Created(opened.fd, path);
  hooks::Record(K::kCreate, path);
  return opened;
}

Status Lock(int fd, const std::string& path) {
  if (Status armed = Armed(K::kLock, path); !armed) return armed;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return SystemFailure(K::kLock, path);
  }
  return Done();
}

Status SizeOf(int fd, const std::string& path, uint64_t* size) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return SystemFailure(K::kOpen, path);
  *size = static_cast<uint64_t>(st.st_size);
  return Done();
}

Status Close(int fd, const std::string& path) {
  // A close interrupted by a signal has let the descriptor go all the same.
  if (::close(fd) != 0 && errno != EINTR) return SystemFailure(K::kClose, path);
  return Armed(K::kClose, path);
}

Status ReadAt(int fd, const std::string& path, uint64_t offset, void* data, size_t n) {
  hooks::CountRead();
  if (Status armed = Armed(K::kRead, path); !armed) return armed;
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemFailure(K::kRead, path);
    if (got == 0) return Failed(K::kRead, ENODATA, path);
    p += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return Done();
}

Status WriteAt(int fd, const std::string& path, uint64_t offset, const void* data, size_t n) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kWrite, path); !armed) return armed;
  if (!hooks::Grow(fd, path, offset + n)) return Failed(K::kWrite, ENOSPC, path);
  const auto* p = static_cast<const char*>(data);
  uint64_t at = offset;
  size_t left = n;
  while (left > 0) {
    const ssize_t put = ::pwrite(fd, p, left, static_cast<off_t>(at));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return SystemFailure(K::kWrite, path);
    // A write that takes nothing and reports no error: the disk is full.
    if (put == 0) return Failed(K::kWrite, ENOSPC, path);
    p += put;
    left -= static_cast<size_t>(put);
    at += static_cast<uint64_t>(put);
  }
  hooks::CountWrite();
  hooks::Record(K::kWrite, path, offset, data, n);
  return Done();
}

Status Truncate(int fd, const std::string& path, uint64_t size) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kTruncate, path); !armed) return armed;
  while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) return SystemFailure(K::kTruncate, path);
  }
  hooks::Shrink(fd, path, size);
  hooks::Record(K::kTruncate, path, size);
  return Done();
}

Status Reserve(int fd, const std::string& path, uint64_t offset, uint64_t length) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kReserve, path); !armed) return armed;
  if (!hooks::Grow(fd, path, offset + length)) return Failed(K::kReserve, ENOSPC, path);
  while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                     static_cast<off_t>(length)) != 0) {
    if (errno != EINTR) return SystemFailure(K::kReserve, path);
  }
  hooks::Record(K::kReserve, path, offset + length);
  return Done();
}

bool CannotReserve(const Status& status) {
  return status.call == K::kReserve && (status.error == EOPNOTSUPP || status.error == ENOSYS);
}

Status GiveBack(int fd, const std::string& path, uint64_t size) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kGiveBack, path); !armed) return armed;
  // A truncation to the size the file has lets go of the room reserved
  // beyond its end and changes nothing in it.
  while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) return SystemFailure(K::kGiveBack, path);
  }
  hooks::Shrink(fd, path, size);
  hooks::Record(K::kGiveBack, path, size);
  return Done();
}

Status Sync(int fd, const std::string& path, bool dataOnly) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kSync, path); !armed) return armed;
  if ((dataOnly ? ::fdatasync(fd) : ::fsync(fd)) != 0) return SystemFailure(K::kSync, path);
  hooks::Record(K::kSync, path);
  return Done();
}

void StartWriteBack(int fd) {
  // Only a hint: a file system without it syncs as fast at the sync.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

Status SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return SystemFailure(K::kSyncFolder, folder);
  hooks::BeforeChange();
  Status status = Armed(K::kSyncFolder, folder);
  const bool synced = status && ::fsync(fd) == 0;
  if (status && !synced) status = SystemFailure(K::kSyncFolder, folder);
  ::close(fd);
  if (synced) hooks::Record(K::kSyncFolder, folder);
  return status;
}

Status SyncFolderOf(const std::string& path) {
  return SyncFolder(ParentOf(path));
}

Status Remove(const std::string& path) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kRemove, path); !armed) return armed;
  const uint64_t room = hooks::RoomOf(path);
  if (::unlink(path.c_str()) != 0) return SystemFailure(K::kRemove, path);
  hooks::Removed(path, room);
  hooks::Record(K::kRemove, path);
  return Done();
}

Status RenameWithoutReplacing(const std::string& from, const std::string& to) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kRename, from); !armed) return armed;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL && errno != ENOSYS) return SystemFailure(K::kRename, from);
    // A file system without that rename: a link fails on an existing name too.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0)
      return SystemFailure(K::kRename, from);
    ::unlink(from.c_str());
  }
  hooks::Renamed(from, to);
  hooks::Record(K::kRename, from, 0, nullptr, 0, to);
  return Done();
}

Status RenameReplacing(const std::string& from, const std::string& to) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kRename, from); !armed) return armed;
  const uint64_t room = hooks::RoomOf(to);
  if (::rename(from.c_str(), to.c_str()) != 0) return SystemFailure(K::kRename, from);
  hooks::Removed(to, room);
  hooks::Renamed(from, to);
  hooks::Record(K::kRename, from, 0, nullptr, 0, to);
  return Done();
}

Status MakeFolder(const std::string& path, mode_t mode) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kMakeFolder, path); !armed) return armed;
  if (::mkdir(path.c_str(), mode) != 0) return SystemFailure(K::kMakeFolder, path);
  hooks::Record(K::kMakeFolder, path);
  return Done();
}

Status RemoveFolder(const std::string& path) {
  hooks::BeforeChange();
  if (Status armed = Armed(K::kRemoveFolder, path); !armed) return armed;
  if (::rmdir(path.c_str()) != 0) return SystemFailure(K::kRemoveFolder, path);
  hooks::Record(K::kRemoveFolder, path);
  return Done();
}

std::string ParentOf(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const auto slash = trimmed.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : trimmed.substr(0, slash);
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return path;
  std::string normal = absolute.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

}  // namespace file_calls

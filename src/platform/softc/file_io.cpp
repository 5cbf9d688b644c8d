#include "platform/softc/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/softc/fault_injection.h"
#include "platform/softc/read_counter.h"

namespace softc {
namespace {

long g_exit_at_write = 0;
long g_writes_seen = 0;
int g_exit_status = 0;
long long g_reads_made = 0;
long long g_writes_made = 0;
std::vector<std::string> g_failing_names;
std::vector<std::pair<std::string, int>> g_failing_opens;

void CountWrite() {
  if (g_exit_at_write == 0) return;
  if (++g_writes_seen == g_exit_at_write) _exit(g_exit_status);
}

bool NamesFile(const std::string& path, const std::string& name) {
  if (path == name) return true;
  return path.size() > name.size() && path.ends_with(name) &&
         path[path.size() - name.size() - 1] == '/';
}

bool WriteRefused(const std::string& path) {
  for (const std::string& name : g_failing_names) {
    if (NamesFile(path, name)) return true;
  }
  return false;
}

// The system error an open of the path is to fail with; 0 for none.
int OpenRefusal(const std::string& path) {
  for (const auto& [name, error] : g_failing_opens) {
    if (NamesFile(path, name)) return error;
  }
  return 0;
}

// Closes a descriptor that failed us, keeping errno: the caller reports the
// failure's reason, not the close's.
bool CloseAndFail(int fd, int error) {
  ::close(fd);
  errno = error;
  return false;
}

bool LockWithoutWaiting(int fd) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

long long FileReadsMade() {
  return g_reads_made;
}

long long FileWritesMade() {
  return g_writes_made;
}

void ExitBeforeWrite(long writeNumber, int exitStatus) {
  g_exit_at_write = writeNumber;
  g_writes_seen = 0;
  g_exit_status = exitStatus;
}

void FailWritesTo(std::string fileName) {
  g_failing_names.push_back(std::move(fileName));
}

void ClearWriteFailures() {
  g_failing_names.clear();
}

void FailOpensOf(std::string fileName, int systemError) {
  g_failing_opens.emplace_back(std::move(fileName), systemError);
}

void ClearOpenFailures() {
  g_failing_opens.clear();
}

LockedFile::~LockedFile() {
  Close();
}

bool LockedFile::OpenExisting(const std::string& path) {
  Close();
  if (const int refusal = OpenRefusal(path)) {
    errno = refusal;
    return false;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0) return CloseAndFail(fd, errno);
  if (!S_ISREG(st.st_mode)) return CloseAndFail(fd, EINVAL);
  if (!LockWithoutWaiting(fd)) return CloseAndFail(fd, errno);
  fd_ = fd;
  path_ = path;
  return true;
}

bool LockedFile::CreateEmpty(const std::string& path) {
  Close();
  // Not O_TRUNC: a file that another open holds must keep its contents, so
  // it is emptied only once its lock is ours.
  if (const int refusal = OpenRefusal(path)) {
    errno = refusal;
    return false;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0) return CloseAndFail(fd, errno);
  if (!S_ISREG(st.st_mode)) return CloseAndFail(fd, EINVAL);
  if (!LockWithoutWaiting(fd) || ftruncate(fd, 0) != 0) return CloseAndFail(fd, errno);
  fd_ = fd;
  path_ = path;
  return true;
}

bool LockedFile::Close() {
  if (fd_ < 0) return true;
  bool synced = fsync(fd_) == 0;
  ::close(fd_);  // releases the lock
  fd_ = -1;
  path_.clear();
  return synced;
}

int64_t LockedFile::Size() const {
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0) return -1;
  return st.st_size;
}

bool LockedFile::ReadAt(uint64_t offset, void* data, size_t n) const {
  if (fd_ < 0) return false;
  ++g_reads_made;
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

bool LockedFile::WriteAt(uint64_t offset, const void* data, size_t n) {
  if (fd_ < 0) return false;
  CountWrite();
  if (WriteRefused(path_)) return false;
  ++g_writes_made;
  const auto* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t put = ::pwrite(fd_, p, n, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    n -= static_cast<size_t>(put);
    offset += static_cast<uint64_t>(put);
  }
  return true;
}

void SyncParentDirectory(const std::string& path) {
  std::string dir = ".";
  if (auto slash = path.find_last_of('/'); slash != std::string::npos) {
    dir = slash == 0 ? "/" : path.substr(0, slash);
  }
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

}  // namespace softc

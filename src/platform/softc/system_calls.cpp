#include "platform/softc/system_calls.h"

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

long g_exit_at_call = 0;
long g_calls_seen = 0;
int g_exit_status = 0;
std::vector<std::string> g_failing_names;
std::vector<std::pair<std::string, int>> g_failing_opens;
std::function<void(const FileCall&)> g_recorder;
long long g_reads_made = 0;
long long g_writes_made = 0;

void CountCall() {
  if (g_exit_at_call == 0) return;
  if (++g_calls_seen == g_exit_at_call) _exit(g_exit_status);
}

bool NamesFile(const std::string& path, const std::string& name) {
  if (path == name) return true;
  return path.size() > name.size() && path.ends_with(name) &&
         path[path.size() - name.size() - 1] == '/';
}

// Closes a descriptor that failed us, keeping the failure's errno.
int CloseAndFail(int fd, int error) {
  ::close(fd);
  errno = error;
  return -1;
}

void Record(FileCallKind kind, const std::string& path, uint64_t offset = 0,
            const void* data = nullptr, size_t n = 0) {
  if (!g_recorder) return;
  FileCall call{kind, path, offset, {}};
  if (data != nullptr) call.bytes.assign(static_cast<const char*>(data), n);
  g_recorder(call);
}

}  // namespace

long long FileReadsMade() {
  return g_reads_made;
}

long long FileWritesMade() {
  return g_writes_made;
}

void ExitBeforeWrite(long writeNumber, int exitStatus) {
  g_exit_at_call = writeNumber;
  g_calls_seen = 0;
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

void RecordFileCalls(std::function<void(const FileCall&)> recorder) {
  g_recorder = std::move(recorder);
}

namespace sys {

bool WritesRefusedTo(const std::string& path) {
  for (const std::string& name : g_failing_names) {
    if (NamesFile(path, name)) return true;
  }
  return false;
}

int OpenRefusal(const std::string& path) {
  for (const auto& [name, error] : g_failing_opens) {
    if (NamesFile(path, name)) return error;
  }
  return 0;
}

std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool LockWithoutWaiting(int fd) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

int OpenLocked(const std::string& path, int flags, uint64_t* size) {
  if (const int refusal = OpenRefusal(path)) {
    errno = refusal;
    return -1;
  }
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0) return CloseAndFail(fd, errno);
  if (!S_ISREG(st.st_mode)) return CloseAndFail(fd, EINVAL);
  if (!LockWithoutWaiting(fd)) return CloseAndFail(fd, errno);
  *size = static_cast<uint64_t>(st.st_size);
  return fd;
}

bool ReadAt(int fd, uint64_t offset, void* data, size_t n) {
  ++g_reads_made;
  auto* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t got = ::pread(fd, p, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

bool WriteAt(int fd, const std::string& path, uint64_t offset, const void* data, size_t n) {
  CountCall();
  if (WritesRefusedTo(path)) {
    errno = ENOSPC;
    return false;
  }
  const auto* p = static_cast<const char*>(data);
  uint64_t at = offset;
  size_t left = n;
  while (left > 0) {
    const ssize_t put = ::pwrite(fd, p, left, static_cast<off_t>(at));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    p += put;
    left -= static_cast<size_t>(put);
    at += static_cast<uint64_t>(put);
  }
  ++g_writes_made;
  Record(FileCallKind::kWrite, path, offset, data, n);
  return true;
}

bool Truncate(int fd, const std::string& path, uint64_t size) {
  CountCall();
  while (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    if (errno != EINTR) return false;
  }
  Record(FileCallKind::kTruncate, path, size);
  return true;
}

int OpenCreating(const std::string& path, int flags) {
  if (const int refusal = OpenRefusal(path)) {
    errno = refusal;
    return -1;
  }
  CountCall();
  const int fd = ::open(path.c_str(), flags | O_CREAT, 0644);
  if (fd >= 0) Record(FileCallKind::kCreate, path);
  return fd;
}

bool Remove(const std::string& path) {
  CountCall();
  if (::unlink(path.c_str()) != 0) return false;
  Record(FileCallKind::kRemove, path);
  return true;
}

bool Reserve(int fd, const std::string& path, uint64_t offset, uint64_t length, bool* unsupported) {
  CountCall();
  while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                     static_cast<off_t>(length)) != 0) {
    if (errno == EINTR) continue;
    if (errno == EOPNOTSUPP || errno == ENOSYS) {
      *unsupported = true;
      return true;
    }
    return false;
  }
  Record(FileCallKind::kReserve, path, offset);
  return true;
}

bool Sync(int fd, const std::string& path, bool dataOnly) {
  CountCall();
  if ((dataOnly ? ::fdatasync(fd) : ::fsync(fd)) != 0) return false;
  Record(FileCallKind::kSync, path);
  return true;
}

bool SyncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  CountCall();
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (synced) Record(FileCallKind::kSyncDirectory, dir);
  return synced;
}

}  // namespace sys
}  // namespace softc

#include "platform/file_calls/fault_hooks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>
#include <vector>

#include "platform/file_calls/call_hooks.h"
#include "platform/file_calls/file_calls.h"

namespace file_calls {
namespace {

struct KillCounter {
  long exitAt = 0;
  long seen = 0;
  int exitStatus = 0;
};

// The disk of LimitFreeSpace: the room each file seen takes, and how much
// more than when the limit was set the files take now.
struct FreeSpace {
  bool limited = false;
  uint64_t room = 0;
  int64_t taken = 0;
  std::map<std::string, uint64_t> held;  // by absolute path
};

struct ArmedFailure {
  FileCallKind kind;
  std::string name;
  int error;
};

KillCounter g_kill;
std::vector<ArmedFailure> g_failures;
std::function<void(const FileCall&)> g_recorder;
long long g_readsMade = 0;
long long g_writesMade = 0;
FreeSpace g_space;

bool NamesFile(const std::string& path, const std::string& name) {
  if (path == name) return true;
  return path.size() > name.size() && path.ends_with(name) &&
         path[path.size() - name.size() - 1] == '/';
}

uint64_t Blocks(uint64_t size) {
  return (size + kBlockSize - 1) / kBlockSize * kBlockSize;
}

// The room a file takes as the disk sees it, learnt at its first sight.
uint64_t& HeldBy(int fd, const std::string& absolute) {
  auto found = g_space.held.find(absolute);
  if (found != g_space.held.end()) return found->second;
  struct stat st {};
  const bool known = fd >= 0 ? ::fstat(fd, &st) == 0 : ::stat(absolute.c_str(), &st) == 0;
  const uint64_t room = known ? static_cast<uint64_t>(st.st_blocks) * 512 : 0;
  return g_space.held.emplace(absolute, room).first->second;
}

}  // namespace

void ExitBeforeCall(long callNumber, int exitStatus) {
  g_kill = KillCounter{callNumber, 0, exitStatus};
}

void FailCalls(FileCallKind kind, std::string fileName, int systemError) {
  g_failures.push_back({kind, std::move(fileName), systemError});
}

void ClearCallFailures() {
  g_failures.clear();
}

int CallRefusal(FileCallKind kind, const std::string& path) {
  if (g_failures.empty()) return 0;
  // A relative path ("." for the current folder) is matched as the folder it
  // names too.
  const std::string absolute = AbsolutePath(path);
  for (const ArmedFailure& armed : g_failures) {
    if (armed.kind == kind && (NamesFile(path, armed.name) || NamesFile(absolute, armed.name)))
      return armed.error;
  }
  return 0;
}

void FailWritesTo(std::string fileName) {
  FailCalls(FileCallKind::kReserve, fileName, ENOSPC);
  FailCalls(FileCallKind::kWrite, std::move(fileName), ENOSPC);
}

void ClearWriteFailures() {
  std::erase_if(g_failures, [](const ArmedFailure& armed) {
    return armed.kind == FileCallKind::kWrite || armed.kind == FileCallKind::kReserve;
  });
}

bool WritesRefusedTo(const std::string& path) {
  return CallRefusal(FileCallKind::kWrite, path) != 0;
}

void FailOpensOf(std::string fileName, int systemError) {
  FailCalls(FileCallKind::kCreate, fileName, systemError);
  FailCalls(FileCallKind::kOpen, std::move(fileName), systemError);
}

void ClearOpenFailures() {
  std::erase_if(g_failures, [](const ArmedFailure& armed) {
    return armed.kind == FileCallKind::kOpen || armed.kind == FileCallKind::kCreate;
  });
}

int OpenRefusal(const std::string& path) {
  return CallRefusal(FileCallKind::kOpen, path);
}

void LimitFreeSpace(uint64_t bytes) {
  g_space = FreeSpace{true, bytes, 0, {}};
}

void ClearFreeSpaceLimit() {
  g_space = FreeSpace{};
}

void RecordFileCalls(std::function<void(const FileCall&)> recorder) {
  g_recorder = std::move(recorder);
}

long long FileReadsMade() {
  return g_readsMade;
}

long long FileWritesMade() {
  return g_writesMade;
}

namespace hooks {

void BeforeChange() {
  if (g_kill.exitAt == 0) return;
  if (++g_kill.seen == g_kill.exitAt) ::_exit(g_kill.exitStatus);
}

void Record(FileCallKind kind, const std::string& path, uint64_t offset, const void* data, size_t n,
            const std::string& target) {
  if (!g_recorder) return;
  FileCall call{kind, AbsolutePath(path), offset, {}, {}};
  if (data != nullptr) call.bytes.assign(static_cast<const char*>(data), n);
  if (!target.empty()) call.target = AbsolutePath(target);
  g_recorder(call);
}

void CountRead() {
  ++g_readsMade;
}

void CountWrite() {
  ++g_writesMade;
}

bool Grow(int fd, const std::string& path, uint64_t end) {
  if (!g_space.limited) return true;
  uint64_t& held = HeldBy(fd, AbsolutePath(path));
  const uint64_t wanted = Blocks(end);
  if (wanted <= held) return true;
  const uint64_t more = wanted - held;
  if (g_space.taken + static_cast<int64_t>(more) > static_cast<int64_t>(g_space.room)) return false;
  g_space.taken += static_cast<int64_t>(more);
  held = wanted;
  return true;
}

void Shrink(int fd, const std::string& path, uint64_t size) {
  if (!g_space.limited) return;
  uint64_t& held = HeldBy(fd, AbsolutePath(path));
  const uint64_t kept = Blocks(size);
  if (kept >= held) return;
  g_space.taken -= static_cast<int64_t>(held - kept);
  held = kept;
}

void Created(int fd, const std::string& path) {
  if (g_space.limited) HeldBy(fd, AbsolutePath(path));
}

uint64_t RoomOf(const std::string& path) {
  return g_space.limited ? HeldBy(-1, AbsolutePath(path)) : 0;
}

void Removed(const std::string& path, uint64_t room) {
  if (!g_space.limited) return;
  g_space.taken -= static_cast<int64_t>(room);
  g_space.held.erase(AbsolutePath(path));
}

void Renamed(const std::string& from, const std::string& to) {
  if (!g_space.limited) return;
  auto found = g_space.held.find(AbsolutePath(from));
  if (found == g_space.held.end()) return;
  const uint64_t room = found->second;
  g_space.held.erase(found);
  g_space.held[AbsolutePath(to)] = room;
}

}  // namespace hooks
}  // namespace file_calls

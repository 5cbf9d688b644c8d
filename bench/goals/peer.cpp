#include "goals/peer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "deposit/measures.h"

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;

bool Runnable(const std::string& path) {
  return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

// Runs the program with its arguments in dir; its standard output, or
// nullopt when it could not run or failed.
std::optional<std::string> Output(const std::vector<std::string>& args, const fs::path& dir) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, static_cast<size_t>(n));
  ::close(pipe_ends[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> FindPeer(const std::string& named) {
  if (!named.empty()) return Runnable(named) ? std::optional(named) : std::nullopt;
  if (const char* env = std::getenv("TLVX_HBBENCH"); env != nullptr && *env != '\0')
    return Runnable(env) ? std::optional<std::string>(env) : std::nullopt;
  const char* tmp = std::getenv("TMPDIR");
  const std::string fallback =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/harbour-peer/peer/hbbench";
  return Runnable(fallback) ? std::optional(fallback) : std::nullopt;
}

std::optional<PeerTimes> RunPeer(const std::string& program, int64_t n, const fs::path& parent) {
  const fs::path dir = FreshFolder(parent, "peer");
  const std::optional<std::string> out = Output({program, std::to_string(n)}, dir);
  fs::remove_all(dir);
  if (!out) {
    std::fprintf(stderr, "bench: the peer %s failed on %lld records\n", program.c_str(),
                 static_cast<long long>(n));
    return std::nullopt;
  }
  // Lines "OPERATION N MICROSECONDS".
  PeerTimes times;
  int seen = 0;
  std::istringstream lines(*out);
  std::string op;
  long long count = 0;
  double micros = 0;
  while (lines >> op >> count >> micros) {
    double* slot = op == "append"   ? &times.append
                   : op == "walk"   ? &times.walk
                   : op == "seek"   ? &times.seek
                   : op == "delete" ? &times.remove
                                    : nullptr;
    if (slot != nullptr && count == n) {
      *slot = micros;
      ++seen;
    }
  }
  if (seen != 4) {
    std::fprintf(stderr, "bench: the peer's output was not understood:\n%s", out->c_str());
    return std::nullopt;
  }
  return times;
}

}  // namespace bench

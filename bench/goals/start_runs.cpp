#include "goals/start_runs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "workload.h"

extern char** environ;

namespace bench {
namespace {

namespace fs = std::filesystem;

// The process's environment with these variables set.
std::vector<std::string> Environment(const std::map<std::string, std::string>& set) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (!set.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (const auto& [name, value] : set) env.push_back(name + "=" + value);
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// A program that has not ended by then is stopped: it waits for something.
constexpr double kMostSeconds = 30;

// Seconds from the spawn to the first byte of standard output; nullopt when
// the program printed nothing, failed or did not end.
std::optional<double> FirstOutput(std::vector<std::string> args, std::vector<std::string> env,
                                  const fs::path& dir) {
  int ends[2];
  if (::pipe(ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  const std::vector<char*> argv = Pointers(args), envp = Pointers(env);
  pid_t pid = 0;
  const double start = Seconds();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  std::optional<double> first;
  bool late = false;
  char buffer[4096];
  while (spawned == 0) {
    pollfd readable{ends[0], POLLIN, 0};
    const double left = kMostSeconds - (Seconds() - start);
    if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left * 1000) + 1) == 0) {
      late = true;
      ::kill(pid, SIGKILL);
      break;
    }
    const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    if (!first) first = Seconds() - start;
  }
  ::close(ends[0]);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (late || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return first;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

StartTimes MeasureStart(const std::string& program, const fs::path& books, int runs) {
  {
    std::ofstream script(books / "start.script", std::ios::trunc);
    script << "paint 640 400\n";
  }
  const std::map<std::string, std::string> common{
      {"TALLIVEX_TODAY", "2026-12-22"},
      {"TALLIVEX_WININI", (books / "win.ini").string()},
      {"HOME", books.string()},
      {"XDG_CONFIG_HOME", books.string()},
  };
  std::map<std::string, std::string> desktop = common;
  desktop.emplace("QT_QPA_PLATFORM", "offscreen");
  desktop.emplace("TALLIVEX_QUIT_WHEN_SHOWN", "1");
  std::vector<double> version, replay, shown;
  bool desktopFailed = false;
  for (int i = 0; i < runs; ++i) {
    if (auto t = FirstOutput({program, "--version"}, Environment(common), books))
      version.push_back(*t);
    if (auto t = FirstOutput({program, "--replay", "start.script"}, Environment(common), books))
      replay.push_back(*t);
    if (desktopFailed) continue;
    if (auto t = FirstOutput({program}, Environment(desktop), books)) {
      shown.push_back(*t);
    } else {
      desktopFailed = true;
    }
  }
  fs::remove(books / "start.script");
  StartTimes times;
  times.version = Median(version);
  times.replay = Median(replay);
  if (!desktopFailed && !shown.empty()) times.desktop = Median(shown);
  return times;
}

}  // namespace bench

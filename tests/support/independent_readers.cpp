#include "support/independent_readers.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/replay_harness.h"
#include "support/test_files.h"

namespace testing_support {

ReaderRun RunReader(const char* interpreter, const std::filesystem::path& script,
                    const std::vector<std::string>& arguments,
                    const std::filesystem::path& scratch) {
  std::vector<std::string> all{script.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return RunProgram(interpreter, all, scratch);
}

ReaderRun RunProgram(const char* program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& scratch) {
  ReaderRun run;
  const std::filesystem::path out = scratch / "reader.out";
  const std::filesystem::path err = scratch / "reader.err";
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());

  const pid_t child = fork();
  if (child == 0) {
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (outFd < 0 || errFd < 0) _exit(126);
    dup2(outFd, 1);
    dup2(errFd, 2);
    // A program of the suite never sees the real date: the test's today,
    // unless the test gave one of its own.
    setenv("TALLIVEX_TODAY", kTestTodayText, 0);
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    execv(program, raw.data());
    _exit(127);  // the program is missing
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream outText(out);
  for (std::string line; std::getline(outText, line);) run.lines.push_back(line);
  if (std::filesystem::exists(err)) run.errors = ReadFile(err);
  return run;
}

std::vector<std::string> LinesStartingWith(const ReaderRun& run, const std::string& word) {
  std::vector<std::string> picked;
  for (const std::string& line : run.lines)
    if (line.rfind(word + " ", 0) == 0) picked.push_back(line.substr(word.size() + 1));
  return picked;
}

}  // namespace testing_support

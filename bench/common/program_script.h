#pragma once
// The program run by the script presenter in this process, in a folder of
// books, as a person would run it: today fixed, the folder's own WIN.INI,
// every sync noted with the transcript's length when it was made. A run
// that fails ends the benchmark, since its figures would mean nothing.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct ScriptRun {
  std::string transcript;
  std::vector<size_t> syncs;  // the transcript's length at each sync
  double seconds = 0;
};

ScriptRun RunScript(const std::filesystem::path& dir, const std::string& script);

}  // namespace bench

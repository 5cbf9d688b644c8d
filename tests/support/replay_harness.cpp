#include "support/replay_harness.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/win/resources.h"
#include "platform/win/winmain.h"
#include "support/scoped_state.h"

// The program's entry routine and resources, named here so that the linker
// takes them from the program's library before it reaches the platform's,
// which calls them.
int (*tlvx_harness_program_entry)(HINSTANCE, HINSTANCE, LPSTR, int) = &WinMain;
const platform::ResourceSet& (*tlvx_harness_program_resources)() = &ProgramResources;

namespace testing_support {
namespace {

class ScopedToday {
 public:
  explicit ScopedToday(platform::CivilDate today) { platform::SetTodayOverride(today); }
  ~ScopedToday() { platform::SetTodayOverride(std::nullopt); }
  ScopedToday(const ScopedToday&) = delete;
  ScopedToday& operator=(const ScopedToday&) = delete;
};

}  // namespace

bool ReplayResult::HasLine(const std::string& line) const {
  for (const std::string& l : Lines()) {
    if (l == line) return true;
  }
  return false;
}

std::vector<std::string> ReplayResult::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(transcript);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReplayResult::LinesStartingWith(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& l : Lines()) {
    if (l.rfind(prefix, 0) == 0) found.push_back(l);
  }
  return found;
}

ReplayResult RunReplay(const std::filesystem::path& dir, const std::string& script,
                       platform::CivilDate today, const platform::ReplayOptions& options) {
  ScopedDirectory inDir(dir);
  ScopedEnv winIni("TALLIVEX_WININI", (dir / "win.ini").string());
  ScopedToday fixedToday(today);
  std::istringstream in(script);
  std::ostringstream out;
  ReplayResult result;
  result.exitStatus = platform::RunReplay(in, out, options);
  result.transcript = out.str();
  return result;
}

ReplayResult RunReplayWatchingFiles(const std::filesystem::path& dir, const std::string& script,
                                    const FileCallWatcher& onCall, platform::CivilDate today) {
  ScopedDirectory inDir(dir);
  ScopedEnv winIni("TALLIVEX_WININI", (dir / "win.ini").string());
  ScopedToday fixedToday(today);
  std::istringstream in(script);
  std::ostringstream out;
  file_calls::RecordFileCalls(
      [&](const file_calls::FileCall& call) { onCall(call, out.str().size()); });
  ReplayResult result;
  result.exitStatus = platform::RunReplay(in, out);
  file_calls::RecordFileCalls({});
  result.transcript = out.str();
  return result;
}

std::string JournalPrinter(const std::string& journalFile, const std::string& device) {
  return "[windows]\ndevice=" + device + ",JOURNAL," + journalFile + "\n";
}

}  // namespace testing_support

#pragma once
// Whole user flows in-process: a fresh temporary directory per test, the
// program run from a script in it with a fixed today, the transcript kept.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/file_calls/fault_hooks.h"
#include "platform/script/replay.h"
#include "support/test_files.h"

namespace testing_support {

struct ReplayResult {
  int exitStatus = -1;
  std::string transcript;
  // Does the transcript hold this line exactly?
  bool HasLine(const std::string& line) const;
  std::vector<std::string> Lines() const;
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
};

inline constexpr platform::CivilDate kTestToday{2026, 12, 22};
// The same day as the program reads it from TALLIVEX_TODAY, and the
// environment assignment that gives it to a program run as a process.
inline constexpr const char* kTestTodayText = "2026-12-22";
inline constexpr const char* kTestTodayEnv = "TALLIVEX_TODAY=2026-12-22";

// Runs the script in dir (the current directory is restored afterwards),
// with today fixed and WIN.INI taken from dir/win.ini.
ReplayResult RunReplay(const std::filesystem::path& dir, const std::string& script,
                       platform::CivilDate today = kTestToday,
                       const platform::ReplayOptions& options = {});

// As RunReplay; onCall sees every file call the library makes during the
// run, with the length of the transcript written until then (so a test can
// tell whether a commit came before a message).
using FileCallWatcher = std::function<void(const file_calls::FileCall&, size_t transcriptLength)>;
ReplayResult RunReplayWatchingFiles(const std::filesystem::path& dir, const std::string& script,
                                    const FileCallWatcher& onCall,
                                    platform::CivilDate today = kTestToday);

// A WIN.INI text whose default printer is the journal driver writing to
// journalFile (relative to the run's directory). Options for the journal
// driver may follow the file name: "print.jnl;VERTRES=300".
std::string JournalPrinter(const std::string& journalFile, const std::string& device = "Journal");

}  // namespace testing_support

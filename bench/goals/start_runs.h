#pragma once
// The program's start as a process: from the start of the process to its
// first output, for `tlvx --version` (which prints at once), for a replay
// (its first transcript line, written at the main window's first wait) and
// for the desktop program on the offscreen platform (asked by
// TALLIVEX_QUIT_WHEN_SHOWN to say "shown" once its main window is painted).

#include <filesystem>
#include <optional>
#include <string>

namespace bench {

struct StartTimes {
  double version = 0;             // seconds
  double replay = 0;              // to the first transcript line
  std::optional<double> desktop;  // to the main window shown; none without the desktop
};

// Medians of `runs` runs of each, taken in turns, in the books folder.
StartTimes MeasureStart(const std::string& program, const std::filesystem::path& books, int runs);

}  // namespace bench

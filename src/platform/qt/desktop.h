#pragma once
// The desktop program: defined by the Qt presenter (platform/qt), called by
// the run-time start-up when the program is not run from a script. It
// installs its presenter and printer drivers, calls WinMain and returns
// WinMain's result as the exit status.

#include <optional>
#include <string>

namespace platform {

struct DesktopOptions {
  // Serve the windows through VNC on 127.0.0.1:port instead of a display.
  std::optional<unsigned> vncPort;
  // Why the program cannot start where it was asked to work (the books
  // folder of a start from the desktop entry): shown, then the exit is 1.
  std::string startProblem;
};

// The one line said when there is no display to show the windows on.
inline constexpr const char* kNoDisplayText =
    "tlvx: no display was found; run \"tlvx --vnc [PORT]\" to see the windows in a VNC "
    "viewer on this machine, or \"tlvx --replay SCRIPT\" to run the program from a script";

int RunDesktop(int argc, char** argv, const DesktopOptions& options);

}  // namespace platform

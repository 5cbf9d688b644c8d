#pragma once
// The desktop program: defined by the Qt presenter (platform/qt), called by
// the run-time start-up when the program is not run from a script. It
// installs its presenter and printer drivers, calls WinMain and returns
// WinMain's result as the exit status.

namespace platform {

int RunDesktop(int argc, char** argv);

}  // namespace platform

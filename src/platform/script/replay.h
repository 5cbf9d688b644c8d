#pragma once
// The script presenter: runs the program headless from a script of user
// actions and writes a transcript of what the program showed.

#include <iosfwd>
#include <string>

namespace platform {

struct ReplayOptions {
  bool bwccMissing = false;  // LoadLibrary("bwcc.dll") fails, for tests
};

// Installs the script presenter, calls WinMain and returns the exit status:
// the program's own, 1 when an expect line failed, 2 when a line did not
// fit what the program waited for (the transcript says which and why).
int RunReplay(std::istream& script, std::ostream& transcript, const ReplayOptions& options = {});

}  // namespace platform

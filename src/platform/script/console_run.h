#pragma once
// A run of the program without windows for a command given on the command
// line (tlvx --export DIR): the program's messages are written as lines,
// information to standard output and problems to standard error, what the
// command writes as its results (WriteStandardOutput) to standard output as
// it is, and a question is answered with its cancelling answer, as nobody is
// there to give another. A dialog cannot be shown; it is cancelled and
// reported.

#include <iosfwd>
#include <string>

namespace platform {

// Calls WinMain with the command line and no window shown; its status.
int RunCommandLine(const std::string& commandLine, std::ostream& out, std::ostream& err);

}  // namespace platform

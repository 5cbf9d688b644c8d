// The program's side of its seam with the platform: the platform's start-ups
// call WinMain and read ProgramResources(), which the program defines, as a
// run-time start-up calls main. Naming them here, in an object that every
// executable of the program links before the libraries, makes the linker take
// them from the program's libraries (or from the executable, when it brings
// its own), so that the platform's libraries need no link to the program.

#include "platform/win/resources.h"
#include "platform/win/winmain.h"

namespace {

[[gnu::used]] const auto kProgramEntry = &WinMain;
[[gnu::used]] const auto kProgramResources = &ProgramResources;

}  // namespace

#pragma once
// What the program was started for, from its command line: the main window
// (an empty command line), or a command run without a window.

#include <string>

#include "platform/win/windows.h"

struct ProgramCommand {
  enum Kind { MainWindow, Export, Check } kind = MainWindow;
  std::string folder;   // Export: everything after "--export "
  bool repair = false;  // Check: "--check --repair"
};

ProgramCommand ReadCommandLine(LPCSTR commandLine);

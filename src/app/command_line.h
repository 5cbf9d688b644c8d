#pragma once
// What the program was started for, from its command line: the main window
// (an empty command line), or a command run without a window.

#include <optional>
#include <string>

#include "gains/basis_method.h"
#include "platform/win/windows.h"

struct ProgramCommand {
  enum Kind { MainWindow, Export, Check, Gains, Backup, Restore } kind = MainWindow;
  std::string folder;                 // Export: everything after "--export [--separator WORD] ";
                                      // Restore: the backup, after "--restore "
  bool semicolons = false;            // Export: "--separator semicolon" (and decimal commas)
  bool repair = false;                // Check: "--check --repair"
  int year = 0;                       // Gains: "--gains YEAR", four digits
  std::optional<BasisMethod> method;  // Gains: "--method average|fifo" after the year
};

ProgramCommand ReadCommandLine(LPCSTR commandLine);

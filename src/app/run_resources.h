#pragma once
// What the entry routine takes for the whole run and gives back at its end,
// whichever way the run ends: the custom controls ("bwcc.dll"), the database
// library and, once it is open for the run, the master pair. They are given
// back in the order the program takes them down: the custom controls are
// released, the master pair is closed, the library is shut down.

#include <string>

#include "platform/win/windows.h"

class RunResources {
 public:
  // Loads the custom controls (says so when they are missing), marks the
  // fund list and the registry closed, and starts the database library.
  RunResources();
  ~RunResources();
  RunResources(const RunResources&) = delete;
  RunResources& operator=(const RunResources&) = delete;

  // The master pair is closed at the end of the run.
  void CloseMasterPairAtEnd() { closeMasterPair_ = true; }

  // A message of the start-up, after a beep. It comes before any window
  // exists; without the custom controls it is the system's own message box.
  int TellUser(const std::string& text, LPCSTR caption, UINT style) const;

 private:
  HINSTANCE customControls_ = 0;
  bool customControlsLoaded_ = false;
  bool closeMasterPair_ = false;
};

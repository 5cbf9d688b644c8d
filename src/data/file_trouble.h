#pragma once
// Why a data file cannot be used, and the message that tells the user.
// A damaged file (a record count that disagrees with the file, an index
// that is not a sound tree) and a table of another layout are refused as
// a whole: nothing is read from them into the program's figures and nothing
// is written into them.

#include <cstdint>
#include <string>

#include "platform/win/windows.h"

struct FileTrouble {
  enum Kind {
    kNone,
    kUnavailable,  // missing, locked or unreadable: the caller words it
    kDamaged,
    kOtherLayout,
  };
  Kind kind = kNone;
  std::string file;     // the file's name, as the user knows it
  std::string detail;   // kOtherLayout: how its fields differ
  int16_t result = 0;   // kUnavailable: the library's result of the open
  int systemError = 0;  // kUnavailable: the system's reason (errno)

  explicit operator bool() const { return kind != kNone; }
};

FileTrouble DamagedFile(std::string file);

// The text and caption of the message for a damaged file or one of another
// layout (not for kUnavailable).
std::string FileTroubleText(const FileTrouble& trouble);
const char* FileTroubleCaption(const FileTrouble& trouble);
// At the start, when the master pair is damaged: the same, asking whether
// to check the books now.
std::string StartupDamageQuestion(const FileTrouble& trouble);
// Beeps and shows that message.
void ShowFileTrouble(HWND owner, const FileTrouble& trouble);

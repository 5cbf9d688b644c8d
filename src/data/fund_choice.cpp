#include "data/fund_choice.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "data/file_open_ids.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "platform/bwcc/bwcc.h"

namespace {

constexpr const char* kFundPattern = "!*.dbf";
// Room for a native absolute path.
constexpr int kPathRoom = 4096;

void Refuse(TWindowsObject* mainWindow, const char* text, const char* caption, UINT style) {
  MessageBeep(0);
  BWCCMessageBox(mainWindow->HWindow, text, caption, style);
}

}  // namespace

bool ChooseFundFile(TWindowsObject* mainWindow, const char* title) {
  char path[kPathRoom];
  std::strcpy(path, kFundPattern);
  auto* dialog = new TFileDialog(mainWindow, kFileOpenTemplate, path, kPathRoom);
  if (title != nullptr) dialog->Title = title;
  GetApplicationObject()->ExecDialog(dialog);
  path[kPathRoom - 1] = '\0';
  if (std::strcmp(path, kFundPattern) == 0) return false;

  // The master file is refused in whatever case its name was given.
  if (strcasecmp(FileNameOf(path).c_str(), kMasterFile) == 0) {
    Refuse(mainWindow, "You have selected TALLIVEX Master File.  Access Denied",
           "ERROR:  ACCESS DENIED", MB_ICONEXCLAMATION);
    return false;
  }
  OFSTRUCT info;
  if (OpenFile(path, &info, OF_EXIST) < 0) {
    Refuse(mainWindow, "You have selected a file name that does not exist!",
           "ERROR:  INVALID FILE NAME", MB_ICONASTERISK);
    return false;
  }
  // A fund's master record and NAV history live in the current directory;
  // a transaction file from elsewhere would be booked against them.
  if (!IsInCurrentDirectory(path)) {
    Refuse(mainWindow,
           "You have selected a fund file outside the current directory.  TALLIVEX keeps a "
           "fund's files beside its master file.",
           "ERROR:  INVALID FILE NAME", MB_ICONEXCLAMATION);
    return false;
  }
  // The path is kept whole: a native path may hold blanks.
  CurrentFundFile = path;
  return true;
}

// The entry routine: prepares the custom controls, the database library and
// the master pair, runs the application, and takes everything down again.

#include <string>

#include "app/portfolio_app.h"
#include "app/program_globals_reset.h"
#include "books/books_journal.h"
#include "books/user_operation.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "platform/bwcc/bwcc.h"
#include "platform/softc/softc.h"
#include "platform/win/winmain.h"

namespace {

constexpr int kMasterUnavailableStatus = 1;

bool FileExists(LPCSTR name) {
  OFSTRUCT info{};
  return OpenFile(name, &info, OF_EXIST) != -1;
}

// Start-up messages come before any window exists; without the custom
// controls they fall back to the system's own message box.
void TellUser(bool customControls, const std::string& text, LPCSTR caption, UINT style) {
  MessageBeep(0);
  if (customControls) {
    BWCCMessageBox(nullptr, text.c_str(), caption, style);
  } else {
    MessageBox(nullptr, text.c_str(), caption, style);
  }
}

// Opens the master pair for the whole run. On failure, returns the name of
// the file that would not open and leaves nothing open.
bool OpenMasterFiles(std::string& failedFile) {
  if (SCDDOPENX(&MasterDbf, kMasterFile, 0) < 0 || MasterDbf < 0) {
    failedFile = kMasterFile;
    return false;
  }
  if (SCDCOPENX(&MasterNtx, kMasterIndex, 0) < 0 || MasterNtx < 0) {
    SCDDCLOSE(MasterDbf);
    MasterDbf = -1;
    failedFile = kMasterIndex;
    return false;
  }
  return true;
}

// The table first, then its index; the handles are dead afterwards.
void CloseMasterFiles() {
  SCDDCLOSE(MasterDbf);
  SCDCCLOSE(MasterNtx);
  MasterDbf = -1;
  MasterNtx = -1;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine, int cmdShow) {
  ResetProgramGlobals();

  const HINSTANCE customControls = LoadLibrary("bwcc.dll");
  const bool customControlsLoaded = static_cast<WORD>(customControls) > 32;
  if (!customControlsLoaded) {
    MessageBox(nullptr, "Unable to load Borland Controls", "System Error", MB_ICONHAND);
  }

  FundListWnd = nullptr;
  TransListWnd = nullptr;
  SCDINIT(20, 0);

  // Before anything reads the books, every operation the journal holds is
  // completed in them; books that cannot be brought up to date are not run.
  if (const std::string refusal = OpenBooksJournal(); !refusal.empty()) {
    TellUser(customControlsLoaded, refusal, "System Error", MB_ICONHAND);
    if (customControlsLoaded) FreeLibrary(customControls);
    SCDTERM();
    return kMasterUnavailableStatus;
  }

  // A missing master file means a first start: both files are made. A
  // missing index beside an existing master file is rebuilt from it, so
  // that no fund of the books is lost from the lists. Each is one operation:
  // a failed one leaves nothing behind, and the next start tries again.
  bool indexRebuilt = false;
  bool rebuildFailed = false;
  if (!FileExists(kMasterFile)) {
    UserOperation op;
    if (op.Check(CreateMasterPair(), kMasterFile)) op.Commit();
  } else if (!FileExists(kMasterIndex)) {
    UserOperation op;
    indexRebuilt = op.Check(RebuildMasterIndex(), kMasterIndex) && op.Commit();
    rebuildFailed = !indexRebuilt;
  }

  // Without the master pair every command would work on dead handles: the
  // program says so and stops before its window is shown. The opens name
  // the file at fault; an index whose rebuild failed is not trusted.
  std::string failedFile;
  bool masterUsable = OpenMasterFiles(failedFile);
  if (masterUsable && rebuildFailed) {
    CloseMasterFiles();
    masterUsable = false;
    failedFile = kMasterIndex;
  }
  if (!masterUsable) {
    TellUser(customControlsLoaded,
             "Unable to open the TALLIVEX master file " + failedFile +
                 ".\nIt may be in use by another copy of TALLIVEX, or damaged.",
             "System Error", MB_ICONHAND);
    if (customControlsLoaded) FreeLibrary(customControls);
    SCDTERM();
    return kMasterUnavailableStatus;
  }
  if (indexRebuilt) {
    TellUser(customControlsLoaded,
             std::string("The index ") + kMasterIndex + " was missing and has been rebuilt from " +
                 kMasterFile + ".",
             "Please Note", MB_ICONASTERISK);
  }

  int status = 0;
  {
    TPortfolioApp app("TALLIVEX for Windows", instance, prevInstance, commandLine, cmdShow);
    app.Run();

    if (customControlsLoaded) FreeLibrary(customControls);
    CloseMasterFiles();
    SCDTERM();
    status = app.Status;
  }
  return status;
}

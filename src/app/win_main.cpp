// The entry routine: prepares the custom controls, the database library and
// the master pair, runs the application, and takes everything down again.

#include <string>

#include "app/portfolio_app.h"
#include "app/program_globals_reset.h"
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

// Opens the master pair for the whole run and walks its index once (a
// fund's entry is small), so that damage anywhere in it is found before any
// change is keyed into it. On failure nothing stays open.
FileTrouble OpenMasterFiles() {
  FileTrouble trouble;
  if (!OpenMasterPair(&trouble)) return trouble;
  if (!WalkIndex(MasterDbf, MasterNtx, MasterRecNo, [](int32_t) {})) {
    CloseMasterPair();
    return DamagedFile(kMasterIndex);
  }
  MasterRecNo = 0;
  return {};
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

  // A missing master file means a first start: both files are made. A
  // missing index beside an existing master file is rebuilt from it, so
  // that no fund of the books is lost from the lists.
  bool indexRebuilt = false;
  bool rebuildFailed = false;
  if (!FileExists(kMasterFile)) {
    CreateMasterPair();
  } else if (!FileExists(kMasterIndex)) {
    indexRebuilt = RebuildMasterIndex();
    rebuildFailed = !indexRebuilt;
  }

  // Without the master pair every command would work on dead handles: the
  // program says so and stops before its window is shown. The opens name
  // the file at fault; an index whose rebuild failed is not trusted.
  FileTrouble trouble = OpenMasterFiles();
  if (!trouble && rebuildFailed) {
    CloseMasterPair();
    trouble = FileTrouble{FileTrouble::kUnavailable, kMasterIndex, {}};
  }
  // What a failed rebuild left is not the index of the books: the next start
  // finds the index missing again and rebuilds it afresh.
  if (rebuildFailed) {
    OFSTRUCT info{};
    OpenFile(kMasterIndex, &info, OF_DELETE);
  }
  if (trouble) {
    if (trouble.kind == FileTrouble::kUnavailable) {
      TellUser(customControlsLoaded,
               "Unable to open the TALLIVEX master file " + trouble.file +
                   ".\nIt may be in use by another copy of TALLIVEX, or damaged.",
               "System Error", MB_ICONHAND);
    } else {
      TellUser(customControlsLoaded, FileTroubleText(trouble), FileTroubleCaption(trouble),
               MB_ICONHAND);
    }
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
    CloseMasterPair();
    SCDTERM();
    status = app.Status;
  }
  return status;
}

// The entry routine: prepares the custom controls, the database library and
// the master pair, runs the application, and takes everything down again.

#include <cerrno>
#include <string>

#include "app/command_line.h"
#include "app/portfolio_app.h"
#include "app/program_globals_reset.h"
#include "app/startup_refusal.h"
#include "data/fund_files.h"
#include "data/globals.h"
#include "exchange/exchange_commands.h"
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

// What kept the master pair from being made or opened: the file, and the
// library's result with the system's reason right after it.
struct MasterFailure {
  std::string file;
  bool creating = false;
  int16_t result = SC_SUCCESS;
  int systemError = 0;
};

// Runs a library call; a failure is noted with the errno it left.
template <typename Call>
bool Noted(MasterFailure& failure, const char* file, bool creating, Call call) {
  errno = 0;
  const int16_t result = call();
  if (result >= 0) return true;
  failure = MasterFailure{file, creating, result, errno};
  return false;
}

// Opens the master pair for the whole run. On failure, notes the file that
// would not open and why, and leaves nothing open.
bool OpenMasterFiles(MasterFailure& failure) {
  if (!Noted(failure, kMasterFile, false, [] { return SCDDOPENX(&MasterDbf, kMasterFile, 0); }))
    return false;
  if (!Noted(failure, kMasterIndex, false, [] { return SCDCOPENX(&MasterNtx, kMasterIndex, 0); })) {
    SCDDCLOSE(MasterDbf);
    MasterDbf = -1;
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

  // A missing master file means a first start: both files are made. A
  // missing index beside an existing master file is rebuilt from it, so
  // that no fund of the books is lost from the lists.
  // Without the master pair every command would work on dead handles: the
  // program says so and stops before its window is shown, naming the file
  // at fault and the cause the system gave; an index whose rebuild failed
  // is not trusted.
  MasterFailure failure;
  bool indexRebuilt = false;
  bool rebuildFailed = false;
  bool masterUsable = true;
  if (!FileExists(kMasterFile)) {
    masterUsable = Noted(failure, kMasterFile, true, [] { return CreateMasterPair(); });
    if (!masterUsable && FileExists(kMasterFile)) failure.file = kMasterIndex;
  } else if (!FileExists(kMasterIndex)) {
    errno = 0;
    indexRebuilt = RebuildMasterIndex();
    rebuildFailed = !indexRebuilt;
    if (rebuildFailed) failure = MasterFailure{kMasterIndex, true, SC_WRITEFAIL, errno};
  }
  if (masterUsable) masterUsable = OpenMasterFiles(failure);
  if (masterUsable && rebuildFailed) {
    CloseMasterFiles();
    masterUsable = false;
  }
  // What a failed rebuild left is not the index of the books: the next start
  // finds the index missing again and rebuilds it afresh.
  if (rebuildFailed) {
    OFSTRUCT info{};
    OpenFile(kMasterIndex, &info, OF_DELETE);
  }
  if (!masterUsable) {
    TellUser(customControlsLoaded,
             MasterRefusalText(failure.file, failure.creating, failure.result, failure.systemError),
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

  // A command of the command line runs without the main window.
  if (const ProgramCommand command = ReadCommandLine(commandLine);
      command.kind == ProgramCommand::Export) {
    const int exported = ExportFromCommandLine(command.folder);
    if (customControlsLoaded) FreeLibrary(customControls);
    CloseMasterFiles();
    SCDTERM();
    return exported;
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

#include "app/run_resources.h"

#include "data/fund_files.h"
#include "data/globals.h"
#include "platform/bwcc/bwcc.h"
#include "platform/softc/softc.h"

RunResources::RunResources() {
  customControls_ = LoadLibrary("bwcc.dll");
  customControlsLoaded_ = static_cast<WORD>(customControls_) > 32;
  if (!customControlsLoaded_) {
    MessageBox(nullptr, "Unable to load Borland Controls", "System Error", MB_ICONHAND);
  }
  FundListWnd = nullptr;
  TransListWnd = nullptr;
  SCDINIT(20, 0);
}

RunResources::~RunResources() {
  if (customControlsLoaded_) FreeLibrary(customControls_);
  if (closeMasterPair_) CloseMasterPair();
  SCDTERM();
}

int RunResources::TellUser(const std::string& text, LPCSTR caption, UINT style) const {
  MessageBeep(0);
  if (customControlsLoaded_) return BWCCMessageBox(nullptr, text.c_str(), caption, style);
  return MessageBox(nullptr, text.c_str(), caption, style);
}

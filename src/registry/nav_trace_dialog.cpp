#include "registry/nav_trace_dialog.h"

#include <string>

#include "data/fund_files.h"
#include "data/globals.h"
#include "registry/registry_ids.h"

namespace {

constexpr int kDateRoom = 16;
constexpr int kNavTextRoom = 16;

}  // namespace

TNavTraceDialog::TNavTraceDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {}

TNavTraceDialog::~TNavTraceDialog() {
  if (pairOpen_) CloseNavPair();
  NavRecNo = 0;
  NavDbf = kNoHandle;
  NavNtx = kNoHandle;
}

void TNavTraceDialog::SetupWindow() {
  TDialog::SetupWindow();
  SetWindowText(HWindow, ("NAV Trace for file " + CurrentFundFile).c_str());
  // The history beside the chosen transaction file; without one the list
  // stays empty.
  FileTrouble trouble;
  pairOpen_ = OpenNavPair(StemOf(CurrentFundFile), &trouble);
  if (!pairOpen_) {
    if (trouble.kind != FileTrouble::kUnavailable) {
      ShowFileTrouble(HWindow, trouble);
      CloseWindow(IDCANCEL);
    }
    return;
  }
  const bool sound = WalkIndex(NavDbf, NavNtx, NavRecNo, [&](int32_t) {
    char date[kDateRoom] = "";
    char navText[kNavTextRoom] = "";
    SCDDFGET(NavDbf, kNavDate, date);
    SCDDFGETS(NavDbf, kNavValue, navText);
    const std::string row = std::string(date) + "                $" + navText;
    SendDlgItemMessage(HWindow, kTraceList, WM_SETFONT,
                       reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
    SendDlgItemMessage(HWindow, kTraceList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  });
  if (!sound) {
    ShowFileTrouble(HWindow, DamagedFile(FileNameOf(StemOf(CurrentFundFile) + ".nax")));
    CloseWindow(IDCANCEL);
  }
}

void TNavTraceDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi == BN_CLICKED) TDialog::Ok(msg);
}

void TNavTraceDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi == BN_CLICKED) TDialog::Cancel(msg);
}

#include "exchange/export_dialog.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "data/item_text.h"
#include "exchange/book_export.h"
#include "exchange/cell_text.h"
#include "exchange/exchange_commands.h"
#include "exchange/export_controls.h"
#include "platform/bwcc/bwcc.h"
#include "platform/clock/clock.h"

namespace {

constexpr int kFolderRoom = 4096;

void Tell(HWND owner, const std::string& text, const char* caption, UINT icon) {
  MessageBeep(0);
  BWCCMessageBox(owner, text.c_str(), caption, MB_OK | icon);
}

}  // namespace

TExportDialog::TExportDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {
  BindChild<TExportDialog>(kExportBrowse, &TExportDialog::Browse);
}

void TExportDialog::Browse(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  // The chooser starts where the folder typed lies (a relative one in the
  // books folder), else in the books folder.
  const std::string typed(TrimmedCell(ItemText(HWindow, kExportFolder, kFolderRoom)));
  std::error_code error;
  std::filesystem::path start = std::filesystem::absolute(typed.empty() ? "." : typed, error);
  while (!error && !start.empty() && !std::filesystem::is_directory(start, error)) {
    start = start.parent_path();
  }
  char folder[kFolderRoom] = {};
  if (!BrowseForFolder(HWindow, start.string().c_str(), folder, kFolderRoom)) return;
  SetDlgItemText(HWindow, kExportFolder, folder);
}

void TExportDialog::SetupWindow() {
  TDialog::SetupWindow();
  const platform::CivilDate today = platform::Today();
  char folder[32];
  std::snprintf(folder, sizeof folder, "export-%04d%02d%02d", today.year % 10000, today.month % 100,
                today.day % 100);
  SetDlgItemText(HWindow, kExportFolder, folder);
  SendDlgItemMessage(HWindow, kExportFolder, EM_SETSEL, 0, MAKELONG(0, -1));
  for (ExportForm form : kExportForms)
    SendDlgItemMessage(HWindow, kExportForm, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(ExportFormName(form)));
  SetDlgItemText(HWindow, kExportForm, ExportFormName(ExportForm::CommaPoint));
}

void TExportDialog::Ok(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  const std::string folder(TrimmedCell(ItemText(HWindow, kExportFolder, kFolderRoom)));
  if (folder.empty()) {
    Tell(HWindow, "Please enter the folder the books are exported to.", "ERROR:  EXPORT REFUSED",
         MB_ICONEXCLAMATION);
    return;
  }
  const auto form = ExportFormNamed(TrimmedCell(ItemText(HWindow, kExportForm)));
  if (!form) {
    Tell(HWindow, "Please choose the separator and decimal mark from the list.",
         "ERROR:  EXPORT REFUSED", MB_ICONEXCLAMATION);
    return;
  }
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  const ExportOutcome outcome = ExportBooks(folder, *form);
  SetCursor(previous);
  if (!outcome.done) {
    Tell(HWindow, outcome.message, "ERROR:  EXPORT REFUSED", MB_ICONEXCLAMATION);
    SendDlgItemMessage(HWindow, kExportFolder, EM_SETSEL, 0, MAKELONG(0, -1));
    return;
  }
  Tell(HWindow, outcome.message, "Export Done", MB_ICONASTERISK);
  TDialog::Ok(msg);
}

void ExportFromMenu(TWindowsObject* mainWindow) {
  GetApplicationObject()->ExecDialog(new TExportDialog(mainWindow, "EXPORT"));
}

int ExportFromCommandLine(const std::string& folder, ExportForm form) {
  const ExportOutcome outcome = ExportBooks(folder, form);
  if (outcome.done) {
    Tell(nullptr, outcome.message, "Export Done", MB_ICONASTERISK);
    return 0;
  }
  Tell(nullptr, outcome.message, "ERROR:  EXPORT REFUSED", MB_ICONEXCLAMATION);
  return 1;
}

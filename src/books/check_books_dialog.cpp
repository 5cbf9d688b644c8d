#include "books/check_books_dialog.h"

#include <string>
#include <vector>

#include "books/book_check.h"
#include "books/book_repair.h"
#include "books/check_books_command.h"
#include "books/check_books_controls.h"
#include "platform/bwcc/bwcc.h"

namespace {

void AddRow(HWND dialog, const std::string& text) {
  SendDlgItemMessage(dialog, kCheckFindings, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

TCheckBooksDialog::TCheckBooksDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {
  BindChild(kCheckRepair, &TCheckBooksDialog::Repair);
}

void TCheckBooksDialog::SetupWindow() {
  TDialog::SetupWindow();
  CheckAndShow({});
}

void TCheckBooksDialog::CheckAndShow(const std::vector<std::string>& firstLines) {
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  check_ = CheckBooks();
  SendDlgItemMessage(HWindow, kCheckFindings, LB_RESETCONTENT, 0, 0);
  for (const std::string& line : firstLines) AddRow(HWindow, line);
  for (const BookFinding& finding : check_.findings) AddRow(HWindow, finding.Line());
  const std::string summary = CheckSummary(check_);
  SetDlgItemText(HWindow, kCheckSummary, summary.substr(0, summary.find('\n')).c_str());
  SetCursor(previous);
}

void TCheckBooksDialog::Repair(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  if (!check_.repairable()) {
    MessageBeep(0);
    BWCCMessageBox(HWindow,
                   check_.clean() ? "The books are sound: there is nothing to repair."
                                  : "Check Books cannot repair what it found.",
                   "Check Books", MB_OK | MB_ICONASTERISK);
    return;
  }
  MessageBeep(0);
  if (BWCCMessageBox(HWindow,
                     "Repair the books?\nA copy of every file the repair changes is kept first in "
                     "the folder backup of the books.",
                     "Check Books", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  const BookRepair repair = RepairBooks(check_);
  SetCursor(previous);
  std::vector<std::string> lines;
  if (!repair.backupFolder.empty())
    lines.push_back("Copies before the repair: " + repair.backupFolder);
  lines.insert(lines.end(), repair.changes.begin(), repair.changes.end());
  if (!repair.done) {
    MessageBeep(0);
    BWCCMessageBox(HWindow, ("The repair stopped: " + repair.failure + ".").c_str(),
                   "ERROR:  WRITE FAILED", MB_OK | MB_ICONHAND);
  }
  CheckAndShow(lines);
}

void TCheckBooksDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi == BN_CLICKED) TDialog::Cancel(msg);
}

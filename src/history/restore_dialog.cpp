#include "history/restore_dialog.h"

#include "history/backup_restore.h"
#include "history/restore_controls.h"
#include "platform/bwcc/bwcc.h"

TRestoreDialog::TRestoreDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TDialog(parent, resourceName) {
  BindChild(kRestoreChosen, &TRestoreDialog::Restore);
}

void TRestoreDialog::SetupWindow() {
  TDialog::SetupWindow();
  Show();
}

void TRestoreDialog::Show() {
  backups_ = history::ListBackups();
  SendDlgItemMessage(HWindow, kRestoreList, LB_RESETCONTENT, 0, 0);
  for (const history::BackupListing& backup : backups_) {
    const std::string text = history::ListingText(backup);
    SendDlgItemMessage(HWindow, kRestoreList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(text.c_str()));
  }
  const std::string note = backups_.empty() ? std::string("There are no backups of the books yet.")
                                            : std::to_string(backups_.size()) +
                                                  (backups_.size() == 1 ? " backup" : " backups") +
                                                  " of the books, the newest first.";
  SetDlgItemText(HWindow, kRestoreNote, note.c_str());
  if (!backups_.empty()) SendDlgItemMessage(HWindow, kRestoreList, LB_SETCURSEL, 0, 0);
}

void TRestoreDialog::Restore(RTMessage msg) {
  if (msg.LP.Hi != BN_CLICKED) return;
  const LRESULT chosen = SendDlgItemMessage(HWindow, kRestoreList, LB_GETCURSEL, 0, 0);
  if (chosen < 0 || static_cast<size_t>(chosen) >= backups_.size()) {
    MessageBeep(0);
    BWCCMessageBox(HWindow, "Choose the backup to restore.", "Restore Backup",
                   MB_OK | MB_ICONASTERISK);
    return;
  }
  const std::string path = backups_[static_cast<size_t>(chosen)].path;
  const std::string ask = "Restore the books from " + path +
                          "?\nThe books as they are are backed up first, and Undo takes the "
                          "restore back.";
  MessageBeep(0);
  if (BWCCMessageBox(HWindow, ask.c_str(), "Restore Backup", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const HCURSOR previous = SetCursor(LoadCursor(0, IDC_WAIT));
  const history::RestoreOutcome outcome = history::RestoreBackup(path);
  SetCursor(previous);
  switch (outcome.result) {
    case history::RestoreOutcome::kDone:
    case history::RestoreOutcome::kNothing:
      BWCCMessageBox(HWindow, outcome.message.c_str(), "Restore Backup", MB_OK | MB_ICONASTERISK);
      if (outcome.result == history::RestoreOutcome::kDone) {
        CloseWindow(IDOK);
        return;
      }
      break;
    case history::RestoreOutcome::kRefused:
      MessageBeep(0);
      BWCCMessageBox(HWindow, outcome.message.c_str(), "CANNOT RESTORE", MB_ICONEXCLAMATION);
      break;
    case history::RestoreOutcome::kFailed:
      MessageBeep(0);
      BWCCMessageBox(HWindow, outcome.message.c_str(), "ERROR:  WRITE FAILED", MB_ICONHAND);
      break;
  }
  Show();
}

void TRestoreDialog::Cancel(RTMessage msg) {
  if (msg.LP.Hi == BN_CLICKED) TDialog::Cancel(msg);
}

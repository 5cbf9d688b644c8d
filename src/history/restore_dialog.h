#pragma once
// The Restore Backup dialog (template RESTORE, File/Restore Backup...): the
// backups of the books, newest first (backup_list.h); Restore gives the
// books the chosen one's files after a confirmation, as one operation Undo
// takes back, and says what it replaced. A refused or failed restore
// changes nothing and says why; the dialog stays for another choice.

#include <vector>

#include "history/backup_list.h"
#include "platform/owl/owl.h"

class TRestoreDialog : public TDialog {
 public:
  TRestoreDialog(TWindowsObject* parent, LPCSTR resourceName);
  void SetupWindow() override;
  void Cancel(RTMessage msg) override;

 private:
  void Restore(RTMessage msg);
  void Show();

  std::vector<history::BackupListing> backups_;
};

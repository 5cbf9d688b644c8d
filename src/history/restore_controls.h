#pragma once
// The controls of the Restore Backup dialog (template RESTORE).

enum RestoreControl : int {
  kRestoreNote = 1230,    // how many backups there are
  kRestoreList = 1231,    // the backups, newest first: when, which, size, funds
  kRestoreChosen = 1232,  // restores the one chosen
};

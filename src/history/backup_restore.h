#pragma once
// Restore Backup: the books given back the files of one of their backups
// (an automatic backup's zip, or a folder of Check Books' copies), as one
// operation of the history, so that Undo takes it back. Before anything is
// written the backup is read whole and checked: every name must be a plain
// file name of the books (no folder, no "..", no other kind of file) and
// the sizes must fit, else nothing is written and the fault is named. The
// books as they are go into a zip of their own first (auto_backup.h,
// BackUpBooksAside). The history itself is never restored: it goes on, the
// restore its newest operation.

#include <cstdint>
#include <string>
#include <vector>

#include "history/zip_image.h"

namespace history {

// The most the files of a backup may come to; a backup also needs twice
// its size free beside the books (the journal holds it once more).
inline constexpr uint64_t kMostRestoredBytes = uint64_t{1} << 30;
// The copy of the books' journal Check Books keeps beside its other copies
// before it repairs a damaged journal: kept for the user, never restored
// (the books' journal is the program's own, empty between operations).
inline constexpr const char* kJournalCopy = "TALLIVEX.JNL";

struct BackupContents {
  bool readable = false;
  std::string refusal;    // when not readable: why, naming the file or entry at fault
  bool complete = false;  // a zip holds all the books; a folder of copies only some
  ZipEntries files;       // the history left out
};
// `path` is a .zip file or a folder; relative to the books folder.
BackupContents ReadBackupContents(const std::string& path, uint64_t most = kMostRestoredBytes);

struct RestoreOutcome {
  enum Result { kDone, kNothing, kRefused, kFailed } result = kRefused;
  std::vector<std::string> replaced, added, removed;
  std::string aside;    // the zip of the books as they were
  std::string message;  // what to tell the user, also when done
};
// With the master pair open for the run, it is closed for the restore and
// opened again after it.
RestoreOutcome RestoreBackup(const std::string& path, uint64_t most = kMostRestoredBytes);

// tlvx --restore FILE: 0 when restored (or nothing to change), 1 otherwise.
int RestoreFromCommandLine(const std::string& path);

}  // namespace history

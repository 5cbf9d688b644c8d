#pragma once
// The automatic backups of the books: before the first change of each day
// a zip of every book file into backup/auto/YYYY-MM-DD.zip (the program's
// today), written whole beside its name, synced and renamed into place, so
// that a crash leaves the day's zip whole or not there; then the backups
// the rotation drops (backup_rotation.h) are removed.

#include <string>
#include <vector>

#include "platform/file_calls/file_status.h"

namespace history {

inline constexpr const char* kAutoBackupFolder = "backup/auto";

// The book files of the current directory, sorted: the tables and indexes
// (.dbf, .ntx, .nav, .nax in any case) and the history. The journal is no
// book file: outside an operation it holds nothing the files lack.
std::vector<std::string> BookFileNames();
// Is the name one of a book file (its extension, or the history's name)?
bool IsBookFileName(std::string name);

struct BackupOutcome {
  bool made = false;
  std::string zip;  // "backup/auto/2026-12-22.zip"
  int files = 0;
  file_calls::Status failure;  // when not made
};

// A backup of the books as they are, now: today's zip, in place of one
// made earlier today; then the rotation. Outside an operation only.
BackupOutcome BackUpBooks();
// A backup of the books as they are into backup/auto/YYYY-MM-DD-N.zip, N
// the first number free: a name the rotation never removes, for a copy
// that is to stay until the user removes it (the books before a restore).
BackupOutcome BackUpBooksAside();
// The day's backup when there is none yet and there are books: called
// before every change, it makes one only before the day's first. A backup
// that cannot be made does not stop the change; the next change tries
// again. The first such failure of a run is told the user (a message; on
// standard error for a command), naming the zip and why.
void BackUpBeforeFirstChange();

// tlvx --backup: the backup made now, told in a message; 0 when made.
int BackUpFromCommandLine();

}  // namespace history

#include "history/auto_backup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>

#include "history/backup_rotation.h"
#include "history/history_log.h"
#include "history/zip_image.h"
#include "platform/bwcc/bwcc.h"
#include "platform/clock/clock.h"
#include "platform/file_calls/file_calls.h"
#include "platform/softc/file_changes.h"
#include "platform/softc/softc.h"
#include "platform/win/windows.h"

namespace history {
namespace {

namespace calls = file_calls;
using calls::FileCallKind;
using calls::Status;

constexpr int kSecondsInDay = 24 * 60 * 60;

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool IsBookFileName(std::string name) {
  if (name == kHistoryLog) return true;
  if (name.size() < 5 || name[name.size() - 4] != '.') return false;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string extension = name.substr(name.size() - 4);
  return extension == ".dbf" || extension == ".ntx" || extension == ".nav" || extension == ".nax";
}

namespace {

// "YYYY-MM-DD.zip" -> its day number.
std::optional<int> DayOfZipName(const std::string& name) {
  int year = 0, month = 0, day = 0;
  char tail[8] = {};
  if (name.size() != 14 ||
      std::sscanf(name.c_str(), "%4d-%2d-%2d.%3s", &year, &month, &day, tail) != 4 ||
      std::string(tail) != "zip")
    return {};
  return platform::DayNumberOf({year, month, day});
}

std::string ZipNameOf(platform::CivilDate date) {
  char name[32];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d.zip", date.year, date.month, date.day);
  return name;
}

std::string TodaysZip() {
  return std::string(kAutoBackupFolder) + "/" + ZipNameOf(platform::Today());
}

// The folder, made when missing, its own entry made durable in its parent.
Status MakeFolderDurably(const std::string& folder) {
  const Status made = calls::MakeFolder(calls::AbsolutePath(folder));
  if (!made) return made.error == EEXIST ? Status{} : made;
  return calls::SyncFolderOf(calls::AbsolutePath(folder));
}

// Writes the bytes whole beside `name`, syncs them and renames them into
// place; the folder's entries are synced by the caller.
Status WriteWholeFile(const std::string& name, const std::string& bytes) {
  const std::string path = calls::AbsolutePath(name);
  const std::string part =
      calls::ParentOf(path) + "/." + name.substr(name.rfind('/') + 1) + ".part";
  // A part left by a crash is no backup: it goes first.
  if (Exists(part)) {
    if (Status removed = calls::Remove(part); !removed) return removed;
  }
  const calls::Opened made = calls::Create(part, O_WRONLY | O_EXCL | O_NOFOLLOW, 0644);
  if (!made.status) return made.status;
  Status done = calls::WriteAt(made.fd, part, 0, bytes.data(), bytes.size());
  if (done) done = calls::Sync(made.fd, part, false);
  const Status closed = calls::Close(made.fd, part);
  if (done) done = closed;
  if (done) {
    done = Exists(path) ? calls::RenameReplacing(part, path)
                        : calls::RenameWithoutReplacing(part, path);
  }
  if (!done) calls::Remove(part);
  return done;
}

// Removes the zips the rotation drops, as of today.
Status Rotate() {
  const std::string folder = calls::AbsolutePath(kAutoBackupFolder);
  std::set<int> days;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (const std::optional<int> day = DayOfZipName(entry->d_name)) days.insert(*day);
    }
    ::closedir(dir);
  }
  const std::optional<int> today = platform::DayNumberOf(platform::Today());
  if (!today) return {};
  const std::set<int> kept = BackupsToKeep(days, *today);
  bool removed = false;
  for (const int day : days) {
    if (kept.count(day) != 0) continue;
    const std::string zip = folder + "/" + ZipNameOf(platform::CivilDateOfDayNumber(day));
    if (Status gone = calls::Remove(zip); !gone) return gone;
    removed = true;
  }
  return removed ? calls::SyncFolder(folder) : Status{};
}

}  // namespace

std::vector<std::string> BookFileNames() {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(".")) {
    while (const dirent* entry = ::readdir(dir)) {
      struct stat st {};
      if (IsBookFileName(entry->d_name) && ::lstat(entry->d_name, &st) == 0 && S_ISREG(st.st_mode))
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// The books as they are into the zip named (in backup/auto).
BackupOutcome BackUpBooksInto(const std::string& zipName) {
  BackupOutcome outcome;
  outcome.zip = zipName;
  ZipEntries entries;
  for (const std::string& name : BookFileNames()) {
    std::string bytes;
    if (softc::ReadWholeFile(name, &bytes) != SC_SUCCESS) {
      outcome.failure = calls::Failed(FileCallKind::kRead, errno != 0 ? errno : EIO, name);
      return outcome;
    }
    entries.emplace(name, std::move(bytes));
  }
  const int day = platform::DayNumberOf(platform::Today()).value_or(0);
  const std::optional<std::string> zip =
      MakeZip(entries, static_cast<std::time_t>(day) * kSecondsInDay);
  if (!zip) {
    outcome.failure = calls::Failed(FileCallKind::kWrite, ENOMEM, outcome.zip);
    return outcome;
  }
  const std::string folder = calls::AbsolutePath(kAutoBackupFolder);
  Status done = MakeFolderDurably("backup");
  if (done) done = MakeFolderDurably(kAutoBackupFolder);
  if (done) done = WriteWholeFile(outcome.zip, *zip);
  if (done) done = calls::SyncFolder(folder);
  if (!done) {
    outcome.failure = done;
    return outcome;
  }
  outcome.made = true;
  outcome.files = static_cast<int>(entries.size());
  return outcome;
}

}  // namespace

BackupOutcome BackUpBooks() {
  BackupOutcome outcome = BackUpBooksInto(TodaysZip());
  // The day's zip is in place; a rotation cut short is completed next time.
  if (outcome.made) Rotate();
  return outcome;
}

BackupOutcome BackUpBooksAside() {
  const std::string day = TodaysZip().substr(0, TodaysZip().size() - 4);
  std::string zip;
  for (int n = 1;; ++n) {
    zip = day + "-" + std::to_string(n) + ".zip";
    if (!Exists(zip)) break;
  }
  return BackUpBooksInto(zip);
}

void BackUpBeforeFirstChange() {
  if (Exists(TodaysZip())) return;
  if (BookFileNames().empty()) return;
  const BackupOutcome outcome = BackUpBooks();
  // Once a run: the next changes try again without asking the user again.
  static bool told = false;
  if (outcome.made || told) return;
  told = true;
  const std::string text = "The day's backup could not be written into " + outcome.zip + ": " +
                           outcome.failure.Text() +
                           ".\nThe change goes on; the next change tries the backup again.";
  MessageBeep(0);
  BWCCMessageBox(nullptr, text.c_str(), "BACKUP NOT MADE", MB_OK | MB_ICONEXCLAMATION);
}

int BackUpFromCommandLine() {
  const BackupOutcome outcome = BackUpBooks();
  if (outcome.made) {
    const std::string text = "The books (" + std::to_string(outcome.files) +
                             " files) were backed up into " + outcome.zip + ".";
    BWCCMessageBox(nullptr, text.c_str(), "Backup Done", MB_OK | MB_ICONASTERISK);
    return 0;
  }
  MessageBeep(0);
  const std::string text =
      "The books could not be backed up into " + outcome.zip + ": " + outcome.failure.Text() + ".";
  BWCCMessageBox(nullptr, text.c_str(), "ERROR:  BACKUP FAILED", MB_OK | MB_ICONHAND);
  return 1;
}

}  // namespace history

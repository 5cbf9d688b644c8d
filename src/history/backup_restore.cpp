#include "history/backup_restore.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "data/fund_files.h"
#include "data/globals.h"
#include "history/auto_backup.h"
#include "history/history_log.h"
#include "history/operation_record.h"
#include "platform/bwcc/bwcc.h"
#include "platform/softc/file_changes.h"
#include "platform/softc/softc.h"
#include "platform/win/windows.h"

namespace history {
namespace {

// A name a backup may hold: a plain file name of the books folder, of a
// kind the books keep. No folder part (either slash), no "..", no hidden or
// control characters.
bool IsRestorableName(const std::string& name) {
  if (name.empty() || name.size() > 255 || name[0] == '.') return false;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
  }
  return IsBookFileName(name);
}

// Room beside the books for the files and the journal's copy of them.
uint64_t RoomBesideBooks() {
  struct statvfs fs {};
  if (::statvfs(".", &fs) != 0) return UINT64_MAX;
  const uint64_t room = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
  return room / 2;
}

bool ReadPlainFile(const std::string& path, uint64_t size, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && bytes->size() == size;
}

std::string Refusal(const std::string& path, const std::string& why) {
  return path + " cannot be restored: " + why + ".\nNothing was changed.";
}

std::string TooLarge(uint64_t most) {
  return "its files come to more than " + std::to_string(most / (1024 * 1024)) +
         " MB, more than the books folder has room for or a backup of the books can hold";
}

BackupContents ReadZipBackup(const std::string& path, uint64_t size, uint64_t most) {
  BackupContents contents;
  std::string bytes;
  if (size > most) {
    contents.refusal = Refusal(path, TooLarge(most));
    return contents;
  }
  if (!ReadPlainFile(path, size, &bytes)) {
    contents.refusal = Refusal(path, "it could not be read");
    return contents;
  }
  const ZipRead read = ReadZipChecked(bytes, ZipCheck{most, IsRestorableName});
  switch (read.fault) {
    case ZipRead::kNone:
      break;
    case ZipRead::kNoZip:
      contents.refusal = Refusal(path, "it is no zip file, or it is cut short or damaged");
      return contents;
    case ZipRead::kNameRefused:
      contents.refusal =
          Refusal(path, "its entry \"" + read.name + "\" is no file of the books folder");
      return contents;
    case ZipRead::kTooLarge:
      contents.refusal = Refusal(path, TooLarge(most));
      return contents;
    case ZipRead::kDamaged:
      contents.refusal = Refusal(path, "its entry \"" + read.name + "\" is damaged");
      return contents;
  }
  contents.files = read.entries;
  contents.files.erase(kHistoryLog);
  // A zip stands for all the books: an empty one would remove them all.
  if (contents.files.empty()) {
    contents.refusal = Refusal(path, "it holds no file of the books");
    return contents;
  }
  contents.readable = true;
  contents.complete = true;
  return contents;
}

BackupContents ReadFolderBackup(const std::string& path, uint64_t most) {
  BackupContents contents;
  std::vector<std::pair<std::string, uint64_t>> found;
  uint64_t total = 0;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) {
    contents.refusal = Refusal(path, "the folder could not be read");
    return contents;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || name == kJournalCopy) continue;
    struct stat st {};
    // A link or a folder inside is no copy of a book file.
    if (!IsRestorableName(name) || ::lstat((path + "/" + name).c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode)) {
      contents.refusal = Refusal(path, "its entry \"" + name + "\" is no file of the books folder");
      break;
    }
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > most || total > most - size) {
      contents.refusal = Refusal(path, TooLarge(most));
      break;
    }
    total += size;
    found.emplace_back(name, size);
  }
  ::closedir(dir);
  if (!contents.refusal.empty()) return contents;
  for (const auto& [name, size] : found) {
    std::string bytes;
    if (!ReadPlainFile(path + "/" + name, size, &bytes)) {
      contents.refusal = Refusal(path, name + " in it could not be read");
      return contents;
    }
    if (name != kHistoryLog) contents.files.emplace(name, std::move(bytes));
  }
  contents.readable = true;
  return contents;
}

std::string Listed(const std::vector<std::string>& names, const std::string& verb) {
  std::string text =
      std::to_string(names.size()) + (names.size() == 1 ? " file " : " files ") + verb + " (";
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : ", ") + names[i];
  return text + ")";
}

std::string DoneMessage(const std::string& path, const RestoreOutcome& outcome) {
  std::vector<std::string> parts;
  if (!outcome.replaced.empty()) parts.push_back(Listed(outcome.replaced, "replaced"));
  if (!outcome.added.empty()) parts.push_back(Listed(outcome.added, "added"));
  if (!outcome.removed.empty()) parts.push_back(Listed(outcome.removed, "removed"));
  std::string text = "The books were restored from " + path + ": ";
  for (size_t i = 0; i < parts.size(); ++i)
    text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  return text + ".\nThe books as they were are in " + outcome.aside +
         "; Undo takes the restore back.";
}

}  // namespace

BackupContents ReadBackupContents(const std::string& path, uint64_t most) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    BackupContents contents;
    contents.refusal = Refusal(path, "there is no such file or folder");
    return contents;
  }
  const uint64_t room = RoomBesideBooks();
  if (room < most) most = room;
  if (S_ISDIR(st.st_mode)) return ReadFolderBackup(path, most);
  return ReadZipBackup(path, static_cast<uint64_t>(st.st_size), most);
}

RestoreOutcome RestoreBackup(const std::string& path, uint64_t most) {
  RestoreOutcome outcome;
  const BackupContents contents = ReadBackupContents(path, most);
  if (!contents.readable) {
    outcome.message = contents.refusal;
    return outcome;
  }
  // What changes, told before anything is written.
  std::set<std::string> changing;
  for (const auto& [name, bytes] : contents.files) {
    std::string now;
    const int16_t read = softc::ReadWholeFile(name, &now);
    if (read == SC_NOFILE) {
      outcome.added.push_back(name);
    } else if (read != SC_SUCCESS || now != bytes) {
      outcome.replaced.push_back(name);
    } else {
      continue;
    }
    changing.insert(name);
  }
  if (contents.complete) {
    for (const std::string& name : BookFileNames()) {
      if (name != kHistoryLog && contents.files.count(name) == 0) outcome.removed.push_back(name);
    }
  }
  if (changing.empty() && outcome.removed.empty()) {
    outcome.result = RestoreOutcome::kNothing;
    outcome.message = "The books already hold what " + path + " holds.\nNothing was changed.";
    return outcome;
  }

  outcome.result = RestoreOutcome::kFailed;
  BackUpBeforeFirstChange();
  const BackupOutcome aside = BackUpBooksAside();
  if (!aside.made) {
    outcome.message = "The books could not be restored from " + path +
                      ": the books as they are could not be backed up first into " + aside.zip +
                      ": " + aside.failure.Text() + ".\nNothing was changed.";
    return outcome;
  }
  outcome.aside = aside.zip;

  // The restore writes the files under the tables and indexes: none of the
  // library's opens may hold them meanwhile.
  const bool masterWasOpen = MasterDbf >= 0 || MasterNtx >= 0;
  CloseMasterPair();
  std::string fault;
  if (SCDJBEGIN() != SC_SUCCESS) {
    fault = kHistoryLog;
  } else {
    bool ok = true;
    for (const auto& [name, bytes] : contents.files) {
      if (changing.count(name) == 0) continue;
      ok = softc::WriteFileRange(name, 0, bytes) == SC_SUCCESS &&
           softc::SetFileSize(name, bytes.size()) == SC_SUCCESS;
      if (!ok) {
        fault = name;
        break;
      }
    }
    for (size_t i = 0; ok && i < outcome.removed.size(); ++i) {
      ok = SCDFDELETE(outcome.removed[i].c_str()) >= 0;
      if (!ok) fault = outcome.removed[i];
    }
    const std::string what = "Restore of " + path;
    if (ok && !RecordOperation(what, FileNameOf(path))) {
      ok = false;
      fault = kHistoryLog;
    }
    if (!ok) {
      SCDJABORT();
    } else if (SCDJCOMMIT() < 0) {  // rolled back by the library
      ok = false;
    } else {
      outcome.result = RestoreOutcome::kDone;
    }
    if (!ok && fault.empty()) {
      char text[260] = {};
      fault = SCDJFAULT(text, sizeof text) == SC_SUCCESS ? text : kHistoryLog;
    }
  }
  if (masterWasOpen) OpenMasterPairForRun(nullptr);
  outcome.message =
      outcome.result == RestoreOutcome::kDone
          ? DoneMessage(path, outcome)
          : "The books could not be restored from " + path + ": writing " + FileNameOf(fault) +
                " failed.\nThe disk may be full or the file damaged; nothing was changed.";
  return outcome;
}

int RestoreFromCommandLine(const std::string& given) {
  // A backup of these books is named as the dialog names it.
  std::string path = given;
  char here[4096];
  if (::getcwd(here, sizeof here) != nullptr) {
    const std::string prefix = std::string(here) + "/";
    if (path.compare(0, prefix.size(), prefix) == 0 && path.size() > prefix.size())
      path = path.substr(prefix.size());
  }
  const RestoreOutcome outcome = RestoreBackup(path);
  switch (outcome.result) {
    case RestoreOutcome::kDone:
    case RestoreOutcome::kNothing:
      BWCCMessageBox(nullptr, outcome.message.c_str(), "Restore Backup", MB_OK | MB_ICONASTERISK);
      return 0;
    case RestoreOutcome::kRefused:
      break;
    case RestoreOutcome::kFailed:
      MessageBeep(0);
      BWCCMessageBox(nullptr, outcome.message.c_str(), "ERROR:  WRITE FAILED", MB_ICONHAND);
      return 1;
  }
  MessageBeep(0);
  BWCCMessageBox(nullptr, outcome.message.c_str(), "CANNOT RESTORE", MB_ICONEXCLAMATION);
  return 1;
}

}  // namespace history

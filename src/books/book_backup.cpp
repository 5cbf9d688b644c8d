#include "books/book_backup.h"

#include <cstdio>

#include "platform/win/windows.h"

namespace {

constexpr const char* kBackupFolder = "backup";

void RemoveFile(const std::string& name) {
  OFSTRUCT info{};
  OpenFile(name.c_str(), &info, OF_DELETE);
}

// A new folder backup/YYYYMMDD-HHMMSS; empty when none could be made (the
// name tried into *tried).
std::string NewBackupFolder(std::string* tried) {
  CreateDirectory(kBackupFolder, nullptr);  // there already after an earlier repair
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%s/%04u%02u%02u-%02u%02u%02u", kBackupFolder,
                unsigned{now.wYear}, unsigned{now.wMonth}, unsigned{now.wDay}, unsigned{now.wHour},
                unsigned{now.wMinute}, unsigned{now.wSecond});
  // A second repair within the same second gets a folder of its own.
  *tried = stamp;
  std::string folder = stamp;
  for (int again = 2; !CreateDirectory(folder.c_str(), nullptr); ++again) {
    if (again > 99) return {};
    folder = std::string(stamp) + "-" + std::to_string(again);
  }
  return folder;
}

}  // namespace

BookBackup BackUpFiles(const std::vector<std::string>& files, const std::string& into) {
  BookBackup backup;
  std::string tried;
  const std::string folder = into.empty() ? NewBackupFolder(&tried) : into;
  if (folder.empty()) {
    backup.failure = tried;
    return backup;
  }
  std::vector<std::string> copied;
  for (const std::string& file : files) {
    const std::string copy = folder + "/" + file;
    if (!CopyFile(file.c_str(), copy.c_str(), TRUE)) {
      for (const std::string& made : copied) RemoveFile(made);
      backup.failure = file;
      return backup;
    }
    copied.push_back(copy);
  }
  backup.made = true;
  backup.folder = folder;
  return backup;
}

#include "books/book_backup.h"

#include <cstdio>

#include "platform/win/windows.h"

namespace {

constexpr const char* kBackupFolder = "backup";

void RemoveFile(const std::string& name) {
  OFSTRUCT info{};
  OpenFile(name.c_str(), &info, OF_DELETE);
}

}  // namespace

BookBackup BackUpFiles(const std::vector<std::string>& files) {
  BookBackup backup;
  CreateDirectory(kBackupFolder, nullptr);  // there already after an earlier repair
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%s/%04u%02u%02u-%02u%02u%02u", kBackupFolder,
                unsigned{now.wYear}, unsigned{now.wMonth}, unsigned{now.wDay}, unsigned{now.wHour},
                unsigned{now.wMinute}, unsigned{now.wSecond});
  // A second repair within the same second gets a folder of its own.
  std::string folder = stamp;
  for (int again = 2; !CreateDirectory(folder.c_str(), nullptr); ++again) {
    if (again > 99) {
      backup.failure = stamp;
      return backup;
    }
    folder = std::string(stamp) + "-" + std::to_string(again);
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

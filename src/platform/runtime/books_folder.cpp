#include "platform/runtime/books_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/file_calls/file_calls.h"
#include "platform/win/windows.h"

namespace platform {
namespace {

constexpr int kEntryRoom = 4096;

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? std::string(home) : std::string(".");
}

}  // namespace

std::string BooksFolder() {
  char entry[kEntryRoom] = {};
  GetProfileString("TALLIVEX", "Books", "", entry, kEntryRoom);
  std::string folder = entry;
  if (folder.empty()) return HomeFolder() + "/Documents/TALLIVEX";
  if (folder == "~") return HomeFolder();
  if (folder.rfind("~/", 0) == 0) return HomeFolder() + folder.substr(1);
  return folder;
}

namespace {

// Makes the folder and every folder above it that is missing, each made
// durable in the folder above it.
file_calls::Status MakeFolders(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return {};
    return file_calls::Failed(file_calls::FileCallKind::kMakeFolder, ENOTDIR, folder);
  }
  const std::string above = file_calls::ParentOf(folder);
  if (above != folder) {
    if (file_calls::Status made = MakeFolders(above); !made) return made;
  }
  file_calls::Status made = file_calls::MakeFolder(folder);
  if (!made && made.error == EEXIST) return {};
  if (made) made = file_calls::SyncFolder(above);
  return made;
}

}  // namespace

bool MakeBooksFolder(const std::string& folder, std::string& problem) {
  const file_calls::Status made = MakeFolders(folder);
  if (made) return true;
  problem = "Cannot make the books folder " + folder + ": " + std::strerror(made.error) + ".";
  return false;
}

}  // namespace platform

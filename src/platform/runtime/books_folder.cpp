#include "platform/runtime/books_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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

bool MakeBooksFolder(const std::string& folder, std::string& problem) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec) return true;
  problem = "Cannot make the books folder " + folder + ": " + ec.message() + ".";
  return false;
}

}  // namespace platform

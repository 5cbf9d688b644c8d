// CreateDirectory, CopyFile and the FindFirstFile search, relative to the
// current directory, and GetLocalTime.

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/file_calls/file_calls.h"
#include "platform/win/model.h"
#include "platform/win/presenter.h"
#include "platform/win/windows.h"

namespace {

struct Search {
  std::vector<std::string> names;
  size_t next = 0;
};

std::map<HANDLE, Search>& Searches() {
  static std::map<HANDLE, Search> searches;
  return searches;
}

constexpr size_t kCopyChunk = 1 << 16;

// The bytes of one open file into a new one, synced and closed; the copy is
// removed again when any of it failed.
bool CopyWhole(const file_calls::Opened& from, const std::string& fromName,
               const std::string& toName) {
  const file_calls::Opened to = file_calls::Create(toName, O_WRONLY | O_EXCL | O_NOFOLLOW, 0644);
  if (!to.status) return false;
  file_calls::Status copied;
  std::vector<char> buffer(kCopyChunk);
  for (uint64_t at = 0; copied && at < from.size; at += kCopyChunk) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(kCopyChunk, from.size - at));
    copied = file_calls::ReadAt(from.fd, fromName, at, buffer.data(), n);
    if (copied) copied = file_calls::WriteAt(to.fd, toName, at, buffer.data(), n);
  }
  if (copied) copied = file_calls::Sync(to.fd, toName, false);
  const file_calls::Status closed = file_calls::Close(to.fd, toName);
  if (copied && closed) return true;
  file_calls::Remove(toName);
  return false;
}

bool Fill(HANDLE find, WIN32_FIND_DATA* data) {
  auto found = Searches().find(find);
  if (found == Searches().end() || data == nullptr) return false;
  Search& search = found->second;
  if (search.next >= search.names.size()) return false;
  *data = WIN32_FIND_DATA{};
  platform::CopyText(search.names[search.next++], data->cFileName,
                     static_cast<int>(sizeof data->cFileName));
  return true;
}

}  // namespace

// A folder made is made durably: its entry in the folder above is synced,
// or the folder is taken back and the call fails.
BOOL CreateDirectory(LPCSTR pathName, const void* /*securityAttributes*/) {
  if (pathName == nullptr || !file_calls::MakeFolder(pathName)) return FALSE;
  if (file_calls::SyncFolderOf(pathName)) return TRUE;
  file_calls::RemoveFolder(pathName);
  return FALSE;
}

// Never over a file that is there (whatever failIfExists says) and never
// through a link; TRUE only when the copy is whole on stable storage, its
// entry in its folder too.
BOOL CopyFile(LPCSTR existingFileName, LPCSTR newFileName, BOOL /*failIfExists*/) {
  if (existingFileName == nullptr || newFileName == nullptr) return FALSE;
  const file_calls::Opened from = file_calls::Open(existingFileName, O_RDONLY);
  if (!from.status) return FALSE;
  const bool copied = CopyWhole(from, existingFileName, newFileName);
  file_calls::Close(from.fd, existingFileName);
  if (!copied) return FALSE;
  if (file_calls::SyncFolderOf(newFileName)) return TRUE;
  file_calls::Remove(newFileName);
  return FALSE;
}

HANDLE FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* findData) {
  if (pattern == nullptr || findData == nullptr) return INVALID_HANDLE_VALUE;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return INVALID_HANDLE_VALUE;
  Search search;
  while (const dirent* entry = ::readdir(dir)) {
    if (::fnmatch(pattern, entry->d_name, FNM_PERIOD) == 0)
      search.names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  if (search.names.empty()) return INVALID_HANDLE_VALUE;
  std::sort(search.names.begin(), search.names.end());
  static HANDLE last = 0;
  const HANDLE find = ++last;
  Searches()[find] = std::move(search);
  Fill(find, findData);
  return find;
}

BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* findData) {
  return Fill(find, findData) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE find) {
  return Searches().erase(find) != 0 ? TRUE : FALSE;
}

void GetLocalTime(SYSTEMTIME* systemTime) {
  if (systemTime == nullptr) return;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  const platform::CivilDate today = platform::Today();
  *systemTime =
      SYSTEMTIME{static_cast<WORD>(today.year),    static_cast<WORD>(today.month),
                 static_cast<WORD>(local.tm_wday), static_cast<WORD>(today.day),
                 static_cast<WORD>(local.tm_hour), static_cast<WORD>(local.tm_min),
                 static_cast<WORD>(local.tm_sec),  static_cast<WORD>(now.tv_nsec / 1000000)};
}

BOOL BrowseForFolder(HWND owner, LPCSTR start, LPSTR path, int pathSize) {
  platform::Presenter* presenter = platform::CurrentPresenter();
  if (presenter == nullptr || path == nullptr || pathSize <= 0) return FALSE;
  const std::optional<std::string> chosen = presenter->ChooseFolder(owner, start ? start : "");
  if (!chosen) return FALSE;
  // A path that does not fit is not cut: a cut path would name another folder.
  if (chosen->size() + 1 > static_cast<std::size_t>(pathSize)) {
    presenter->Problem("The path " + *chosen + " is longer than the " +
                       std::to_string(pathSize - 1) + " characters the program has room for.");
    return FALSE;
  }
  chosen->copy(path, chosen->size());
  path[chosen->size()] = '\0';
  return TRUE;
}

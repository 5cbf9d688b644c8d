// CreateDirectory, CopyFile and the FindFirstFile search, relative to the
// current directory, and GetLocalTime.

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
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

void SyncFolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool WriteAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    const ssize_t put = ::write(fd, data, n);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    n -= static_cast<size_t>(put);
  }
  return true;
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

BOOL CreateDirectory(LPCSTR pathName, const void* /*securityAttributes*/) {
  if (pathName == nullptr || ::mkdir(pathName, 0755) != 0) return FALSE;
  SyncFolderOf(pathName);
  return TRUE;
}

BOOL CopyFile(LPCSTR existingFileName, LPCSTR newFileName, BOOL /*failIfExists*/) {
  if (existingFileName == nullptr || newFileName == nullptr) return FALSE;
  const int from = ::open(existingFileName, O_RDONLY | O_CLOEXEC);
  if (from < 0) return FALSE;
  const int to = ::open(newFileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (to < 0) {
    ::close(from);
    return FALSE;
  }
  bool copied = true;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) copied = false;
    if (got <= 0) break;
    if (!WriteAll(to, buffer.data(), static_cast<size_t>(got))) {
      copied = false;
      break;
    }
  }
  copied = ::fsync(to) == 0 && copied;
  copied = ::close(to) == 0 && copied;
  ::close(from);
  if (!copied) {
    ::unlink(newFileName);
    return FALSE;
  }
  SyncFolderOf(newFileName);
  return TRUE;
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

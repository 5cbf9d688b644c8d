// OpenFile: test for, delete or open a file, relative to the current
// directory.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/file_calls/file_calls.h"
#include "platform/win/model.h"
#include "platform/win/windows.h"

namespace {

// DOS error codes, as OpenFile reports them.
constexpr WORD kFileNotFound = 2;
constexpr WORD kAccessDenied = 5;

void Describe(OFSTRUCT* info, LPCSTR fileName, WORD error) {
  if (info == nullptr) return;
  info->cBytes = static_cast<BYTE>(sizeof(OFSTRUCT) & 0xFF);
  info->fFixedDisk = 1;
  info->nErrCode = error;
  std::error_code ec;
  const auto full = std::filesystem::absolute(fileName, ec);
  platform::CopyText(ec ? std::string(fileName) : full.string(), info->szPathName,
                     static_cast<int>(sizeof info->szPathName));
}

WORD ErrorCode(int error) {
  return error == ENOENT ? kFileNotFound : kAccessDenied;
}

}  // namespace

HFILE OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style) {
  if (fileName == nullptr || *fileName == '\0') {
    if (info) info->nErrCode = kFileNotFound;
    return -1;
  }
  if (style & OF_DELETE) {
    if (const file_calls::Status removed = file_calls::Remove(fileName); !removed) {
      Describe(info, fileName, ErrorCode(removed.error));
      return -1;
    }
    Describe(info, fileName, 0);
    return 1;
  }
  const int fd = ::open(fileName, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Describe(info, fileName, ErrorCode(errno));
    return -1;
  }
  struct stat about {};
  if (::fstat(fd, &about) != 0 || S_ISDIR(about.st_mode)) {
    ::close(fd);
    errno = EACCES;
    Describe(info, fileName, kAccessDenied);
    return -1;
  }
  Describe(info, fileName, 0);
  if (style & OF_EXIST) {
    // The test leaves no file open.
    ::close(fd);
    return 1;
  }
  return fd;
}

HFILE _lclose(HFILE file) {
  return ::close(file) == 0 ? 0 : -1;
}

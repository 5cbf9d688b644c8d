#include "platform/csv/csv_folder.h"

#include <csv.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "platform/csv/csv_write_hooks.h"

namespace platform {
namespace {

long g_exitAt = 0;
int g_exitStatus = 0;
long g_calls = 0;
std::vector<CsvMutation>* g_log = nullptr;

// Every change to the file system passes here first, for the test hooks.
void Announce(CsvMutation::Kind kind, const std::string& name, const std::string& target = {},
              const std::string* bytes = nullptr) {
  if (g_exitAt > 0 && ++g_calls == g_exitAt) ::_exit(g_exitStatus);
  if (g_log != nullptr) g_log->push_back({kind, name, target, bytes ? *bytes : std::string()});
}

CsvFolderResult Failed(CsvFolderProblem problem, int error = 0) {
  return {problem, error != 0 ? std::strerror(error) : std::string()};
}

bool NeedsQuotes(std::string_view field) {
  if (field.empty()) return false;
  return field.find_first_of(",\"\r\n") != std::string_view::npos || field.front() == ' ' ||
         field.back() == ' ' || field.front() == '\t' || field.back() == '\t';
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool IsEmptyFolder(int folder) {
  const int copy = ::dup(folder);
  if (copy < 0) return false;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    ::close(copy);
    return false;
  }
  bool empty = true;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  ::closedir(dir);
  return empty;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Gives the file its name only where that name is free.
int RenameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
  if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without that rename: a link fails on an existing name too.
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
  ::unlinkat(folder, from.c_str(), 0);
  return 0;
}

}  // namespace

void ExitBeforeCsvMutation(long n, int exitStatus) {
  g_exitAt = n;
  g_exitStatus = exitStatus;
  g_calls = 0;
}

void RecordCsvMutations(std::vector<CsvMutation>* log) {
  g_log = log;
}

namespace {

template <typename Fields>
void AppendFields(std::string& text, const Fields& fields) {
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) text += ',';
    first = false;
    if (!NeedsQuotes(field)) {
      text += field;
      continue;
    }
    const std::size_t room = csv_write(nullptr, 0, field.data(), field.size());
    const std::size_t at = text.size();
    text.resize(at + room);
    csv_write(text.data() + at, room, field.data(), field.size());
  }
  text += "\r\n";
}

}  // namespace

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  AppendFields(line, fields);
  return line;
}

void AppendCsvLine(std::string& text, std::initializer_list<std::string_view> fields) {
  AppendFields(text, fields);
}

CsvFolder::~CsvFolder() {
  if (folder_ >= 0) ::close(folder_);
}

CsvFolderResult CsvFolder::Open(const std::string& path) {
  path_ = path;
  Announce(CsvMutation::MakeFolder, path);
  if (::mkdir(path.c_str(), 0777) == 0) {
    madeFolder_ = true;
  } else if (errno != EEXIST) {
    return Failed(CsvFolderProblem::CannotCreate, errno);
  }
  folder_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    const int error = errno;
    return error == ENOTDIR ? Failed(CsvFolderProblem::NotAFolder)
                            : Failed(CsvFolderProblem::CannotCreate, error);
  }
  if (!madeFolder_ && !IsEmptyFolder(folder_)) {
    ::close(folder_);
    folder_ = -1;
    return Failed(CsvFolderProblem::NotEmpty);
  }
  return {};
}

CsvFolderResult CsvFolder::Write(const std::string& fileName, const CsvRows& rows) {
  std::string text;
  for (const auto& row : rows) AppendFields(text, row);
  return WriteText(fileName, text);
}

CsvFolderResult CsvFolder::WriteText(const std::string& fileName, const std::string& text) {
  if (folder_ < 0) return Failed(CsvFolderProblem::WriteFailed, EBADF);
  if (!IsPlainName(fileName)) return Failed(CsvFolderProblem::BadName);

  const std::string part = "." + fileName + ".part";
  Announce(CsvMutation::Create, part);
  const int fd =
      ::openat(folder_, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    return errno == EEXIST ? Failed(CsvFolderProblem::Exists)
                           : Failed(CsvFolderProblem::WriteFailed, errno);
  }
  Announce(CsvMutation::Write, part, {}, &text);
  bool ok = WriteAll(fd, text);
  if (ok) {
    Announce(CsvMutation::SyncFile, part);
    ok = ::fsync(fd) == 0;
  }
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) {
    Announce(CsvMutation::Rename, part, fileName);
    error = RenameWithoutReplacing(folder_, part, fileName);
    ok = error == 0;
  }
  if (!ok) {
    Announce(CsvMutation::Remove, part);
    ::unlinkat(folder_, part.c_str(), 0);
    return error == EEXIST ? Failed(CsvFolderProblem::Exists)
                           : Failed(CsvFolderProblem::WriteFailed, error);
  }
  written_.push_back(fileName);
  return {};
}

CsvFolderResult CsvFolder::Sync() {
  if (folder_ < 0) return Failed(CsvFolderProblem::WriteFailed, EBADF);
  Announce(CsvMutation::SyncFolder, path_);
  if (::fsync(folder_) != 0) return Failed(CsvFolderProblem::WriteFailed, errno);
  if (madeFolder_) {
    // The new folder's own entry, in the folder above it.
    std::filesystem::path made = std::filesystem::path(path_).lexically_normal();
    if (!made.has_filename()) made = made.parent_path();  // "out/" is "out"
    const std::filesystem::path above = made.parent_path();
    const std::string parent = above.empty() ? std::string(".") : above.string();
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed(CsvFolderProblem::WriteFailed, errno);
    Announce(CsvMutation::SyncFolder, parent);
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok) return Failed(CsvFolderProblem::WriteFailed, error);
  }
  return {};
}

void CsvFolder::Discard() {
  if (folder_ < 0) return;
  for (const std::string& name : written_) {
    Announce(CsvMutation::Remove, name);
    ::unlinkat(folder_, name.c_str(), 0);
  }
  written_.clear();
  ::close(folder_);
  folder_ = -1;
  if (madeFolder_) {
    Announce(CsvMutation::RemoveFolder, path_);
    ::rmdir(path_.c_str());
    madeFolder_ = false;
  }
}

}  // namespace platform

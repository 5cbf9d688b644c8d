#include "platform/csv/csv_folder.h"

#include <csv.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_calls/file_calls.h"

namespace platform {
namespace {

CsvFolderResult Failed(CsvFolderProblem problem, int error = 0) {
  return {problem, error != 0 ? std::strerror(error) : std::string()};
}

CsvFolderResult WriteFailed(const file_calls::Status& status) {
  return status.error == EEXIST ? Failed(CsvFolderProblem::Exists)
                                : Failed(CsvFolderProblem::WriteFailed, status.error);
}

bool NeedsQuotes(std::string_view field, char separator) {
  if (field.empty()) return false;
  if (field.front() == ' ' || field.back() == ' ' || field.front() == '\t' || field.back() == '\t')
    return true;
  // One pass over the field: an export asks this of every field of a
  // lifetime's rows.
  for (const char c : field)
    if (c == '"' || c == '\r' || c == '\n' || c == separator) return true;
  return false;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool IsEmptyFolder(const std::string& path) {
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return false;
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

}  // namespace

namespace {

template <typename Fields>
void AppendFields(std::string& text, const Fields& fields, char separator) {
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) text += separator;
    first = false;
    if (!NeedsQuotes(field, separator)) {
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

std::string CsvLine(const std::vector<std::string>& fields, char separator) {
  std::string line;
  AppendFields(line, fields, separator);
  return line;
}

void AppendCsvLine(std::string& text, std::initializer_list<std::string_view> fields,
                   char separator) {
  AppendFields(text, fields, separator);
}

CsvFolder::~CsvFolder() = default;

std::string CsvFolder::PathOf(const std::string& fileName) const {
  return path_ + "/" + fileName;
}

CsvFolderResult CsvFolder::Open(const std::string& path) {
  path_ = path;
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  const file_calls::Status made = file_calls::MakeFolder(path_, 0777);
  if (made) {
    madeFolder_ = true;
  } else if (made.error != EEXIST) {
    return Failed(CsvFolderProblem::CannotCreate, made.error);
  }
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return Failed(CsvFolderProblem::CannotCreate, errno);
  if (!S_ISDIR(st.st_mode)) return Failed(CsvFolderProblem::NotAFolder);
  if (!madeFolder_ && !IsEmptyFolder(path_)) return Failed(CsvFolderProblem::NotEmpty);
  open_ = true;
  return {};
}

CsvFolderResult CsvFolder::Write(const std::string& fileName, const CsvRows& rows) {
  std::string text;
  for (const auto& row : rows) AppendFields(text, row, ',');
  return WriteText(fileName, text);
}

CsvFolderResult CsvFolder::WriteText(const std::string& fileName, const std::string& text) {
  if (!open_) return Failed(CsvFolderProblem::WriteFailed, EBADF);
  if (!IsPlainName(fileName)) return Failed(CsvFolderProblem::BadName);

  const std::string part = PathOf("." + fileName + ".part");
  const file_calls::Opened made = file_calls::Create(part, O_WRONLY | O_EXCL | O_NOFOLLOW, 0666);
  if (!made.status) return WriteFailed(made.status);
  file_calls::Status done = file_calls::WriteAt(made.fd, part, 0, text.data(), text.size());
  if (done) done = file_calls::Sync(made.fd, part, false);
  const file_calls::Status closed = file_calls::Close(made.fd, part);
  if (done) done = closed;
  if (done) done = file_calls::RenameWithoutReplacing(part, PathOf(fileName));
  if (!done) {
    file_calls::Remove(part);
    return WriteFailed(done);
  }
  written_.push_back(fileName);
  return {};
}

CsvFolderResult CsvFolder::WriteTexts(const std::vector<CsvFileText>& files) {
  if (!open_) return Failed(CsvFolderProblem::WriteFailed, EBADF);
  for (const CsvFileText& file : files)
    if (!IsPlainName(file.name)) return Failed(CsvFolderProblem::BadName);
  // A few dozen open at once, however many files an export has.
  constexpr std::size_t kAtOnce = 48;
  struct Part {
    std::string path;
    int fd = -1;
  };
  std::vector<Part> parts;
  // After a failure: the parts not named yet are closed and removed.
  auto dropParts = [&parts](std::size_t from) {
    for (std::size_t i = from; i < parts.size(); ++i) {
      if (parts[i].fd >= 0) file_calls::Close(parts[i].fd, parts[i].path);
      file_calls::Remove(parts[i].path);
    }
    parts.clear();
  };
  for (std::size_t first = 0; first < files.size(); first += kAtOnce) {
    const std::size_t end = std::min(files.size(), first + kAtOnce);
    for (std::size_t f = first; f < end; ++f) {
      const std::string part = PathOf("." + files[f].name + ".part");
      const file_calls::Opened made =
          file_calls::Create(part, O_WRONLY | O_EXCL | O_NOFOLLOW, 0666);
      if (!made.status) {
        dropParts(0);
        return WriteFailed(made.status);
      }
      parts.push_back({part, made.fd});
      const std::string& text = files[f].text;
      if (const file_calls::Status done =
              file_calls::WriteAt(made.fd, part, 0, text.data(), text.size());
          !done) {
        dropParts(0);
        return WriteFailed(done);
      }
      file_calls::StartWriteBack(made.fd);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
      Part& part = parts[i];
      file_calls::Status done = file_calls::Sync(part.fd, part.path, false);
      const file_calls::Status closed = file_calls::Close(part.fd, part.path);
      part.fd = -1;
      if (done) done = closed;
      if (done) done = file_calls::RenameWithoutReplacing(part.path, PathOf(files[first + i].name));
      if (!done) {
        dropParts(i);
        return WriteFailed(done);
      }
      written_.push_back(files[first + i].name);
    }
    parts.clear();
  }
  return {};
}

CsvFolderResult CsvFolder::Sync() {
  if (!open_) return Failed(CsvFolderProblem::WriteFailed, EBADF);
  if (const file_calls::Status synced = file_calls::SyncFolder(path_); !synced)
    return Failed(CsvFolderProblem::WriteFailed, synced.error);
  // A new folder's own entry, in the folder above it.
  if (madeFolder_) {
    if (const file_calls::Status synced = file_calls::SyncFolderOf(path_); !synced)
      return Failed(CsvFolderProblem::WriteFailed, synced.error);
  }
  return {};
}

void CsvFolder::Discard() {
  if (!open_) return;
  for (const std::string& name : written_) file_calls::Remove(PathOf(name));
  written_.clear();
  open_ = false;
  if (madeFolder_) {
    file_calls::RemoveFolder(path_);
    madeFolder_ = false;
  }
}

}  // namespace platform

#include "app_test_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace app_test {

std::vector<std::string> TranscriptLines(const testing_support::ReplayResult& result) {
  std::vector<std::string> lines;
  std::istringstream in(result.transcript);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> LinesStartingWith(const testing_support::ReplayResult& result,
                                           const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : TranscriptLines(result)) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

std::string MessagePrefix(const std::string& text, const std::string& caption) {
  std::string quotedText;
  for (char c : text) {
    if (c == '\n') {
      quotedText += "\\n";
    } else {
      if (c == '"' || c == '\\') quotedText += '\\';
      quotedText += c;
    }
  }
  return "message \"" + quotedText + "\" \"" + caption + "\" ";
}

int LineIndex(const testing_support::ReplayResult& result, const std::string& prefix) {
  const std::vector<std::string> lines = TranscriptLines(result);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

ExclusiveLock::ExclusiveLock(const std::filesystem::path& file) {
  fd_ = ::open(file.c_str(), O_RDWR);
  held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

ExclusiveLock::~ExclusiveLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool IsFree(const std::filesystem::path& file) {
  const ExclusiveLock probe(file);
  return probe.held();
}

}  // namespace app_test

#pragma once
// Helpers of the shell's tests: transcript lines, and an exclusive lock held
// on a file the way a second copy of the program holds its books.

#include <filesystem>
#include <string>
#include <vector>

#include "support/replay_harness.h"

namespace app_test {

std::vector<std::string> TranscriptLines(const testing_support::ReplayResult& result);
// Lines that begin with the prefix.
std::vector<std::string> LinesStartingWith(const testing_support::ReplayResult& result,
                                           const std::string& prefix);
// The prefix of a transcript line for a message box with this text and caption.
std::string MessagePrefix(const std::string& text, const std::string& caption);
// Position of the first line that begins with the prefix, or -1.
int LineIndex(const testing_support::ReplayResult& result, const std::string& prefix);

class ExclusiveLock {
 public:
  explicit ExclusiveLock(const std::filesystem::path& file);
  ~ExclusiveLock();
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// Can the file be locked exclusively right now (nobody holds it open)?
bool IsFree(const std::filesystem::path& file);

using testing_support::ReadBytes;

}  // namespace app_test

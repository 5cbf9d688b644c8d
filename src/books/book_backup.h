#pragma once
// The copies Check Books keeps before a repair: every file it will change,
// byte for byte, in a new folder backup/YYYYMMDD-HHMMSS of the books.

#include <string>
#include <vector>

struct BookBackup {
  bool made = false;
  std::string folder;   // "backup/20261222-101500"
  std::string failure;  // when not made: the file that could not be copied
};

// Copies the files (of the current directory) into a new backup folder, or
// into the folder given (one made by an earlier call); on failure the
// copies made are removed again.
BookBackup BackUpFiles(const std::vector<std::string>& files, const std::string& folder = {});

#include "support/books_files.h"

#include "books/books_journal.h"
#include "support/replay_harness.h"

namespace testing_support {

std::map<std::string, std::string> BooksBytes(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != kBooksJournal) files[name] = ReadFile(entry.path());
  }
  return files;
}

}  // namespace testing_support

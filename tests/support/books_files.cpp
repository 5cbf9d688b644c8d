#include "support/books_files.h"

#include "books/books_journal.h"
#include "support/test_files.h"

namespace testing_support {

std::map<std::string, std::string> BooksBytes(const std::filesystem::path& dir) {
  FolderImage files = ReadFolderFiles(dir);
  files.erase(kBooksJournal);
  return files;
}

}  // namespace testing_support

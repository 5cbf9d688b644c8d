#pragma once
// The files of a books folder as bytes, to compare a folder before and after
// a run. The journal is left out: between operations it holds nothing.

#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

// Every plain file of dir but the journal, by name.
std::map<std::string, std::string> BooksBytes(const std::filesystem::path& dir);

}  // namespace testing_support

#pragma once
// Files and folders of a test: a new temporary folder, removed with all it
// holds at the end; whole files as bytes; images of a whole folder.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// A new empty folder, removed with everything in it at the end. Its path is
// as the file system names it, so it compares equal to what the current
// folder and the file dialog report.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Whole files, for fixtures and for print journals (a file that cannot be
// read or written throws).
std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& text);
std::vector<unsigned char> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes);

// Every plain file of a folder and of the folders in it, by its path
// relative to the folder ("backup/20261222-000000/!abc.dbf"); each folder
// in it as its path with a '/' at the end ("backup/"), holding "".
using FolderImage = std::map<std::string, std::string>;
FolderImage ReadFolder(const std::filesystem::path& dir);
// Makes dir hold exactly these files and folders.
void WriteFolder(const std::filesystem::path& dir, const FolderImage& files);
// The plain files of the folder itself (not of the folders in it).
FolderImage ReadFolderFiles(const std::filesystem::path& dir);

}  // namespace testing_support

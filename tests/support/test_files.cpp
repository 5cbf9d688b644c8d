#include "support/test_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "tallivex-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = fs::canonical(pattern);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::vector<unsigned char> ReadBytes(const fs::path& file) {
  const std::string text = ReadFile(file);
  return {text.begin(), text.end()};
}

void WriteBytes(const fs::path& file, const std::vector<unsigned char>& bytes) {
  WriteFile(file, std::string(bytes.begin(), bytes.end()));
}

FolderImage ReadFolder(const fs::path& dir) {
  FolderImage files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().lexically_relative(dir).string();
    if (entry.is_directory()) {
      files[name + "/"];
    } else if (entry.is_regular_file()) {
      files[name] = ReadFile(entry.path());
    }
  }
  return files;
}

void WriteFolder(const fs::path& dir, const FolderImage& files) {
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  // Folders come before what they hold in the image's order.
  for (const auto& [name, bytes] : files) {
    if (name.ends_with('/')) {
      fs::create_directory(dir / name.substr(0, name.size() - 1));
    } else {
      WriteFile(dir / name, bytes);
    }
  }
}

FolderImage ReadFolderFiles(const fs::path& dir) {
  FolderImage files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return files;
}

}  // namespace testing_support

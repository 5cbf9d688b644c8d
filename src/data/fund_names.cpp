// Names derived from a fund's transaction file name or path.

#include <filesystem>
#include <system_error>

#include "data/fund_files.h"

std::string StemOf(std::string_view fileOrPath) {
  if (fileOrPath.size() < 4) return std::string();
  return std::string(fileOrPath.substr(0, fileOrPath.size() - 4));
}

std::string FileNameOf(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos) return std::string(path);
  return std::string(path.substr(slash + 1));
}

bool IsInCurrentDirectory(std::string_view path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path current = fs::canonical(fs::current_path(error), error);
  if (error) return false;
  const fs::path absolute = fs::absolute(fs::path(path), error);
  if (error || !absolute.has_filename()) return false;
  // The folder the file lies in, with links and dot segments resolved; the
  // file itself may be a link to elsewhere and still lie here.
  const fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
  if (error) return false;
  return folder == current;
}

#include "measures.h"

#include <cstdlib>
#include <stdexcept>

namespace bench {

std::filesystem::path FreshFolder(const std::filesystem::path& parent, const std::string& name) {
  std::string pattern = (parent / ("tlvx-" + name + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  return std::filesystem::canonical(pattern);
}

}  // namespace bench

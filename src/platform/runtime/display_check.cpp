#include "platform/runtime/display_check.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The first platform of a list such as "wayland;xcb", without its options.
std::string FirstPlatform(std::string_view names) {
  const std::size_t end = names.find_first_of(";:");
  return std::string(names.substr(0, end));
}

}  // namespace

bool DisplayAvailable(const std::vector<char*>& toolkitArgs) {
  std::string platform;
  for (std::size_t i = 0; i + 1 < toolkitArgs.size(); ++i) {
    if (toolkitArgs[i] != nullptr && std::string_view(toolkitArgs[i]) == "-platform" &&
        toolkitArgs[i + 1] != nullptr) {
      platform = FirstPlatform(toolkitArgs[i + 1]);
    }
  }
  if (platform.empty() && Set("QT_QPA_PLATFORM")) {
    platform = FirstPlatform(std::getenv("QT_QPA_PLATFORM"));
  }
  if (platform.empty()) return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
  if (platform == "xcb") return Set("DISPLAY");
  if (platform.rfind("wayland", 0) == 0) return Set("WAYLAND_DISPLAY");
  return true;
}

}  // namespace platform

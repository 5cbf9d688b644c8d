// GetProfileString: this program's WIN.INI.

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/win/model.h"
#include "platform/win/printer_driver.h"
#include "platform/win/text_case.h"

namespace platform {
namespace {

DefaultPrinterProvider g_defaultPrinter;

std::string Trim(std::string_view text) { return std::string(TrimmedText(text)); }

std::optional<std::string> ReadEntry(const std::string& path, std::string_view section,
                                     std::string_view entry) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    const std::string text = Trim(line);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      const std::size_t close = text.find(']');
      inSection =
          close != std::string::npos && SameTextIgnoringCase(Trim(text.substr(1, close - 1)), section);
      continue;
    }
    if (!inSection) continue;
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) continue;
    if (SameTextIgnoringCase(Trim(text.substr(0, eq)), entry)) return Trim(text.substr(eq + 1));
  }
  return std::nullopt;
}

}  // namespace

DefaultPrinterProvider SetDefaultPrinterProvider(DefaultPrinterProvider provider) {
  DefaultPrinterProvider previous = std::move(g_defaultPrinter);
  g_defaultPrinter = std::move(provider);
  return previous;
}

std::string WinIniPath() {
  if (const char* named = std::getenv("TALLIVEX_WININI"); named != nullptr && *named != '\0') {
    return named;
  }
  std::string config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    config = std::string(home) + "/.config";
  } else {
    config = ".config";
  }
  return config + "/tallivex/win.ini";
}

}  // namespace platform

int GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultText, LPSTR buffer, int size) {
  const std::string fallback = defaultText ? defaultText : "";
  if (section == nullptr || entry == nullptr) return platform::CopyText(fallback, buffer, size);
  if (auto value = platform::ReadEntry(platform::WinIniPath(), section, entry)) {
    return platform::CopyText(*value, buffer, size);
  }
  // Windows keeps its default printer in this entry; here the system's
  // default print queue stands in for it.
  if (platform::SameTextIgnoringCase(section, "windows") && platform::SameTextIgnoringCase(entry, "device") &&
      platform::g_defaultPrinter) {
    const std::string queue = platform::g_defaultPrinter();
    if (!queue.empty()) return platform::CopyText(queue + ",CUPS," + queue, buffer, size);
  }
  return platform::CopyText(fallback, buffer, size);
}

/*
 * Answers LoadLibrary for one built-in module by name alone, without loading anything, and counts
 * FreeLibrary calls, passing each on to an observer if one is set.
 */
#include "platform/win/modules.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "platform/win/model_internal.h"
#include "platform/win/windows.h"

namespace platform {
namespace {

bool g_missing = false;
int g_freed = 0;
std::function<void()> g_freeObserver;

// Module handles above 32 mean a load that succeeded; 2 is "file not found".
constexpr HINSTANCE kCustomControlsHandle = 0x1A00;
constexpr HINSTANCE kFileNotFound = 2;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void SetCustomControlsMissing(bool missing) {
  g_missing = missing;
}
int FreedModules() {
  return g_freed;
}
void SetFreeLibraryObserver(std::function<void()> observer) {
  g_freeObserver = std::move(observer);
}
// The simulated absence is not reset here; it lasts until SetCustomControlsMissing changes it.
void ResetModules() {
  g_freed = 0;
  g_freeObserver = nullptr;
}

}  // namespace platform

HINSTANCE LoadLibrary(LPCSTR name) {
  if (name == nullptr) return platform::kFileNotFound;
  // Case does not matter, but the whole name must match, so one with a directory in front is not
  // found.
  const std::string module = platform::Lower(name);
  if ((module == "bwcc.dll" || module == "bwcc") && !platform::g_missing) {
    return platform::kCustomControlsHandle;
  }
  return platform::kFileNotFound;
}

void FreeLibrary(HINSTANCE) {
  // Counted first, so the observer already sees this call in FreedModules().
  ++platform::g_freed;
  if (platform::g_freeObserver) platform::g_freeObserver();
}

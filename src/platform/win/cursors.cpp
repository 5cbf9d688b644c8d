#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/win/gdi.h"
#include "platform/win/model.h"
#include "platform/win/model_internal.h"

namespace platform {
namespace {

Cursor* SystemCursor(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Cursor>> cursors;
  auto& slot = cursors[name];
  if (!slot) {
    slot = std::make_unique<Cursor>();
    slot->name = name;
    slot->hourglass = name == IDC_WAIT;
  }
  return slot.get();
}

Cursor* g_current = nullptr;

}  // namespace

void ResetCursors() {
  g_current = SystemCursor(IDC_ARROW);
}

}  // namespace platform

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (name == nullptr) return nullptr;
  if (instance != 0) return nullptr;  // the program has no cursors of its own
  const std::string key = name;
  if (key != IDC_ARROW && key != IDC_WAIT) return nullptr;
  return platform::SystemCursor(key);
}

HCURSOR SetCursor(HCURSOR cursor) {
  using platform::g_current;
  if (g_current == nullptr) g_current = platform::SystemCursor(IDC_ARROW);
  HCURSOR previous = g_current;
  const bool wasHourglass = previous != nullptr && previous->hourglass;
  g_current = cursor;
  const bool isHourglass = cursor != nullptr && cursor->hourglass;
  if (wasHourglass != isHourglass) {
    if (auto* presenter = platform::CurrentPresenter()) presenter->CursorChanged(isHourglass);
  }
  return previous;
}

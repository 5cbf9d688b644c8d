// The main window's menu items: their gray state and texts, which the
// program sets and the presenters show.

#include "platform/win/model.h"

namespace platform {
namespace {

void Collect(const std::vector<MenuItem>& items, std::vector<const MenuItem*>* out) {
  for (const MenuItem& item : items) {
    if (!item.popup.empty()) {
      Collect(item.popup, out);
    } else if (!item.IsSeparator()) {
      out->push_back(&item);
    }
  }
}

}  // namespace

bool HasCommandOf(const Window& main, int id) {
  for (const MenuItem* item : MenuCommands(main)) {
    if (item->id == id) return true;
  }
  return false;
}

std::vector<const MenuItem*> MenuCommands(const Window& main) {
  std::vector<const MenuItem*> items;
  if (const MenuTemplate* menu = ProgramResources().FindMenu(main.menuName)) {
    Collect(menu->items, &items);
  }
  return items;
}

std::string MenuItemText(const Window& main, const MenuItem& item) {
  auto found = main.menuTexts.find(item.id);
  return found != main.menuTexts.end() ? found->second : item.text;
}

bool MenuItemGrayed(const Window& main, int commandId) {
  return main.grayedItems.count(commandId) != 0;
}

}  // namespace platform

HMENU GetMenu(HWND window) {
  if (!platform::IsLive(window) || window->menuName.empty()) return nullptr;
  return window;
}

int EnableMenuItem(HMENU menu, UINT id, UINT flags) {
  const int command = static_cast<int>(id);
  if (!platform::IsLive(menu) || !platform::HasCommandOf(*menu, command)) return -1;
  const bool wasGray = platform::MenuItemGrayed(*menu, command);
  const bool gray = (flags & MF_GRAYED) != 0;
  if (gray) {
    menu->grayedItems.insert(command);
  } else {
    menu->grayedItems.erase(command);
  }
  if (gray != wasGray) platform::NotifyChanged(*menu, platform::Change::Menu);
  return static_cast<int>(wasGray ? MF_GRAYED : MF_ENABLED);
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newId, LPCSTR text) {
  // Only the text of an item changes here; its command stays.
  const int command = static_cast<int>(position);
  if (!platform::IsLive(menu) || !platform::HasCommandOf(*menu, command) || newId != position)
    return FALSE;
  const std::string shown = text != nullptr ? text : "";
  if (menu->menuTexts[command] != shown) {
    menu->menuTexts[command] = shown;
    platform::NotifyChanged(*menu, platform::Change::Menu);
  }
  EnableMenuItem(menu, position, flags & MF_GRAYED);
  return TRUE;
}

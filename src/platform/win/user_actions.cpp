// The person's actions, as a presenter hands them to the model.

#include <string>

#include "platform/win/gdi.h"
#include "platform/win/model.h"
#include "platform/win/model_internal.h"
#include "platform/win/presenter.h"

namespace platform::user {
namespace {

std::string Describe(const Window& dialog) {
  return dialog.templateName.empty() ? std::string("the window")
                                     : "the dialog " + dialog.templateName;
}

ActionResult Control(Window& dialog, int id, Window*& out) {
  if (!IsLive(&dialog) || dialog.ended) return ActionResult::Fail("no dialog is waiting");
  out = dialog.Child(id);
  if (out == nullptr)
    return ActionResult::Fail(Describe(dialog) + " has no control " + std::to_string(id));
  return {};
}

std::size_t CharacterLength(std::string_view text, std::size_t at) {
  std::size_t n = 1;
  while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
  return n;
}

// The part of text that fits the field, as its limits let a person enter it.
std::string_view Fitting(const Window& field, std::string_view text) {
  const std::size_t maxChars = field.WidthRoom();
  const std::size_t maxBytes = field.ByteLimit();
  std::size_t bytes = 0, chars = 0;
  while (bytes < text.size()) {
    const std::size_t n = CharacterLength(text, bytes);
    if (chars + 1 > maxChars || bytes + n > maxBytes) break;
    bytes += n;
    ++chars;
  }
  return text.substr(0, bytes);
}

void Changed(Window& field) {
  field.selStart = field.selEnd = static_cast<int>(field.text.size());
  NotifyChanged(field, Change::Text);
  Notify(field, EN_CHANGE);
}

ActionResult EditField(Window& dialog, int id, Window*& field) {
  ActionResult r = Control(dialog, id, field);
  if (!r.ok) return r;
  if (field->control != ControlKind::Edit && field->control != ControlKind::ComboBox) {
    return ActionResult::Fail("control " + std::to_string(id) + " is not an edit field");
  }
  return {};
}

bool IsMenuCommand(const std::vector<MenuItem>& items, int commandId) {
  for (const MenuItem& item : items) {
    if (!item.popup.empty()) {
      if (IsMenuCommand(item.popup, commandId)) return true;
    } else if (!item.IsSeparator() && item.id == commandId) {
      return true;
    }
  }
  return false;
}

}  // namespace

ActionResult Click(Window& dialog, int id) {
  Window* button = nullptr;
  ActionResult r = Control(dialog, id, button);
  if (!r.ok) return r;
  if (button->control != ControlKind::Button) {
    return ActionResult::Fail("control " + std::to_string(id) + " is not a button");
  }
  Notify(*button, BN_CLICKED);
  return {};
}

ActionResult DoubleClick(Window& dialog, int id) {
  Window* list = nullptr;
  ActionResult r = Control(dialog, id, list);
  if (!r.ok) return r;
  if (list->control != ControlKind::ListBox) {
    return ActionResult::Fail("control " + std::to_string(id) + " is not a list box");
  }
  if (list->style & LBS_NOTIFY) Notify(*list, LBN_DBLCLK);
  return {};
}

ActionResult SelectRow(Window& dialog, int id, int row) {
  Window* list = nullptr;
  ActionResult r = Control(dialog, id, list);
  if (!r.ok) return r;
  if (list->control != ControlKind::ListBox && list->control != ControlKind::ComboBox) {
    return ActionResult::Fail("control " + std::to_string(id) + " is not a list box");
  }
  if (row < 0 || row >= static_cast<int>(list->rows.size())) {
    return ActionResult::Fail("list " + std::to_string(id) + " has no row " + std::to_string(row) +
                              " (it has " + std::to_string(list->rows.size()) + ")");
  }
  list->selection = row;
  list->caret = row;
  NotifyChanged(*list, Change::Selection);
  if (list->control == ControlKind::ComboBox) {
    list->text = list->rows[static_cast<std::size_t>(row)];
    list->selStart = 0;
    list->selEnd = static_cast<int>(list->text.size());
    NotifyChanged(*list, Change::Text);
    Notify(*list, LBN_SELCHANGE);
  } else if (list->style & LBS_NOTIFY) {
    Notify(*list, LBN_SELCHANGE);
  }
  return {};
}

ActionResult Type(Window& dialog, int id, std::string_view text) {
  Window* field = nullptr;
  ActionResult r = EditField(dialog, id, field);
  if (!r.ok) return r;
  if (!field->text.empty()) {
    field->text.clear();
    Changed(*field);
  }
  const std::string_view fits = Fitting(*field, text);
  for (std::size_t at = 0; at < fits.size();) {
    // A response to the previous change may have closed the dialog.
    if (!IsLive(field)) break;
    const std::size_t n = CharacterLength(fits, at);
    field->text.append(fits.substr(at, n));
    at += n;
    Changed(*field);
  }
  return {};
}

ActionResult Replace(Window& dialog, int id, std::string_view text) {
  Window* field = nullptr;
  ActionResult r = EditField(dialog, id, field);
  if (!r.ok) return r;
  field->text.assign(Fitting(*field, text));
  Changed(*field);
  return {};
}

ActionResult PressEscape(Window& dialog) {
  if (!IsLive(&dialog) || dialog.kind != WindowKind::Dialog || dialog.ended) {
    return ActionResult::Fail("no dialog is waiting");
  }
  if (dialog.handler) dialog.handler->OnClose();
  return {};
}

ActionResult PressEnter(Window& dialog) {
  if (!IsLive(&dialog) || dialog.kind != WindowKind::Dialog || dialog.ended) {
    return ActionResult::Fail("no dialog is waiting");
  }
  int id = IDOK;
  for (Window* c : dialog.children) {
    if (c->IsDefaultButton()) {
      id = c->id;
      break;
    }
  }
  if (dialog.handler) dialog.handler->OnControl(id, BN_CLICKED);
  return {};
}

ActionResult Close(Window& window) {
  if (!IsLive(&window)) return ActionResult::Fail("no window is open");
  if (window.kind == WindowKind::Dialog && window.ended) {
    return ActionResult::Fail("no dialog is waiting");
  }
  if (window.handler) {
    window.handler->OnClose();
  } else if (window.kind == WindowKind::Main) {
    DestroyWindow(&window);
    PostQuit(0);
  } else if (window.kind == WindowKind::Dialog) {
    EndDialog(&window, IDCANCEL);
  }
  return {};
}

ActionResult ChooseMenu(Window& mainWindow, int commandId) {
  if (!IsLive(&mainWindow) || mainWindow.kind != WindowKind::Main) {
    return ActionResult::Fail("the main window is not open");
  }
  const MenuTemplate* menu = ProgramResources().FindMenu(mainWindow.menuName);
  if (menu == nullptr || !IsMenuCommand(menu->items, commandId)) {
    return ActionResult::Fail("the menu has no command " + std::to_string(commandId));
  }
  if (MenuItemGrayed(mainWindow, commandId)) {
    return ActionResult::Fail("the menu item " + std::to_string(commandId) + " is gray");
  }
  if (mainWindow.handler) mainWindow.handler->OnMenu(commandId);
  return {};
}

ActionResult Resize(Window& mainWindow, int width, int height) {
  if (!IsLive(&mainWindow) || mainWindow.kind != WindowKind::Main) {
    return ActionResult::Fail("the main window is not open");
  }
  if (width < 0 || height < 0) return ActionResult::Fail("a size cannot be negative");
  mainWindow.clientWidth = width;
  mainWindow.clientHeight = height;
  NotifyChanged(mainWindow, Change::Geometry);
  return {};
}

ActionResult Paint(Window& mainWindow, int width, int height) {
  ActionResult r = Resize(mainWindow, width, height);
  if (!r.ok) return r;
  HDC dc = WindowDC(mainWindow);
  PAINTSTRUCT paint{dc, TRUE, RECT{0, 0, width, height}};
  if (mainWindow.handler) mainWindow.handler->OnPaint(dc, paint);
  ReleaseWindowDC(dc);
  return {};
}

}  // namespace platform::user

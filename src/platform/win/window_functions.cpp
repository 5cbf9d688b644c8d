// Dialog items, windows and messages to the user.

#include <cstring>

#include "platform/win/control_messages.h"
#include "platform/win/message_box_style.h"
#include "platform/win/model.h"
#include "platform/win/model_internal.h"

namespace {

platform::Window* Item(HWND dialog, int id) {
  if (!platform::IsLive(dialog)) return nullptr;
  return dialog->Child(id);
}

constexpr int kPixelsPerUnit = 2;

}  // namespace

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  platform::Window* item = Item(dialog, id);
  if (item == nullptr) return FALSE;
  platform::SetWindowTextOf(*item, text ? text : "");
  return TRUE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  platform::Window* item = Item(dialog, id);
  if (item == nullptr) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
  return platform::CopyText(item->text, buffer, size);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  platform::Window* item = Item(dialog, id);
  if (item == nullptr) return 0;
  return platform::HandleMessage(*item, message, wParam, lParam);
}

HWND GetDlgItem(HWND dialog, int id) {
  return Item(dialog, id);
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!platform::IsLive(window)) return 0;
  return platform::HandleMessage(*window, message, wParam, lParam);
}

void SetWindowText(HWND window, LPCSTR text) {
  if (!platform::IsLive(window)) return;
  platform::SetWindowTextOf(*window, text ? text : "");
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
  if (!platform::IsLive(window)) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
  return platform::CopyText(window->text, buffer, size);
}

HWND GetActiveWindow() {
  return platform::ActiveWindow();
}

HWND GetDesktopWindow() {
  return platform::DesktopWindow();
}

void UpdateWindow(HWND window) {
  if (!platform::IsLive(window)) return;
  if (auto* presenter = platform::CurrentPresenter()) presenter->RepaintRequested(*window);
}

void GetClientRect(HWND window, RECT* rect) {
  if (rect == nullptr) return;
  *rect = RECT{0, 0, 0, 0};
  if (!platform::IsLive(window)) return;
  if (window->kind == platform::WindowKind::Main) {
    rect->right = window->clientWidth;
    rect->bottom = window->clientHeight;
  } else if (window->kind == platform::WindowKind::Desktop) {
    rect->right = 1920;
    rect->bottom = 1080;
  } else {
    rect->right = window->cx * kPixelsPerUnit;
    rect->bottom = window->cy * kPixelsPerUnit;
  }
}

void PostQuitMessage(int exitCode) {
  platform::PostQuit(exitCode);
}

namespace {

int AskUser(HWND owner, LPCSTR text, LPCSTR caption, UINT style, bool customControls) {
  platform::MessageBoxRequest request;
  request.owner = owner;
  request.text = text ? text : "";
  request.caption = caption ? caption : "Error";
  request.style = style;
  request.customControls = customControls;
  auto* presenter = platform::CurrentPresenter();
  if (presenter == nullptr) return platform::DefaultAnswer(style);
  return presenter->ShowMessageBox(request);
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return AskUser(owner, text, caption, style, false);
}

namespace platform {
int CustomMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return AskUser(owner, text, caption, style, true);
}
}  // namespace platform

void MessageBeep(UINT type) {
  if (auto* presenter = platform::CurrentPresenter()) presenter->Beep(type);
}

BOOL WriteStandardOutput(LPCSTR text, int length) {
  auto* presenter = platform::CurrentPresenter();
  if (presenter == nullptr || text == nullptr || length < 0) return FALSE;
  return presenter->StandardOutput(std::string_view(text, static_cast<std::size_t>(length)))
             ? TRUE
             : FALSE;
}

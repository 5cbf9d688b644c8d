#pragma once
// Building blocks of the program's dialog templates, as a resource script
// writes them: every control a visible child window, statics starting a group.

#include <string>

#include "platform/bwcc/bwcc.h"
#include "platform/win/resources.h"

namespace resources {

// A modal pop-up dialog with caption bar, system menu and modal frame.
inline constexpr DWORD kModalDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
inline constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE;

inline platform::ControlTemplate Control(int id, const std::string& className,
                                         const std::string& text, DWORD style, int x, int y, int cx,
                                         int cy) {
  return {id, className, text, kChildStyle | style, x, y, cx, cy};
}

inline platform::ControlTemplate LeftText(int id, const std::string& text, int x, int y, int cx,
                                          int cy) {
  return Control(id, "STATIC", text, SS_LEFT | WS_GROUP, x, y, cx, cy);
}
inline platform::ControlTemplate RightText(int id, const std::string& text, int x, int y, int cx,
                                           int cy) {
  return Control(id, "STATIC", text, SS_RIGHT | WS_GROUP, x, y, cx, cy);
}
inline platform::ControlTemplate CentredText(int id, const std::string& text, int x, int y, int cx,
                                             int cy) {
  return Control(id, "STATIC", text, SS_CENTER | WS_GROUP, x, y, cx, cy);
}

// An edit with a border that does not scroll: the user types only what it shows.
inline platform::ControlTemplate Edit(int id, int x, int y, int cx, int cy) {
  return Control(id, "EDIT", "", ES_LEFT | WS_BORDER | WS_TABSTOP, x, y, cx, cy);
}

inline platform::ControlTemplate BorButton(int id, const std::string& text, DWORD style, int x,
                                           int y, int cx, int cy) {
  return Control(id, BUTTON_CLASS, text, style, x, y, cx, cy);
}

// The shaded group frame of the custom controls.
inline platform::ControlTemplate GroupShade(int id, const std::string& text, int x, int y, int cx,
                                            int cy) {
  return Control(id, SHADE_CLASS, text, BSS_GROUP, x, y, cx, cy);
}

inline platform::DialogTemplate Dialog(const std::string& name, const std::string& caption, int x,
                                       int y, int cx, int cy) {
  return {name, kModalDialogStyle, BORDLGCLASS, x, y, cx, cy, caption, {}};
}

}  // namespace resources

#pragma once
// The program's resources as the platform reads them: dialog templates and
// the menu in dialog units, bitmaps and icons as pixels. The program defines
// ProgramResources(), as a linker binds resources to a program file.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/windows.h"

namespace platform {

struct ControlTemplate {
  int id;                 // -1 for statics without an id
  std::string className;  // "EDIT", "STATIC", "BUTTON", "LISTBOX", "COMBOBOX", "BorBtn", "BorShade"
  std::string text;
  DWORD style;       // WS_*, SS_*, BS_*, ES_*, LBS_*, CBS_*, BBS_*, BSS_*
  int x, y, cx, cy;  // dialog units
};

struct DialogTemplate {
  std::string name;  // "FUNDLIST", or "#32512" for a numbered one
  DWORD style;
  std::string className;  // "BorDlg"
  int x, y, cx, cy;
  std::string caption;
  std::vector<ControlTemplate> controls;  // in template (tab) order
};

struct MenuItem {
  std::string text;  // "&Open"; empty for a separator
  int id = 0;        // command id; 0 for popups and separators
  std::vector<MenuItem> popup;
  std::string shortcut;  // "Ctrl+Z": the key that chooses it too; empty for none
  bool IsSeparator() const { return text.empty() && popup.empty(); }
};

struct MenuTemplate {
  std::string name;
  std::vector<MenuItem> items;  // the menu bar's popups
};

struct Picture {
  std::string name;  // "KDXBMP", or "#1853" for a numbered one
  int width, height;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row from the top
};

struct ResourceSet {
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuTemplate> menus;
  std::vector<Picture> bitmaps;
  std::vector<Picture> icons;

  const DialogTemplate* FindDialog(const std::string& name) const;
  const MenuTemplate* FindMenu(const std::string& name) const;
  const Picture* FindBitmap(const std::string& name) const;
  const Picture* FindIcon(const std::string& name) const;
};

// "#1853" for 1853, as MAKEINTRESOURCE names a numbered resource.
std::string ResourceNumber(int id);

}  // namespace platform

// Defined by the program.
const platform::ResourceSet& ProgramResources();

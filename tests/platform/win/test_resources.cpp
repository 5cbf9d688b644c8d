// Small templates for the platform's own tests, and an entry routine that
// does nothing (these tests run the platform without the program).

#include "platform/win/resources.h"
#include "platform/win/winmain.h"

namespace {

platform::ResourceSet MakeResources() {
  using platform::ControlTemplate;
  platform::ResourceSet r;
  platform::DialogTemplate form{
      "TESTDLG", WS_POPUP | WS_CAPTION | WS_SYSMENU, "BorDlg", 10, 10, 200, 100, "Test Form", {}};
  form.controls = {
      ControlTemplate{101, "EDIT", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 5, 5, 90, 12},
      ControlTemplate{102, "EDIT", "", WS_CHILD | WS_BORDER, 5, 20, 24, 12},
      ControlTemplate{201, "LISTBOX", "", WS_CHILD | LBS_NOTIFY | LBS_SORT, 5, 35, 90, 40},
      ControlTemplate{202, "LISTBOX", "", WS_CHILD | LBS_NOTIFY, 100, 35, 90, 40},
      ControlTemplate{301, "COMBOBOX", "", WS_CHILD | CBS_DROPDOWN | 0x0040, 100, 5, 90, 40},
      ControlTemplate{-1, "STATIC", "Label", WS_CHILD, 100, 20, 40, 8},
      ControlTemplate{1, "BorBtn", "Button", WS_CHILD | BS_PUSHBUTTON, 5, 80, 32, 20},
      ControlTemplate{2, "BorBtn", "Button", WS_CHILD | BS_PUSHBUTTON, 50, 80, 32, 20},
      ControlTemplate{3, "BUTTON", "&Go", WS_CHILD | BS_DEFPUSHBUTTON, 95, 80, 32, 20},
      ControlTemplate{401, "TlvxChart", "", WS_CHILD | WS_TABSTOP, 140, 80, 50, 16},
  };
  platform::DialogTemplate plain{"PLAIN", WS_POPUP | WS_CAPTION, "BorDlg", 0, 0, 80, 40, "Plain",
                                 {}};
  plain.controls = {
      ControlTemplate{1, "BorBtn", "Button", WS_CHILD, 5, 10, 32, 20},
      ControlTemplate{2, "BorBtn", "Button", WS_CHILD, 40, 10, 32, 20},
  };
  r.dialogs = {form, plain};
  platform::MenuTemplate menu{"TESTMENU", {}};
  platform::MenuItem file{"&File", 0, {}, {}};
  file.popup = {platform::MenuItem{"&Open", 10, {}, {}}, platform::MenuItem{},
                platform::MenuItem{"E&xit", 11, {}, {}}};
  menu.items = {file};
  r.menus = {menu};
  r.bitmaps = {platform::Picture{"PIC", 4, 2, std::vector<std::uint32_t>(8, 0xFF00FF00)}};
  r.icons = {platform::Picture{"ICO", 32, 32, std::vector<std::uint32_t>(1024, 0xFF0000FF)}};
  return r;
}

}  // namespace

const platform::ResourceSet& ProgramResources() {
  static const platform::ResourceSet resources = MakeResources();
  return resources;
}

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return 0;
}

#pragma once
// The model of the user interface: every window, dialog and control with
// its text, rows, selection and geometry. HWND is a pointer to a Window.
// Windows are owned by the model; a destroyed window stays allocated (and
// answers nothing) until ResetModel(), so a stale handle is never a crash.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/chart.h"
#include "platform/win/presenter.h"
#include "platform/win/resources.h"
#include "platform/win/row_edits.h"
#include "platform/win/row_texts.h"
#include "platform/win/windows.h"

namespace platform {

enum class WindowKind { Desktop, Main, Dialog, Control };
enum class ControlKind { None, Edit, Static, Button, ListBox, ComboBox, Shade, Chart };

// A series of a chart control.
struct ChartSeries {
  std::string name;
  std::string unit;
  std::vector<CHARTPOINT> points;
  int axis = CHA_LEFT;
};

// Receives what the window's owner (the application framework) handles.
class WindowHandler {
 public:
  virtual ~WindowHandler() = default;
  // WM_COMMAND from a child control: its id and notification code.
  virtual void OnControl(int /*id*/, WORD /*code*/) {}
  // WM_COMMAND from the menu.
  virtual void OnMenu(int /*commandId*/) {}
  // System menu Close (a dialog: Escape too).
  virtual void OnClose() {}
  virtual void OnPaint(HDC /*dc*/, PAINTSTRUCT& /*paint*/) {}
};

class Window {
 public:
  WindowKind kind = WindowKind::Control;
  ControlKind control = ControlKind::None;
  std::string className;     // "EDIT", "LISTBOX", "BorBtn", "BorDlg", "MainWindow", ...
  std::string templateName;  // dialogs: the template they were built from
  int id = 0;
  DWORD style = 0;
  std::string text;                  // title of a window, text of a control
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  Window* parent = nullptr;
  std::vector<Window*> children;  // controls, in template (tab) order
  bool visible = false;
  bool destroyed = false;
  WindowHandler* handler = nullptr;

  // Lists and combo boxes.
  RowTexts rows;
  RowEdits rowEdits;  // what became of the rows since the desktop's list looked
  int selection = -1;
  int caret = 0;
  // Edits (and the edit part of a combo box).
  int selStart = 0, selEnd = 0;
  int textLimit = 0;  // bytes; 0 = the platform's default
  bool fixedFont = false;
  HFONT font = nullptr;

  // Charts.
  std::vector<ChartSeries> series;
  LONG rangeFirst = 0, rangeLast = 0;  // the dates shown; 0 for every point

  // Dialogs.
  bool ended = false;
  int result = 0;

  // The main window.
  std::string menuName;
  std::map<int, std::string> menuTexts;  // items whose text the program set
  std::set<int> grayedItems;
  int clientWidth = 640, clientHeight = 400;  // pixels, as the presenter last reported
  COLORREF background = RGB(255, 255, 255);
  std::string iconName;

  Window* Child(int childId) const;  // nullptr when there is none
  bool IsSorted() const { return control == ControlKind::ListBox && (style & LBS_SORT) != 0; }
  bool IsDefaultButton() const {
    return control == ControlKind::Button && (style & 0x0F) == BS_DEFPUSHBUTTON;
  }
  // What a person can type into this edit (or combo box): at most ByteLimit()
  // bytes, and for one that does not scroll horizontally, as many characters
  // as its width shows (one per 4 dialog units, less border and margins).
  std::size_t ByteLimit() const;
  std::size_t WidthRoom() const;  // SIZE_MAX when it scrolls
};

ControlKind ControlKindOf(std::string_view className);

// A menu item of the main window as it is shown: its text (the program's,
// else the template's) and whether it is gray.
std::string MenuItemText(const Window& main, const MenuItem& item);
bool MenuItemGrayed(const Window& main, int commandId);
bool HasCommandOf(const Window& main, int commandId);
// Every command item of the menu, in order (separators and popups left out).
std::vector<const MenuItem*> MenuCommands(const Window& main);

// Creation and destruction.
Window* CreateMainWindow(const std::string& className, const std::string& title);
// Builds a dialog and its controls from a template of ProgramResources();
// nullptr when there is no such template.
Window* CreateDialogWindow(const std::string& templateName, Window* owner);
void DestroyWindow(Window* window);
bool IsLive(HWND window);  // created and not yet destroyed

// The windows of the run.
Window* MainWindow();
Window* DesktopWindow();
Window* ActiveDialog();                      // the topmost modal dialog, nullptr when none
Window* ActiveWindow();                      // that dialog, else the main window
const std::vector<Window*>& ModalDialogs();  // bottom first

// Ends a dialog's modal run with a result (the presenter is told).
void EndDialog(Window* dialog, int result);

// The quit message: the main loop ends and the application's status is set.
bool QuitPosted();
int QuitStatus();

// Texts and notifications, as the platform raises them.
void SetWindowTextOf(Window& window, std::string_view text);
void Notify(Window& control, WORD code);  // WM_COMMAND to the control's dialog
void NotifyChanged(Window& window, Change what);

// The custom-control library's message box (BWCCMessageBox).
int CustomMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// A clean model for the next run: every window, device context and object
// freed, cursors and counters back to their start.
void ResetModel();

// Copies at most size - 1 bytes of text into buffer, never splitting a UTF-8
// character, and terminates it. Returns the bytes copied (0 when size <= 0).
int CopyText(std::string_view text, char* buffer, int size);
// The longest prefix of text of at most n bytes that ends on a character.
std::size_t Utf8Prefix(std::string_view text, std::size_t n);

}  // namespace platform

#pragma once
// The presenter: what shows the model of the user interface to a person (or
// runs it from a script) and turns their actions into the platform's
// messages. The model knows nothing of any toolkit.
//
// How a presenter is meant to use this:
//  - Install it with SetPresenter() before the program's WinMain runs, and
//    remove it (SetPresenter(nullptr)) afterwards. ResetModel() gives a clean
//    model for the next run.
//  - The model calls the presenter whenever the program waits for the user:
//      RunMainLoop   the application's message loop; return once
//                    QuitRequested() has been called (the main window closed
//                    or the program posted its quit message).
//      RunModal      a modal dialog; return once DialogEnded(dialog) has been
//                    called for it. Modal runs nest: a dialog opened from a
//                    dialog's response runs its own RunModal inside the outer
//                    one (a Qt presenter uses one QEventLoop per call).
//      ShowMessageBox, ChooseFile, AskForFile, ChooseFolder   modal
//                    questions; return the answer.
//  - While it waits, the presenter drives the model only through the user
//    actions below (namespace platform::user), on the active window: click a
//    button, double-click a list, select a row, type or replace an edit's
//    text (one EN_CHANGE per change, as the platform raises it), Escape,
//    Enter, Close, choose a menu command, resize and paint the main window.
//    Each action returns an ActionResult; a refused action (no such control,
//    a control of another kind) changes nothing and says why.
//  - The model tells the presenter of every change it should mirror through
//    the notification functions (window created/shown/destroyed, title, text,
//    rows, selection, font). A presenter may ignore any of them and read the
//    model (platform/win/model.h) when it redraws instead.
//  - Geometry is in dialog units; the model's own pixel convention (used by
//    GetClientRect) is 2 pixels per dialog unit across and down.

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/windows.h"

namespace platform {

class Window;

struct MessageBoxRequest {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT style = 0;
  bool customControls = false;  // the custom-control library's box, not the system's
};

struct HelpRequest {
  HWND owner = nullptr;
  std::string file;  // as the program named it, "tlvx.hlp"
  UINT command = 0;  // HELP_INDEX, HELP_CONTEXT, HELP_QUIT
  DWORD data = 0;
  std::string resolvedPath;  // where the help engine found it; empty when missing
  std::string problem;       // the help engine's own report when the file is missing
};

// A file dialog as the program asks for it: the files it offers, its
// title, and whether the file is to be read (it must exist) or written (a
// new name, or one to replace, proposed in the folder and name given).
struct FileDialogRequest {
  HWND owner = nullptr;
  std::string pattern;                    // "!*.dbf"
  std::string title = "File Open";        // the window's title
  std::string filterName = "Fund files";  // what the pattern's files are
  bool save = false;
  std::string proposed;  // for a file to write: its absolute path proposed
};

// What changed in a window, for presenters that mirror the model.
enum class Change { Text, Rows, Selection, Font, Title, Geometry, Menu, Series };

struct Drawing {
  std::string bitmapName;   // the resource name of the picture blitted, "KDXBMP"
  int x, y, width, height;  // in the window's client pixels
  int sourceX, sourceY;
};

class Presenter {
 public:
  virtual ~Presenter() = default;

  // Waits.
  virtual void RunMainLoop(Window& mainWindow) = 0;
  virtual void RunModal(Window& dialog) = 0;
  virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;  // IDOK, IDYES, ...
  // The file-open dialog: the absolute path chosen, or nothing on cancel.
  virtual std::optional<std::string> ChooseFile(HWND owner, const std::string& pattern) = 0;
  // The file dialog as the request describes it; the absolute path chosen,
  // or nothing on cancel. A presenter that shows no other than the plain
  // file-open dialog answers an open with it and cancels a save.
  virtual std::optional<std::string> AskForFile(const FileDialogRequest& request) {
    if (request.save) return std::nullopt;
    return ChooseFile(request.owner, request.pattern);
  }
  // The folder chooser, starting at `start`: the absolute path chosen, or
  // nothing on cancel.
  virtual std::optional<std::string> ChooseFolder(HWND /*owner*/, const std::string& /*start*/) {
    return std::nullopt;
  }

  // Loop ends.
  virtual void DialogEnded(Window& /*dialog*/, int /*result*/) {}
  virtual void QuitRequested(int /*status*/) {}

  // Events.
  virtual void Beep(UINT /*type*/) {}
  virtual void CursorChanged(bool /*hourglass*/) {}
  virtual void ShowHelp(const HelpRequest& /*request*/) {}
  virtual void Drawn(Window& /*window*/, const Drawing& /*drawing*/) {}
  virtual void Problem(const std::string& /*text*/) {}  // a fault of the program
  // A short note for the user that needs no answer and stops nothing, such
  // as where a print job went.
  virtual void Note(const std::string& /*text*/) {}
  // Text for the run's standard output; false when the run has none (the
  // desktop, a scripted run) or it could not all be written.
  virtual bool StandardOutput(std::string_view /*text*/) { return false; }

  // Model changes.
  virtual void WindowCreated(Window& /*window*/) {}
  virtual void WindowShown(Window& /*window*/) {}  // a dialog after SetupWindow, the main window
  virtual void DialogClosed(Window& /*dialog*/, int /*result*/) {}  // before it is destroyed
  virtual void WindowDestroyed(Window& /*window*/) {}
  virtual void Changed(Window& /*window*/, Change /*what*/) {}
  virtual void RepaintRequested(Window& /*window*/) {}
};

// The presenter of the run; nullptr for none (then waits return at once,
// message boxes answer their default button and file dialogs cancel).
void SetPresenter(Presenter* presenter);
Presenter* CurrentPresenter();

struct ActionResult {
  bool ok = true;
  std::string error;  // why the action does not fit, when !ok
  static ActionResult Fail(std::string why) { return ActionResult{false, std::move(why)}; }
};

// The person's actions. `dialog` is the window acted on: the active dialog,
// or the main window for menus, Close and painting.
namespace user {
ActionResult Click(Window& dialog, int id);               // BN_CLICKED from button id
ActionResult DoubleClick(Window& dialog, int id);         // LBN_DBLCLK from list id
ActionResult SelectRow(Window& dialog, int id, int row);  // caret and selection
// Clears the field (one EN_CHANGE when it was not empty), then types the
// text one character at a time (one EN_CHANGE each). Characters beyond the
// edit's limit, or beyond its width when it does not scroll, are refused as
// the platform refuses them.
ActionResult Type(Window& dialog, int id, std::string_view text);
// Replaces the whole text at once (one EN_CHANGE), within the same limits.
ActionResult Replace(Window& dialog, int id, std::string_view text);
ActionResult PressEscape(Window& dialog);
ActionResult PressEnter(Window& dialog);
ActionResult Close(Window& window);  // system menu Close: a dialog gets IDCANCEL
ActionResult ChooseMenu(Window& mainWindow, int commandId);
// The main window's client area is width x height; Paint also repaints it.
ActionResult Resize(Window& mainWindow, int width, int height);
ActionResult Paint(Window& mainWindow, int width, int height);
}  // namespace user

}  // namespace platform

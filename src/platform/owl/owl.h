#pragma once
// The application framework: the application object with its message loop,
// windows, dialogs from templates, control objects and the file dialog.
// Responses are bound to menu commands and to controls by identifier.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/windows.h"

// A message as a response receives it. For WM_COMMAND from a control the
// high word of LParam (LP.Hi) is the notification code and WParam the id.
struct TMessage {
  HWND Receiver = nullptr;
  UINT Message = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  struct {
    WORD Lo = 0;
    WORD Hi = 0;
  } LP;
  LRESULT Result = 0;
};
using RTMessage = TMessage&;

class TModule;
class TApplication;
class TControl;
namespace platform {
class WindowHandler;
}

class TWindowsObject {
 public:
  explicit TWindowsObject(TWindowsObject* parent);
  virtual ~TWindowsObject();
  TWindowsObject(const TWindowsObject&) = delete;
  TWindowsObject& operator=(const TWindowsObject&) = delete;

  HWND HWindow = nullptr;
  TWindowsObject* Parent = nullptr;

  virtual void SetupWindow();
  // Closes the window (a dialog ends with IDCANCEL).
  virtual void CloseWindow();

  // Runs the response bound to a menu command or control id, if any.
  // Returns false when none is bound.
  bool DispatchCommand(int id, RTMessage msg);
  bool DispatchChild(int id, RTMessage msg);

 protected:
  using Response = std::function<void(RTMessage)>;
  template <class T>
  void BindCommand(int commandId, void (T::*fn)(RTMessage)) {
    commandResponses_[commandId] = [this, fn](RTMessage m) { (static_cast<T*>(this)->*fn)(m); };
  }
  template <class T>
  void BindChild(int controlId, void (T::*fn)(RTMessage)) {
    childResponses_[controlId] = [this, fn](RTMessage m) { (static_cast<T*>(this)->*fn)(m); };
  }

 private:
  friend class TControl;
  friend class TModule;
  friend class TApplication;
  // Joins this object to its window: responses, and the control objects
  // bound by id to the window's controls.
  void AttachWindow(HWND window);

  std::map<int, Response> commandResponses_;
  std::map<int, Response> childResponses_;
  std::vector<TControl*> controls_;
  std::unique_ptr<platform::WindowHandler> handler_;
};

class TWindow : public TWindowsObject {
 public:
  TWindow(TWindowsObject* parent, LPCSTR title, TModule* module = nullptr);
  ~TWindow() override;

  virtual void GetWindowClass(WNDCLASS& windowClass);
  virtual LPCSTR GetClassName();
  virtual void Paint(HDC paintDC, PAINTSTRUCT& paintInfo);
  BOOL AssignMenu(LPCSTR menuName);

  std::string Title;
  std::string MenuName;
};

class TDialog : public TWindowsObject {
 public:
  TDialog(TWindowsObject* parent, LPCSTR resourceName, TModule* module = nullptr);
  ~TDialog() override;

  // Bound to controls 1 and 2 by default; a subclass overrides them.
  virtual void Ok(RTMessage msg);
  virtual void Cancel(RTMessage msg);
  // Ends the modal run with the given result.
  void CloseWindow(int returnValue);
  void CloseWindow() override;

  std::string ResourceName;
};

// Control objects bound by id to a control of their parent's template.
class TControl : public TWindowsObject {
 public:
  TControl(TWindowsObject* parent, int id);
  ~TControl() override;
  int Id;
};

class TEdit : public TControl {
 public:
  // textLength counts the terminator; 0 leaves the platform's limit.
  TEdit(TWindowsObject* parent, int id, WORD textLength);
  WORD TextLength;
};

class TListBox : public TControl {
 public:
  TListBox(TWindowsObject* parent, int id);
};

// The file dialog: SD_FILEOPEN picks a file to read, SD_FILESAVE names one
// to write. Opening, path holds the pattern of the files offered
// ("!*.dbf"); saving, the path proposed, and FilterPattern the pattern. On
// OK path holds the absolute path of the chosen file; on cancel it is left
// as it was. pathSize is the room in path, terminator included. Title and
// FilterName may be set before the dialog runs.
inline constexpr int SD_FILEOPEN = 32512;
inline constexpr int SD_FILESAVE = 32513;
class TFileDialog : public TDialog {
 public:
  TFileDialog(TWindowsObject* parent, int resourceId, LPSTR path, int pathSize = 80,
              TModule* module = nullptr);
  LPSTR FilePath;
  int PathSize;
  int TemplateId;
  std::string Title;                      // "File Open", or "Save As" for SD_FILESAVE
  std::string FilterName = "Fund files";  // what the offered files are
  std::string FilterPattern;              // saving: the files offered, "*.pdf"
};

class TModule {
 public:
  TModule(LPCSTR name, HINSTANCE instance, LPSTR commandLine);
  virtual ~TModule();
  std::string Name;
  HINSTANCE hInstance;
  LPSTR lpCmdLine;
  int Status = 0;
  // Runs a dialog modally; the dialog object is deleted when it closes.
  // Returns IDOK, IDCANCEL or the value the dialog ended with, or -1.
  virtual int ExecDialog(TWindowsObject* dialog);
};

class TApplication : public TModule {
 public:
  TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR commandLine,
               int cmdShow);
  ~TApplication() override;

  virtual void InitApplication();
  virtual void InitInstance();
  virtual void InitMainWindow();
  virtual void Run();
  virtual void MessageLoop();

  HINSTANCE hPrevInstance;
  int nCmdShow;
  TWindow* MainWindow = nullptr;
};

// The application object of the run, set by TApplication's constructor.
TApplication* GetApplicationObject();

#include "platform/owl/owl.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/win/gdi.h"
#include "platform/win/model.h"
#include "platform/win/presenter.h"

namespace {

TApplication* g_application = nullptr;

// Main window status when the program made none.
constexpr int kNoMainWindowStatus = 1;

TMessage CommandMessage(HWND receiver, int id, WORD code) {
  TMessage msg;
  msg.Receiver = receiver;
  msg.Message = WM_COMMAND;
  msg.WParam = static_cast<WPARAM>(id);
  msg.LParam = MAKELONG(0, code);
  msg.LP.Lo = 0;
  msg.LP.Hi = code;
  return msg;
}

// Hands the window's messages to its object's responses.
class ResponseHandler : public platform::WindowHandler {
 public:
  explicit ResponseHandler(TWindowsObject& owner) : owner_(owner) {}

  void OnControl(int id, WORD code) override {
    TMessage msg = CommandMessage(owner_.HWindow, id, code);
    owner_.DispatchChild(id, msg);
  }

  void OnMenu(int commandId) override {
    TMessage msg = CommandMessage(owner_.HWindow, commandId, 0);
    owner_.DispatchCommand(commandId, msg);
  }

  // Escape and the system menu's Close of a dialog are IDCANCEL: its Cancel
  // response, whichever is bound to control 2.
  void OnClose() override {
    if (auto* dialog = dynamic_cast<TDialog*>(&owner_)) {
      TMessage msg = CommandMessage(owner_.HWindow, IDCANCEL, BN_CLICKED);
      if (!dialog->DispatchChild(IDCANCEL, msg)) dialog->Cancel(msg);
      return;
    }
    owner_.CloseWindow();
  }

  void OnPaint(HDC dc, PAINTSTRUCT& paint) override {
    if (auto* window = dynamic_cast<TWindow*>(&owner_)) window->Paint(dc, paint);
  }

 private:
  TWindowsObject& owner_;
};

platform::Presenter* Presenter() {
  return platform::CurrentPresenter();
}

}  // namespace

// ---------------------------------------------------------------------------
// TWindowsObject

TWindowsObject::TWindowsObject(TWindowsObject* parent) : Parent(parent) {}

TWindowsObject::~TWindowsObject() {
  // Control objects the owner did not delete go with it.
  while (!controls_.empty()) delete controls_.back();
  if (platform::IsLive(HWindow) && handler_ && HWindow->handler == handler_.get()) {
    HWindow->handler = nullptr;
    if (HWindow->kind != platform::WindowKind::Control) platform::DestroyWindow(HWindow);
  }
}

void TWindowsObject::SetupWindow() {}

void TWindowsObject::CloseWindow() {
  HWND window = HWindow;
  if (!platform::IsLive(window)) return;
  const bool mainWindow = g_application != nullptr && g_application->MainWindow == this;
  platform::DestroyWindow(window);
  if (mainWindow) PostQuitMessage(0);
}

bool TWindowsObject::DispatchCommand(int id, RTMessage msg) {
  auto it = commandResponses_.find(id);
  if (it == commandResponses_.end()) return false;
  Response response = it->second;  // a response may rebind its own id
  response(msg);
  return true;
}

bool TWindowsObject::DispatchChild(int id, RTMessage msg) {
  auto it = childResponses_.find(id);
  if (it == childResponses_.end()) return false;
  Response response = it->second;
  response(msg);
  return true;
}

void TWindowsObject::AttachWindow(HWND window) {
  HWindow = window;
  handler_ = std::make_unique<ResponseHandler>(*this);
  window->handler = handler_.get();
  for (TControl* control : controls_) {
    control->HWindow = GetDlgItem(window, control->Id);
    if (auto* edit = dynamic_cast<TEdit*>(control);
        edit && control->HWindow && edit->TextLength > 0) {
      control->HWindow->textLimit = edit->TextLength - 1;
    }
  }
}

// ---------------------------------------------------------------------------
// TWindow

TWindow::TWindow(TWindowsObject* parent, LPCSTR title, TModule*)
    : TWindowsObject(parent), Title(title ? title : "") {}

TWindow::~TWindow() = default;

void TWindow::GetWindowClass(WNDCLASS& windowClass) {
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.hIcon = LoadIcon(0, IDI_APPLICATION);
  windowClass.hCursor = LoadCursor(0, IDC_ARROW);
  windowClass.hbrBackground = nullptr;  // the window colour
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = GetClassName();
}

LPCSTR TWindow::GetClassName() {
  return "OWLWindow";
}

void TWindow::Paint(HDC, PAINTSTRUCT&) {}

BOOL TWindow::AssignMenu(LPCSTR menuName) {
  MenuName = menuName ? menuName : "";
  if (platform::IsLive(HWindow)) {
    HWindow->menuName = MenuName;
    platform::NotifyChanged(*HWindow, platform::Change::Menu);
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// TDialog

TDialog::TDialog(TWindowsObject* parent, LPCSTR resourceName, TModule*)
    : TWindowsObject(parent), ResourceName(resourceName ? resourceName : "") {
  BindChild(IDOK, &TDialog::Ok);
  BindChild(IDCANCEL, &TDialog::Cancel);
}

TDialog::~TDialog() = default;

void TDialog::Ok(RTMessage) {
  CloseWindow(IDOK);
}

void TDialog::Cancel(RTMessage) {
  CloseWindow(IDCANCEL);
}

void TDialog::CloseWindow(int returnValue) {
  platform::EndDialog(HWindow, returnValue);
}

void TDialog::CloseWindow() {
  CloseWindow(IDCANCEL);
}

// ---------------------------------------------------------------------------
// Controls

TControl::TControl(TWindowsObject* parent, int id) : TWindowsObject(parent), Id(id) {
  if (parent != nullptr) parent->controls_.push_back(this);
}

TControl::~TControl() {
  if (Parent != nullptr) std::erase(Parent->controls_, this);
}

TEdit::TEdit(TWindowsObject* parent, int id, WORD textLength)
    : TControl(parent, id), TextLength(textLength) {}

TListBox::TListBox(TWindowsObject* parent, int id) : TControl(parent, id) {}

TFileDialog::TFileDialog(TWindowsObject* parent, int resourceId, LPSTR path, int pathSize,
                         TModule* module)
    : TDialog(parent, platform::ResourceNumber(resourceId).c_str(), module),
      FilePath(path),
      PathSize(pathSize),
      TemplateId(resourceId),
      Title(resourceId == SD_FILESAVE ? "Save As" : "File Open") {}

// ---------------------------------------------------------------------------
// TModule

TModule::TModule(LPCSTR name, HINSTANCE instance, LPSTR commandLine)
    : Name(name ? name : ""), hInstance(instance), lpCmdLine(commandLine) {}

TModule::~TModule() = default;

namespace {

HWND OwnerOf(TWindowsObject* dialog) {
  if (dialog->Parent != nullptr && platform::IsLive(dialog->Parent->HWindow)) {
    return dialog->Parent->HWindow;
  }
  return platform::ActiveWindow();
}

// The file dialog asks the presenter for a file; the buffer gets its
// absolute path, or stays as it was on cancel.
int RunFileDialog(TFileDialog& dialog) {
  platform::Presenter* presenter = Presenter();
  if (presenter == nullptr || dialog.FilePath == nullptr || dialog.PathSize <= 0) return IDCANCEL;
  platform::FileDialogRequest request;
  request.owner = OwnerOf(&dialog);
  request.title = dialog.Title;
  request.filterName = dialog.FilterName;
  request.save = dialog.TemplateId == SD_FILESAVE;
  if (request.save) {
    // A name proposed without a folder stands in the current directory.
    std::error_code ec;
    const std::filesystem::path proposed = std::filesystem::absolute(dialog.FilePath, ec);
    request.pattern = dialog.FilterPattern;
    request.proposed = ec ? std::string(dialog.FilePath) : proposed.lexically_normal().string();
  } else {
    request.pattern = dialog.FilePath;
  }
  std::optional<std::string> chosen = presenter->AskForFile(request);
  if (!chosen) return IDCANCEL;
  // A path that does not fit is not cut: a cut path would name another file.
  if (chosen->size() + 1 > static_cast<std::size_t>(dialog.PathSize)) {
    presenter->Problem("The path " + *chosen + " is longer than the " +
                       std::to_string(dialog.PathSize - 1) +
                       " characters the program has room for; the file dialog was cancelled.");
    return IDCANCEL;
  }
  std::memcpy(dialog.FilePath, chosen->c_str(), chosen->size() + 1);
  return IDOK;
}

}  // namespace

int TModule::ExecDialog(TWindowsObject* dialog) {
  if (dialog == nullptr) return -1;
  if (auto* fileDialog = dynamic_cast<TFileDialog*>(dialog)) {
    const int result = RunFileDialog(*fileDialog);
    delete dialog;
    return result;
  }
  auto* box = dynamic_cast<TDialog*>(dialog);
  platform::Window* window =
      box != nullptr ? platform::CreateDialogWindow(box->ResourceName, OwnerOf(dialog)) : nullptr;
  if (window == nullptr) {
    if (auto* presenter = Presenter()) {
      presenter->Problem("There is no dialog template " +
                         (box != nullptr ? box->ResourceName : std::string("(none)")) + ".");
    }
    delete dialog;
    return -1;
  }
  dialog->AttachWindow(window);
  dialog->SetupWindow();
  platform::Presenter* presenter = Presenter();
  if (presenter && platform::IsLive(window)) presenter->WindowShown(*window);
  if (presenter && platform::IsLive(window) && !window->ended) presenter->RunModal(*window);
  // A loop that stops without an end (the presenter gave up) is a cancel.
  if (platform::IsLive(window) && !window->ended) platform::EndDialog(window, IDCANCEL);
  const int result = window->result;
  presenter = Presenter();
  if (presenter && platform::IsLive(window)) presenter->DialogClosed(*window, result);
  platform::DestroyWindow(window);
  delete dialog;
  return result;
}

// ---------------------------------------------------------------------------
// TApplication

TApplication::TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance,
                           LPSTR commandLine, int cmdShow)
    : TModule(name, instance, commandLine), hPrevInstance(prevInstance), nCmdShow(cmdShow) {
  g_application = this;
}

TApplication::~TApplication() {
  delete MainWindow;
  MainWindow = nullptr;
  if (g_application == this) g_application = nullptr;
}

void TApplication::InitApplication() {}

void TApplication::InitMainWindow() {
  MainWindow = new TWindow(nullptr, Name.c_str());
}

void TApplication::InitInstance() {
  InitMainWindow();
  if (MainWindow == nullptr) {
    Status = kNoMainWindowStatus;
    MessageBox(nullptr, "Unable to create the main window.", Name.c_str(), MB_OK | MB_ICONHAND);
    return;
  }
  WNDCLASS windowClass{};
  windowClass.hInstance = hInstance;
  MainWindow->GetWindowClass(windowClass);
  platform::Window* window =
      platform::CreateMainWindow(MainWindow->GetClassName(), MainWindow->Title);
  window->menuName = MainWindow->MenuName;
  if (windowClass.hbrBackground != nullptr) {
    window->background = windowClass.hbrBackground->colour;
  }
  if (windowClass.hIcon != nullptr) window->iconName = windowClass.hIcon->name;
  MainWindow->AttachWindow(window);
  MainWindow->SetupWindow();
  window->visible = nCmdShow != 0;
  if (auto* presenter = Presenter(); presenter && platform::IsLive(window)) {
    presenter->WindowShown(*window);
  }
}

void TApplication::Run() {
  if (hPrevInstance == 0) InitApplication();
  InitInstance();
  if (Status == 0) MessageLoop();
}

void TApplication::MessageLoop() {
  platform::Window* window = MainWindow != nullptr ? MainWindow->HWindow : nullptr;
  if (auto* presenter = Presenter();
      presenter && platform::IsLive(window) && !platform::QuitPosted()) {
    presenter->RunMainLoop(*window);
  }
  // However the loop ended, the main window goes with it.
  if (platform::IsLive(window)) platform::DestroyWindow(window);
  Status = platform::QuitPosted() ? platform::QuitStatus() : 0;
}

TApplication* GetApplicationObject() {
  return g_application;
}

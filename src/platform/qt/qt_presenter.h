#pragma once
// The desktop presenter: shows the model of the user interface with Qt
// widgets and runs its waits as Qt event loops (one per modal run, so they
// nest as the program's dialogs do).

#include <QHash>
#include <QImage>
#include <QPointer>
#include <memory>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/main_window_widget.h"
#include "platform/win/model.h"
#include "platform/win/presenter.h"

class QEventLoop;
class QWidget;

namespace platform::qt {

class HelpWindow;

class QtPresenter : public Presenter {
 public:
  QtPresenter();
  ~QtPresenter() override;

  void RunMainLoop(Window& mainWindow) override;
  void RunModal(Window& dialog) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ChooseFile(HWND owner, const std::string& pattern) override;
  std::optional<std::string> AskForFile(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(HWND owner, const std::string& start) override;

  void DialogEnded(Window& dialog, int result) override;
  void QuitRequested(int status) override;

  void Beep(UINT type) override;
  void CursorChanged(bool hourglass) override;
  void ShowHelp(const HelpRequest& request) override;
  void Drawn(Window& window, const Drawing& drawing) override;
  void Problem(const std::string& text) override;
  void Note(const std::string& text) override;

  void WindowCreated(Window& window) override;
  void WindowShown(Window& window) override;
  void DialogClosed(Window& dialog, int result) override;
  void WindowDestroyed(Window& window) override;
  void Changed(Window& window, Change what) override;
  void RepaintRequested(Window& window) override;

  // What is on the screen, for the program's own tests and screenshots.
  MainWindowWidget* mainWidget() const { return main_; }
  DialogWidget* dialogWidget(const Window& dialog) const;
  // The widget of the topmost modal dialog; nullptr when none is up.
  DialogWidget* activeDialogWidget() const;
  HelpWindow* helpWindow() const { return help_.get(); }
  int beeps() const { return beeps_; }
  bool hourglass() const { return hourglass_; }

 private:
  DialogWidget* EnsureDialog(Window& dialog);
  QWidget* WidgetOf(HWND window) const;

  QPointer<MainWindowWidget> main_;
  // Guarded: a dialog's widget goes with its owner's widget.
  QHash<const Window*, QPointer<DialogWidget>> dialogs_;
  QHash<const Window*, QEventLoop*> modalLoops_;
  QEventLoop* mainLoop_ = nullptr;
  std::unique_ptr<HelpWindow> help_;
  QHash<QString, QImage> bitmaps_;
  bool hourglass_ = false;
  int beeps_ = 0;
};

}  // namespace platform::qt

#pragma once
// Runs the program (or a bare dialog of the model) with the desktop
// presenter on an offscreen screen, while a list of steps acts on the
// widgets as a person would. Each step runs in whatever event loop is
// waiting at that moment: the main window's, a dialog's, a message box's.

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_presenter.h"

class QObject;
class QWidget;
class QAbstractButton;

namespace qt_testing {

// Where tests leave files for people to look at: qt_screenshots beside the
// test program, under the build tree.
std::filesystem::path ArtefactDir();

// The application object of the test program (offscreen), made once.
void EnsureApplication();

class Steps {
 public:
  using Step = std::function<void()>;
  Steps();
  ~Steps();
  Steps& Then(Step step);
  // Waits, with the event loop running, until done() holds (for work of
  // another process that this one must answer meanwhile).
  Steps& Until(std::function<bool()> done);
  // The step after the last one: it runs only if the program still waits.
  Steps& Finally(Step step);
  // Starts the steps from the event loop that runs next.
  void Start();
  bool finished() const { return next_ >= steps_.size(); }

 private:
  void RunNext();
  std::vector<Step> steps_;
  std::vector<std::function<bool()>> waits_;  // a step's wait, or nothing
  Step finally_;
  std::size_t next_ = 0;
  std::unique_ptr<QObject> context_;  // cancels pending steps when the list goes
};

// Runs one dialog of the model modally with the presenter while the steps
// act on it. The dialog stays in the model (ended) for the test to read.
void RunDialog(platform::qt::QtPresenter& presenter, platform::Window& dialog, Steps& steps);

// Closes whatever is still up (message boxes, file dialogs, dialogs, the
// main window), so that a failed test ends instead of waiting forever.
void CloseEverything();

// The program's WinMain with the desktop presenter, in dir, with today
// fixed and WIN.INI read from dir/win.ini. Returns the exit status.
int RunProgram(const std::filesystem::path& dir, platform::qt::QtPresenter& presenter,
               Steps& steps);

// Widgets of what is up now.
QWidget* ActiveModal();
// A control of the active dialog by id; nullptr (and a test failure) when absent.
QWidget* ControlOfActiveDialog(platform::qt::QtPresenter& presenter, int id);
void ClickControl(platform::qt::QtPresenter& presenter, int id);
// Types into the focused widget, one key press per character.
void TypeKeys(QWidget* widget, const QString& text);
void PressKey(QWidget* widget, int key);
// Chooses a menu command of the main window by its action.
void ChooseMenu(platform::qt::QtPresenter& presenter, int commandId);
// Answers the file dialog that is up with a file of the current directory.
void AnswerFileDialog(const QString& fileName);
// Answers the message box that is up; its caption and text are returned.
struct MessageSeen {
  QString caption, text;
};
MessageSeen AnswerMessageBox(int answer);
// The template name of the active dialog, or "" when none is up.
std::string ActiveTemplate();

}  // namespace qt_testing

#include "qt_program_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/qt/bor_button.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/message_box.h"
#include "platform/qt/text_page_driver.h"
#include "platform/win/model.h"
#include "platform/win/presenter.h"
#include "platform/win/winmain.h"
#include "support/replay_harness.h"
#include "support/scoped_state.h"

namespace qt_testing {

std::filesystem::path ArtefactDir() {
  std::filesystem::path dir =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qt_screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 3;
  static char arg0[] = "test_qt";
  static char arg1[] = "-platform";
  static char arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  // Under the accessibility bus's wrapper the tests run on its X server.
  if (std::getenv("TLVX_ATSPI") != nullptr) argc = 1;
  static QApplication* app = new QApplication(argc, argv);
  platform::qt::KeepNumbersInCLocale();
  QApplication::setQuitOnLastWindowClosed(false);
  (void)app;
}

Steps::Steps() : context_(std::make_unique<QObject>()) {}
Steps::~Steps() = default;

Steps& Steps::Then(Step step) {
  steps_.push_back(std::move(step));
  waits_.emplace_back();
  return *this;
}

Steps& Steps::Until(std::function<bool()> done) {
  steps_.push_back([] {});
  waits_.push_back(std::move(done));
  return *this;
}

Steps& Steps::Finally(Step step) {
  finally_ = std::move(step);
  return *this;
}

void Steps::Start() {
  QTimer::singleShot(0, context_.get(), [this] { RunNext(); });
}

void Steps::RunNext() {
  // Let the widgets catch up with what the last step started.
  QCoreApplication::processEvents();
  if (next_ >= steps_.size()) {
    if (finally_) {
      Step last = std::move(finally_);
      finally_ = nullptr;
      last();
    }
    return;
  }
  if (waits_[next_] && !waits_[next_]()) {
    QTimer::singleShot(10, context_.get(), [this] { RunNext(); });
    return;
  }
  Step step = steps_[next_++];
  // The next step is due before this one runs: this one may block in a
  // modal loop, and the next step is what answers it.
  QTimer::singleShot(1, context_.get(), [this] { RunNext(); });
  if (::testing::Test::HasFatalFailure()) {
    CloseEverything();
    return;
  }
  step();
}

QWidget* ActiveModal() {
  return QApplication::activeModalWidget();
}

void CloseEverything() {
  for (int guard = 0; guard < 20; ++guard) {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<platform::qt::MessageBoxDialog*>(modal)) {
      box->done(IDCANCEL);
    } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      files->reject();
    } else if (auto* dialog = qobject_cast<platform::qt::DialogWidget*>(modal)) {
      platform::EndDialog(&dialog->model(), IDCANCEL);
    } else if (platform::Window* d = platform::ActiveDialog()) {
      platform::EndDialog(d, IDCANCEL);
    } else {
      break;
    }
    QCoreApplication::processEvents();
  }
  if (platform::Window* main = platform::MainWindow()) platform::user::Close(*main);
}

int RunProgram(const std::filesystem::path& dir, platform::qt::QtPresenter& presenter,
               Steps& steps) {
  EnsureApplication();
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  testing_support::ScopedEnv winIni("TALLIVEX_WININI", (dir / "win.ini").string());
  platform::SetTodayOverride(testing_support::kTestToday);
  platform::ResetModel();
  platform::SetPresenter(&presenter);
  // Whatever the steps leave open is closed at the end.
  steps.Finally([] { CloseEverything(); });
  steps.Start();
  char commandLine[] = "";
  int status = WinMain(1, 0, commandLine, 1);
  platform::SetPresenter(nullptr);
  QCoreApplication::processEvents();
  platform::ResetModel();
  platform::SetTodayOverride(std::nullopt);
  std::filesystem::current_path(previous);
  EXPECT_TRUE(steps.finished()) << "the program ended before all steps ran";
  return status;
}

void RunDialog(platform::qt::QtPresenter& presenter, platform::Window& dialog, Steps& steps) {
  EnsureApplication();
  platform::SetPresenter(&presenter);
  steps.Finally([] { CloseEverything(); });
  steps.Start();
  presenter.RunModal(dialog);
  presenter.DialogClosed(dialog, dialog.result);
  QCoreApplication::processEvents();
  platform::SetPresenter(nullptr);
  EXPECT_TRUE(steps.finished()) << "the dialog ended before all steps ran";
}

QWidget* ControlOfActiveDialog(platform::qt::QtPresenter& presenter, int id) {
  platform::qt::DialogWidget* dialog = presenter.activeDialogWidget();
  if (dialog == nullptr) {
    ADD_FAILURE() << "no dialog is up (wanted control " << id << ")";
    return nullptr;
  }
  QWidget* w = dialog->control(id);
  if (w == nullptr)
    ADD_FAILURE() << "the dialog " << dialog->objectName().toStdString() << " has no control "
                  << id;
  return w;
}

void ClickControl(platform::qt::QtPresenter& presenter, int id) {
  if (auto* button = qobject_cast<QAbstractButton*>(ControlOfActiveDialog(presenter, id))) {
    button->click();
  } else {
    ADD_FAILURE() << "control " << id << " is not a button";
  }
}

void PressKey(QWidget* widget, int key) {
  if (widget == nullptr) return;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

void TypeKeys(QWidget* widget, const QString& text) {
  if (widget == nullptr) return;
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

void ChooseMenu(platform::qt::QtPresenter& presenter, int commandId) {
  platform::qt::MainWindowWidget* main = presenter.mainWidget();
  if (main == nullptr) {
    ADD_FAILURE() << "no main window";
    return;
  }
  QAction* action = main->commandAction(commandId);
  if (action == nullptr) {
    ADD_FAILURE() << "no menu command " << commandId;
    return;
  }
  action->trigger();
}

void AnswerFileDialog(const QString& fileName) {
  auto* files = qobject_cast<QFileDialog*>(ActiveModal());
  if (files == nullptr) {
    ADD_FAILURE() << "no file dialog is up";
    return;
  }
  // As a person types the name into the dialog's file name field.
  if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
    name->setText(fileName);
  } else {
    files->selectFile(fileName);
  }
  static_cast<QDialog*>(files)->accept();
}

MessageSeen AnswerMessageBox(int answer) {
  auto* box = qobject_cast<platform::qt::MessageBoxDialog*>(ActiveModal());
  if (box == nullptr) {
    ADD_FAILURE() << "no message box is up";
    return {};
  }
  MessageSeen seen{box->windowTitle(), box->text()};
  if (platform::qt::BorButton* button = box->button(answer)) {
    button->click();
  } else {
    ADD_FAILURE() << "the message box has no button for answer " << answer;
    box->done(answer);
  }
  return seen;
}

std::string ActiveTemplate() {
  platform::Window* d = platform::ActiveDialog();
  return d != nullptr ? d->templateName : std::string();
}

}  // namespace qt_testing

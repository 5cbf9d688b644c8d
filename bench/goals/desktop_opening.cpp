#include "goals/desktop_opening.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/clock/clock.h"
#include "platform/qt/desktop_application.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/qt_presenter.h"
#include "platform/qt/text_page_driver.h"
#include "platform/win/model.h"
#include "platform/win/presenter.h"
#include "platform/win/winmain.h"
#include "workload.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr int kOpenCommand = 101;  // File/Open
constexpr int kRegistryList = 601;
constexpr int kCloseButton = 2;
constexpr double kMostSeconds = 120;

// The offscreen platform's words about what it cannot do for a window say
// nothing about the figures.
QtMessageHandler g_otherMessages = nullptr;

void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("This plugin does not support"))) return;
  if (g_otherMessages != nullptr) g_otherMessages(type, context, text);
}

void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 3;
  static char arg0[] = "bench_goals";
  static char arg1[] = "-platform";
  static char arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  platform::qt::KeepNumbersInCLocale();
  platform::qt::ConfigureDesktopApplication();
  QApplication::setQuitOnLastWindowClosed(false);
  g_otherMessages = qInstallMessageHandler(QuietPlatform);
}

// Notes the time once the registry's list has been painted with all its
// rows (after the paint: a zero timer runs once the paint is done).
class PaintWatch : public QObject {
 public:
  PaintWatch(int rows, std::function<void()> painted) : rows_(rows), painted_(std::move(painted)) {
    QApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_ && IsRegistryList(watched)) {
      seen_ = true;
      QTimer::singleShot(0, this, painted_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool IsRegistryList(QObject* watched) const {
    auto* viewport = qobject_cast<QWidget*>(watched);
    if (viewport == nullptr) return false;
    auto* list = qobject_cast<QAbstractItemView*>(viewport->parentWidget());
    return list != nullptr && list->viewport() == viewport &&
           list->objectName() == QStringLiteral("control_%1").arg(kRegistryList) &&
           list->window()->objectName() == QLatin1String("TRANSLIST") &&
           list->model()->rowCount() == rows_;
  }

  int rows_;
  std::function<void()> painted_;
  bool seen_ = false;
};

// The person's part: each look runs from a timer of its own, scheduled
// before the one before it acts (an action may wait in a modal loop, where
// the next look must still run).
class Person : public QObject {
 public:
  Person(platform::qt::QtPresenter& presenter, int rows) : presenter_(presenter), rows_(rows) {}

  void Start() {
    begun_ = Seconds();
    Next();
  }
  std::optional<double> seconds() const { return seconds_; }

 private:
  enum class Stage { Menu, File, Shown, Close, Done };

  void Next() {
    if (stage_ != Stage::Done) QTimer::singleShot(1, this, [this] { Look(); });
  }

  void Look() {
    Next();
    if (Seconds() - begun_ > kMostSeconds) return GiveUp();
    switch (stage_) {
      case Stage::Menu:
        if (auto* main = presenter_.mainWidget(); main != nullptr && main->isVisible()) {
          if (QAction* open = main->commandAction(kOpenCommand)) {
            stage_ = Stage::File;
            open->trigger();
          }
        }
        break;
      case Stage::File:
        if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
          if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(QStringLiteral("!bench.dbf"));
          } else {
            files->selectFile(QStringLiteral("!bench.dbf"));
          }
          stage_ = Stage::Shown;
          watch_ = std::make_unique<PaintWatch>(rows_, [this] {
            seconds_ = Seconds() - okPressed_;
            stage_ = Stage::Close;
          });
          // The clock starts once the file dialog is gone: what it leaves
          // behind (its folder's watcher) is not the registry's.
          connect(files, &QObject::destroyed, this, [this] { okPressed_ = Seconds(); });
          static_cast<QDialog*>(files)->accept();
        }
        break;
      case Stage::Shown:
        break;
      case Stage::Close:
        stage_ = Stage::Done;
        if (platform::qt::DialogWidget* d = presenter_.activeDialogWidget()) {
          if (auto* close = qobject_cast<QAbstractButton*>(d->control(kCloseButton)))
            close->click();
        }
        QTimer::singleShot(1, this, [] {
          if (platform::Window* main = platform::MainWindow()) platform::user::Close(*main);
        });
        break;
      case Stage::Done:
        break;
    }
  }

  void GiveUp() {
    stage_ = Stage::Done;
    seconds_.reset();
    if (auto* modal = QApplication::activeModalWidget()) {
      if (auto* files = qobject_cast<QFileDialog*>(modal)) files->reject();
    }
    if (platform::Window* d = platform::ActiveDialog()) platform::EndDialog(d, IDCANCEL);
    QTimer::singleShot(1, this, [] {
      if (platform::Window* main = platform::MainWindow()) platform::user::Close(*main);
    });
  }

  platform::qt::QtPresenter& presenter_;
  int rows_;
  Stage stage_ = Stage::Menu;
  double begun_ = 0, okPressed_ = 0;
  std::optional<double> seconds_;
  std::unique_ptr<PaintWatch> watch_;
};

}  // namespace

std::optional<double> DesktopOpenSeconds(const fs::path& books, int rows) {
  EnsureApplication();
  const fs::path before = fs::current_path();
  fs::current_path(books);
  ::setenv("TALLIVEX_WININI", (books / "win.ini").c_str(), 1);
  platform::SetTodayOverride(platform::CivilDate{2026, 12, 22});
  std::optional<double> seconds;
  {
    platform::ResetModel();
    platform::qt::QtPresenter presenter;
    platform::SetPresenter(&presenter);
    Person person(presenter, rows);
    person.Start();
    char commandLine[] = "";
    WinMain(1, 0, commandLine, 1);
    platform::SetPresenter(nullptr);
    QCoreApplication::processEvents();
    platform::ResetModel();
    seconds = person.seconds();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  platform::SetTodayOverride(std::nullopt);
  fs::current_path(before);
  return seconds;
}

}  // namespace bench

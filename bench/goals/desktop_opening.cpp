#include "goals/desktop_opening.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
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

// The toolkit keeps any settings of its own in the folder given, not in the
// user's.
void EnsureApplication(const fs::path& settings) {
  if (QApplication::instance() != nullptr) return;
  ::setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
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

// The desktop presenter whose file dialog is answered at once with the
// fund, as the dialog answers when a person has typed its name and pressed
// OK: the dialog's own work (its folder read and watched, its settings
// kept) is not the registry's, and varies by more than a registry of ten
// thousand rows costs. The clock starts with the answer.
class ChoosingPresenter : public platform::qt::QtPresenter {
 public:
  ChoosingPresenter(fs::path fund, std::function<void()> chosen)
      : fund_(std::move(fund)), chosen_(std::move(chosen)) {}

  std::optional<std::string> AskForFile(const platform::FileDialogRequest& request) override {
    if (request.save) return std::nullopt;
    chosen_();
    return fund_.string();
  }

 private:
  fs::path fund_;
  std::function<void()> chosen_;
};

// The person's part: each look runs from a timer of its own, scheduled
// before the one before it acts (an action may wait in a modal loop, where
// the next look must still run).
class Person : public QObject {
 public:
  explicit Person(int rows) : rows_(rows) {}

  void Start(platform::qt::QtPresenter& presenter) {
    presenter_ = &presenter;
    begun_ = Seconds();
    Next();
  }
  // The fund is chosen: the registry's list is watched from now on.
  void Chosen() {
    watch_ = std::make_unique<PaintWatch>(rows_, [this] {
      seconds_ = Seconds() - chosen_;
      stage_ = Stage::Close;
    });
    stage_ = Stage::Shown;
    chosen_ = Seconds();
  }
  std::optional<double> seconds() const { return seconds_; }

 private:
  enum class Stage { Menu, Chosen, Shown, Close, Done };

  void Next() {
    if (stage_ != Stage::Done) QTimer::singleShot(1, this, [this] { Look(); });
  }

  void Look() {
    Next();
    if (Seconds() - begun_ > kMostSeconds) return GiveUp();
    switch (stage_) {
      case Stage::Menu:
        if (auto* main = presenter_->mainWidget(); main != nullptr && main->isVisible()) {
          if (QAction* open = main->commandAction(kOpenCommand)) {
            stage_ = Stage::Chosen;
            open->trigger();
          }
        }
        break;
      case Stage::Chosen:
      case Stage::Shown:
        break;
      case Stage::Close:
        stage_ = Stage::Done;
        if (platform::qt::DialogWidget* d = presenter_->activeDialogWidget()) {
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
    if (platform::Window* d = platform::ActiveDialog()) platform::EndDialog(d, IDCANCEL);
    QTimer::singleShot(1, this, [] {
      if (platform::Window* main = platform::MainWindow()) platform::user::Close(*main);
    });
  }

  platform::qt::QtPresenter* presenter_ = nullptr;
  int rows_;
  Stage stage_ = Stage::Menu;
  double begun_ = 0, chosen_ = 0;
  std::optional<double> seconds_;
  std::unique_ptr<PaintWatch> watch_;
};

}  // namespace

std::optional<double> DesktopOpenSeconds(const fs::path& books, int rows) {
  EnsureApplication(books);
  const fs::path before = fs::current_path();
  fs::current_path(books);
  ::setenv("TALLIVEX_WININI", (books / "win.ini").c_str(), 1);
  platform::SetTodayOverride(platform::CivilDate{2026, 12, 22});
  std::optional<double> seconds;
  {
    platform::ResetModel();
    Person person(rows);
    ChoosingPresenter presenter(books / "!bench.dbf", [&person] { person.Chosen(); });
    platform::SetPresenter(&presenter);
    person.Start(presenter);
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

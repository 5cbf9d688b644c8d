#include "platform/qt/main_window_widget.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/note_label.h"
#include "platform/qt/paint_target.h"
#include "platform/qt/picture_image.h"
#include "platform/win/presenter.h"

namespace platform::qt {
namespace {

QColor ColourOf(COLORREF c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void Report(const ActionResult& result) {
  if (!result.ok) std::fprintf(stderr, "tlvx: %s\n", result.error.c_str());
}

void AddItems(QMenu* menu, const std::vector<MenuItem>& items, Window& main) {
  for (const MenuItem& item : items) {
    if (item.IsSeparator()) {
      menu->addSeparator();
    } else if (!item.popup.empty()) {
      AddItems(menu->addMenu(QString::fromStdString(item.text)), item.popup, main);
    } else {
      QAction* action = menu->addAction(QString::fromStdString(item.text));
      action->setObjectName(QStringLiteral("command_%1").arg(item.id));
      action->setData(item.id);
      if (!item.shortcut.empty())
        action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
      const int id = item.id;
      QObject::connect(action, &QAction::triggered, menu,
                       [&main, id] { Report(user::ChooseMenu(main, id)); });
    }
  }
}

// TALLIVEX_QUIT_WHEN_SHOWN: the run ends, as if the user closed the main
// window, once the window is first painted, after "shown" on standard
// output (for measuring how long a start takes until the user sees it).
bool QuitWhenShown() {
  const char* value = std::getenv("TALLIVEX_QUIT_WHEN_SHOWN");
  return value != nullptr && *value != '\0' && *value != '0';
}

}  // namespace

ClientArea::ClientArea(Window& main, QWidget* parent) : QWidget(parent), main_(&main) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Any change of size repaints the whole client area.
  update();
}

void ClientArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ColourOf(main_->background));
  if (!IsLive(main_)) return;
  // The program paints; the presenter draws what it blits (see Drawn).
  PaintTarget target(painter);
  Report(user::Paint(*main_, width(), height()));
  if (shown_ || !QuitWhenShown()) return;
  shown_ = true;
  std::fputs("shown\n", stdout);
  std::fflush(stdout);
  Window* main = main_;
  QTimer::singleShot(0, this, [main] {
    if (IsLive(main)) Report(user::Close(*main));
  });
}

MainWindowWidget::MainWindowWidget(Window& main) : main_(&main) {
  setObjectName(QStringLiteral("MainWindow"));
  client_ = new ClientArea(main, this);
  setCentralWidget(client_);
  resize(main.clientWidth, main.clientHeight + menuBar()->sizeHint().height());
  SyncFromModel();
}

void MainWindowWidget::SyncFromModel() {
  setWindowTitle(QString::fromUtf8(main_->text.c_str()));
  if (!main_->iconName.empty()) setWindowIcon(IconOf(main_->iconName));
  if (builtMenu_ != main_->menuName) BuildMenu();
  // The items' texts and gray states, as the program set them.
  for (const MenuItem* item : MenuCommands(*main_)) {
    if (QAction* action = commandAction(item->id)) {
      action->setText(QString::fromStdString(MenuItemText(*main_, *item)));
      action->setEnabled(!MenuItemGrayed(*main_, item->id));
    }
  }
}

void MainWindowWidget::BuildMenu() {
  builtMenu_ = main_->menuName;
  menuBar()->clear();
  const MenuTemplate* menu = ProgramResources().FindMenu(main_->menuName);
  if (menu == nullptr) return;
  for (const MenuItem& popup : menu->items) {
    if (popup.popup.empty()) {
      QAction* action = menuBar()->addAction(QString::fromStdString(popup.text));
      const int id = popup.id;
      Window& main = *main_;
      connect(action, &QAction::triggered, this,
              [&main, id] { Report(user::ChooseMenu(main, id)); });
      continue;
    }
    AddItems(menuBar()->addMenu(QString::fromStdString(popup.text)), popup.popup, *main_);
  }
}

void MainWindowWidget::ShowNote(const QString& text) {
  if (note_ == nullptr) note_ = new NoteLabel(client_);
  note_->Show(text);
}

QAction* MainWindowWidget::commandAction(int commandId) const {
  return menuBar()->findChild<QAction*>(QStringLiteral("command_%1").arg(commandId));
}

void MainWindowWidget::closeEvent(QCloseEvent* event) {
  if (allowClose_ || !IsLive(main_)) {
    event->accept();
    return;
  }
  event->ignore();
  Report(user::Close(*main_));
}

}  // namespace platform::qt

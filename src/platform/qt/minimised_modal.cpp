#include "platform/qt/minimised_modal.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform::qt {
namespace {

void ShowAgain(QWidget* window) {
  if (window->windowState() & Qt::WindowMinimized) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  }
  window->show();
}

class MinimiseWatch : public QObject {
 public:
  explicit MinimiseWatch(QWidget* modal) : QObject(modal), modal_(modal) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == modal_ && event->type() == QEvent::WindowStateChange &&
        (modal_->windowState() & Qt::WindowMinimized)) {
      // After the window system has finished minimising it.
      QTimer::singleShot(0, this, [this] {
        if (modal_ == nullptr) return;
        // Its owners first, the main window at the bottom, then itself above them.
        for (QWidget* owner = modal_->parentWidget(); owner != nullptr;
             owner = owner->window()->parentWidget()) {
          ShowAgain(owner->window());
        }
        ShowAgain(modal_);
        modal_->raise();
        modal_->activateWindow();
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> modal_;
};

}  // namespace

void RestoreWhenMinimised(QWidget* modal) {
  modal->installEventFilter(new MinimiseWatch(modal));
}

}  // namespace platform::qt

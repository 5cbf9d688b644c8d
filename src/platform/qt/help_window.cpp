#include "platform/qt/help_window.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/picture_image.h"

namespace platform::qt {

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("TALLIVEX Help"));
  setWindowIcon(IconOf("KDX"));
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("help_text"));
  // The document is read from disk only; links never leave it.
  browser_->setOpenExternalLinks(false);
  browser_->setOpenLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(640, 560);
}

bool HelpWindow::Open(const QString& path, const QString& anchor) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QString html = QString::fromUtf8(file.readAll());
  browser_->setSearchPaths({QFileInfo(path).absolutePath()});
  browser_->setHtml(html);
  const QString title = browser_->documentTitle();
  if (!title.isEmpty()) setWindowTitle(title);
  if (!testAttribute(Qt::WA_Moved)) PlaceOnScreen();
  show();
  raise();
  activateWindow();
  if (!anchor.isEmpty()) browser_->scrollToAnchor(anchor);
  return true;
}

void HelpWindow::PlaceOnScreen() {
  // The first time it opens: whole on the screen, in its middle, so that the
  // window manager does not push part of it off the bottom.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (QWidget* active = QApplication::activeWindow()) screen = active->screen();
  if (screen == nullptr) return;
  const QRect room = screen->availableGeometry();
  const QSize size = this->size().boundedTo(room.size() * 9 / 10);
  resize(size);
  QRect frame(QPoint(0, 0), size);
  frame.moveCenter(room.center());
  move(frame.topLeft());
}

}  // namespace platform::qt

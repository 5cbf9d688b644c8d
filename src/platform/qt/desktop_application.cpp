#include "platform/qt/desktop_application.h"

#include <QApplication>
#include <QGuiApplication>

#include "platform/qt/picture_image.h"

namespace platform::qt {

void ConfigureDesktopApplication() {
  QApplication::setApplicationName(QStringLiteral("TALLIVEX"));
  QGuiApplication::setDesktopFileName(QStringLiteral("tallivex"));
  QApplication::setWindowIcon(IconOf("KDX"));
  // The dialogs stay shown while a modal run nests; closing the last window
  // is the program's business, not the toolkit's.
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace platform::qt

// The desktop program: the Qt application with the desktop presenter and
// printer drivers around the program's WinMain.

#include <QApplication>
#include <QGuiApplication>

#include "platform/qt/picture_image.h"
#include "platform/qt/printer_drivers.h"
#include "platform/qt/qt_presenter.h"
#include "platform/qt/text_page_driver.h"
#include "platform/runtime/desktop.h"
#include "platform/win/model.h"
#include "platform/win/presenter.h"
#include "platform/win/winmain.h"

namespace platform {

int RunDesktop(int argc, char** argv) {
  QApplication app(argc, argv);
  qt::KeepNumbersInCLocale();
  QApplication::setApplicationName(QStringLiteral("TALLIVEX"));
  QApplication::setApplicationDisplayName(QStringLiteral("TALLIVEX for Windows"));
  QGuiApplication::setDesktopFileName(QStringLiteral("tallivex"));
  QApplication::setWindowIcon(qt::IconOf("KDX"));
  // The dialogs stay shown while a modal run nests; closing the last window
  // is the program's business, not the toolkit's.
  QApplication::setQuitOnLastWindowClosed(false);
  qt::RegisterDesktopPrinterDrivers();
  qt::InstallDefaultPrinterProvider();

  ResetModel();
  int status = 0;
  {
    qt::QtPresenter presenter;
    SetPresenter(&presenter);
    char commandLine[] = "";
    constexpr HINSTANCE kInstance = 1;
    constexpr int kShowNormal = 1;
    status = WinMain(kInstance, 0, commandLine, kShowNormal);
    SetPresenter(nullptr);
  }
  ResetModel();
  SetDefaultPrinterProvider(nullptr);
  return status;
}

}  // namespace platform

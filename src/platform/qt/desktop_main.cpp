// The desktop program: the Qt application with the desktop presenter and
// printer drivers around the program's WinMain.

#include <QApplication>

#include "platform/qt/desktop_application.h"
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
  qt::ConfigureDesktopApplication();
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

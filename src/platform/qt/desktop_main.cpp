// The desktop program: the Qt application with the desktop presenter and
// printer drivers around the program's WinMain.

#include <QApplication>
#include <QTcpServer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/desktop.h"
#include "platform/qt/desktop_application.h"
#include "platform/qt/loopback_binding.h"
#include "platform/qt/printer_drivers.h"
#include "platform/qt/qt_presenter.h"
#include "platform/qt/text_page_driver.h"
#include "platform/qt/vnc_relay.h"
#include "platform/win/model.h"
#include "platform/win/presenter.h"
#include "platform/win/winmain.h"

namespace platform {
namespace {

constexpr const char* kVncScreen = "size=1024x768";

QtMessageHandler g_toolkitMessages = nullptr;

// While the application object is made: a toolkit that finds no display
// gives up with a fatal message and aborts; the user is told in one line
// how to run the program instead, and it exits with 1. The toolkit's own
// words about its platform are left out then.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", kNoDisplayText);
    std::_Exit(1);
  }
  if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0) return;
  if (g_toolkitMessages != nullptr) g_toolkitMessages(type, context, text);
}

// A free port of the loopback address for the platform's own VNC server.
quint16 FreeLoopbackPort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
  return probe.serverPort();
}

// The arguments for the toolkit, with the VNC platform on an inner port
// when the windows are served through VNC.
std::vector<char*> ToolkitArgs(int argc, char** argv, std::string& platformArg, quint16 innerPort) {
  std::vector<char*> args(argv, argv + argc);
  if (innerPort != 0) {
    static char platformOption[] = "-platform";
    platformArg = std::string("vnc:") + kVncScreen + ":port=" + std::to_string(innerPort);
    args.push_back(platformOption);
    args.push_back(platformArg.data());
  }
  args.push_back(nullptr);
  return args;
}

int RunProgram() {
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
  return status;
}

// Shows why the program cannot start in its books folder.
int RefuseStart(const std::string& problem) {
  ResetModel();
  qt::QtPresenter presenter;
  SetPresenter(&presenter);
  MessageBeep(0);
  MessageBox(nullptr, problem.c_str(), "TALLIVEX", MB_OK | MB_ICONHAND);
  SetPresenter(nullptr);
  ResetModel();
  return 1;
}

}  // namespace

int RunDesktop(int argc, char** argv, const DesktopOptions& options) {
  // Qt's VNC server listens on every address and cannot be told otherwise:
  // every server of the process is kept on the loopback address instead,
  // and the viewers' port is the relay's.
  quint16 innerPort = 0;
  if (options.vncPort) {
    qt::KeepServersOnLoopback(true);
    innerPort = FreeLoopbackPort();
    if (innerPort == 0) {
      std::fprintf(stderr, "tlvx: no free port on 127.0.0.1 for the VNC server\n");
      return 1;
    }
  }
  std::string platformArg;
  std::vector<char*> args = ToolkitArgs(argc, argv, platformArg, innerPort);
  int toolkitArgc = static_cast<int>(args.size()) - 1;

  g_toolkitMessages = qInstallMessageHandler(StartupMessages);
  QApplication app(toolkitArgc, args.data());
  qInstallMessageHandler(g_toolkitMessages);
  qt::KeepNumbersInCLocale();
  qt::ConfigureDesktopApplication();

  std::unique_ptr<qt::VncRelay> relay;
  if (options.vncPort) {
    relay = std::make_unique<qt::VncRelay>(innerPort);
    QString problem;
    if (!relay->Listen(static_cast<quint16>(*options.vncPort), problem)) {
      std::fprintf(stderr, "tlvx: cannot serve VNC on 127.0.0.1:%u: %s\n", *options.vncPort,
                   problem.toLocal8Bit().constData());
      return 1;
    }
    std::fprintf(stderr, "tlvx: the windows are served to VNC viewers on 127.0.0.1:%u\n",
                 *options.vncPort);
  }
  if (!options.startProblem.empty()) return RefuseStart(options.startProblem);

  qt::RegisterDesktopPrinterDrivers();
  qt::InstallDefaultPrinterProvider();
  const int status = RunProgram();
  SetDefaultPrinterProvider(nullptr);
  return status;
}

}  // namespace platform

#include "platform/script/replay.h"

#include <exception>
#include <ostream>
#include <string>

#include "platform/script/script_presenter.h"
#include "platform/win/model.h"
#include "platform/win/modules.h"
#include "platform/win/printer_driver.h"
#include "platform/win/winmain.h"

namespace platform {

int RunReplay(std::istream& script, std::ostream& transcript, const ReplayOptions& options) {
  ResetModel();
  SetCustomControlsMissing(options.bwccMissing);
  // A scripted run never reaches the system's printers by itself.
  DefaultPrinterProvider systemPrinter = SetDefaultPrinterProvider(nullptr);
  script::ScriptPresenter presenter(script, transcript);
  Presenter* previous = CurrentPresenter();
  SetPresenter(&presenter);

  int status = 0;
  bool stopped = false;
  try {
    char commandLine[] = "";
    constexpr HINSTANCE kInstance = 1;
    constexpr int kShowNormal = 1;
    status = WinMain(kInstance, 0, commandLine, kShowNormal);
  } catch (const std::exception& e) {
    presenter.Fail(std::string("the program stopped: ") + e.what());
    stopped = true;
  }
  if (!stopped) {
    presenter.Write("exit " + std::to_string(status));
    presenter.RefuseLinesAfterTheEnd();
  }

  SetPresenter(previous);
  ResetModel();
  SetCustomControlsMissing(false);
  SetDefaultPrinterProvider(std::move(systemPrinter));
  return presenter.RunStatus(status);
}

}  // namespace platform

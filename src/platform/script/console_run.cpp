#include "platform/script/console_run.h"

#include <ostream>
#include <vector>

#include "platform/script/transcript_text.h"
#include "platform/win/model.h"
#include "platform/win/winmain.h"

namespace platform {
namespace {

class ConsolePresenter : public Presenter {
 public:
  ConsolePresenter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  void RunMainLoop(Window& mainWindow) override {
    Problem("the command opened the main window; it is closed again");
    user::Close(mainWindow);
  }
  void RunModal(Window& dialog) override {
    Problem("the command opened the dialog " + dialog.templateName + "; it is cancelled");
    EndDialog(&dialog, IDCANCEL);
  }
  int ShowMessageBox(const MessageBoxRequest& request) override {
    const UINT icon = request.style & 0xF0;
    const bool problem = icon == MB_ICONHAND || icon == MB_ICONEXCLAMATION;
    (problem ? err_ : out_) << request.text << '\n' << std::flush;
    return script::WithdrawnAnswer(request.style);
  }
  std::optional<std::string> ChooseFile(HWND, const std::string&) override { return std::nullopt; }
  void Problem(const std::string& text) override { err_ << "tlvx: " << text << '\n'; }
  bool StandardOutput(std::string_view text) override {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.flush();
    return out_.good();
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int RunCommandLine(const std::string& commandLine, std::ostream& out, std::ostream& err) {
  ResetModel();
  ConsolePresenter presenter(out, err);
  Presenter* previous = CurrentPresenter();
  SetPresenter(&presenter);
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  constexpr HINSTANCE kInstance = 1;
  constexpr int kHidden = 0;
  const int status = WinMain(kInstance, 0, line.data(), kHidden);
  SetPresenter(previous);
  ResetModel();
  return status;
}

}  // namespace platform

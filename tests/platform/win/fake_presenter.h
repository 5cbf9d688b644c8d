#pragma once
// A presenter for the platform's tests: each wait runs a step the test
// gives, and every event is kept as a line.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/model.h"
#include "platform/win/presenter.h"

namespace platform_test {

class FakePresenter : public platform::Presenter {
 public:
  FakePresenter() {
    platform::ResetModel();
    platform::SetPresenter(this);
  }
  ~FakePresenter() override {
    platform::SetPresenter(nullptr);
    platform::ResetModel();
  }

  // Run in turn, one per modal wait; a wait without a step closes the dialog.
  std::vector<std::function<void(platform::Window&)>> modalSteps;
  std::function<void(platform::Window&)> mainStep;
  int answer = IDOK;
  std::optional<std::string> file;
  std::vector<std::string> events;
  std::vector<platform::Drawing> drawings;

  void RunMainLoop(platform::Window& mainWindow) override {
    if (mainStep) mainStep(mainWindow);
    if (platform::IsLive(&mainWindow) && !platform::QuitPosted()) platform::user::Close(mainWindow);
  }
  void RunModal(platform::Window& dialog) override {
    if (next_ < modalSteps.size()) {
      modalSteps[next_++](dialog);
    } else {
      platform::user::Close(dialog);
    }
  }
  int ShowMessageBox(const platform::MessageBoxRequest& request) override {
    events.push_back("message " + request.text + "|" + request.caption);
    return answer;
  }
  std::optional<std::string> ChooseFile(HWND, const std::string& pattern) override {
    events.push_back("filedialog " + pattern);
    return file;
  }
  std::optional<std::string> ChooseFolder(HWND, const std::string& start) override {
    events.push_back("folderdialog " + start);
    return file;
  }
  void Beep(UINT) override { events.push_back("beep"); }
  void CursorChanged(bool hourglass) override {
    events.push_back(hourglass ? "cursor wait" : "cursor restore");
  }
  void ShowHelp(const platform::HelpRequest& request) override {
    events.push_back("help " + request.file + "|" + request.resolvedPath + "|" + request.problem);
  }
  void Drawn(platform::Window&, const platform::Drawing& drawing) override {
    drawings.push_back(drawing);
  }
  void Problem(const std::string& text) override { events.push_back("problem " + text); }
  void WindowShown(platform::Window& window) override {
    events.push_back("shown " + window.templateName + "|" + window.text);
  }
  void DialogClosed(platform::Window& dialog, int result) override {
    events.push_back("closed " + dialog.templateName + " " + std::to_string(result));
  }

 private:
  std::size_t next_ = 0;
};

}  // namespace platform_test

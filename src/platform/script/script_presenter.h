#pragma once
// The headless presenter: takes the user's actions from a script, one line
// each time the program waits, and writes a transcript of what the program
// showed. A line that does not fit the wait stops the run: every wait after
// it is withdrawn (dialogs closed, questions answered with their cancelling
// answer, the main window closed) so the program ends as a user would end
// it, and the run's status is 2. The end of the script unwinds the same way
// and leaves the program's own status.

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/script/script_line.h"
#include "platform/win/presenter.h"

namespace platform::script {

class ScriptPresenter : public Presenter {
 public:
  ScriptPresenter(std::istream& script, std::ostream& transcript);

  // The status of the run, given the program's own.
  int RunStatus(int programStatus) const;
  bool LineDidNotFit() const { return misfit_; }
  void Write(const std::string& line);
  void Fail(const std::string& why);  // stops the run (status 2)
  // After the program has ended: a script line left over did not fit, as
  // nothing waited for it (an expectation there would never be checked).
  void RefuseLinesAfterTheEnd();

  void RunMainLoop(Window& mainWindow) override;
  void RunModal(Window& dialog) override;
  int ShowMessageBox(const MessageBoxRequest& request) override;
  std::optional<std::string> ChooseFile(HWND owner, const std::string& pattern) override;
  std::optional<std::string> AskForFile(const FileDialogRequest& request) override;
  std::optional<std::string> ChooseFolder(HWND owner, const std::string& start) override;

  void Beep(UINT type) override;
  void CursorChanged(bool hourglass) override;
  void ShowHelp(const HelpRequest& request) override;
  void Drawn(Window& window, const Drawing& drawing) override;
  void Problem(const std::string& text) override;
  void Note(const std::string& text) override;
  void WindowShown(Window& window) override;
  void DialogClosed(Window& dialog, int result) override;

 private:
  // The next action line for the wait (box: the message box that is up);
  // expect, dump and comments are handled on the way. Nothing at the end of the script or after a
  // misfit.
  std::optional<ScriptLine> NextAction(const MessageBoxRequest* box);
  // The path a file line gives, absolute; nothing for file cancel (what names
  // the dialog up, for a line that does not fit).
  std::optional<std::string> ChosenPath(const char* what);
  void Misfit(const ScriptLine& line, const std::string& why);
  void Check(const ScriptLine& line, const MessageBoxRequest* box);
  void ExpectFailed(const std::string& what);
  void Dump(const MessageBoxRequest* box);
  bool DoDialogAction(Window& dialog, const ScriptLine& line);

  std::istream& script_;
  std::ostream& out_;
  int lineNumber_ = 0;
  std::string lineText_;
  bool unwinding_ = false;  // end of script, or a line that did not fit
  bool misfit_ = false;
  bool expectFailed_ = false;
};

}  // namespace platform::script

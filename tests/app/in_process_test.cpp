// The program driven through the platform directly, for what no script
// shows: notifications other than clicks, the kind of message box, and the
// release of the custom controls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "platform/win/model.h"
#include "platform/win/modules.h"
#include "platform/win/presenter.h"
#include "platform/win/winmain.h"
#include "support/replay_harness.h"
#include "support/scoped_state.h"

namespace app_test {
namespace {

constexpr WORD kNonClickCodes[] = {1, LBN_DBLCLK, 5, EN_CHANGE};

// Runs the program, opens the about box and sends the notifications the
// test names; what each modal run saw is kept.
class NotifyingPresenter : public platform::Presenter {
 public:
  bool usePicture = false;

  std::vector<std::string> modalRuns;        // templates, in the order they ran
  std::vector<std::string> actedOnNonClick;  // responses that ran without a click
  int aboutResult = 0, pictureResult = 0;    // how they ended
  bool desktopUpdated = false;

  void RunMainLoop(platform::Window& mainWindow) override {
    platform::user::ChooseMenu(mainWindow, 108);
    platform::user::Close(mainWindow);
  }

  void RunModal(platform::Window& dialog) override {
    modalRuns.push_back(dialog.templateName);
    if (dialog.templateName == "ABOUTDLG") {
      SendNonClicks(dialog, {1, 853});
      platform::user::Click(dialog, usePicture ? 853 : 1);
      aboutResult = dialog.ended ? dialog.result : -1;
    } else if (dialog.templateName == "DODLG") {
      SendNonClicks(dialog, {1});
      platform::user::PressEscape(dialog);
      pictureResult = dialog.ended ? dialog.result : -1;
    } else {
      platform::user::PressEscape(dialog);
    }
  }

  int ShowMessageBox(const platform::MessageBoxRequest&) override { return IDOK; }
  std::optional<std::string> ChooseFile(HWND, const std::string&) override { return {}; }
  void RepaintRequested(platform::Window& window) override {
    if (&window == platform::DesktopWindow() && pictureResult != 0) desktopUpdated = true;
  }

 private:
  void SendNonClicks(platform::Window& dialog, std::initializer_list<int> ids) {
    for (int id : ids) {
      platform::Window* control = dialog.Child(id);
      ASSERT_NE(control, nullptr) << dialog.templateName << " has no control " << id;
      for (WORD code : kNonClickCodes) {
        const std::size_t runsBefore = modalRuns.size();
        platform::Notify(*control, code);
        if (dialog.ended || modalRuns.size() != runsBefore) {
          actedOnNonClick.push_back(dialog.templateName + " acted on code " + std::to_string(code) +
                                    " of control " + std::to_string(id));
        }
      }
    }
  }
};

struct RunOutcome {
  int status = -1;
  int freedModules = -1;
  bool masterPairClosed = false;         // nothing holds the books after the run
  bool masterPairHeldAtRelease = false;  // the books still open when bwcc went
};

// Runs WinMain in a fresh directory under the presenter.
RunOutcome RunProgram(platform::Presenter& presenter, bool customControlsMissing = false) {
  testing_support::TempDir dir;
  testing_support::ScopedDirectory inDir(dir.path());
  platform::ResetModel();
  platform::SetCustomControlsMissing(customControlsMissing);
  platform::SetPresenter(&presenter);
  char commandLine[] = "";
  RunOutcome outcome;
  platform::SetFreeLibraryObserver([&] {
    outcome.masterPairHeldAtRelease =
        !IsFree(dir / "ACCOUNTS.DBF") && !IsFree(dir / "ACCOUNTS.NTX");
  });
  outcome.status = WinMain(1, 0, commandLine, 1);
  outcome.freedModules = platform::FreedModules();
  outcome.masterPairClosed = IsFree(dir / "ACCOUNTS.DBF") && IsFree(dir / "ACCOUNTS.NTX");
  platform::SetPresenter(nullptr);
  platform::SetCustomControlsMissing(false);
  platform::ResetModel();
  return outcome;
}

TEST(AboutNotifications, OnlyAClickOfOkEndsTheAboutBox) {
  NotifyingPresenter presenter;
  EXPECT_EQ(RunProgram(presenter).status, 0);
  EXPECT_EQ(presenter.modalRuns, std::vector<std::string>{"ABOUTDLG"});
  EXPECT_THAT(presenter.actedOnNonClick, ::testing::IsEmpty());
  EXPECT_EQ(presenter.aboutResult, IDOK);
}

TEST(AboutNotifications, OnlyAClickOfThePictureButtonOpensThePicture) {
  NotifyingPresenter presenter;
  presenter.usePicture = true;
  EXPECT_EQ(RunProgram(presenter).status, 0);
  EXPECT_EQ(presenter.modalRuns, (std::vector<std::string>{"ABOUTDLG", "DODLG"}));
  EXPECT_THAT(presenter.actedOnNonClick, ::testing::IsEmpty());
  EXPECT_EQ(presenter.pictureResult, IDCANCEL);
  EXPECT_EQ(presenter.aboutResult, IDOK);
  EXPECT_TRUE(presenter.desktopUpdated);
}

// Closes the main window at once and keeps every message box asked for.
class ClosingPresenter : public platform::Presenter {
 public:
  std::vector<platform::MessageBoxRequest> messages;

  void RunMainLoop(platform::Window& mainWindow) override { platform::user::Close(mainWindow); }
  void RunModal(platform::Window& dialog) override { platform::user::PressEscape(dialog); }
  int ShowMessageBox(const platform::MessageBoxRequest& request) override {
    messages.push_back(request);
    return IDOK;
  }
  std::optional<std::string> ChooseFile(HWND, const std::string&) override { return {}; }
};

// Ends the message loop with a quit status of its own, after looking at the
// main window as the program registered and showed it.
class QuittingPresenter : public ClosingPresenter {
 public:
  int quitStatus = 0;
  std::string className, title, menuName, iconName;
  COLORREF background = 0;

  void RunMainLoop(platform::Window& mainWindow) override {
    className = mainWindow.className;
    title = mainWindow.text;
    menuName = mainWindow.menuName;
    iconName = mainWindow.iconName;
    background = mainWindow.background;
    PostQuitMessage(quitStatus);
  }
};

TEST(MainWindowClass, IsACyanWindowWithTheProgramsIconAndMenu) {
  QuittingPresenter presenter;
  EXPECT_EQ(RunProgram(presenter).status, 0);
  EXPECT_EQ(presenter.className, "MainWindow");
  EXPECT_EQ(presenter.title, "TALLIVEX for Windows");
  EXPECT_EQ(presenter.menuName, "TLVX");
  EXPECT_EQ(presenter.iconName, "KDX");
  EXPECT_EQ(presenter.background, RGB(0, 255, 255));
}

TEST(Shutdown, ReturnsTheApplicationsStatusWithEverythingReleased) {
  for (int quitStatus : {0, 7}) {
    QuittingPresenter presenter;
    presenter.quitStatus = quitStatus;
    const RunOutcome outcome = RunProgram(presenter);
    EXPECT_EQ(outcome.status, quitStatus);
    EXPECT_EQ(outcome.freedModules, 1) << quitStatus;
    EXPECT_TRUE(outcome.masterPairClosed) << quitStatus;
  }
}

TEST(CustomControls, AreReleasedOnceAtShutdownWhenLoaded) {
  ClosingPresenter presenter;
  const RunOutcome outcome = RunProgram(presenter);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.freedModules, 1);
  // The custom controls go first; the master pair is closed after them.
  EXPECT_TRUE(outcome.masterPairHeldAtRelease);
  EXPECT_TRUE(presenter.messages.empty());
}

TEST(CustomControls, WhenMissingAreReportedInTheSystemsOwnBoxAndNotReleased) {
  ClosingPresenter presenter;
  const RunOutcome outcome = RunProgram(presenter, /*customControlsMissing=*/true);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.freedModules, 0);
  ASSERT_EQ(presenter.messages.size(), 1u);
  const platform::MessageBoxRequest& message = presenter.messages[0];
  EXPECT_EQ(message.text, "Unable to load Borland Controls");
  EXPECT_EQ(message.caption, "System Error");
  EXPECT_EQ(message.style, static_cast<UINT>(MB_ICONHAND));
  EXPECT_EQ(message.owner, nullptr);
  EXPECT_FALSE(message.customControls);
}

}  // namespace
}  // namespace app_test

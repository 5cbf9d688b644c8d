// The help window shows the program's help document at its index; a file
// the help engine could not find is reported by the engine in its own box.

#include "platform/qt/help_window.h"

#include <gtest/gtest.h>

#include <QTextBrowser>

#include "platform/qt/qt_presenter.h"
#include "platform/win/model.h"
#include "qt_program_run.h"

namespace {

TEST(QtHelp, ShowsTheHelpDocumentAtItsIndex) {
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  platform::HelpRequest request;
  request.file = "tlvx.hlp";
  request.command = HELP_INDEX;
  request.resolvedPath = std::string(TLVX_TEST_SOURCE_DIR) + "/../src/resources/help/tlvx.hlp";
  presenter.ShowHelp(request);
  platform::qt::HelpWindow* help = presenter.helpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->windowTitle(), "TALLIVEX Help");
  const QString text = help->browser()->toPlainText();
  for (const char* topic :
       {"Creating a fund", "Entering a new NAV", "WIN.INI", "device=", "ACCOUNTS.DBF",
        "tlvx --replay", "TALLIVEX_WININI", "JOURNAL", "CUPS", "PDF"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(topic))) << topic;
  }
  request.command = HELP_QUIT;
  presenter.ShowHelp(request);
  EXPECT_FALSE(help->isVisible());
}

TEST(QtHelp, MissingFileIsReportedByTheHelpEngine) {
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  platform::ResetModel();
  platform::Window* main = platform::CreateMainWindow("MainWindow", "TALLIVEX for Windows");
  platform::Window* dialog = platform::CreateDialogWindow("ABOUTDLG", main);
  ASSERT_NE(dialog, nullptr);
  qt_testing::MessageSeen seen;
  qt_testing::Steps steps;
  steps
      .Then([&] {
        platform::HelpRequest request;
        request.file = "tlvx.hlp";
        request.command = HELP_INDEX;
        request.problem = "Cannot find the file tlvx.hlp.";
        presenter.ShowHelp(request);
      })
      .Then([&] { seen = qt_testing::AnswerMessageBox(IDOK); })
      .Then([&] { platform::EndDialog(dialog, IDOK); });
  qt_testing::RunDialog(presenter, *dialog, steps);
  EXPECT_EQ(seen.text, "Cannot find the file tlvx.hlp.");
  EXPECT_EQ(seen.caption, "Help");
  EXPECT_EQ(presenter.helpWindow(), nullptr);
  platform::ResetModel();
}

}  // namespace

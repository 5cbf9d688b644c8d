// The export dialog on the desktop: Browse opens the toolkit's folder
// chooser in the books folder, and the folder chosen there is the one the
// books go into.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

using qt_testing::Steps;

TEST(QtExportDialog, BrowseChoosesTheFolderInTheFolderChooser) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  std::filesystem::create_directory(dir / "chosen");
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  bool foldersOnly = false;
  QString startedIn, typedBefore, typedAfter;
  qt_testing::MessageSeen done;
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 121); })
      .Then([&] {
        ASSERT_EQ(qt_testing::ActiveTemplate(), "EXPORT");
        auto* field = qobject_cast<QLineEdit*>(qt_testing::ControlOfActiveDialog(presenter, 901));
        ASSERT_NE(field, nullptr);
        typedBefore = field->text();
        qt_testing::ClickControl(presenter, 902);
      })
      .Then([&] {
        auto* chooser = qobject_cast<QFileDialog*>(qt_testing::ActiveModal());
        ASSERT_NE(chooser, nullptr) << "no folder chooser is up";
        foldersOnly = chooser->fileMode() == QFileDialog::Directory &&
                      chooser->testOption(QFileDialog::ShowDirsOnly);
        startedIn = chooser->directory().absolutePath();
        qt_testing::AnswerFileDialog("chosen");
      })
      .Then([&] {
        auto* field = qobject_cast<QLineEdit*>(qt_testing::ControlOfActiveDialog(presenter, 901));
        ASSERT_NE(field, nullptr);
        typedAfter = field->text();
        qt_testing::ClickControl(presenter, 1);
      })
      .Then([&] { done = qt_testing::AnswerMessageBox(IDOK); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);

  const QString books = QString::fromStdString(std::filesystem::canonical(dir.path()).string());
  const QString chosen =
      QString::fromStdString((std::filesystem::canonical(dir / "chosen")).string());
  EXPECT_TRUE(typedBefore.startsWith("export-")) << typedBefore.toStdString();
  EXPECT_TRUE(foldersOnly);
  EXPECT_EQ(startedIn, books);
  EXPECT_EQ(typedAfter, chosen);
  EXPECT_EQ(done.caption, "Export Done");
  EXPECT_TRUE(done.text.startsWith("The books were exported to " + chosen + ":"))
      << done.text.toStdString();
  EXPECT_TRUE(std::filesystem::exists(dir / "chosen" / "funds.csv"));
}

// The separator and decimal mark chosen in the dialog's list: the files
// are written with semicolons and decimal commas, and the message says so.
TEST(QtExportDialog, TheListChoosesSemicolonsAndDecimalCommas) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  QStringList forms;
  qt_testing::MessageSeen done;
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 121); })
      .Then([&] {
        ASSERT_EQ(qt_testing::ActiveTemplate(), "EXPORT");
        auto* field = qobject_cast<QLineEdit*>(qt_testing::ControlOfActiveDialog(presenter, 901));
        auto* form = qobject_cast<QComboBox*>(qt_testing::ControlOfActiveDialog(presenter, 903));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < form->count(); ++i) forms << form->itemText(i);
        forms << form->currentText();
        // As the user types and picks: the widgets' own signals of that.
        field->setText("out");
        Q_EMIT field->textEdited("out");
        form->setCurrentIndex(1);
        Q_EMIT form->activated(1);
        qt_testing::ClickControl(presenter, 1);
      })
      .Then([&] { done = qt_testing::AnswerMessageBox(IDOK); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);

  EXPECT_EQ(forms, (QStringList{"Comma, decimal point", "Semicolon, decimal comma",
                                "Comma, decimal point"}));
  EXPECT_EQ(done.caption, "Export Done");
  EXPECT_TRUE(done.text.endsWith(
      "\nThe fields are separated by semicolons, and numbers have a decimal comma."))
      << done.text.toStdString();
  std::ifstream summary(dir / "out" / "funds.csv");
  std::stringstream text;
  text << summary.rdbuf();
  EXPECT_EQ(text.str().rfind("Fund;File;NAV;Trend;Shares;Value;Name;Ticker\r\n", 0), 0u)
      << text.str();
}

}  // namespace

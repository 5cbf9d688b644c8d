// The import dialog on the desktop: its preview rows and guessed choices
// shown in real widgets, and an import done from it. Its picture is left
// as IMPORT.png for people to look at.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/row_list_view.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

using qt_testing::Steps;

TEST(QtImportDialog, ShowsThePreviewAndTheGuessesAndImports) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  testing_support::WriteFile(dir / "prices.csv",
                             "Datum;Kurs\r\n02.01.2024;12,34\r\n03.01.2024;12,40\r\n");
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  QStringList rows;
  QString separator, decimal, dates;
  qt_testing::MessageSeen done;
  // Each file dialog's title and the files it offers.
  QStringList fileDialogs;
  auto answer = [&](const QString& file) {
    if (auto* files = qobject_cast<QFileDialog*>(qt_testing::ActiveModal()))
      fileDialogs << files->windowTitle() + " | " + files->nameFilters().join(", ");
    qt_testing::AnswerFileDialog(file);
  };
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 120); })
      .Then([&] { answer("!growth.dbf"); })
      .Then([&] { answer("prices.csv"); })
      .Then([&] {
        ASSERT_EQ(qt_testing::ActiveTemplate(), "IMPORT");
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 801));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) rows << list->rowText(i);
        auto comboText = [&](int id) {
          auto* combo = qobject_cast<QComboBox*>(qt_testing::ControlOfActiveDialog(presenter, id));
          return combo != nullptr ? combo->currentText() : QString("<no combo>");
        };
        separator = comboText(803);
        dates = comboText(804);
        decimal = comboText(805);
        presenter.activeDialogWidget()->grab().save(
            QString::fromStdString((qt_testing::ArtefactDir() / "IMPORT.png").string()));
        qt_testing::ClickControl(presenter, 1);
      })
      .Then([&] { done = qt_testing::AnswerMessageBox(IDOK); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);

  EXPECT_EQ(
      fileDialogs,
      (QStringList{
          "Import: Choose the Fund to Import Into | Fund files (!*.dbf)",
          "Import: Choose the CSV, OFX or QFX File | CSV, OFX and QFX files (*.csv *.ofx *.qfx)"}));
  // Each row of data with its date as read.
  EXPECT_EQ(rows, (QStringList{"    1  Datum | Kurs", "    2  02.01.2024 | 12,34  = 2024-01-02",
                               "    3  03.01.2024 | 12,40  = 2024-01-03"}));
  EXPECT_EQ(separator, "Semicolon");
  EXPECT_EQ(dates, "DD.MM.YYYY");
  EXPECT_EQ(decimal, "Comma");
  EXPECT_EQ(done.caption, "Import Done");
  EXPECT_EQ(done.text,
            "Imported prices.csv into the NAV history of !growth.dbf:\n2 added, 0 skipped that "
            "were there already.");
}

}  // namespace

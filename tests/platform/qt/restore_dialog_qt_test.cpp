// The Restore Backup dialog on the desktop: the backups in a real list
// widget, and the chosen one restored after the user's yes.

#include <gtest/gtest.h>

#include "history/zip_image.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/qt_presenter.h"
#include "platform/qt/row_list_view.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

// The book files of the folder but the history.
testing_support::FolderImage Books(const fs::path& dir) {
  testing_support::FolderImage books;
  for (const auto& [name, bytes] : testing_support::ReadFolderFiles(dir)) {
    // A name of four characters or fewer yields an empty extension, so a file called just ".dbf"
    // is left out.
    const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
    if (ext == ".dbf" || ext == ".DBF" || ext == ".ntx" || ext == ".NTX" || ext == ".nav" ||
        ext == ".nax")
      books.emplace(name, bytes);
  }
  return books;
}

TEST(QtRestoreDialog, ListsTheDaysBackupAndRestoresIt) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  const fs::path zip = dir.path() / "backup/auto/2026-12-22.zip";
  // Read before the program runs, so the expected bytes are the backup as it stood before the
  // restore.
  std::optional<history::ZipEntries> backedUp = history::ReadZip(testing_support::ReadFile(zip));
  ASSERT_TRUE(backedUp.has_value());
  // Books() passes over .LOG files, so the history entry has to go or the two maps could never be
  // equal.
  backedUp->erase("TLVXHIST.LOG");
  // The books must differ from the backup at the start; otherwise the last check would pass with
  // nothing restored.
  ASSERT_NE(Books(dir.path()), testing_support::FolderImage(backedUp->begin(), backedUp->end()));
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  QStringList rows;
  qt_testing::Steps steps;
  // These steps are only queued here and run inside RunProgram, so what they capture by reference
  // must outlive that call.
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 123); })
      .Then([&] {
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 1231));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) rows << list->rowText(i);
        // The row is chosen before the button is pressed, since the restore works on the chosen
        // backup.
        list->setCurrentRow(0);
        qt_testing::ClickControl(presenter, 1232);
      })
      .Then([&] { qt_testing::AnswerMessageBox(IDYES); })
      .Then([&] { qt_testing::AnswerMessageBox(IDOK); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 104); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);
  // Stops the test before rows[0] is read from an empty list.
  ASSERT_EQ(rows.size(), 1) << rows.join("\n").toStdString();
  EXPECT_TRUE(rows[0].startsWith("12/22/26  backup/auto/2026-12-22.zip  "))
      << rows[0].toStdString();
  // Whole maps are compared, so a missing, extra or altered book file fails.
  EXPECT_EQ(Books(dir.path()), testing_support::FolderImage(backedUp->begin(), backedUp->end()));
}

}  // namespace

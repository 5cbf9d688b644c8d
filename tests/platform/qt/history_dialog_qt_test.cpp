// The History dialog on the desktop: its list in a real list widget, newest
// first, and Undo to here taking back the operation chosen there.

#include <gtest/gtest.h>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/qt_presenter.h"
#include "platform/qt/row_list_view.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

TEST(QtHistoryDialog, ListsTheOperationsAndUndoesTheChosenOnes) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  // The books were made through the program: its last operation was the
  // reinvestment of income.
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  QStringList before, after;
  qt_testing::Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 142); })
      .Then([&] {
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 1421));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) before << list->rowText(i);
        list->setCurrentRow(0);
        qt_testing::ClickControl(presenter, 1422);
      })
      .Then([&] { qt_testing::AnswerMessageBox(IDYES); })
      .Then([&] {
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 1421));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) after << list->rowText(i);
        qt_testing::ClickControl(presenter, 2);
      })
      .Then([&] { qt_testing::ChooseMenu(presenter, 104); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);
  ASSERT_GE(before.size(), 2);
  EXPECT_TRUE(before[0].contains("Reinvest")) << before.join("\n").toStdString();
  after.prepend(before[0]);
  EXPECT_EQ(after, before);
}

}  // namespace

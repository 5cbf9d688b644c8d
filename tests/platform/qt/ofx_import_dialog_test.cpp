// The statement import dialog on the desktop: the securities of a statement
// with several accounts in a real list, another one chosen by a click, its
// transactions shown and imported. Its picture is among the screenshots.

#include <gtest/gtest.h>

#include <QFontInfo>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/row_list_view.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

using qt_testing::Steps;

QStringList Rows(platform::qt::QtPresenter& presenter, int id) {
  QStringList rows;
  if (auto* list = qobject_cast<platform::qt::RowListView*>(
          qt_testing::ControlOfActiveDialog(presenter, id)))
    for (int i = 0; i < list->count(); ++i) rows << list->rowText(i);
  return rows;
}

TEST(QtOfxImportDialog, ListsTheSecuritiesAndImportsTheChosenOne) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  std::filesystem::copy_file(
      std::filesystem::path(TLVX_TEST_SOURCE_DIR) / "exchange/ofx/two_accounts.qfx",
      dir / "download.qfx");
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  QStringList securities, first, chosen;
  qt_testing::MessageSeen done;
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 120); })
      .Then([&] { qt_testing::AnswerFileDialog("!growth.dbf"); })
      .Then([&] { qt_testing::AnswerFileDialog("download.qfx"); })
      .Then([&] {
        ASSERT_EQ(qt_testing::ActiveTemplate(), "OFXIMPORT");
        securities = Rows(presenter, 831);
        first = Rows(presenter, 832);
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 831));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->currentRow(), 0);  // "growth" is in the first one's name
        // The preview's columns line up: its rows are in a fixed-pitch font.
        auto* preview = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 832));
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(QFontInfo(preview->font()).fixedPitch());
        list->setCurrentRow(2);
      })
      .Then([&] {
        chosen = Rows(presenter, 832);
        qt_testing::ClickControl(presenter, 1);
      })
      .Then([&] { done = qt_testing::AnswerMessageBox(IDOK); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);

  EXPECT_EQ(securities, (QStringList{"EXGRX | Example Growth Fund | 111 | 1 transaction",
                                     "EXINX | Example Income Fund | 111 | 2 transactions",
                                     "EXGRX | Example Growth Fund | 222 | 2 transactions"}));
  EXPECT_EQ(first, QStringList{"01/05/24  Deposit      500.00    50.00     10.000  BUYMF"});
  EXPECT_EQ(chosen, (QStringList{"02/12/24  Deposit      202.00    50.50      4.000  BUYMF",
                                 "03/12/24  Deposit      101.50    50.75      2.000  BUYMF"}));
  EXPECT_EQ(done.caption, "Import Done");
  EXPECT_TRUE(done.text.startsWith(
      QStringLiteral("Imported download.qfx (EXGRX, Example Growth Fund, account 222) into the "
                     "registry of !growth.dbf:\n5 transactions read: 2 added, 0 skipped that "
                     "were there already, 3 skipped as not the fund's")))
      << done.text.toStdString();
}

}  // namespace

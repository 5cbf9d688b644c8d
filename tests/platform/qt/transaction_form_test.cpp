// The transaction form on the desktop: Escape in edit mode gives the
// registry's totals back, so that the next entry adds to the right sums.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "data/globals.h"
#include "platform/qt/qt_presenter.h"
#include "platform/qt/row_list_view.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

using qt_testing::Steps;

QString LabelText(platform::qt::QtPresenter& presenter, int id) {
  auto* label = qobject_cast<QLabel*>(qt_testing::ControlOfActiveDialog(presenter, id));
  return label != nullptr ? label->text() : QString("<none>");
}

TEST(QtTransactionForm, EscapeInEditModeRestoresTheTotals) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  double purchasesBefore = 0, dollarsBefore = 0, purchasesBackedOut = 0;
  QString purchasesShown, dollarsShown, formTitle, afterAdd, dollarsAfterAdd;
  std::string afterEscape;
  double purchasesAfterEscape = -1, dollarsAfterEscape = -1;
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 101); })
      .Then([&] { qt_testing::AnswerFileDialog("!income.dbf"); })
      .Then([&] {
        ASSERT_EQ(qt_testing::ActiveTemplate(), "TRANSLIST");
        purchasesShown = LabelText(presenter, 611);
        dollarsShown = LabelText(presenter, 612);
        purchasesBefore = TotalPurchases;
        dollarsBefore = DollarsInFund;
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter, 601));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 2);
        list->setCurrentRow(1);
        qt_testing::ClickControl(presenter, 608);
      })
      .Then([&] {
        ASSERT_EQ(qt_testing::ActiveTemplate(), "TRANSFORM");
        formTitle = presenter.activeDialogWidget()->windowTitle();
        purchasesBackedOut = TotalPurchases;
        QWidget* dollars = qt_testing::ControlOfActiveDialog(presenter, 702);
        dollars->setFocus();
        qt_testing::TypeKeys(dollars, "9");
        qt_testing::PressKey(dollars, Qt::Key_Escape);
      })
      .Then([&] {
        afterEscape = qt_testing::ActiveTemplate();
        purchasesAfterEscape = TotalPurchases;
        dollarsAfterEscape = DollarsInFund;
        qt_testing::ClickControl(presenter, 203);
      })
      .Then([&] {
        ASSERT_EQ(qt_testing::ActiveTemplate(), "TRANSFORM");
        QWidget* dollars = qt_testing::ControlOfActiveDialog(presenter, 702);
        dollars->setFocus();
        qt_testing::TypeKeys(dollars, "100");
        QWidget* nav = qt_testing::ControlOfActiveDialog(presenter, 703);
        nav->setFocus();
        qt_testing::TypeKeys(nav, "10");
        qt_testing::ClickControl(presenter, 1);
      })
      .Then([&] {
        afterAdd = LabelText(presenter, 611);
        dollarsAfterAdd = LabelText(presenter, 612);
        qt_testing::ClickControl(presenter, 2);
      });
  int status = qt_testing::RunProgram(dir.path(), presenter, steps);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(purchasesShown, "1250.00");
  EXPECT_EQ(dollarsShown, "1250.00");
  EXPECT_EQ(formTitle, "Transaction Form (Edit Mode)");
  // The form backs the edited row out while it is open...
  EXPECT_DOUBLE_EQ(purchasesBackedOut, purchasesBefore - 250.0);
  // ...and Escape gives the sums back.
  EXPECT_EQ(afterEscape, "TRANSLIST");
  EXPECT_DOUBLE_EQ(purchasesAfterEscape, purchasesBefore);
  EXPECT_DOUBLE_EQ(dollarsAfterEscape, dollarsBefore);
  EXPECT_EQ(afterAdd, "1350.00");
  EXPECT_EQ(dollarsAfterAdd, "1350.00");
}

}  // namespace

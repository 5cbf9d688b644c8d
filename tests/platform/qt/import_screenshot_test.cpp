// The import dialog of a broker's transactions on the desktop, its type
// table filled: left as IMPORT-transactions.png (and @2x at 200 %) for
// people to look at, and measured: no text of it is cut.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/qt/dialog_widget.h"
#include "platform/qt/row_list_view.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

using qt_testing::Steps;

TEST(QtScreenshots, TheImportDialogOfTransactions) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  testing_support::WriteFile(
      dir / "history.csv",
      "Run Date,Action,Symbol,Quantity,Price ($),Amount ($),Settlement Date\r\n"
      "01/16/2024,YOU BOUGHT TOTAL MARKET INDEX FUND (FSKAX) (Cash),FSKAX,8.104,123.40,"
      "-1000.00,01/17/2024\r\n"
      "03/28/2024,REINVESTMENT TOTAL MARKET INDEX FUND (FSKAX) (Cash),FSKAX,0.213,130.10,"
      "-27.71,03/28/2024\r\n"
      "03/28/2024,DIVIDEND RECEIVED TOTAL MARKET INDEX FUND (FSKAX) (Cash),FSKAX,,,27.71,"
      "03/28/2024\r\n"
      "04/15/2024,Recordkeeping Fee,FSKAX,-0.100,128.00,-12.80,04/15/2024\r\n"
      "05/20/2024,YOU SOLD TOTAL MARKET INDEX FUND (FSKAX) (Cash),FSKAX,-2.000,131.00,262.00,"
      "05/21/2024\r\n");
  qt_testing::EnsureApplication();
  platform::qt::QtPresenter presenter;
  const std::filesystem::path out = qt_testing::ArtefactDir();
  QStringList cut, typeTexts;
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 120); })
      .Then([&] { qt_testing::AnswerFileDialog("!growth.dbf"); })
      .Then([&] { qt_testing::AnswerFileDialog("history.csv"); })
      .Then([&] {
        ASSERT_EQ(qt_testing::ActiveTemplate(), "IMPORT");
        platform::qt::DialogWidget* w = presenter.activeDialogWidget();
        ASSERT_NE(w, nullptr);
        QImage image = w->grab().toImage();
        const char* suffix = image.devicePixelRatio() > 1 ? "@2x" : "";
        image.save(QString::fromStdString(
            (out / ("IMPORT-transactions" + std::string(suffix) + ".png")).string()));
        // Every label's text fits its label; every choice's text its field.
        for (QLabel* label : w->findChildren<QLabel*>()) {
          if (label->text().isEmpty() || label->wordWrap()) continue;
          if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
            cut << "label " + label->text();
        }
        for (QComboBox* combo : w->findChildren<QComboBox*>()) {
          const int room =
              combo->lineEdit() != nullptr ? combo->lineEdit()->width() : combo->width() - 24;
          if (combo->fontMetrics().horizontalAdvance(combo->currentText()) > room)
            cut << "choice " + combo->currentText();
        }
        // The preview's rows and the type table's, each shown whole: within
        // the list, or reached by scrolling it sideways, never cut short.
        for (int id : {801, 816}) {
          auto* list = qobject_cast<platform::qt::RowListView*>(
              qt_testing::ControlOfActiveDialog(presenter, id));
          ASSERT_NE(list, nullptr) << id;
          if (id == 816)
            for (int i = 0; i < list->count(); ++i) typeTexts << list->rowText(i);
          const int reach = list->viewport()->width() + list->horizontalScrollBar()->maximum();
          for (int i = 0; i < list->count(); ++i) {
            const QString row = list->rowText(i);
            const int width = list->fontMetrics().horizontalAdvance(row);
            if (width > reach ||
                (width > list->viewport()->width() && list->textElideMode() != Qt::ElideNone))
              cut << "row of " + QString::number(id) + ": " + row;
          }
        }
        qt_testing::ClickControl(presenter, 2);
      });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);
  // The brokers' texts whole, the fee in shares a sale.
  EXPECT_EQ(typeTexts,
            (QStringList{"Deposit: YOU BOUGHT TOTAL MARKET INDEX FUND (FSKAX) (Cash) (1)",
                         "Reinvest: REINVESTMENT TOTAL MARKET INDEX FUND (FSKAX) (Cash) (1)",
                         "Skip: DIVIDEND RECEIVED TOTAL MARKET INDEX FUND (FSKAX) (Cash) (1)",
                         "Withdraw: Recordkeeping Fee (1)",
                         "Withdraw: YOU SOLD TOTAL MARKET INDEX FUND (FSKAX) (Cash) (1)"}));
  EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
}

}  // namespace

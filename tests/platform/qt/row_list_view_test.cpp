// The desktop's list box: it reads the rows it shows and no others, follows
// the list's rows range by range, and keeps the caret, the selection and the
// scrolling to the selection as the rows change under it.

#include "platform/qt/row_list_view.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/dialog_widget.h"
#include "platform/win/model.h"
#include "qt_program_run.h"

namespace {

using platform::qt::RowListView;
using qt_testing::Steps;

constexpr int kRegistryList = 601;  // not sorted, scrolls up and down only

// A row kept as data: its number, the text made when the row is read.
void MakeNumberText(const void* data, std::size_t size, std::string* text) {
  int number = 0;
  std::memcpy(&number, data, std::min(size, sizeof number));
  char made[32];
  std::snprintf(made, sizeof made, "row %06d", number);
  *text = made;
}

class DesktopList : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_testing::EnsureApplication();
    platform::ResetModel();
    main_ = platform::CreateMainWindow("MainWindow", "TALLIVEX for Windows");
    dialog_ = platform::CreateDialogWindow("TRANSLIST", main_);
    ASSERT_NE(dialog_, nullptr);
    list_ = dialog_->Child(kRegistryList);
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override { platform::ResetModel(); }

  LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) {
    return SendDlgItemMessage(dialog_, kRegistryList, message, w, l);
  }
  // `count` rows numbered from `first`, put in as data at the end.
  void PutNumbers(int first, int count) {
    std::vector<int> numbers(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) numbers[static_cast<std::size_t>(i)] = first + i;
    const LBROWDATA given{MakeNumberText, numbers.data(), sizeof(int), static_cast<UINT>(count)};
    Send(LB_INSERTROWDATA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&given));
  }
  RowListView* View() {
    return qobject_cast<RowListView*>(qt_testing::ControlOfActiveDialog(presenter_, kRegistryList));
  }
  // The list's changes shown, as the dialog shows them after a response.
  void Flush() {
    if (platform::qt::DialogWidget* d = presenter_.activeDialogWidget()) d->FlushLists();
  }
  std::size_t MadeRows() const {
    std::size_t made = 0;
    for (std::size_t i = 0; i < list_->rows.size(); ++i) made += list_->rows.IsMade(i) ? 1 : 0;
    return made;
  }
  // Whether the view shows every row of the list as the list has it.
  ::testing::AssertionResult ShowsTheListsRows(RowListView* view) {
    if (view->count() != static_cast<int>(list_->rows.size()))
      return ::testing::AssertionFailure()
             << view->count() << " rows shown of " << list_->rows.size();
    for (int i = 0; i < view->count(); ++i) {
      const std::string shown = view->rowText(i).toStdString();
      if (shown != list_->rows[static_cast<std::size_t>(i)])
        return ::testing::AssertionFailure() << "row " << i << " shows \"" << shown << "\"";
    }
    return ::testing::AssertionSuccess();
  }

  platform::qt::QtPresenter presenter_;
  platform::Window* main_ = nullptr;
  platform::Window* dialog_ = nullptr;
  platform::Window* list_ = nullptr;
};

// A list of a hundred thousand rows kept as data, shown and drawn, has made
// the texts of about a screenful of them: those drawn.
TEST_F(DesktopList, ReadsOnlyTheRowsItDraws) {
  PutNumbers(0, 100000);  // there before the dialog's widgets are made
  std::size_t madeWhenShown = 0, madeWhenRefilled = 0;
  int shownRows = 0;
  QString firstShown, lastShown;
  Steps steps;
  steps
      .Then([&] {
        RowListView* view = View();
        ASSERT_NE(view, nullptr);
        presenter_.activeDialogWidget()->grab();  // drawn
        madeWhenShown = MadeRows();
        // Filled again while shown: a hundred thousand others.
        Send(LB_RESETCONTENT);
        PutNumbers(500000, 100000);
        Send(LB_SETCURSEL, 99990);
      })
      .Then([&] {
        RowListView* view = View();
        ASSERT_NE(view, nullptr);
        presenter_.activeDialogWidget()->grab();
        madeWhenRefilled = MadeRows();
        shownRows = view->count();
        firstShown = view->rowText(0);
        lastShown = view->rowText(99999);
        platform::EndDialog(dialog_, IDCANCEL);
      });
  qt_testing::RunDialog(presenter_, *dialog_, steps);
  EXPECT_GT(madeWhenShown, 0u);
  EXPECT_LE(madeWhenShown, 50u);
  EXPECT_GT(madeWhenRefilled, 0u);
  EXPECT_LE(madeWhenRefilled, 50u);
  EXPECT_EQ(shownRows, 100000);
  EXPECT_EQ(firstShown, "row 500000");
  EXPECT_EQ(lastShown, "row 599999");
}

// Rows put in or taken out reach the view as those ranges, a refill as one
// reset; the view shows the list's rows after each.
TEST_F(DesktopList, FollowsTheRowsRangeByRange) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> told;
  };
  const std::vector<Case> cases{
      {"an empty list filled", [&] { PutNumbers(0, 1000); }, {"insert 0-999"}},
      {"rows added at the end",
       [&] {
         for (const char* row : {"x", "y", "z"})
           Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
       },
       {"insert 1000-1002"}},
      {"two rows taken out, one put in",
       [&] {
         Send(LB_DELETESTRING, 5);
         Send(LB_DELETESTRING, 5);
         Send(LB_INSERTSTRING, 2, reinterpret_cast<LPARAM>("new"));
       },
       {"remove 5-6", "insert 2-2"}},
      {"emptied and filled again",
       [&] {
         Send(LB_RESETCONTENT);
         PutNumbers(7000, 1000);
       },
       {"reset"}},
      {"more rows taken out apart than are worth following",
       [&] {
         for (int i = 0; i < 100; ++i) Send(LB_DELETESTRING, static_cast<WPARAM>(2 * i));
       },
       {"reset"}},
      {"emptied", [&] { Send(LB_RESETCONTENT); }, {"remove 0-899"}},
  };
  std::vector<std::string> told;
  std::vector<std::vector<std::string>> toldByCase;
  std::vector<::testing::AssertionResult> shown;
  Steps steps;
  steps.Then([&] {
    RowListView* view = View();
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* rows = view->model();
    QObject::connect(
        rows, &QAbstractItemModel::rowsInserted, view,
        [&](const QModelIndex&, int first, int last) {
          told.push_back("insert " + std::to_string(first) + "-" + std::to_string(last));
        });
    QObject::connect(
        rows, &QAbstractItemModel::rowsRemoved, view, [&](const QModelIndex&, int first, int last) {
          told.push_back("remove " + std::to_string(first) + "-" + std::to_string(last));
        });
    QObject::connect(rows, &QAbstractItemModel::modelReset, view, [&] { told.push_back("reset"); });
    for (const Case& c : cases) {
      told.clear();
      c.act();
      Flush();
      toldByCase.push_back(told);
      shown.push_back(ShowsTheListsRows(view));
    }
    platform::EndDialog(dialog_, IDCANCEL);
  });
  qt_testing::RunDialog(presenter_, *dialog_, steps);
  ASSERT_EQ(toldByCase.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(toldByCase[i], cases[i].told) << cases[i].name;
    EXPECT_TRUE(shown[i]) << cases[i].name;
  }
}

// The caret and the selection the program sets are the view's, the
// selected row scrolled into sight, through refills; the arrow keys move
// them in the list as a person moves them; a refill with nothing selected
// leaves the list scrolled where it was.
TEST_F(DesktopList, KeepsCaretSelectionAndSightOfTheSelectedRow) {
  PutNumbers(0, 1000);
  struct Seen {
    int current = -2;
    std::vector<int> selected;
    bool inSight = false;
  };
  auto look = [&](RowListView* view) {
    Seen seen;
    seen.current = view->currentRow();
    for (const QModelIndex& row : view->selectionModel()->selectedRows())
      seen.selected.push_back(row.row());
    if (!seen.selected.empty()) {
      const QRect row = view->visualRect(view->model()->index(seen.selected.front(), 0));
      seen.inSight = view->viewport()->rect().contains(row);
    }
    return seen;
  };
  Seen set, refilled, keyed;
  int modelSelection = -2, scrolledTo = -1, scrolledAfterRefill = -1;
  Steps steps;
  steps
      .Then([&] {
        Send(LB_SETCURSEL, 900);
        Flush();
        RowListView* view = View();
        ASSERT_NE(view, nullptr);
        set = look(view);
        Send(LB_RESETCONTENT);
        PutNumbers(1, 1000);
        Send(LB_SETCURSEL, 450);
        Flush();
        refilled = look(view);
        view->setFocus();
        qt_testing::PressKey(view, Qt::Key_Down);
        keyed = look(view);
        modelSelection = list_->selection;
        Send(LB_SETCURSEL, static_cast<WPARAM>(-1));
        Flush();
        view->verticalScrollBar()->setValue(300);
        scrolledTo = view->verticalScrollBar()->value();
        Send(LB_RESETCONTENT);
        PutNumbers(2, 1000);
        Flush();
      })
      .Then([&] {
        RowListView* view = View();
        ASSERT_NE(view, nullptr);
        scrolledAfterRefill = view->verticalScrollBar()->value();
        platform::EndDialog(dialog_, IDCANCEL);
      });
  qt_testing::RunDialog(presenter_, *dialog_, steps);
  EXPECT_EQ(set.current, 900);
  EXPECT_EQ(set.selected, std::vector<int>{900});
  EXPECT_TRUE(set.inSight);
  EXPECT_EQ(refilled.current, 450);
  EXPECT_EQ(refilled.selected, std::vector<int>{450});
  EXPECT_TRUE(refilled.inSight);
  EXPECT_EQ(keyed.current, 451);
  EXPECT_EQ(keyed.selected, std::vector<int>{451});
  EXPECT_EQ(modelSelection, 451);
  EXPECT_EQ(scrolledTo, 300);
  EXPECT_EQ(scrolledAfterRefill, 300);
}

}  // namespace

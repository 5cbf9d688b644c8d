// The desktop presenter between widgets and the model: clicks, typing,
// texts set by the program, sorted rows, message boxes and nested dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <utility>
#include <vector>

#include "platform/bwcc/bwcc.h"
#include "platform/qt/bor_button.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/message_box.h"
#include "platform/qt/row_list_view.h"
#include "platform/win/model.h"
#include "qt_program_run.h"

namespace {

using platform::qt::QtPresenter;
using qt_testing::Steps;

// What the dialog's owner receives: control notifications, and Close
// (recorded as id 0 with code 0xFFFF).
constexpr std::pair<int, WORD> kClose{0, 0xFFFF};
struct Recorder : platform::WindowHandler {
  std::vector<std::pair<int, WORD>> events;
  void OnControl(int id, WORD code) override { events.emplace_back(id, code); }
  void OnClose() override { events.push_back(kClose); }
};

std::vector<std::string> Texts(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& s : list) out.push_back(s.toStdString());
  return out;
}

class PresenterControls : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_testing::EnsureApplication();
    platform::ResetModel();
    main_ = platform::CreateMainWindow("MainWindow", "TALLIVEX for Windows");
  }
  void TearDown() override { platform::ResetModel(); }

  platform::Window* Dialog(const std::string& name, platform::Window* owner = nullptr) {
    platform::Window* d = platform::CreateDialogWindow(name, owner != nullptr ? owner : main_);
    EXPECT_NE(d, nullptr) << name;
    if (d != nullptr) d->handler = &recorder_;
    return d;
  }

  QtPresenter presenter_;
  Recorder recorder_;
  platform::Window* main_ = nullptr;
};

TEST_F(PresenterControls, ClickOnButtonReachesResponseAsClicked) {
  platform::Window* dialog = Dialog("NEWFUND");
  ASSERT_NE(dialog, nullptr);
  Steps steps;
  steps.Then([&] { qt_testing::ClickControl(presenter_, 2); })
      .Then([&] { qt_testing::ClickControl(presenter_, 1); })
      .Then([&] { platform::EndDialog(dialog, IDOK); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  const std::vector<std::pair<int, WORD>> want{{2, BN_CLICKED}, {1, BN_CLICKED}};
  EXPECT_EQ(recorder_.events, want);
}

TEST_F(PresenterControls, TypingRaisesOneChangePerKeystroke) {
  platform::Window* dialog = Dialog("NEWFUND");
  ASSERT_NE(dialog, nullptr);
  Steps steps;
  QString shown;
  steps
      .Then([&] {
        QWidget* edit = qt_testing::ControlOfActiveDialog(presenter_, 101);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        qt_testing::TypeKeys(edit, "abc");
        qt_testing::PressKey(edit, Qt::Key_Backspace);
        shown = qobject_cast<QLineEdit*>(edit)->text();
      })
      .Then([&] { platform::EndDialog(dialog, IDOK); });
  platform::Window* edit = dialog->Child(101);
  qt_testing::RunDialog(presenter_, *dialog, steps);
  const std::vector<std::pair<int, WORD>> want(4, {101, EN_CHANGE});
  EXPECT_EQ(recorder_.events, want);
  EXPECT_EQ(edit->text, "ab");
  EXPECT_EQ(shown, "ab");
}

TEST_F(PresenterControls, EditTakesNoMoreThanItsWidthShows) {
  // The NAV entry's edit does not scroll: a person cannot type past its width.
  platform::Window* dialog = Dialog("NEWNAV");
  ASSERT_NE(dialog, nullptr);
  platform::Window* edit = dialog->Child(501);
  ASSERT_NE(edit, nullptr);
  const std::size_t room = edit->WidthRoom();
  ASSERT_LT(room, 60u);
  Steps steps;
  steps
      .Then([&] {
        QWidget* w = qt_testing::ControlOfActiveDialog(presenter_, 501);
        w->setFocus();
        qt_testing::TypeKeys(w, QString(static_cast<int>(room) + 5, QLatin1Char('7')));
      })
      .Then([&] { platform::EndDialog(dialog, IDOK); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  EXPECT_EQ(edit->text, std::string(room, '7'));
  EXPECT_EQ(recorder_.events.size(), room);
}

TEST_F(PresenterControls, TextSetByProgramShowsInWidget) {
  platform::Window* dialog = Dialog("TRANSLIST");
  ASSERT_NE(dialog, nullptr);
  struct Case {
    int id;
    const char* text;
  };
  const std::vector<Case> cases{{613, "  12.35"}, {609, "-3.25 %"}, {611, "1000.00"}};
  std::vector<QString> seen;
  Steps steps;
  steps
      .Then([&] {
        for (const Case& c : cases) {
          SetDlgItemText(dialog, c.id, c.text);
          auto* label = qobject_cast<QLabel*>(qt_testing::ControlOfActiveDialog(presenter_, c.id));
          seen.push_back(label != nullptr ? label->text() : QString("<no label>"));
        }
        SetWindowText(dialog, "Fund Transaction Listing, */tmp/!abc.dbf");
      })
      .Then([&] {
        EXPECT_EQ(presenter_.activeDialogWidget()->windowTitle(),
                  "Fund Transaction Listing, */tmp/!abc.dbf");
        platform::EndDialog(dialog, IDCANCEL);
      });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  ASSERT_EQ(seen.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(seen[i], cases[i].text);
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// A progress line set while the program works, the event loop waiting, is
// painted at once when the program asks for it (UpdateWindow).
TEST_F(PresenterControls, UpdateWindowPaintsAControlAtOnce) {
  platform::Window* dialog = Dialog("IMPORT");
  ASSERT_NE(dialog, nullptr);
  PaintCounter counter;
  int paintsBefore = -1, paintsAfter = -1;
  Steps steps;
  steps.Then([&] {
    QWidget* line = qt_testing::ControlOfActiveDialog(presenter_, 820);
    ASSERT_NE(line, nullptr);
    line->installEventFilter(&counter);
    SetDlgItemText(dialog, 820, "Storing row 5000 of 100000...");
    paintsBefore = counter.paints;
    UpdateWindow(GetDlgItem(dialog, 820));
    paintsAfter = counter.paints;
    line->removeEventFilter(&counter);
    platform::EndDialog(dialog, IDCANCEL);
  });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  EXPECT_EQ(paintsBefore, 0);
  EXPECT_GT(paintsAfter, 0);
}

TEST_F(PresenterControls, EditTextSetByProgramShowsAndKeepsSelection) {
  platform::Window* dialog = Dialog("NEWNAV");
  ASSERT_NE(dialog, nullptr);
  Steps steps;
  QString text, selected;
  steps
      .Then([&] {
        SetDlgItemText(dialog, 501, "12.34");
        SendDlgItemMessage(dialog, 501, EM_SETSEL, 0, MAKELONG(0, -1));
        auto* edit = qobject_cast<QLineEdit*>(qt_testing::ControlOfActiveDialog(presenter_, 501));
        ASSERT_NE(edit, nullptr);
        text = edit->text();
        selected = edit->selectedText();
      })
      .Then([&] { platform::EndDialog(dialog, IDOK); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  EXPECT_EQ(text, "12.34");
  EXPECT_EQ(selected, "12.34");
}

TEST_F(PresenterControls, RowsAddedToSortedListAppearInOrder) {
  platform::Window* dialog = Dialog("FUNDLIST");
  ASSERT_NE(dialog, nullptr);
  const std::vector<std::string> added{"!zeta.dbf", "!Alpha.dbf", "!beta.dbf", "!alpha.dbf",
                                       "!Gamma.dbf"};
  QStringList shown;
  QString selected;
  std::vector<std::string> model;
  Steps steps;
  steps
      .Then([&] {
        for (const std::string& row : added) {
          SendDlgItemMessage(dialog, 201, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
        }
        SendDlgItemMessage(dialog, 201, LB_SETCURSEL, 2, 0);
      })
      .Then([&] {
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter_, 201));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i) shown << list->rowText(i);
        const QModelIndexList chosen = list->selectionModel()->selectedRows();
        if (!chosen.isEmpty()) selected = list->rowText(chosen.first().row());
        model.assign(dialog->Child(201)->rows.begin(), dialog->Child(201)->rows.end());
        platform::EndDialog(dialog, IDCANCEL);
      });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  EXPECT_EQ(Texts(shown), model);
  ASSERT_EQ(shown.size(), 5);
  // Case-blind order, ties broken by case.
  EXPECT_EQ(shown.first().toLower(), "!alpha.dbf");
  EXPECT_EQ(shown.at(2), "!beta.dbf");
  EXPECT_EQ(shown.last(), "!zeta.dbf");
  EXPECT_EQ(selected, "!beta.dbf");
}

TEST_F(PresenterControls, ClickingARowSelectsItInTheModel) {
  platform::Window* dialog = Dialog("FUNDLIST");
  ASSERT_NE(dialog, nullptr);
  LRESULT caret = -1;
  Steps steps;
  steps
      .Then([&] {
        for (const char* row : {"!a.dbf", "!b.dbf", "!c.dbf"}) {
          SendDlgItemMessage(dialog, 201, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        }
      })
      .Then([&] {
        auto* list = qobject_cast<platform::qt::RowListView*>(
            qt_testing::ControlOfActiveDialog(presenter_, 201));
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(2);
        emit list->doubleClicked(list->model()->index(2, 0));
      })
      .Then([&] {
        caret = SendDlgItemMessage(dialog, 201, LB_GETCARETINDEX, 0, 0);
        platform::EndDialog(dialog, IDCANCEL);
      });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  EXPECT_EQ(caret, 2);
  EXPECT_EQ(dialog->Child(201)->selection, 2);
  ASSERT_FALSE(recorder_.events.empty());
  EXPECT_EQ(recorder_.events.back(), (std::pair<int, WORD>{201, LBN_DBLCLK}));
}

TEST_F(PresenterControls, MessageBoxAnsweredYesReturnsIdYes) {
  platform::Window* dialog = Dialog("FUNDLIST");
  ASSERT_NE(dialog, nullptr);
  struct Case {
    UINT style;
    int answer;
    platform::qt::MessageIcon icon;
  };
  const std::vector<Case> cases{
      {MB_YESNO | MB_ICONQUESTION, IDYES, platform::qt::MessageIcon::Question},
      {MB_YESNO | MB_ICONHAND, IDNO, platform::qt::MessageIcon::Stop},
      {MB_OK | MB_ICONEXCLAMATION, IDOK, platform::qt::MessageIcon::Exclamation},
      {MB_OK | MB_ICONASTERISK, IDOK, platform::qt::MessageIcon::Asterisk}};
  std::vector<int> results;
  std::vector<qt_testing::MessageSeen> seen;
  std::vector<platform::qt::MessageIcon> icons;
  Steps steps;
  for (const Case& c : cases) {
    steps.Then([&, c] {
      results.push_back(BWCCMessageBox(dialog, "Accessing Default Printer:\nOffice.  Proceed?",
                                       "Printing", c.style));
    });
    steps.Then([&, c] {
      auto* box = qobject_cast<platform::qt::MessageBoxDialog*>(qt_testing::ActiveModal());
      icons.push_back(box != nullptr ? box->icon() : platform::qt::MessageIcon::None);
      seen.push_back(qt_testing::AnswerMessageBox(c.answer));
    });
  }
  steps.Then([&] { platform::EndDialog(dialog, IDCANCEL); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  ASSERT_EQ(results.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(results[i], cases[i].answer) << i;
    EXPECT_EQ(icons[i], cases[i].icon) << i;
    EXPECT_EQ(seen[i].caption, "Printing");
    EXPECT_EQ(seen[i].text, "Accessing Default Printer:\nOffice.  Proceed?");
  }
}

// Enter answers the default button, which holds the focus and the rim: the
// first, or the one the style names (No for a question of MB_DEFBUTTON2).
TEST_F(PresenterControls, EnterAtAMessageBoxAnswersItsDefaultButton) {
  platform::Window* dialog = Dialog("FUNDLIST");
  ASSERT_NE(dialog, nullptr);
  struct Case {
    UINT style;
    int answer;
  };
  const std::vector<Case> cases{{MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2, IDNO},
                                {MB_YESNO | MB_ICONQUESTION, IDYES},
                                {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL}};
  std::vector<int> results;
  std::vector<bool> focusedAndDefault;
  Steps steps;
  for (const Case& c : cases) {
    steps
        .Then(
            [&, c] { results.push_back(BWCCMessageBox(dialog, "Delete?", "WARNING!!!", c.style)); })
        .Then([&, c] {
          auto* box = qobject_cast<platform::qt::MessageBoxDialog*>(qt_testing::ActiveModal());
          ASSERT_NE(box, nullptr);
          platform::qt::BorButton* button = box->button(c.answer);
          ASSERT_NE(button, nullptr);
          focusedAndDefault.push_back(button->isDefault() && box->focusWidget() == button);
          qt_testing::PressKey(box, Qt::Key_Return);
        });
  }
  steps.Then([&] { platform::EndDialog(dialog, IDCANCEL); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  EXPECT_EQ(results, (std::vector<int>{IDNO, IDYES, IDCANCEL}));
  EXPECT_EQ(focusedAndDefault, (std::vector<bool>{true, true, true}));
}

TEST_F(PresenterControls, EscapeAndCloseOfMessageBoxGiveCancelOnlyWhereThereIsOne) {
  platform::Window* dialog = Dialog("FUNDLIST");
  ASSERT_NE(dialog, nullptr);
  std::vector<int> results;
  Steps steps;
  steps.Then([&] { results.push_back(BWCCMessageBox(dialog, "t", "c", MB_OKCANCEL)); })
      .Then([&] { qt_testing::PressKey(qt_testing::ActiveModal(), Qt::Key_Escape); })
      .Then([&] { results.push_back(BWCCMessageBox(dialog, "t", "c", MB_OK)); })
      .Then([&] { qt_testing::PressKey(qt_testing::ActiveModal(), Qt::Key_Escape); })
      .Then([&] { results.push_back(BWCCMessageBox(dialog, "t", "c", MB_YESNO)); })
      .Then([&] {
        // A question without Cancel stays up on Escape and Close.
        qt_testing::PressKey(qt_testing::ActiveModal(), Qt::Key_Escape);
        qt_testing::ActiveModal()->close();
      })
      .Then([&] {
        EXPECT_NE(qobject_cast<platform::qt::MessageBoxDialog*>(qt_testing::ActiveModal()),
                  nullptr);
        qt_testing::AnswerMessageBox(IDNO);
      })
      .Then([&] { platform::EndDialog(dialog, IDCANCEL); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  EXPECT_EQ(results, (std::vector<int>{IDCANCEL, IDOK, IDNO}));
}

TEST_F(PresenterControls, NestedModalDialogsReturnInOrder) {
  platform::Window* outer = Dialog("FUNDLIST");
  ASSERT_NE(outer, nullptr);
  platform::Window* inner = nullptr;
  std::vector<std::string> returned;
  Steps steps;
  steps
      .Then([&] {
        inner = Dialog("NEWFUND", outer);
        ASSERT_NE(inner, nullptr);
        presenter_.RunModal(*inner);
        returned.push_back("NEWFUND " + std::to_string(inner->result));
        presenter_.DialogClosed(*inner, inner->result);
      })
      .Then([&] {
        EXPECT_EQ(qt_testing::ActiveTemplate(), "NEWFUND");
        EXPECT_EQ(qt_testing::ActiveModal(), presenter_.dialogWidget(*inner));
        // Ending the outer dialog first: it returns only after the inner one.
        platform::EndDialog(outer, 5);
      })
      .Then([&] {
        EXPECT_TRUE(returned.empty());
        platform::EndDialog(inner, 7);
      });
  qt_testing::RunDialog(presenter_, *outer, steps);
  returned.push_back("FUNDLIST " + std::to_string(outer->result));
  EXPECT_EQ(returned, (std::vector<std::string>{"NEWFUND 7", "FUNDLIST 5"}));
}

TEST_F(PresenterControls, EscapeEnterAndTitleBarCloseGoToTheModel) {
  platform::Window* dialog = Dialog("NEWFUND");
  ASSERT_NE(dialog, nullptr);
  Steps steps;
  steps
      .Then([&] {
        QWidget* edit = qt_testing::ControlOfActiveDialog(presenter_, 101);
        edit->setFocus();
        qt_testing::PressKey(edit, Qt::Key_Escape);
        qt_testing::PressKey(edit, Qt::Key_Return);
      })
      .Then([&] { presenter_.dialogWidget(*dialog)->close(); })
      .Then([&] {
        // Enter on a focused button presses that button.
        QWidget* cancel = qt_testing::ControlOfActiveDialog(presenter_, IDCANCEL);
        cancel->setFocus();
        qt_testing::PressKey(cancel, Qt::Key_Return);
      })
      .Then([&] { platform::EndDialog(dialog, IDOK); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  // Enter presses the default button, OK here.
  const std::vector<std::pair<int, WORD>> want{
      kClose, {IDOK, BN_CLICKED}, kClose, {IDCANCEL, BN_CLICKED}};
  EXPECT_EQ(recorder_.events, want);
  EXPECT_EQ(dialog->result, IDOK);
}

TEST_F(PresenterControls, DialogGeometryFollowsTemplateUnits) {
  platform::Window* dialog = Dialog("FUNDLIST");
  ASSERT_NE(dialog, nullptr);
  QSize client;
  QRect list, cancel;
  bool cancelIsDefault = false;
  Steps steps;
  steps
      .Then([&] {
        platform::qt::DialogWidget* w = presenter_.activeDialogWidget();
        client = w->size();
        list = w->control(201)->geometry();
        cancel = w->control(2)->geometry();
        auto* button = qobject_cast<platform::qt::BorButton*>(w->control(2));
        cancelIsDefault = button != nullptr && button->isDefault() &&
                          button->face() == platform::qt::ButtonFace::Cancel;
      })
      .Then([&] { platform::EndDialog(dialog, IDCANCEL); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  EXPECT_EQ(client, QSize(854, 308));
  EXPECT_EQ(list, QRect(18, 38, 816, 194));
  EXPECT_EQ(cancel, QRect(460, 248, 64, 40));
  EXPECT_TRUE(cancelIsDefault);
}

}  // namespace

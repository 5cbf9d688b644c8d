// What makes the desktop program feel like a well-made one beyond its
// templates: plain window titles, button faces whose words fit, the default
// rim that follows the focus, bare-letter mnemonics, message boxes sized to
// their caption and text, a readable file dialog, dialogs placed in the main
// window's client area and a help window that is whole on the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTreeView>
#include <QWindow>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/bwcc/bwcc.h"
#include "platform/qt/bor_button.h"
#include "platform/qt/bor_look.h"
#include "platform/qt/desktop_application.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/help_window.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_presenter.h"
#include "platform/win/model.h"
#include "qt_books.h"
#include "qt_program_run.h"
#include "support/replay_harness.h"

namespace {

using platform::qt::BorButton;
using platform::qt::ButtonFace;
using platform::qt::QtPresenter;
using qt_testing::Steps;

struct Recorder : platform::WindowHandler {
  std::vector<std::pair<int, WORD>> events;
  void OnControl(int id, WORD code) override { events.emplace_back(id, code); }
};

class NativeFeel : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_testing::EnsureApplication();
    platform::ResetModel();
    main_ = platform::CreateMainWindow("MainWindow", "TALLIVEX for Windows");
  }
  void TearDown() override { platform::ResetModel(); }

  platform::Window* Dialog(const std::string& name) {
    platform::Window* d = platform::CreateDialogWindow(name, main_);
    EXPECT_NE(d, nullptr) << name;
    if (d != nullptr) d->handler = &recorder_;
    return d;
  }
  BorButton* Button(int id) {
    return qobject_cast<BorButton*>(qt_testing::ControlOfActiveDialog(presenter_, id));
  }

  QtPresenter presenter_;
  Recorder recorder_;
  platform::Window* main_ = nullptr;
};

TEST(QtDesktopApplication, SetsNoDisplayNameForTheTitlesToCarry) {
  qt_testing::EnsureApplication();
  platform::qt::ConfigureDesktopApplication();
  // A display name of its own would be appended to every window's title.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
  EXPECT_EQ(QGuiApplication::applicationName(), "TALLIVEX");
  EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The rightmost column of the face, inside the rim and bevel, that carries
// anything but the face's grey in the button's middle rows; -1 when none.
int RightmostMark(const QImage& image) {
  int rightmost = -1;
  for (int y = 8; y < image.height() - 8; ++y) {
    for (int x = 4; x < image.width() - 4; ++x) {
      if (image.pixelColor(x, y) != platform::qt::kFaceGrey) rightmost = std::max(rightmost, x);
    }
  }
  return rightmost;
}

TEST(QtButtonFaces, StandardWordFitsWithinTheFaceAtEveryWidth) {
  qt_testing::EnsureApplication();
  QWidget holder;
  struct Case {
    ButtonFace face;
    int width;
  };
  // 64 pixels is the program's 32-unit OK and Cancel button.
  for (const Case c : {Case{ButtonFace::Cancel, 64}, Case{ButtonFace::Ok, 64},
                       Case{ButtonFace::Cancel, 70}, Case{ButtonFace::Cancel, 120}}) {
    BorButton button(c.face, QStringLiteral("Button"), QImage(), &holder);
    button.resize(c.width, 40);
    QImage image(button.size(), QImage::Format_RGB32);
    button.render(&image);
    const int rightmost = RightmostMark(image);
    ASSERT_GT(rightmost, 0) << c.width;
    // At least two pixels of bare face between the word and the bevel.
    EXPECT_LT(rightmost, c.width - 6) << "face " << int(c.face) << " width " << c.width;
  }
  // OK and Cancel of one size are drawn in the same weight; a wide button
  // keeps the bold word.
  BorButton ok(ButtonFace::Ok, "Button", QImage(), &holder),
      cancel(ButtonFace::Cancel, "Button", QImage(), &holder);
  ok.resize(64, 40);
  cancel.resize(64, 40);
  EXPECT_EQ(ok.wordFont().weight(), cancel.wordFont().weight());
  cancel.resize(120, 40);
  EXPECT_EQ(cancel.wordFont().weight(), QFont::Bold);
}

TEST_F(NativeFeel, DefaultRimFollowsTheFocusedPushButton) {
  platform::Window* dialog = Dialog("FUNDLIST");
  ASSERT_NE(dialog, nullptr);
  std::vector<std::pair<bool, bool>> rims;  // (Add, Cancel) as focus moves
  Steps steps;
  steps
      .Then([&] {
        Button(203)->setFocus();
        rims.emplace_back(Button(203)->showsDefaultRim(), Button(IDCANCEL)->showsDefaultRim());
        qt_testing::ControlOfActiveDialog(presenter_, 201)->setFocus();
        rims.emplace_back(Button(203)->showsDefaultRim(), Button(IDCANCEL)->showsDefaultRim());
        Button(204)->setFocus();
        rims.emplace_back(Button(203)->showsDefaultRim(), Button(IDCANCEL)->showsDefaultRim());
        // Enter presses the button that shows the rim.
        qt_testing::PressKey(Button(204), Qt::Key_Return);
      })
      .Then([&] { platform::EndDialog(dialog, IDCANCEL); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  const std::vector<std::pair<bool, bool>> want{{true, false}, {false, true}, {false, false}};
  EXPECT_EQ(rims, want);
  const std::vector<std::pair<int, WORD>> events{{204, BN_CLICKED}};
  EXPECT_EQ(recorder_.events, events);
}

TEST_F(NativeFeel, BareLetterPressesItsButtonUnlessAListOrEditTakesIt) {
  platform::Window* dialog = Dialog("FUNDLIST");
  ASSERT_NE(dialog, nullptr);
  Steps steps;
  steps
      .Then([&] {
        QWidget* list = qt_testing::ControlOfActiveDialog(presenter_, 201);
        list->setFocus();
        qt_testing::TypeKeys(list, "d");  // the list searches its rows
        Button(203)->setFocus();
        qt_testing::TypeKeys(Button(203), "d");
        qt_testing::TypeKeys(Button(203), "N");
        qt_testing::TypeKeys(Button(203), "q");  // no button has it
      })
      .Then([&] { platform::EndDialog(dialog, IDCANCEL); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  const std::vector<std::pair<int, WORD>> want{{202, BN_CLICKED}, {204, BN_CLICKED}};
  EXPECT_EQ(recorder_.events, want);
}

TEST_F(NativeFeel, MessageBoxAnswersToItsButtonsLetters) {
  platform::Window* dialog = Dialog("FUNDLIST");
  ASSERT_NE(dialog, nullptr);
  std::vector<int> results;
  Steps steps;
  for (const char* letter : {"n", "Y", "x"}) {
    steps
        .Then([&] { results.push_back(BWCCMessageBox(dialog, "Delete?", "WARNING!!!", MB_YESNO)); })
        .Then([&, letter] {
          qt_testing::TypeKeys(qt_testing::ActiveModal(), QString::fromLatin1(letter));
        });
  }
  steps
      .Then([&] {
        // A letter no button has leaves the box up.
        EXPECT_NE(qobject_cast<platform::qt::MessageBoxDialog*>(qt_testing::ActiveModal()),
                  nullptr);
        qt_testing::AnswerMessageBox(IDNO);
      })
      .Then([&] { platform::EndDialog(dialog, IDCANCEL); });
  qt_testing::RunDialog(presenter_, *dialog, steps);
  EXPECT_EQ(results, (std::vector<int>{IDNO, IDYES, IDNO}));
}

// Dialogs and message boxes are dialog windows of their owner: transient
// for it, fixed in size, with a close button only, so that a window manager
// offers neither minimise nor maximise.
TEST(QtDialogWindows, AreTransientFixedDialogsWithACloseButtonOnly) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  qt_testing::EnsureApplication();
  QtPresenter presenter;
  struct Seen {
    std::string what;
    Qt::WindowFlags flags;
    bool fixed = false;
    bool transientForOwner = false;
  };
  std::vector<Seen> seen;
  auto look = [&](QWidget* window, QWidget* owner, const std::string& what) {
    ASSERT_NE(window, nullptr) << what;
    ASSERT_NE(owner, nullptr) << what;
    seen.push_back({what, window->windowFlags(), window->minimumSize() == window->maximumSize(),
                    window->windowHandle() != nullptr &&
                        window->windowHandle()->transientParent() == owner->windowHandle()});
  };
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 103); })
      .Then([&] {
        look(presenter.activeDialogWidget(), presenter.mainWidget(), "FUNDLIST");
        qt_testing::ClickControl(presenter, 202);
      })
      .Then([&] {
        look(qt_testing::ActiveModal(), presenter.activeDialogWidget(), "deletion question");
        qt_testing::AnswerMessageBox(IDNO);
      })
      .Then([&] { qt_testing::ClickControl(presenter, 2); })
      .Then([&] { qt_testing::ChooseMenu(presenter, 104); });
  EXPECT_EQ(qt_testing::RunProgram(dir.path(), presenter, steps), 0);
  ASSERT_EQ(seen.size(), 2u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.flags & Qt::WindowType_Mask, Qt::Dialog) << s.what;
    EXPECT_TRUE(s.flags & Qt::CustomizeWindowHint) << s.what;
    EXPECT_TRUE(s.flags & Qt::WindowCloseButtonHint) << s.what;
    EXPECT_FALSE(s.flags & Qt::WindowMinimizeButtonHint) << s.what;
    EXPECT_FALSE(s.flags & Qt::WindowMaximizeButtonHint) << s.what;
    EXPECT_TRUE(s.fixed) << s.what;
    EXPECT_TRUE(s.transientForOwner) << s.what;
  }
}

TEST(QtMessageBoxSize, CaptionFitsAndLongTextWraps) {
  qt_testing::EnsureApplication();
  platform::MessageBoxRequest shortText;
  shortText.caption = "Printing Of The Transaction Registry";
  shortText.text = "Proceed?";
  shortText.style = MB_YESNO | MB_ICONQUESTION;
  platform::qt::MessageBoxDialog small(shortText, nullptr);
  small.layout()->activate();
  QFont title = QGuiApplication::font();
  title.setBold(true);
  EXPECT_GT(small.width(),
            QFontMetrics(title).horizontalAdvance(QString::fromStdString(shortText.caption)));

  platform::MessageBoxRequest longText;
  longText.caption = "Please Note";
  for (int i = 0; i < 12; ++i) longText.text += "If the transaction you deleted was the last one. ";
  longText.style = MB_OK | MB_ICONASTERISK;
  platform::qt::MessageBoxDialog wide(longText, nullptr);
  wide.layout()->activate();
  // It wraps at a readable line of about 60 characters, within the screen.
  const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
  EXPECT_LE(wide.width(), screenWidth * 9 / 10 + 1);
  auto* label = wide.findChild<QLabel*>(QStringLiteral("message_text"));
  ASSERT_NE(label, nullptr);
  EXPECT_LE(label->width(), label->fontMetrics().averageCharWidth() * 60);
  EXPECT_TRUE(label->wordWrap());
  EXPECT_GT(label->height(), 3 * label->fontMetrics().height());
  EXPECT_EQ(label->text(), QString::fromStdString(longText.text));
}

TEST(QtFileOpen, StartsInTheCurrentDirectoryWithReadableColumns) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  qt_testing::EnsureApplication();
  QtPresenter presenter;
  QString directory, filters;
  QSize size;
  std::vector<QHeaderView::ResizeMode> modes;
  std::string chosenTemplate;
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 101); })
      .Then([&] {
        auto* files = qobject_cast<QFileDialog*>(qt_testing::ActiveModal());
        ASSERT_NE(files, nullptr);
        directory = files->directory().absolutePath();
        filters = files->nameFilters().join(';');
        size = files->size();
        if (auto* view = files->findChild<QTreeView*>(QStringLiteral("treeView"))) {
          for (int c = 1; c < view->header()->count(); ++c)
            modes.push_back(view->header()->sectionResizeMode(c));
        }
        qt_testing::AnswerFileDialog("!income.dbf");
      })
      .Then([&] { chosenTemplate = qt_testing::ActiveTemplate(); });
  qt_testing::RunProgram(dir.path(), presenter, steps);
  EXPECT_EQ(QDir(directory).canonicalPath(),
            QDir(QString::fromStdString(dir.path().string())).canonicalPath());
  EXPECT_TRUE(filters.contains("!*.dbf")) << filters.toStdString();
  EXPECT_GE(size.width(), 760);
  EXPECT_GE(size.height(), 440);
  ASSERT_FALSE(modes.empty());
  for (QHeaderView::ResizeMode mode : modes) EXPECT_EQ(mode, QHeaderView::ResizeToContents);
  EXPECT_EQ(chosenTemplate, "TRANSLIST");
}

TEST(QtDialogPlace, DialogSitsAtItsTemplatePlaceInTheMainClientArea) {
  testing_support::TempDir dir;
  qt_testing::MakeBooks(dir.path());
  qt_testing::EnsureApplication();
  QtPresenter presenter;
  QPoint dialogAt, clientAt, windowAt;
  std::string shown;
  Steps steps;
  steps.Then([&] { qt_testing::ChooseMenu(presenter, 102); }).Then([&] {
    shown = qt_testing::ActiveTemplate();
    platform::qt::DialogWidget* dialog = presenter.activeDialogWidget();
    ASSERT_NE(dialog, nullptr);
    dialogAt = dialog->pos();
    clientAt = presenter.mainWidget()->client()->mapToGlobal(QPoint(0, 0));
    windowAt = presenter.mainWidget()->mapToGlobal(QPoint(0, 0));
  });
  qt_testing::RunProgram(dir.path(), presenter, steps);
  ASSERT_EQ(shown, "NEWFUND");
  // Below the menu bar: the client area is where the template counts from.
  EXPECT_GT(clientAt.y(), windowAt.y());
  EXPECT_EQ(dialogAt, clientAt + QPoint(18 * 2, 18 * 2));
}

TEST(QtHelpPlace, HelpWindowOpensWholeOnTheScreen) {
  qt_testing::EnsureApplication();
  testing_support::TempDir dir;
  const std::filesystem::path file = dir / "tlvx.hlp";
  std::ofstream(file) << "<html><head><title>TALLIVEX Help</title></head>"
                         "<body><a name=\"index\"></a><p>Index</p></body></html>";
  platform::qt::HelpWindow help;
  help.resize(5000, 4000);  // larger than any screen the test runs on
  ASSERT_TRUE(help.Open(QString::fromStdString(file.string())));
  const QRect room = help.screen()->availableGeometry();
  EXPECT_TRUE(help.testAttribute(Qt::WA_Moved));
  EXPECT_TRUE(room.contains(help.geometry()))
      << help.geometry().width() << "x" << help.geometry().height();
  help.close();
}

}  // namespace

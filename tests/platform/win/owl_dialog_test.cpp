/*
 * Runs dialogs and a main window through the object classes with scripted user actions.
 * FakePresenter plays the user: each step in modalSteps acts on one modal dialog, in the order the
 * dialogs open, and mainStep acts on the main window. The test objects write what reaches them to
 * the shared g_log, the presenter keeps its own list of events, and the tests compare both. g_log
 * outlives each test, so a test that reads it needs it cleared first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fake_presenter.h"
#include "platform/owl/owl.h"
#include "platform/win/gdi.h"
#include "platform/win/model.h"

namespace {

using platform_test::FakePresenter;

std::vector<std::string> g_log;

// A dialog whose responses log themselves. BindChild ties a control id to a method: 101 is the
// edit field, 3 a button that ends the dialog with its own result.
class TTestDialog : public TDialog {
 public:
  TTestDialog(TWindowsObject* parent, LPCSTR name) : TDialog(parent, name) {
    BindChild(101, &TTestDialog::EditChanged);
    BindChild(3, &TTestDialog::Go);
    Edit = new TEdit(this, 101, 5);
  }
  ~TTestDialog() override {
    // This destructor runs before TDialog's, so the edit object is gone before its parent object
    // is.
    delete Edit;
    g_log.push_back("destroyed");
  }
  void SetupWindow() override {
    // Runs when the window exists but is not yet shown, so the "shown" event already has the new
    // title. Setting the edit's text also triggers EditChanged, which is why the log starts with
    // "change 768 init"; 768 is EN_CHANGE.
    SetWindowText(HWindow, "Set Up");
    SetDlgItemText(HWindow, 101, "init");
  }
  void Cancel(RTMessage msg) override {
    g_log.push_back("cancel " + std::to_string(msg.WParam) + " " + std::to_string(msg.LP.Hi));
    // The base response is what ends the dialog with IDCANCEL; the override only adds the log
    // entry.
    TDialog::Cancel(msg);
  }
  void EditChanged(RTMessage msg) {
    char text[16];
    GetDlgItemText(HWindow, 101, text, sizeof text);
    g_log.push_back("change " + std::to_string(msg.LP.Hi) + " " + text);
  }
  void Go(RTMessage msg) {
    g_log.push_back("go");
    // LP.Hi holds the notification code. Only a click closes the dialog, and the argument of
    // CloseWindow becomes the result of ExecDialog.
    if (msg.LP.Hi == BN_CLICKED) CloseWindow(42);
  }
  TEdit* Edit;
};

class OwlDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  // Declared before app, so the presenter is in place when the application starts and is destroyed
  // after it.
  FakePresenter presenter;
  TApplication app{"Test", 1, 0, nullptr, 1};
};

TEST_F(OwlDialogTest, SetupRunsBeforeTheDialogIsShownAndItsChangesReachResponses) {
  // The step must be queued beforehand, because ExecDialog returns only when the dialog has ended.
  presenter.modalSteps.push_back([](platform::Window& d) { platform::user::Click(d, 1); });
  // ExecDialog takes over the object and deletes it before returning: "destroyed" is already in
  // the log at the next check.
  EXPECT_EQ(app.ExecDialog(new TTestDialog(nullptr, "TESTDLG")), IDOK);
  EXPECT_EQ(g_log, (std::vector<std::string>{"change 768 init", "destroyed"}));
  EXPECT_EQ(presenter.events,
            (std::vector<std::string>{"shown TESTDLG|Set Up", "closed TESTDLG 1"}));
}

TEST_F(OwlDialogTest, EscapeAndCloseRunTheCancelResponse) {
  for (bool escape : {true, false}) {
    g_log.clear();
    // Each pass has its own presenter, which takes over from the fixture's and starts with an
    // empty list of steps.
    FakePresenter p;
    p.modalSteps.push_back([escape](platform::Window& d) {
      if (escape) {
        platform::user::PressEscape(d);
      } else {
        platform::user::Close(d);
      }
    });
    EXPECT_EQ(app.ExecDialog(new TTestDialog(nullptr, "TESTDLG")), IDCANCEL);
    // Entry 0 is the edit's change from SetupWindow. Escape and closing both arrive as command 2,
    // IDCANCEL, with notification 0.
    EXPECT_EQ(g_log[1], "cancel 2 0");
  }
}

TEST_F(OwlDialogTest, EnterPressesTheDefaultButtonElseOk) {
  presenter.modalSteps.push_back([](platform::Window& d) { platform::user::PressEnter(d); });
  // TESTDLG has button 3 as its default, so Enter runs Go and gives 42. PLAIN names none, and
  // Enter counts as OK.
  EXPECT_EQ(app.ExecDialog(new TTestDialog(nullptr, "TESTDLG")), 42);
  EXPECT_EQ(g_log[1], "go");
  presenter.modalSteps.push_back([](platform::Window& d) { platform::user::PressEnter(d); });
  EXPECT_EQ(app.ExecDialog(new TDialog(nullptr, "PLAIN")), IDOK);
}

TEST_F(OwlDialogTest, EditObjectLimitsTyping) {
  presenter.modalSteps.push_back([](platform::Window& d) {
    platform::user::Type(d, 101, "abcdefg");
    // Cancelling puts a cancel entry and "destroyed" behind the last change, so that change is
    // third from the end.
    platform::user::Click(d, 2);
  });
  app.ExecDialog(new TTestDialog(nullptr, "TESTDLG"));
  // TEdit's length counts the terminator: 4 characters.
  EXPECT_EQ(g_log[g_log.size() - 3], "change 768 abcd");
}

class TOuterDialog : public TDialog {
 public:
  TOuterDialog() : TDialog(nullptr, "PLAIN") { BindChild(1, &TOuterDialog::OpenInner); }
  void OpenInner(RTMessage msg) {
    HWND inner = nullptr;
    g_log.push_back(GetActiveWindow() == HWindow ? "outer active" : "outer not active");
    // Blocks until the inner dialog has ended, so the log entry after it tells whether this window
    // became active again.
    innerResult = GetApplicationObject()->ExecDialog(new TDialog(this, "TESTDLG"));
    (void)inner;
    g_log.push_back(GetActiveWindow() == HWindow ? "outer active again" : "outer lost");
    TDialog::Ok(msg);
  }
  int innerResult = 0;
};

TEST_F(OwlDialogTest, DialogsNest) {
  // The two steps nest: the click on OK opens the inner dialog, whose step runs to its end before
  // this click returns.
  presenter.modalSteps.push_back([](platform::Window& d) { platform::user::Click(d, 1); });
  presenter.modalSteps.push_back([](platform::Window& d) {
    g_log.push_back(GetActiveWindow() == &d ? "inner active" : "inner not active");
    EXPECT_EQ(platform::ModalDialogs().size(), 2u);
    platform::user::PressEscape(d);
  });
  auto* outer = new TOuterDialog;
  EXPECT_EQ(app.ExecDialog(outer), IDOK);
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"outer active", "inner active", "outer active again"}));
  EXPECT_TRUE(platform::ModalDialogs().empty());
}

TEST_F(OwlDialogTest, MissingTemplateGivesMinusOneAndDeletesTheObject) {
  // Without a template no window is made and SetupWindow does not run, so the log holds only the
  // destructor's entry.
  EXPECT_EQ(app.ExecDialog(new TTestDialog(nullptr, "NOSUCH")), -1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"destroyed"}));
  ASSERT_FALSE(presenter.events.empty());
  EXPECT_NE(presenter.events.back().find("NOSUCH"), std::string::npos);
}

TEST_F(OwlDialogTest, FileDialogWritesTheChosenPathOrLeavesThePattern) {
  char path[80] = "!*.dbf";
  // No file means the user cancelled. The buffer is both pattern and result, so it must still hold
  // the pattern for the second dialog.
  presenter.file = std::nullopt;
  EXPECT_EQ(app.ExecDialog(new TFileDialog(nullptr, 32512, path)), IDCANCEL);
  EXPECT_STREQ(path, "!*.dbf");
  presenter.file = "/home/Me/Funds/!Income.dbf";
  EXPECT_EQ(app.ExecDialog(new TFileDialog(nullptr, 32512, path)), IDOK);
  EXPECT_STREQ(path, "/home/Me/Funds/!Income.dbf");
  EXPECT_EQ(presenter.events[0], "filedialog !*.dbf");
}

TEST_F(OwlDialogTest, FileDialogNeverCutsAPath) {
  char path[16] = "!*.dbf";
  presenter.file = "/a/path/longer/than/the/buffer/!x.dbf";
  // The chosen path has 37 characters and the buffer 16 bytes. Instead of a shortened path the
  // caller gets IDCANCEL, an unchanged pattern and a reported problem.
  EXPECT_EQ(app.ExecDialog(new TFileDialog(nullptr, 32512, path, sizeof path)), IDCANCEL);
  EXPECT_STREQ(path, "!*.dbf");
  ASSERT_EQ(presenter.events.size(), 2u);
  // A search that may only match at position 0 is a test for the prefix.
  EXPECT_EQ(presenter.events[1].rfind("problem ", 0), 0u);
}

class TTestWindow : public TWindow {
 public:
  TTestWindow() : TWindow(nullptr, "Main") {
    AssignMenu("TESTMENU");
    BindCommand(10, &TTestWindow::Open);
    BindCommand(11, &TTestWindow::Exit);
  }
  ~TTestWindow() override { g_log.push_back("main destroyed"); }
  void GetWindowClass(WNDCLASS& wc) override {
    // The base goes first so that the brush set after it is the one that lasts.
    TWindow::GetWindowClass(wc);
    wc.hbrBackground = CreateSolidBrush(RGB(0, 255, 255));
  }
  void Paint(HDC dc, PAINTSTRUCT& paint) override {
    RECT client;
    GetClientRect(HWindow, &client);
    g_log.push_back("paint " + std::to_string(client.right) + "x" + std::to_string(client.bottom) +
                    " " + std::to_string(paint.rcPaint.right));
    HBITMAP picture = LoadBitmap(1, "PIC");
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, picture);
    BitBlt(dc, -3, 7, 4, 2, memory, 0, 0, SRCCOPY);
    // The context goes first: GDI does not delete a bitmap that is still selected into one.
    DeleteDC(memory);
    DeleteObject(picture);
  }
  void Open(RTMessage) { g_log.push_back("open"); }
  void Exit(RTMessage) { PostQuitMessage(3); }
};

class TTestApp : public TApplication {
 public:
  TTestApp() : TApplication("App", 1, 0, nullptr, 1) {}
  void InitMainWindow() override { MainWindow = new TTestWindow; }
};

TEST(OwlApplicationTest, MenuPaintAndQuitStatus) {
  g_log.clear();
  FakePresenter presenter;
  // Runs inside Run as the user: a bound command, one without a response, a paint, and last the
  // command that posts quit with 3.
  presenter.mainStep = [](platform::Window& main) {
    EXPECT_EQ(main.background, RGB(0, 255, 255));
    EXPECT_TRUE(platform::user::ChooseMenu(main, 10).ok);
    EXPECT_FALSE(platform::user::ChooseMenu(main, 99).ok);
    EXPECT_TRUE(platform::user::Paint(main, 300, 120).ok);
    platform::user::ChooseMenu(main, 11);
  };
  {
    // The scope ends the application before the log is compared, so "main destroyed" must be there
    // by then.
    TTestApp app;
    app.Run();
    EXPECT_EQ(app.Status, 3);
    EXPECT_FALSE(platform::IsLive(platform::MainWindow()));
  }
  EXPECT_EQ(g_log, (std::vector<std::string>{"open", "paint 300x120 300", "main destroyed"}));
  ASSERT_EQ(presenter.drawings.size(), 1u);
  EXPECT_EQ(presenter.drawings[0].bitmapName, "PIC");
  EXPECT_EQ(presenter.drawings[0].x, -3);
  EXPECT_EQ(presenter.drawings[0].y, 7);
  EXPECT_EQ(platform::LiveDeviceContexts(), 0);
}

TEST(OwlApplicationTest, ClosingTheMainWindowQuitsWithZero) {
  FakePresenter presenter;
  TTestApp app;
  app.Run();  // the fake closes the main window at once
  EXPECT_EQ(app.Status, 0);
  EXPECT_TRUE(platform::QuitPosted());
}

TEST(OwlGeometryTest, DialogClientRectIsTwoPixelsPerUnit) {
  FakePresenter presenter;
  HWND dialog = platform::CreateDialogWindow("TESTDLG", nullptr);
  RECT r{};
  GetClientRect(dialog, &r);
  EXPECT_EQ(r.right, 400);
  EXPECT_EQ(r.bottom, 200);
}

}  // namespace

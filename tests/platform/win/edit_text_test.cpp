#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_presenter.h"
#include "platform/win/model.h"
#include "platform/win/windows.h"

namespace {

// Keeps every WM_COMMAND the dialog receives.
class RecordingHandler : public platform::WindowHandler {
 public:
  std::vector<std::pair<int, WORD>> commands;
  void OnControl(int id, WORD code) override { commands.emplace_back(id, code); }
};

class EditTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(dialog, nullptr);
    dialog->handler = &handler;
  }
  platform_test::FakePresenter presenter;
  HWND dialog = platform::CreateDialogWindow("TESTDLG", nullptr);
  RecordingHandler handler;
  using Commands = std::vector<std::pair<int, WORD>>;
};

TEST_F(EditTextTest, SetDlgItemTextRaisesChangeForEditsAndCombosOnly) {
  SetDlgItemText(dialog, 101, "12.5");
  SetDlgItemText(dialog, 101, "12.5");  // the same text is a change all the same
  SetDlgItemText(dialog, 301, "Deposit");
  SetDlgItemText(dialog, -1, "Label 2");
  SetDlgItemText(dialog, 201, "list");
  EXPECT_EQ(handler.commands, (Commands{{101, EN_CHANGE}, {101, EN_CHANGE}, {301, EN_CHANGE}}));
  char buffer[16];
  GetDlgItemText(dialog, -1, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Label 2");
}

TEST_F(EditTextTest, ResponseSeesTheNewText) {
  struct Reader : platform::WindowHandler {
    HWND dialog = nullptr;
    std::vector<std::string> seen;
    void OnControl(int id, WORD) override {
      char buffer[32];
      GetDlgItemText(dialog, id, buffer, sizeof buffer);
      seen.emplace_back(buffer);
    }
  } reader;
  reader.dialog = dialog;
  dialog->handler = &reader;
  platform::user::Type(*dialog, 101, "7.5");
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"7", "7.", "7.5"}));
  // Typing over a text clears it first: one change for the clearing.
  reader.seen.clear();
  platform::user::Type(*dialog, 101, "9");
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"", "9"}));
  reader.seen.clear();
  platform::user::Replace(*dialog, 101, "10.25");
  EXPECT_EQ(reader.seen, (std::vector<std::string>{"10.25"}));
}

struct CopyCase {
  int size;
  const char* expected;
};

class GetDlgItemTextBytes : public EditTextTest, public ::testing::WithParamInterface<CopyCase> {};

// "a" is one byte, "é" two, "€" three: a cut never splits a character.
TEST_P(GetDlgItemTextBytes, CopiesAtMostSizeLessOneWholeCharacters) {
  SetDlgItemText(dialog, 101, "a\xC3\xA9\xE2\x82\xAC");
  char buffer[16];
  std::fill(std::begin(buffer), std::end(buffer), 'X');
  const int n = GetDlgItemText(dialog, 101, buffer, GetParam().size);
  EXPECT_STREQ(buffer, GetParam().expected);
  EXPECT_EQ(n, static_cast<int>(std::string(GetParam().expected).size()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, GetDlgItemTextBytes,
                         ::testing::Values(CopyCase{1, ""}, CopyCase{2, "a"}, CopyCase{3, "a"},
                                           CopyCase{4, "a\xC3\xA9"}, CopyCase{6, "a\xC3\xA9"},
                                           CopyCase{7, "a\xC3\xA9\xE2\x82\xAC"},
                                           CopyCase{16, "a\xC3\xA9\xE2\x82\xAC"}));

// Bytes that belong to no character (stray continuation bytes, a lead byte
// cut from its sequence) are single bytes: a cut keeps them, it never
// drops the text back to the last whole character before them.
TEST_F(EditTextTest, BytesOfNoCharacterAreCutOneByOne) {
  struct Case {
    const char* text;
    int size;
    const char* expected;
  };
  for (const Case& c : {Case{"\x80\x80\x80\x80\x80\x80\x80\x80", 7, "\x80\x80\x80\x80\x80\x80"},
                        Case{"\xC3\xA9\x80\x80", 4, "\xC3\xA9\x80"}, Case{"\xC3xyz", 3, "\xC3x"},
                        Case{"ab\xE2\x82\xAC", 4, "ab"}}) {
    SetDlgItemText(dialog, 101, c.text);
    char buffer[16] = {};
    GetDlgItemText(dialog, 101, buffer, c.size);
    EXPECT_STREQ(buffer, c.expected) << c.text;
  }
}

TEST_F(EditTextTest, NoRoomWritesNothing) {
  SetDlgItemText(dialog, 101, "abc");
  char buffer[4] = "xyz";
  EXPECT_EQ(GetDlgItemText(dialog, 101, buffer, 0), 0);
  EXPECT_STREQ(buffer, "xyz");
  EXPECT_EQ(GetDlgItemText(dialog, 999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
}

TEST_F(EditTextTest, TypingStopsAtTheWidthOfAnEditThatDoesNotScroll) {
  // Edit 102 is 24 units wide and does not scroll: room for 5 characters.
  platform::user::Type(*dialog, 102, "1234567");
  char buffer[16];
  GetDlgItemText(dialog, 102, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "12345");
  EXPECT_EQ(handler.commands.size(), 5u);
  // A program's text is not limited by the width.
  SetDlgItemText(dialog, 102, "1234567");
  GetDlgItemText(dialog, 102, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "1234567");
}

TEST_F(EditTextTest, TypingStopsAtTheTextLimit) {
  SendDlgItemMessage(dialog, 101, EM_LIMITTEXT, 4, 0);
  platform::user::Type(*dialog, 101, "ab\xE2\x82\xAC");  // 5 bytes: the euro does not fit
  char buffer[16];
  GetDlgItemText(dialog, 101, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "ab");
}

TEST_F(EditTextTest, SelectAllAndSelectNone) {
  SetDlgItemText(dialog, 101, "12.34");
  SendDlgItemMessage(dialog, 101, EM_SETSEL, 0, MAKELONG(0, -1));
  EXPECT_EQ(SendDlgItemMessage(dialog, 101, EM_GETSEL, 0, 0), MAKELONG(0, 5));
  SendDlgItemMessage(dialog, 101, EM_SETSEL, 0, MAKELONG(0, 0));
  EXPECT_EQ(SendDlgItemMessage(dialog, 101, EM_GETSEL, 0, 0), MAKELONG(0, 0));
}

TEST_F(EditTextTest, ActionsOnMissingOrWrongControlsAreRefused) {
  EXPECT_FALSE(platform::user::Click(*dialog, 999).ok);
  EXPECT_FALSE(platform::user::Click(*dialog, 101).ok);
  EXPECT_FALSE(platform::user::Type(*dialog, 201, "x").ok);
  EXPECT_FALSE(platform::user::DoubleClick(*dialog, 101).ok);
  EXPECT_FALSE(platform::user::SelectRow(*dialog, 201, 0).ok);  // no rows
  EXPECT_TRUE(handler.commands.empty());
}

TEST_F(EditTextTest, ClickDoubleClickAndSelectNotify) {
  SendDlgItemMessage(dialog, 202, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
  SendDlgItemMessage(dialog, 202, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
  ASSERT_TRUE(platform::user::Click(*dialog, 3).ok);
  ASSERT_TRUE(platform::user::SelectRow(*dialog, 202, 1).ok);
  ASSERT_TRUE(platform::user::DoubleClick(*dialog, 202).ok);
  EXPECT_EQ(handler.commands, (Commands{{3, BN_CLICKED}, {202, LBN_SELCHANGE}, {202, LBN_DBLCLK}}));
  EXPECT_EQ(SendDlgItemMessage(dialog, 202, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendDlgItemMessage(dialog, 202, LB_GETCARETINDEX, 0, 0), 1);
}

TEST_F(EditTextTest, StaleHandlesAnswerNothing) {
  HWND edit = GetDlgItem(dialog, 101);
  platform::DestroyWindow(dialog);
  EXPECT_FALSE(platform::IsLive(dialog));
  EXPECT_FALSE(platform::IsLive(edit));
  EXPECT_EQ(SetDlgItemText(dialog, 101, "x"), FALSE);
  EXPECT_EQ(SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), 0);
  EXPECT_TRUE(handler.commands.empty());
}

}  // namespace

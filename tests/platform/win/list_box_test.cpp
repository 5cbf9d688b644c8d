#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fake_presenter.h"
#include "platform/win/model.h"
#include "platform/win/windows.h"

namespace {

constexpr int kSorted = 201;
constexpr int kUnsorted = 202;

class ListBoxTest : public ::testing::Test {
 protected:
  platform_test::FakePresenter presenter;
  HWND dialog = platform::CreateDialogWindow("TESTDLG", nullptr);

  LRESULT Send(int id, UINT message, WPARAM w = 0, LPARAM l = 0) {
    return SendDlgItemMessage(dialog, id, message, w, l);
  }
  LRESULT Add(int id, const char* text) {
    return Send(id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  std::vector<std::string> Rows(int id) {
    std::vector<std::string> rows;
    const LRESULT n = Send(id, LB_GETCOUNT);
    for (LRESULT i = 0; i < n; ++i) {
      char buffer[128] = {};
      const LRESULT length =
          Send(id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
      rows.emplace_back(buffer);
      EXPECT_EQ(length, static_cast<LRESULT>(rows.back().size()));
    }
    return rows;
  }
};

TEST_F(ListBoxTest, SortedListOrdersWithoutCaseThenWithCase) {
  ASSERT_NE(dialog, nullptr);
  for (const char* row : {"beta", "alpha", "Beta", "ALPHA", "_x", "Alpha", "!b"}) Add(kSorted, row);
  EXPECT_EQ(Rows(kSorted),
            (std::vector<std::string>{"!b", "_x", "ALPHA", "Alpha", "alpha", "Beta", "beta"}));
  // The index of the new row is where it went.
  EXPECT_EQ(Add(kSorted, "alphA"), 4);
  EXPECT_EQ(Rows(kSorted)[4], "alphA");
}

TEST_F(ListBoxTest, UnsortedListAppendsAndInserts) {
  EXPECT_EQ(Add(kUnsorted, "b"), 0);
  EXPECT_EQ(Add(kUnsorted, "a"), 1);
  EXPECT_EQ(Send(kUnsorted, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("c")), 1);
  EXPECT_EQ(
      Send(kUnsorted, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("d")), 3);
  EXPECT_EQ(Send(kUnsorted, LB_INSERTSTRING, 9, reinterpret_cast<LPARAM>("x")), LB_ERR);
  EXPECT_EQ(Rows(kUnsorted), (std::vector<std::string>{"b", "c", "a", "d"}));
}

TEST_F(ListBoxTest, EmptyListAnswersAsThePlatformDoes) {
  char buffer[8] = "keep";
  EXPECT_EQ(Send(kSorted, LB_GETCOUNT), 0);
  EXPECT_EQ(Send(kSorted, LB_GETCARETINDEX), 0);
  EXPECT_EQ(Send(kSorted, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
  EXPECT_STREQ(buffer, "keep");
  EXPECT_EQ(Send(kSorted, LB_GETTEXTLEN, 0), LB_ERR);
  EXPECT_EQ(Send(kSorted, LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(Send(kSorted, LB_SETCURSEL, 0), LB_ERR);
  EXPECT_EQ(Send(kSorted, LB_DELETESTRING, 0), LB_ERR);
}

TEST_F(ListBoxTest, BadRowGivesError) {
  Add(kUnsorted, "only");
  char buffer[8] = "keep";
  EXPECT_EQ(Send(kUnsorted, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
  EXPECT_EQ(Send(kUnsorted, LB_GETTEXT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(buffer)),
            LB_ERR);
  EXPECT_STREQ(buffer, "keep");
}

TEST_F(ListBoxTest, SetCurSelMovesSelectionAndCaret) {
  for (const char* row : {"a", "b", "c"}) Add(kUnsorted, row);
  EXPECT_EQ(Send(kUnsorted, LB_SETCURSEL, 2), 2);
  EXPECT_EQ(Send(kUnsorted, LB_GETCURSEL), 2);
  EXPECT_EQ(Send(kUnsorted, LB_GETCARETINDEX), 2);
  EXPECT_EQ(Send(kUnsorted, LB_SETCURSEL, 7), LB_ERR);
  EXPECT_EQ(Send(kUnsorted, LB_GETCURSEL), 2);
}

TEST_F(ListBoxTest, SelectionFollowsItsRowWhenRowsComeAndGo) {
  for (const char* row : {"b", "d", "f"}) Add(kSorted, row);
  Send(kSorted, LB_SETCURSEL, 1);  // "d"
  Add(kSorted, "a");               // before it
  EXPECT_EQ(Send(kSorted, LB_GETCURSEL), 2);
  EXPECT_EQ(Send(kSorted, LB_GETCARETINDEX), 2);
  Add(kSorted, "z");  // after it
  EXPECT_EQ(Send(kSorted, LB_GETCURSEL), 2);
  EXPECT_EQ(Send(kSorted, LB_DELETESTRING, 0), 4);  // rows left
  EXPECT_EQ(Send(kSorted, LB_GETCURSEL), 1);
  // Deleting the selected row leaves no selection; the caret stays put.
  EXPECT_EQ(Send(kSorted, LB_DELETESTRING, 1), 3);
  EXPECT_EQ(Send(kSorted, LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(Send(kSorted, LB_GETCARETINDEX), 1);
  // The caret of a deleted last row moves to the new last row.
  Send(kSorted, LB_SETCURSEL, 2);
  Send(kSorted, LB_DELETESTRING, 2);
  EXPECT_EQ(Send(kSorted, LB_GETCARETINDEX), 1);
}

TEST_F(ListBoxTest, ResetContentEmptiesTheList) {
  for (const char* row : {"a", "b"}) Add(kUnsorted, row);
  Send(kUnsorted, LB_SETCURSEL, 1);
  Send(kUnsorted, LB_RESETCONTENT);
  EXPECT_EQ(Send(kUnsorted, LB_GETCOUNT), 0);
  EXPECT_EQ(Send(kUnsorted, LB_GETCURSEL), LB_ERR);
  EXPECT_EQ(Send(kUnsorted, LB_GETCARETINDEX), 0);
}

TEST_F(ListBoxTest, ComboBoxKeepsItsRowsInOrderOfAdding) {
  for (const char* row : {"Deposit", "Reinvest", "Withdraw"}) {
    SendDlgItemMessage(dialog, 301, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  }
  EXPECT_EQ(SendDlgItemMessage(dialog, 301, CB_GETCOUNT, 0, 0), 3);
  char buffer[16] = {};
  EXPECT_EQ(SendDlgItemMessage(dialog, 301, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buffer)), 8);
  EXPECT_STREQ(buffer, "Reinvest");
  EXPECT_EQ(SendDlgItemMessage(dialog, 301, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(buffer)),
            CB_ERR);
}

TEST_F(ListBoxTest, FixedFontIsTheStockFixedFont) {
  platform::Window* list = GetDlgItem(dialog, kSorted);
  ASSERT_NE(list, nullptr);
  Send(kSorted, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), 0);
  EXPECT_FALSE(list->fixedFont);
  Send(kSorted, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), 0);
  EXPECT_TRUE(list->fixedFont);
  EXPECT_EQ(Send(kSorted, WM_GETFONT),
            reinterpret_cast<LRESULT>(GetStockObject(SYSTEM_FIXED_FONT)));
}

// A list gets its font again with every row a refill adds: only a new font
// is a change the presenter shows.
TEST(ListBoxFont, TheSameFontAgainIsNoChangeToShow) {
  class FontCounting : public platform_test::FakePresenter {
   public:
    int fontChanges = 0;
    void Changed(platform::Window&, platform::Change what) override {
      if (what == platform::Change::Font) ++fontChanges;
    }
  } presenter;
  HWND dialog = platform::CreateDialogWindow("TESTDLG", nullptr);
  platform::Window* list = GetDlgItem(dialog, kSorted);
  ASSERT_NE(list, nullptr);
  const auto font = [&](int stock) {
    SendDlgItemMessage(dialog, kSorted, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(stock)),
                       0);
  };
  for (int row = 0; row < 3; ++row) font(SYSTEM_FIXED_FONT);
  EXPECT_EQ(presenter.fontChanges, 1);
  EXPECT_TRUE(list->fixedFont);
  font(SYSTEM_FONT);
  EXPECT_EQ(presenter.fontChanges, 2);
  EXPECT_FALSE(list->fixedFont);
}

}  // namespace

// Rows given as data (LB_INSERTROWDATA): each row's text is made by the
// maker when it is first read, then stays as made; selection and caret
// follow their rows as they do for rows given as texts.
namespace made_rows {

struct Pair {
  int number;
  char word[8];
};

int g_made = 0;  // texts made so far

void MakePairText(const void* data, std::size_t size, std::string* text) {
  ++g_made;
  Pair pair{};
  std::memcpy(&pair, data, std::min(size, sizeof pair));
  *text = std::to_string(pair.number) + " " + pair.word;
}

LRESULT InsertPairs(HWND dialog, int id, int at, const std::vector<Pair>& pairs) {
  const LBROWDATA given{MakePairText, pairs.data(), sizeof(Pair), static_cast<UINT>(pairs.size())};
  return SendDlgItemMessage(dialog, id, LB_INSERTROWDATA, static_cast<WPARAM>(at),
                            reinterpret_cast<LPARAM>(&given));
}

}  // namespace made_rows

TEST_F(ListBoxTest, RowsGivenAsDataAreMadeWhenFirstReadAndOnlyOnce) {
  using made_rows::InsertPairs;
  made_rows::g_made = 0;
  Add(kUnsorted, "first");
  Add(kUnsorted, "last");
  Send(kUnsorted, LB_SETCURSEL, 1);  // "last"
  std::vector<made_rows::Pair> pairs{{1, "one"}, {22, "two"}, {333, "three"}};
  EXPECT_EQ(InsertPairs(dialog, kUnsorted, 1, pairs), 1);
  pairs[0] = {9, "changed"};  // the list keeps its own copy of the data
  EXPECT_EQ(made_rows::g_made, 0);
  EXPECT_EQ(Send(kUnsorted, LB_GETCOUNT), 5);
  EXPECT_EQ(Send(kUnsorted, LB_GETCURSEL), 4);
  EXPECT_EQ(Send(kUnsorted, LB_GETCARETINDEX), 4);
  EXPECT_EQ(Send(kUnsorted, LB_GETTEXTLEN, 2), 6);  // "22 two"
  EXPECT_EQ(made_rows::g_made, 1);
  EXPECT_EQ(Rows(kUnsorted),
            (std::vector<std::string>{"first", "1 one", "22 two", "333 three", "last"}));
  EXPECT_EQ(made_rows::g_made, 3);
  Rows(kUnsorted);
  EXPECT_EQ(made_rows::g_made, 3);
  // -1 appends; rows taken out and put in around made and unmade rows
  // leave every other row as it was.
  EXPECT_EQ(InsertPairs(dialog, kUnsorted, -1, {{4, "four"}, {5, "five"}}), 5);
  EXPECT_EQ(Send(kUnsorted, LB_DELETESTRING, 0), 6);
  EXPECT_EQ(Send(kUnsorted, LB_INSERTSTRING, 4, reinterpret_cast<LPARAM>("text")), 4);
  EXPECT_EQ(Rows(kUnsorted), (std::vector<std::string>{"1 one", "22 two", "333 three", "last",
                                                       "text", "4 four", "5 five"}));
  EXPECT_EQ(made_rows::g_made, 5);
}

TEST_F(ListBoxTest, RowsGivenAsDataGoIntoASortedListByTheirTexts) {
  Add(kSorted, "2 b");
  EXPECT_EQ(made_rows::InsertPairs(dialog, kSorted, -1, {{3, "c"}, {1, "a"}}), 1);
  EXPECT_EQ(Rows(kSorted), (std::vector<std::string>{"1 a", "2 b", "3 c"}));
}

TEST_F(ListBoxTest, RowsGivenAsDataAreRefusedOutsideTheList) {
  Add(kUnsorted, "a");
  const made_rows::Pair pair{1, "x"};
  const LBROWDATA noMaker{nullptr, &pair, sizeof pair, 1};
  const LBROWDATA noData{made_rows::MakePairText, nullptr, sizeof pair, 1};
  const LBROWDATA none{made_rows::MakePairText, nullptr, sizeof pair, 0};
  const auto insert = [&](int at, const LBROWDATA* given) {
    return Send(kUnsorted, LB_INSERTROWDATA, static_cast<WPARAM>(at),
                reinterpret_cast<LPARAM>(given));
  };
  EXPECT_EQ(insert(2, &none), LB_ERR);  // past the end
  EXPECT_EQ(insert(-2, &none), LB_ERR);
  EXPECT_EQ(insert(0, &noMaker), LB_ERR);
  EXPECT_EQ(insert(0, &noData), LB_ERR);
  EXPECT_EQ(insert(0, nullptr), LB_ERR);
  EXPECT_EQ(insert(1, &none), 1);  // nothing to put in
  EXPECT_EQ(Rows(kUnsorted), std::vector<std::string>{"a"});
}

// A fill of many rows given at once is one change for the presenter to
// show, not one a row.
TEST(ListBoxRowData, ABatchOfRowsIsOneChangeToShow) {
  class RowCounting : public platform_test::FakePresenter {
   public:
    int rowChanges = 0;
    void Changed(platform::Window&, platform::Change what) override {
      if (what == platform::Change::Rows) ++rowChanges;
    }
  } presenter;
  HWND dialog = platform::CreateDialogWindow("TESTDLG", nullptr);
  ASSERT_NE(dialog, nullptr);
  std::vector<made_rows::Pair> pairs(1000, made_rows::Pair{7, "seven"});
  EXPECT_EQ(made_rows::InsertPairs(dialog, kUnsorted, -1, pairs), 0);
  EXPECT_EQ(presenter.rowChanges, 1);
  EXPECT_EQ(SendDlgItemMessage(dialog, kUnsorted, LB_GETCOUNT, 0, 0), 1000);
}

// A destroyed list answers nothing: its rows go with it, not when the
// model is reset.
TEST(ListBoxRowData, ADestroyedListLetsItsRowsGo) {
  platform_test::FakePresenter presenter;
  HWND dialog = platform::CreateDialogWindow("TESTDLG", nullptr);
  ASSERT_NE(dialog, nullptr);
  platform::Window* list = GetDlgItem(dialog, kUnsorted);
  ASSERT_NE(list, nullptr);
  made_rows::InsertPairs(dialog, kUnsorted, -1, {{1, "a"}, {2, "b"}});
  SendDlgItemMessage(dialog, kUnsorted, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("c"));
  ASSERT_EQ(list->rows.size(), 3u);
  platform::DestroyWindow(dialog);
  EXPECT_EQ(list->rows.size(), 0u);
}

// What the list's messages did to its rows is kept for the one who shows
// them: a fill as one range, a refill as a reset, a row taken out as such.
TEST_F(ListBoxTest, TheRowsEditsAreKeptForTheirShowing) {
  using Kind = platform::RowEdits::Kind;
  platform::Window* list = GetDlgItem(dialog, kUnsorted);
  ASSERT_NE(list, nullptr);
  const std::vector<made_rows::Pair> pairs(500, made_rows::Pair{7, "seven"});
  struct Case {
    const char* name;
    std::function<void()> act;
    platform::RowEdits::Taken want;
  };
  const std::vector<Case> cases{
      {"rows added one by one",
       [&] {
         for (const char* row : {"a", "b", "c"}) Add(kUnsorted, row);
       },
       {false, {{Kind::Insert, 0, 3}}}},
      {"a batch put in between",
       [&] { made_rows::InsertPairs(dialog, kUnsorted, 1, pairs); },
       {false, {{Kind::Insert, 1, 500}}}},
      {"a row taken out, one put in elsewhere",
       [&] {
         Send(kUnsorted, LB_DELETESTRING, 0);
         Send(kUnsorted, LB_INSERTSTRING, 3, reinterpret_cast<LPARAM>("x"));
       },
       {false, {{Kind::Erase, 0, 1}, {Kind::Insert, 3, 1}}}},
      {"emptied and filled again",
       [&] {
         Send(kUnsorted, LB_RESETCONTENT);
         made_rows::InsertPairs(dialog, kUnsorted, -1, pairs);
       },
       {true, {}}},
      {"a bad row changes nothing",
       [&] {
         Send(kUnsorted, LB_DELETESTRING, 900);
         Send(kUnsorted, LB_INSERTSTRING, 900, reinterpret_cast<LPARAM>("x"));
       },
       {false, {}}},
  };
  list->rowEdits.Take();
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(list->rowEdits.Take(), c.want) << c.name;
  }
  // A destroyed list's rows went all at once.
  platform::DestroyWindow(dialog);
  EXPECT_TRUE(list->rowEdits.Take().reset);
}

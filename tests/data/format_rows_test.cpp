// The row operations put their rows into the dialogs' lists, in the
// fixed-pitch font: the fund list sorted, the registry in walk order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/formatting.h"
#include "platform/win/model.h"
#include "platform/win/windows.h"

namespace {

// Reads a list box back as strings, top to bottom, so a comparison checks order as well as
// content. A failed count comes back as LB_ERR (-1), so the loop never runs and the result is
// empty.
std::vector<std::string> Rows(HWND dialog, int list) {
  std::vector<std::string> rows;
  const LRESULT count = SendDlgItemMessage(dialog, list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXT takes no buffer size, so each row must fit in 255 characters plus the terminator.
    char text[256] = {};
    SendDlgItemMessage(dialog, list, LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

class FormatRowsTest : public testing::Test {
 protected:
  // Runs even when an ASSERT ends a test early; neither test destroys its dialog itself.
  void TearDown() override { platform::ResetModel(); }
};

TEST_F(FormatRowsTest, FundRowsGoSortedIntoList201InTheFixedFont) {
  HWND dialog = platform::CreateDialogWindow("FUNDLIST", nullptr);
  ASSERT_NE(dialog, nullptr);
  // ZED goes in before ABC, so insertion order alone would fail the comparison below.
  FormatFundRow("!ZED.dbf    ", 10, 1, "+", dialog);
  FormatFundRow("!ABC.dbf    ", 12.3456, 100.5, "-", dialog);
  EXPECT_EQ(Rows(dialog, 201),
            (std::vector<std::string>{FundRowText("!ABC.dbf    ", 12.3456, 100.5, "-"),
                                      FundRowText("!ZED.dbf    ", 10, 1, "+")}));
  EXPECT_EQ(SendDlgItemMessage(dialog, 201, WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(GetStockObject(SYSTEM_FIXED_FONT)));
  EXPECT_TRUE(Rows(dialog, 202).empty());
}

TEST_F(FormatRowsTest, TransactionRowsGoInOrderIntoList601InTheFixedFont) {
  HWND dialog = platform::CreateDialogWindow("TRANSLIST", nullptr);
  ASSERT_NE(dialog, nullptr);
  // The later date goes in first: a sorting list would put 04/30/93 on top and fail.
  FormatTransRow(dialog, "05/01/93", 12.34, 8.104, "Withdraw", 100);
  FormatTransRow(dialog, "04/30/93", 10, 2.5, "Deposit", 25);
  EXPECT_EQ(Rows(dialog, 601),
            (std::vector<std::string>{TransRowText("05/01/93", 12.34, 8.104, "Withdraw", 100),
                                      TransRowText("04/30/93", 10, 2.5, "Deposit", 25)}));
  EXPECT_EQ(SendDlgItemMessage(dialog, 601, WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(GetStockObject(SYSTEM_FIXED_FONT)));
}

}  // namespace

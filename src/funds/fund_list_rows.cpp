#include "funds/fund_list_rows.h"

#include <cstddef>
#include <vector>

std::string FundListCaretRow(HWND window) {
  const auto caret =
      static_cast<WPARAM>(SendDlgItemMessage(window, kFundList, LB_GETCARETINDEX, 0, 0));
  const LRESULT length = SendDlgItemMessage(window, kFundList, LB_GETTEXTLEN, caret, 0);
  if (length == LB_ERR || length < 0) return {};
  std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
  if (SendDlgItemMessage(window, kFundList, LB_GETTEXT, caret,
                         reinterpret_cast<LPARAM>(text.data())) == LB_ERR) {
    return {};
  }
  return text.data();
}

#include "funds/fund_list_rows.h"

#include <cstddef>
#include <vector>

#include "data/formatting.h"

std::string FundListRowText(std::string_view name, double nav, double shares,
                            std::string_view trend, const std::optional<FundDetails>& details) {
  std::string row = FundRowText(name, nav, shares, trend);
  const std::string more = DetailsText(FirstWord(name), details);
  if (more.empty()) return row;
  if (row.size() < kFundNameColumn) row.resize(kFundNameColumn, ' ');
  return row + more;
}

void AddFundListRow(HWND window, std::string_view name, double nav, double shares,
                    std::string_view trend, const std::optional<FundDetails>& details) {
  AddListRow(window, kFundList, FundListRowText(name, nav, shares, trend, details));
}

LRESULT FundListRowOf(HWND window, const std::string& text, LRESULT fallback) {
  const LRESULT count = SendDlgItemMessage(window, kFundList, LB_GETCOUNT, 0, 0);
  for (LRESULT row = 0; row < count; ++row) {
    const LRESULT length =
        SendDlgItemMessage(window, kFundList, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length != static_cast<LRESULT>(text.size())) continue;
    std::vector<char> rowText(static_cast<size_t>(length) + 1, '\0');
    SendDlgItemMessage(window, kFundList, LB_GETTEXT, static_cast<WPARAM>(row),
                       reinterpret_cast<LPARAM>(rowText.data()));
    if (text == rowText.data()) return row;
  }
  return fallback;
}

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

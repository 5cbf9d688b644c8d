#pragma once
// The fund list's rows (kFundList), and what the fund summaries read back
// from them.
#include <optional>
#include <string>
#include <string_view>

#include "data/fund_details.h"
#include "data/window_ids.h"
#include "platform/win/windows.h"

// Characters of a row before the fund's full name: the file name, NAV and
// trend, shares and value columns, and two blanks.
inline constexpr std::size_t kFundNameColumn = 67;

// The row of a fund: its master record's columns as they always were, then,
// when its details say more than its file name, its full name and ticker in
// a column of their own. The row still starts with the file name, so that
// the list sorts by it and FirstWord of a row names the fund.
std::string FundListRowText(std::string_view name, double nav, double shares,
                            std::string_view trend, const std::optional<FundDetails>& details);
// Adds that row to the fund list of the window, in the fixed-pitch font.
void AddFundListRow(HWND window, std::string_view name, double nav, double shares,
                    std::string_view trend, const std::optional<FundDetails>& details);

// The row of the fund list holding exactly this text, or fallback when
// there is none.
LRESULT FundListRowOf(HWND window, const std::string& text, LRESULT fallback);

// The text of the row holding the caret of the fund list of the window, or
// empty when the list has no row there.
std::string FundListCaretRow(HWND window);

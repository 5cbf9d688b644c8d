#pragma once
// What the fund summaries read back from the fund list (list 201).
#include <string>

#include "platform/win/windows.h"

inline constexpr int kFundList = 201;

// The text of the row holding the caret of the fund list of the window, or
// empty when the list has no row there.
std::string FundListCaretRow(HWND window);

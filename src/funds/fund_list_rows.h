#pragma once
// What the fund summaries read back from the fund list.
#include <string>

#include "data/window_ids.h"
#include "platform/win/windows.h"

// The text of the row holding the caret of the fund list of the window, or
// empty when the list has no row there.
std::string FundListCaretRow(HWND window);

#pragma once
// The messages a window or control answers, by the kind of control.

#include "platform/win/model.h"

namespace platform {

LRESULT HandleMessage(Window& window, UINT message, WPARAM wParam, LPARAM lParam);

// Row placement of LB_ADDSTRING in a sorted list: case-insensitive order,
// then case-sensitive for ties; equal rows keep their order of adding.
std::size_t SortedPosition(const RowTexts& rows, std::string_view row);

}  // namespace platform

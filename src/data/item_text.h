#pragma once
// Reading the whole text of a dialog item, whatever its length.

#include <string>

#include "platform/win/windows.h"

// The text of control id of the dialog, with room for room - 1 bytes.
std::string ItemText(HWND dialog, int id, int room = 1024);

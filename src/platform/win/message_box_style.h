#pragma once
// What a message box style means for its buttons, for every presenter alike.

#include <vector>

#include "platform/win/windows.h"

namespace platform {

// The answers of the box's buttons, in their order from left to right.
std::vector<int> MessageBoxAnswers(UINT style);
// The answer of its default button, the one Enter presses and that has the
// focus when the box comes up: the first, or the second or third named by
// MB_DEFBUTTON2 / MB_DEFBUTTON3 when the box has that many buttons.
int DefaultAnswer(UINT style);
// Its position among the buttons (0 for the first).
int DefaultButtonIndex(UINT style);

}  // namespace platform

#pragma once
// The window hints of the program's dialogs and message boxes: a dialog's
// type (transient for its owner, which the window system keeps it above),
// a title with the close button only, and a fixed size, so that a window
// manager offers neither minimise nor maximise nor a resizing border.

#include <Qt>

namespace platform::qt {

// The owner is given as the widget's parent; the fixed size by
// setFixedSize (the window system's minimum and maximum sizes agree).
inline constexpr Qt::WindowFlags kDialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint;

}  // namespace platform::qt

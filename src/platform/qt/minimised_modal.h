#pragma once
// A modal window that a window manager minimises anyway (openbox offers it
// for any window, whatever its hints, and minimises the owner with it): it
// is shown again at once, with its owner, so that the program is never left
// hidden behind a dialog that waits for an answer, with no taskbar to bring
// it back from.

class QWidget;

namespace platform::qt {

// Watches the window for as long as it lives.
void RestoreWhenMinimised(QWidget* modal);

}  // namespace platform::qt

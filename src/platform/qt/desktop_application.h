#pragma once
// The program's settings of the Qt application object: its name, icon and
// desktop entry, and the lifetime rule the program's own windows need.

namespace platform::qt {

// Call once, after the QApplication exists. No application display name is
// set: the window system would add it to the title of every window and box.
void ConfigureDesktopApplication();

}  // namespace platform::qt

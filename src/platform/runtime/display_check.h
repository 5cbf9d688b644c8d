#pragma once
// Whether the desktop program will find a display to show its windows on,
// judged before the toolkit is started (which would abort without one).

#include <vector>

namespace platform {

// toolkitArgs: the arguments passed on to the toolkit (-platform NAME).
// A platform named there or in QT_QPA_PLATFORM that needs no display
// (offscreen, vnc, ...) counts as one; the X11 and Wayland platforms need
// DISPLAY or WAYLAND_DISPLAY.
bool DisplayAvailable(const std::vector<char*>& toolkitArgs);

}  // namespace platform

#pragma once
// The registry opened on the desktop: the program run in this process with
// the desktop presenter on the offscreen platform (today fixed, the books'
// own WIN.INI), the fund "bench" chosen in the file dialog as a person
// chooses it, timed from the dialog's OK to the registry's list painted with
// all its rows; the registry and the program are closed again after.

#include <filesystem>
#include <optional>

namespace bench {

// Seconds, or nothing when the registry was not shown with `rows` rows (a
// run that waits too long is closed).
std::optional<double> DesktopOpenSeconds(const std::filesystem::path& books, int rows);

}  // namespace bench

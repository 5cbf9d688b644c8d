#pragma once
// What a screen reader says of the program's windows: a dialog is a dialog
// named by its caption; a button by its word (the standard OK and Cancel
// faces by "OK" and "Cancel", a picture by the text beside it); a field, a
// list or a choice by the label before it (to its left on its line, else
// above it; a list under column headings by all of them); a group shade by
// its caption or the texts within it; a chart by its title. A static is its
// own text, and one without text shows nothing and is not offered.

#include <QString>

#include "platform/win/model.h"

namespace platform::qt {

// The name of a control of the dialog; empty for statics (their text is
// their name) and for what has none.
QString AccessibleNameOf(const Window& control, const Window& dialog);

// Gives the program's own widgets their roles (the dialog window, the group
// shade, the chart); once, after the application object is made.
void InstallAccessibleRoles();

}  // namespace platform::qt

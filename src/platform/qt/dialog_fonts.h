#pragma once
// The fonts of dialogs: a proportional face for texts and a fixed-pitch face
// whose characters are exactly 8 pixels wide at 100 %, as the program's rows
// are laid out for.

#include <QFont>

namespace platform::qt {

inline constexpr int kPixelsPerUnit = 2;       // per dialog unit, at 100 %
inline constexpr qreal kFixedCharWidth = 8.0;  // pixels, at 100 %

QFont DialogFont();
QFont BoldDialogFont();
QFont FixedFont();

}  // namespace platform::qt

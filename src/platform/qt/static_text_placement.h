#pragma once
// Where a static's text stands in its rectangle. The template places a
// static's text at the top of its rectangle and a field's text inside the
// field's border, lower; a label beside a field (its rows within the
// field's rows) is drawn on the field's text line, so that both stand on
// one baseline. A static inside a shaded panel keeps its text clear of the
// panel's bevel.

#include <QHash>

#include "platform/win/model.h"

class QWidget;

namespace platform::qt {

// Pixels of face kept between a panel's bevel and a text inside it.
inline constexpr int kPanelTextClearance = 3;

// Call once the dialog's controls have their geometry (and the combo boxes
// have laid out their edit parts: when the dialog is shown).
void PlaceStaticTexts(const Window& dialog, const QHash<const Window*, QWidget*>& widgets);

}  // namespace platform::qt

#pragma once
// What the model holds of a control, shown on its widget: texts in UTF-8,
// an edit's selection, a list's rows. Used as the widgets are made and each
// time the model changes.

#include <QString>
#include <string>
#include <string_view>

#include "platform/win/model.h"

class QLineEdit;

namespace platform::qt {

class RowListView;

QString FromModel(std::string_view text);
std::string ToModel(const QString& text);

// The model's selection (byte offsets) as the edit's (character offsets).
void ApplyEditSelection(QLineEdit* edit, const Window& model);

// Shows the list's rows (those put in or taken out since the last time),
// caret and selection without flicker or signals.
void ShowRows(RowListView* list, const Window& c);

}  // namespace platform::qt

#include "platform/qt/static_text_placement.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>
#include <cstdlib>

namespace platform::qt {
namespace {

constexpr int kFieldUnits = 12;  // a one-line field's height in dialog units
constexpr int kPixelsPerUnit = 2;

bool IsField(const Window& c) {
  return c.control == ControlKind::Edit || c.control == ControlKind::ComboBox;
}

// The field beside the static, nearest across: its rows hold the static's.
const Window* FieldBeside(const Window& dialog, const Window& label) {
  const Window* best = nullptr;
  int bestGap = 0;
  for (const Window* c : dialog.children) {
    if (c->destroyed || !IsField(*c)) continue;
    const int height = std::min(c->cy, kFieldUnits);
    if (label.y < c->y || label.y + label.cy > c->y + height) continue;
    int gap = 0;
    if (label.x + label.cx <= c->x) {
      gap = c->x - (label.x + label.cx);
    } else if (label.x >= c->x + c->cx) {
      gap = label.x - (c->x + c->cx);
    } else {
      continue;
    }
    if (best == nullptr || gap < bestGap) {
      best = c;
      bestGap = gap;
    }
  }
  return best;
}

// The top of a field's text in dialog pixels: a line edit centres its
// line inside its frame, as QLineEdit does.
int FieldTextTop(QWidget* field, const QWidget* dialogWidget) {
  QLineEdit* line = qobject_cast<QLineEdit*>(field);
  int frame = 0;
  if (line != nullptr) {
    if (line->hasFrame())
      frame = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line);
  } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
    line = combo->lineEdit();
  }
  if (line == nullptr) return field->geometry().top();
  const int lineHeight = QFontMetrics(line->font()).height();
  const int inner = line->height() - 2 * frame;
  const int top = frame + (inner - lineHeight + 1) / 2;
  return line->mapTo(dialogWidget, QPoint(0, top)).y();
}

// The smallest shaded panel that holds the static.
const Window* PanelAround(const Window& dialog, const Window& label) {
  const Window* best = nullptr;
  for (const Window* c : dialog.children) {
    if (c->destroyed || c->control != ControlKind::Shade) continue;
    const bool holds = label.x >= c->x && label.y >= c->y && label.x + label.cx <= c->x + c->cx &&
                       label.y + label.cy <= c->y + c->cy;
    if (holds && (best == nullptr || c->cx * c->cy < best->cx * best->cy)) best = c;
  }
  return best;
}

}  // namespace

void PlaceStaticTexts(const Window& dialog, const QHash<const Window*, QWidget*>& widgets) {
  for (const Window* c : dialog.children) {
    if (c->destroyed || c->control != ControlKind::Static) continue;
    auto* label = qobject_cast<QLabel*>(widgets.value(c, nullptr));
    if (label == nullptr) continue;
    QMargins margins;
    QRect geometry = label->geometry();
    if (const Window* field = FieldBeside(dialog, *c)) {
      if (QWidget* fieldWidget = widgets.value(field, nullptr)) {
        const QWidget* dialogWidget = label->parentWidget();
        margins.setTop(std::max(0, FieldTextTop(fieldWidget, dialogWidget) - geometry.top()));
        // Room below for the whole line, descenders included.
        const int need = margins.top() + QFontMetrics(label->font()).height() + 1;
        geometry.setHeight(std::max(geometry.height(), need));
      }
    }
    if (const Window* panel = PanelAround(dialog, *c)) {
      const int edge = 1;
      const int left = panel->x * kPixelsPerUnit + edge + kPanelTextClearance;
      const int right = (panel->x + panel->cx) * kPixelsPerUnit - edge - kPanelTextClearance;
      margins.setLeft(std::max(0, left - geometry.left()));
      margins.setRight(std::max(0, geometry.left() + geometry.width() - right));
    }
    label->setGeometry(geometry);
    label->setContentsMargins(margins);
  }
}

}  // namespace platform::qt

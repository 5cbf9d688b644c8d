#include "platform/qt/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/qt/chart_view.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/shade_panel.h"

namespace platform::qt {
namespace {

QString FromModel(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label's text as spoken: without its mnemonic marks and outer blanks.
QString Spoken(const std::string& text) {
  QString spoken = FromModel(text);
  spoken.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return spoken.simplified();
}

bool HasLetter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

bool IsLabel(const Window& w) {
  return w.control == ControlKind::Static && w.visible && !Spoken(w.text).isEmpty();
}

bool RowsOverlap(const Window& a, const Window& b) {
  return a.y < b.y + b.cy && b.y < a.y + a.cy;
}
bool ColumnsOverlap(const Window& a, const Window& b) {
  return a.x < b.x + b.cx && b.x < a.x + a.cx;
}

// The label to the left of the control on its line, else the nearest above
// it; with `headings`, every label of that row above it, left to right.
QString LabelBefore(const Window& control, const Window& dialog, bool headings) {
  const Window* best = nullptr;
  int bestDistance = INT_MAX;
  bool above = false;
  for (const Window* s : dialog.children) {
    if (!IsLabel(*s)) continue;
    if (RowsOverlap(*s, control) && s->x + s->cx <= control.x + 4) {
      const int distance = control.x - (s->x + s->cx);
      if (distance < bestDistance || above) {
        best = s;
        bestDistance = distance;
        above = false;
      }
    } else if (ColumnsOverlap(*s, control) && s->y + s->cy <= control.y + 2 &&
               (best == nullptr || above)) {
      const int distance = control.y - (s->y + s->cy);
      if (distance < bestDistance) {
        best = s;
        bestDistance = distance;
        above = true;
      }
    }
  }
  if (best == nullptr) return {};
  if (!above || !headings) return Spoken(best->text);
  std::vector<const Window*> row;
  for (const Window* s : dialog.children) {
    if (IsLabel(*s) && s->y == best->y && ColumnsOverlap(*s, control)) row.push_back(s);
  }
  std::sort(row.begin(), row.end(), [](const Window* a, const Window* b) { return a->x < b->x; });
  QStringList texts;
  for (const Window* s : row) texts << Spoken(s->text);
  return texts.join(QStringLiteral(", "));
}

// The nearest label in any direction: what a picture shows.
QString NearestLabel(const Window& control, const Window& dialog) {
  const Window* best = nullptr;
  long bestDistance = LONG_MAX;
  for (const Window* s : dialog.children) {
    if (!IsLabel(*s)) continue;
    const long dx = std::max({0, s->x - (control.x + control.cx), control.x - (s->x + s->cx)});
    const long dy = std::max({0, s->y - (control.y + control.cy), control.y - (s->y + s->cy)});
    if (dx * dx + dy * dy < bestDistance) {
      best = s;
      bestDistance = dx * dx + dy * dy;
    }
  }
  return best != nullptr ? Spoken(best->text) : QString();
}

// The texts of the labels a shade lies behind.
QString TextsWithin(const Window& shade, const Window& dialog) {
  QStringList texts;
  for (const Window* s : dialog.children) {
    if (IsLabel(*s) && s->x >= shade.x && s->y >= shade.y && s->x + s->cx <= shade.x + shade.cx &&
        s->y + s->cy <= shade.y + shade.cy) {
      texts << Spoken(s->text);
    }
  }
  return texts.join(QStringLiteral(", "));
}

QString ButtonName(const Window& button, const Window& dialog) {
  if (button.id == IDOK) return QStringLiteral("OK");
  if (button.id == IDCANCEL) return QStringLiteral("Cancel");
  // "Button" is the placeholder text of a button whose face is a picture.
  const QString word = Spoken(button.text);
  if (!word.isEmpty() && word != QLatin1String("Button")) return word;
  return NearestLabel(button, dialog);
}

QAccessibleInterface* ProgramRoles(const QString&, QObject* object) {
  if (auto* dialog = qobject_cast<DialogWidget*>(object)) {
    return new QAccessibleWidget(dialog, QAccessible::Dialog);
  }
  if (auto* shade = qobject_cast<ShadePanel*>(object)) {
    return new QAccessibleWidget(shade, QAccessible::Grouping);
  }
  if (auto* chart = qobject_cast<ChartView*>(object)) {
    return new QAccessibleWidget(chart, QAccessible::Chart);
  }
  return nullptr;
}

}  // namespace

QString AccessibleNameOf(const Window& control, const Window& dialog) {
  switch (control.control) {
    case ControlKind::Button:
      return ButtonName(control, dialog);
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::ListBox: {
      const QString label = LabelBefore(control, dialog, control.control == ControlKind::ListBox);
      // A sign alone ("$") says nothing: the dialog's caption says more.
      return HasLetter(label) ? label : Spoken(dialog.text);
    }
    case ControlKind::Shade: {
      const QString caption = Spoken(control.text);
      return caption.isEmpty() ? TextsWithin(control, dialog) : caption;
    }
    case ControlKind::Chart:
      return Spoken(control.text);
    default:
      return {};
  }
}

void InstallAccessibleRoles() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(ProgramRoles);
}

}  // namespace platform::qt

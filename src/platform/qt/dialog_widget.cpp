#include "platform/qt/dialog_widget.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "platform/qt/accessible_names.h"
#include "platform/qt/bor_button.h"
#include "platform/qt/bor_look.h"
#include "platform/qt/chart_view.h"
#include "platform/qt/control_state.h"
#include "platform/qt/dialog_fonts.h"
#include "platform/qt/dialog_window_flags.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/minimised_modal.h"
#include "platform/qt/row_list_view.h"
#include "platform/qt/shade_panel.h"
#include "platform/qt/static_text_placement.h"

namespace platform::qt {
namespace {

constexpr int kEditUnits = 12;  // the height of a one-line edit

// A static without text shows nothing: it is hidden, so that no screen
// reader offers an empty label.
bool Shown(const Window& control) {
  return control.visible && !(control.control == ControlKind::Static && control.text.empty());
}

}  // namespace

DialogWidget::DialogWidget(Window& dialog, QWidget* owner)
    : QWidget(owner, kDialogWindowFlags), dialog_(&dialog) {
  setObjectName(QString::fromStdString(dialog.templateName));
  setWindowTitle(FromModel(dialog.text));
  setWindowModality(Qt::ApplicationModal);
  RestoreWhenMinimised(this);
  InstallAccessibleRoles();
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(DialogFont());
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kFaceGrey);
  palette.setColor(QPalette::Button, kFaceGrey);
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(palette);
  setFixedSize(dialog.cx * kPixelsPerUnit, dialog.cy * kPixelsPerUnit);
  installEventFilter(this);
  QList<QWidget*> shades;
  for (Window* child : dialog.children) {
    if (child->destroyed) continue;
    QWidget* w = CreateControl(*child);
    if (w == nullptr) continue;
    // A drop-down combo box's height includes its list; the box shows only
    // its edit part, as tall as an edit.
    const int height =
        child->control == ControlKind::ComboBox ? std::min(child->cy, kEditUnits) : child->cy;
    w->setGeometry(child->x * kPixelsPerUnit, child->y * kPixelsPerUnit, child->cx * kPixelsPerUnit,
                   height * kPixelsPerUnit);
    w->setVisible(Shown(*child));
    if (const QString name = AccessibleNameOf(*child, dialog); !name.isEmpty()) {
      w->setAccessibleName(name);
      // The edit part of a choice is read as the choice.
      if (auto* combo = qobject_cast<QComboBox*>(w)) combo->lineEdit()->setAccessibleName(name);
    }
    w->installEventFilter(this);
    for (QObject* inner : w->children()) {
      if (inner->isWidgetType()) inner->installEventFilter(this);
    }
    widgets_.insert(child, w);
    if (child->id != -1) byId_.insert(child->id, w);
    if (child->control == ControlKind::Shade) shades.append(w);
  }
  // Frames lie behind the controls they group, whatever their template place.
  for (QWidget* shade : shades) shade->lower();
  // Place the dialog at its template position within its owner's client
  // area (below the main window's menu bar).
  if (owner != nullptr) {
    QWidget* client = owner;
    if (auto* main = qobject_cast<MainWindowWidget*>(owner)) client = main->client();
    QPoint origin = client->mapToGlobal(QPoint(0, 0));
    move(origin + QPoint(dialog.x * kPixelsPerUnit, dialog.y * kPixelsPerUnit));
  }
}

QWidget* DialogWidget::control(int id) const {
  return byId_.value(id, nullptr);
}
QWidget* DialogWidget::widgetOf(const Window& control) const {
  return widgets_.value(&control, nullptr);
}

// Call this once the dialog is shown: isVisible is false for each control of a hidden window, and
// no control would be chosen. The template order decides, and an edit then gets the model's
// selection.
void DialogWidget::FocusFirstControl() {
  for (Window* child : dialog_->children) {
    QWidget* w = widgetOf(*child);
    if (w != nullptr && w->isVisible() && w->isEnabled() && w->focusPolicy() == Qt::StrongFocus) {
      w->setFocus(Qt::OtherFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(w)) ApplyEditSelection(edit, *child);
      return;
    }
  }
}

void DialogWidget::Sync(Window& window, Change what) {
  if (&window == dialog_) {
    if (what == Change::Title) setWindowTitle(FromModel(window.text));
    return;
  }
  SyncControl(window, what);
}

void DialogWidget::SyncControl(Window& c, Change what) {
  QWidget* w = widgetOf(c);
  if (w == nullptr) return;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (what == Change::Text && edit->text() != FromModel(c.text)) {
      edit->setText(FromModel(c.text));
      ApplyEditSelection(edit, c);
    } else if (what == Change::Selection) {
      ApplyEditSelection(edit, c);
    }
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    if (what == Change::Text) {
      label->setText(FromModel(c.text));
      label->setVisible(Shown(c));
    } else if (what == Change::Font) {
      // A line of heads over the columns of a list in the fixed-pitch font.
      label->setFont(c.fixedFont ? FixedFont() : DialogFont());
    }
  } else if (auto* button = qobject_cast<BorButton*>(w)) {
    if (what == Change::Text) {
      button->setText(FromModel(c.text));
      button->setAccessibleName(AccessibleNameOf(c, *dialog_));
    }
  } else if (auto* shade = qobject_cast<ShadePanel*>(w)) {
    if (what == Change::Text) {
      shade->setCaption(FromModel(c.text));
      shade->setAccessibleName(AccessibleNameOf(c, *dialog_));
    }
  } else if (qobject_cast<RowListView*>(w) != nullptr) {
    if (what == Change::Font) {
      w->setFont(c.fixedFont ? FixedFont() : DialogFont());
    } else {
      ScheduleListFlush(c);
    }
  } else if (auto* chart = qobject_cast<ChartView*>(w)) {
    if (what == Change::Series || what == Change::Text) {
      chart->ShowModel(c);
      chart->setAccessibleName(AccessibleNameOf(c, *dialog_));
    }
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QSignalBlocker block(combo);
    if (what == Change::Rows) {
      QString text = combo->currentText();
      combo->clear();
      for (std::string_view row : c.rows) combo->addItem(FromModel(row));
      combo->setEditText(FromModel(c.text));
    } else if (what == Change::Text && combo->currentText() != FromModel(c.text)) {
      combo->setEditText(FromModel(c.text));
    } else if (what == Change::Selection) {
      ApplyEditSelection(combo->lineEdit(), c);
    }
  }
}

// A list is noted once however many of its rows change, and one timer serves all the lists. With a
// delay of 0 it fires when control returns to the event loop, and not at all if the dialog is gone
// by then.
void DialogWidget::ScheduleListFlush(Window& list) {
  if (!dirtyLists_.contains(&list)) dirtyLists_.append(&list);
  if (flushScheduled_) return;
  flushScheduled_ = true;
  // A refill is many row changes in one response: show them once, after it.
  QTimer::singleShot(0, this, [this] { FlushLists(); });
}

void DialogWidget::FlushLists() {
  // The flag is reset and the list emptied before any row is written, so a change arriving
  // meanwhile starts a new round. After a direct call the pending timer still fires and may find
  // nothing to do.
  flushScheduled_ = false;
  QList<Window*> lists;
  lists.swap(dirtyLists_);
  for (Window* list : lists) {
    // The model may have destroyed the list between the change and this flush, so the pointer is
    // tested before it is used.
    if (IsLive(list)) SyncList(*list);
  }
}

void DialogWidget::SyncList(Window& c) {
  if (auto* list = qobject_cast<RowListView*>(widgetOf(c))) ShowRows(list, c);
}

// A refused action ends here as a line on standard error; the signal handlers learn nothing of it.
void DialogWidget::Act(const ActionResult& result) {
  if (!result.ok) std::fprintf(stderr, "tlvx: %s\n", result.error.c_str());
}

void DialogWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintDialogFace(painter, rect());
}

void DialogWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The fields have their final geometry now, a combo box its edit part.
  if (staticsPlaced_) return;
  staticsPlaced_ = true;
  PlaceStaticTexts(*dialog_, widgets_);
}

// The window stays open unless AllowClose was called before, so code that ends the dialog must
// call that first and then close it.
void DialogWidget::closeEvent(QCloseEvent* event) {
  if (allowClose_) {
    event->accept();
    return;
  }
  // The title bar's Close is the system menu's Close: the model decides.
  event->ignore();
  Act(user::Close(*dialog_));
}

// Returning true keeps the key from the control, so Escape and Enter do not reach an edit or a
// list. Keys with Ctrl or Alt pass through untouched, which leaves Alt mnemonics to Qt.
bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (key->key() == Qt::Key_Escape) {
    Act(user::PressEscape(*dialog_));
    return true;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    // Enter on a focused button presses it; elsewhere the default button.
    if (auto* button = qobject_cast<BorButton*>(focusWidget())) {
      button->click();
    } else {
      Act(user::PressEnter(*dialog_));
    }
    return true;
  }
  if (PressMnemonic(*key)) return true;
  return QWidget::eventFilter(watched, event);
}

bool DialogWidget::PressMnemonic(const QKeyEvent& key) {
  // A letter typed while a push button has the focus is a mnemonic, as with
  // Alt; an edit or a list takes its letters itself.
  if (key.modifiers() & ~Qt::ShiftModifier) return false;
  if (qobject_cast<BorButton*>(focusWidget()) == nullptr) return false;
  const QString typed = key.text();
  if (typed.size() != 1 || !typed[0].isLetterOrNumber()) return false;
  for (Window* child : dialog_->children) {
    auto* button = qobject_cast<BorButton*>(widgetOf(*child));
    if (button == nullptr || !button->isVisible() || !button->isEnabled()) continue;
    // The typed letter is raised to upper case, so both y and Y press a button whose letter is Y.
    // If several buttons share a letter, the first visible and enabled one in template order is
    // pressed.
    if (button->mnemonicLetter() == typed[0].toUpper()) {
      button->click();
      return true;
    }
  }
  return false;
}

}  // namespace platform::qt

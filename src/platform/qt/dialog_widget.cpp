#include "platform/qt/dialog_widget.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "platform/bwcc/bwcc.h"
#include "platform/qt/accessible_names.h"
#include "platform/qt/bor_button.h"
#include "platform/qt/bor_look.h"
#include "platform/qt/chart_view.h"
#include "platform/qt/dialog_fonts.h"
#include "platform/qt/dialog_window_flags.h"
#include "platform/qt/main_window_widget.h"
#include "platform/qt/minimised_modal.h"
#include "platform/qt/picture_image.h"
#include "platform/qt/shade_panel.h"
#include "platform/qt/static_text_placement.h"

namespace platform::qt {
namespace {

QString FromModel(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string ToModel(const QString& text) {
  return text.toUtf8().toStdString();
}

bool SameClass(const std::string& a, const char* b) {
  return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

ButtonFace FaceOf(const Window& button, const QImage& picture) {
  const bool custom = SameClass(button.className, BUTTON_CLASS);
  if (custom && !picture.isNull()) {
    return (button.style & BBS_BITMAP) ? ButtonFace::BareBitmap : ButtonFace::Picture;
  }
  if (custom && button.id == IDOK) return ButtonFace::Ok;
  if (custom && button.id == IDCANCEL) return ButtonFace::Cancel;
  return ButtonFace::Text;
}

Qt::Alignment StaticAlignment(DWORD style) {
  switch (style & 0x0F) {
    case SS_CENTER:
      return Qt::AlignHCenter | Qt::AlignTop;
    case SS_RIGHT:
      return Qt::AlignRight | Qt::AlignTop;
    default:
      return Qt::AlignLeft | Qt::AlignTop;
  }
}

// Character offsets of a byte offset in UTF-8 text.
int CharOffset(const std::string& text, int bytes) {
  if (bytes < 0 || static_cast<std::size_t>(bytes) >= text.size())
    return static_cast<int>(FromModel(text).size());
  return static_cast<int>(FromModel(text.substr(0, static_cast<std::size_t>(bytes))).size());
}

// A field that does not scroll takes only as many characters as it shows;
// the model cuts what is still too long in bytes.
void LimitTyping(QLineEdit* edit, const Window& model) {
  const std::size_t room = model.WidthRoom();
  if (room < 32767) edit->setMaxLength(static_cast<int>(room));
}

void ApplyEditSelection(QLineEdit* edit, const Window& model) {
  int start = CharOffset(model.text, model.selStart);
  int end = CharOffset(model.text, model.selEnd);
  if (end > start) {
    edit->setSelection(start, end - start);
  } else {
    edit->setCursorPosition(start);
  }
}

constexpr int kEditUnits = 12;  // the height of a one-line edit

// A static without text shows nothing: it is hidden, so that no screen
// reader offers an empty label.
bool Shown(const Window& control) {
  return control.visible && !(control.control == ControlKind::Static && control.text.empty());
}

}  // namespace

// Shows the list's rows, caret and selection without flicker or signals.
void ShowRows(QListWidget* list, const Window& c);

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

QWidget* DialogWidget::CreateControl(Window& c) {
  const int id = c.id;
  const bool tabStop = (c.style & WS_TABSTOP) != 0;
  QWidget* result = nullptr;
  switch (c.control) {
    case ControlKind::Button: {
      QImage picture = BitmapImage(ResourceNumber(id + BORBTN_BITMAP_OFFSET));
      auto* button = new BorButton(FaceOf(c, picture), FromModel(c.text), picture, this);
      button->setDefault(c.IsDefaultButton());
      connect(button, &QAbstractButton::clicked, this,
              [this, id] { Act(user::Click(*dialog_, id)); });
      result = button;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(FromModel(c.text), this);
      edit->setFrame(true);
      LimitTyping(edit, c);
      ApplyEditSelection(edit, c);
      connect(edit, &QLineEdit::textEdited, this, [this, id, edit](const QString& text) {
        Act(user::Replace(*dialog_, id, ToModel(text)));
        Window* model = dialog_->Child(id);
        if (model != nullptr && FromModel(model->text) != edit->text()) {
          edit->setText(FromModel(model->text));
        }
      });
      result = edit;
      break;
    }
    case ControlKind::Static: {
      auto* label = new QLabel(FromModel(c.text), this);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(StaticAlignment(c.style));
      label->setAutoFillBackground(false);
      label->setFocusPolicy(Qt::NoFocus);
      result = label;
      break;
    }
    case ControlKind::ListBox: {
      auto* list = new QListWidget(this);
      list->setSelectionMode(QAbstractItemView::SingleSelection);
      list->setUniformItemSizes(true);
      list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      list->setVerticalScrollBarPolicy((c.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
      list->setFrameShape(QFrame::Box);
      list->setFrameShadow(QFrame::Plain);
      list->setLineWidth(1);
      auto select = [this, id](int row) {
        Window* model = dialog_->Child(id);
        if (model == nullptr || row < 0) return;
        if (model->selection != row || model->caret != row) Act(user::SelectRow(*dialog_, id, row));
      };
      connect(list, &QListWidget::currentRowChanged, this, select);
      connect(list, &QListWidget::itemPressed, this,
              [list, select](QListWidgetItem* item) { select(list->row(item)); });
      connect(list, &QListWidget::itemDoubleClicked, this,
              [this, id, list, select](QListWidgetItem* item) {
                select(list->row(item));
                Act(user::DoubleClick(*dialog_, id));
              });
      ShowRows(list, c);
      result = list;
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(this);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setMaxVisibleItems(std::max(1, (c.cy - 12) / 8 + 1));
      LimitTyping(combo->lineEdit(), c);
      for (const std::string& row : c.rows) combo->addItem(FromModel(row));
      combo->setEditText(FromModel(c.text));
      QLineEdit* edit = combo->lineEdit();
      connect(edit, &QLineEdit::textEdited, this, [this, id, edit](const QString& text) {
        Act(user::Replace(*dialog_, id, ToModel(text)));
        Window* model = dialog_->Child(id);
        if (model != nullptr && FromModel(model->text) != edit->text()) {
          edit->setText(FromModel(model->text));
        }
      });
      connect(combo, &QComboBox::activated, this,
              [this, id](int index) { Act(user::SelectRow(*dialog_, id, index)); });
      result = combo;
      break;
    }
    case ControlKind::Shade: {
      result = new ShadePanel(FromModel(c.text), this);
      break;
    }
    case ControlKind::Chart: {
      auto* chart = new ChartView(this);
      chart->ShowModel(c);
      result = chart;
      break;
    }
    case ControlKind::None: {
      auto* label = new QLabel(this);
      result = label;
      break;
    }
  }
  if (result == nullptr) return nullptr;
  result->setObjectName(QStringLiteral("control_%1").arg(id));
  if (c.control == ControlKind::Static || c.control == ControlKind::Shade ||
      c.control == ControlKind::None) {
    result->setFocusPolicy(Qt::NoFocus);
  } else {
    result->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
  if (c.control == ControlKind::ListBox || (c.control == ControlKind::Static && c.fixedFont)) {
    result->setFont(c.fixedFont ? FixedFont() : DialogFont());
  } else if (c.control == ControlKind::Edit || c.control == ControlKind::ComboBox) {
    result->setFont(DialogFont());
  }
  return result;
}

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
  } else if (qobject_cast<QListWidget*>(w) != nullptr) {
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
      for (const std::string& row : c.rows) combo->addItem(FromModel(row));
      combo->setEditText(FromModel(c.text));
    } else if (what == Change::Text && combo->currentText() != FromModel(c.text)) {
      combo->setEditText(FromModel(c.text));
    } else if (what == Change::Selection) {
      ApplyEditSelection(combo->lineEdit(), c);
    }
  }
}

void DialogWidget::ScheduleListFlush(Window& list) {
  if (!dirtyLists_.contains(&list)) dirtyLists_.append(&list);
  if (flushScheduled_) return;
  flushScheduled_ = true;
  // A refill is many row changes in one response: show them once, after it.
  QTimer::singleShot(0, this, [this] { FlushLists(); });
}

void DialogWidget::FlushLists() {
  flushScheduled_ = false;
  QList<Window*> lists;
  lists.swap(dirtyLists_);
  for (Window* list : lists) {
    if (IsLive(list)) SyncList(*list);
  }
}

void DialogWidget::SyncList(Window& c) {
  if (auto* list = qobject_cast<QListWidget*>(widgetOf(c))) ShowRows(list, c);
}

void ShowRows(QListWidget* list, const Window& c) {
  QSignalBlocker block(list);
  list->setUpdatesEnabled(false);
  const int scroll = list->verticalScrollBar()->value();
  // Rewrite rows in place; add or drop only what differs in count.
  const int want = static_cast<int>(c.rows.size());
  while (list->count() > want) delete list->takeItem(list->count() - 1);
  for (int i = 0; i < want; ++i) {
    QString text = FromModel(c.rows[static_cast<std::size_t>(i)]);
    if (i < list->count()) {
      if (list->item(i)->text() != text) list->item(i)->setText(text);
    } else {
      list->addItem(text);
    }
  }
  list->clearSelection();
  if (c.caret >= 0 && c.caret < want) {
    list->selectionModel()->setCurrentIndex(list->model()->index(c.caret, 0),
                                            QItemSelectionModel::NoUpdate);
  }
  if (c.selection >= 0 && c.selection < want) {
    list->item(c.selection)->setSelected(true);
  }
  list->verticalScrollBar()->setValue(scroll);
  if (c.selection >= 0 && c.selection < want) list->scrollToItem(list->item(c.selection));
  list->setUpdatesEnabled(true);
}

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

void DialogWidget::closeEvent(QCloseEvent* event) {
  if (allowClose_) {
    event->accept();
    return;
  }
  // The title bar's Close is the system menu's Close: the model decides.
  event->ignore();
  Act(user::Close(*dialog_));
}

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
    if (button->mnemonicLetter() == typed[0].toUpper()) {
      button->click();
      return true;
    }
  }
  return false;
}

}  // namespace platform::qt

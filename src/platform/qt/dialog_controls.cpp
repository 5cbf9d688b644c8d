// The widgets of a dialog's controls: one maker per kind of control, each
// wiring the person's actions on its widget to the model's user actions.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "platform/bwcc/bwcc.h"
#include "platform/qt/bor_button.h"
#include "platform/qt/chart_view.h"
#include "platform/qt/control_state.h"
#include "platform/qt/dialog_fonts.h"
#include "platform/qt/dialog_widget.h"
#include "platform/qt/picture_image.h"
#include "platform/qt/row_list_view.h"
#include "platform/qt/shade_panel.h"

namespace platform::qt {
namespace {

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

// A field that does not scroll takes only as many characters as it shows;
// the model cuts what is still too long in bytes.
void LimitTyping(QLineEdit* edit, const Window& model) {
  const std::size_t room = model.WidthRoom();
  if (room < 32767) edit->setMaxLength(static_cast<int>(room));
}

// A control the user may reach: with the Tab key when the template says so,
// else with the mouse only.
void TakeFocus(QWidget* widget, const Window& c) {
  widget->setFocusPolicy((c.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

QWidget* DialogWidget::CreateControl(Window& c) {
  QWidget* result = nullptr;
  switch (c.control) {
    case ControlKind::Button:
      result = NewButton(c);
      break;
    case ControlKind::Edit:
      result = NewEdit(c);
      break;
    case ControlKind::Static:
    case ControlKind::None:
      result = NewStatic(c);
      break;
    case ControlKind::ListBox:
      result = NewListBox(c);
      break;
    case ControlKind::ComboBox:
      result = NewComboBox(c);
      break;
    case ControlKind::Shade:
      result = new ShadePanel(FromModel(c.text), this);
      result->setFocusPolicy(Qt::NoFocus);
      break;
    case ControlKind::Chart:
      result = NewChart(c);
      break;
  }
  if (result != nullptr) result->setObjectName(QStringLiteral("control_%1").arg(c.id));
  return result;
}

QWidget* DialogWidget::NewButton(Window& c) {
  const int id = c.id;
  QImage picture = BitmapImage(ResourceNumber(id + BORBTN_BITMAP_OFFSET));
  auto* button = new BorButton(FaceOf(c, picture), FromModel(c.text), picture, this);
  button->setDefault(c.IsDefaultButton());
  connect(button, &QAbstractButton::clicked, this, [this, id] { Act(user::Click(*dialog_, id)); });
  TakeFocus(button, c);
  return button;
}

QWidget* DialogWidget::NewEdit(Window& c) {
  auto* edit = new QLineEdit(FromModel(c.text), this);
  edit->setFrame(true);
  LimitTyping(edit, c);
  ApplyEditSelection(edit, c);
  FollowTyping(edit, c.id);
  TakeFocus(edit, c);
  edit->setFont(DialogFont());
  return edit;
}

// A static text; a control of a class the platform does not know is shown
// as an empty one.
QWidget* DialogWidget::NewStatic(Window& c) {
  if (c.control == ControlKind::None) {
    auto* blank = new QLabel(this);
    blank->setFocusPolicy(Qt::NoFocus);
    return blank;
  }
  auto* label = new QLabel(FromModel(c.text), this);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(StaticAlignment(c.style));
  label->setAutoFillBackground(false);
  label->setFocusPolicy(Qt::NoFocus);
  // A line of heads over the columns of a list in the fixed-pitch font.
  if (c.fixedFont) label->setFont(FixedFont());
  return label;
}

QWidget* DialogWidget::NewListBox(Window& c) {
  const int id = c.id;
  auto* list = new RowListView(c, this);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // A list that scrolls sideways shows its rows whole (the part beyond its
  // width is scrolled to), never cut short with an ellipsis: as far as its
  // longest row, not its first, so that every row is measured (and read).
  // Any other list reads only the rows it shows, all as tall as the first.
  const bool sideways = (c.style & WS_HSCROLL) != 0;
  list->setUniformItemSizes(!sideways);
  list->setHorizontalScrollBarPolicy(sideways ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (sideways) list->setTextElideMode(Qt::ElideNone);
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
  connect(list, &RowListView::currentRowChanged, this, select);
  connect(list, &QAbstractItemView::pressed, this,
          [select](const QModelIndex& row) { select(row.row()); });
  connect(list, &QAbstractItemView::doubleClicked, this,
          [this, id, select](const QModelIndex& row) {
            select(row.row());
            Act(user::DoubleClick(*dialog_, id));
          });
  // The font before the rows: the rows are laid out once, in it.
  list->setFont(c.fixedFont ? FixedFont() : DialogFont());
  ShowRows(list, c);
  TakeFocus(list, c);
  return list;
}

QWidget* DialogWidget::NewComboBox(Window& c) {
  const int id = c.id;
  auto* combo = new QComboBox(this);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(std::max(1, (c.cy - 12) / 8 + 1));
  LimitTyping(combo->lineEdit(), c);
  for (std::string_view row : c.rows) combo->addItem(FromModel(row));
  combo->setEditText(FromModel(c.text));
  FollowTyping(combo->lineEdit(), id);
  connect(combo, &QComboBox::activated, this,
          [this, id](int index) { Act(user::SelectRow(*dialog_, id, index)); });
  TakeFocus(combo, c);
  combo->setFont(DialogFont());
  return combo;
}

QWidget* DialogWidget::NewChart(Window& c) {
  auto* chart = new ChartView(this);
  chart->ShowModel(c);
  TakeFocus(chart, c);
  return chart;
}

// What is typed into the edit (or a combo box's edit part) goes to the model
// as it is typed; the edit shows what the model kept of it.
void DialogWidget::FollowTyping(QLineEdit* edit, int id) {
  connect(edit, &QLineEdit::textEdited, this, [this, id, edit](const QString& text) {
    Act(user::Replace(*dialog_, id, ToModel(text)));
    Window* model = dialog_->Child(id);
    if (model != nullptr && FromModel(model->text) != edit->text()) {
      edit->setText(FromModel(model->text));
    }
  });
}

}  // namespace platform::qt

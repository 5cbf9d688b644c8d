#include "platform/qt/control_state.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/qt/list_rows_model.h"
#include "platform/qt/row_list_view.h"

namespace platform::qt {
namespace {

// Character offsets of a byte offset in UTF-8 text.
int CharOffset(const std::string& text, int bytes) {
  if (bytes < 0 || static_cast<std::size_t>(bytes) >= text.size())
    return static_cast<int>(FromModel(text).size());
  return static_cast<int>(FromModel(text.substr(0, static_cast<std::size_t>(bytes))).size());
}

}  // namespace

QString FromModel(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string ToModel(const QString& text) {
  return text.toUtf8().toStdString();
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

void ShowRows(RowListView* list, const Window& c) {
  QSignalBlocker block(list);
  list->setUpdatesEnabled(false);
  const int scroll = list->verticalScrollBar()->value();
  list->rows()->FollowEdits();
  const int count = list->count();
  list->clearSelection();
  if (c.caret >= 0 && c.caret < count) {
    list->selectionModel()->setCurrentIndex(list->model()->index(c.caret, 0),
                                            QItemSelectionModel::NoUpdate);
  }
  const QModelIndex selected = c.selection >= 0 && c.selection < count
                                   ? list->model()->index(c.selection, 0)
                                   : QModelIndex();
  if (selected.isValid()) list->selectionModel()->select(selected, QItemSelectionModel::Select);
  list->verticalScrollBar()->setValue(scroll);
  if (selected.isValid()) list->scrollTo(selected);
  list->setUpdatesEnabled(true);
}

}  // namespace platform::qt

#include "platform/qt/control_state.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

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

}  // namespace platform::qt

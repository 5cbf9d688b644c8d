#include "platform/qt/row_list_view.h"

#include <QItemSelectionModel>

#include "platform/qt/list_rows_model.h"

namespace platform::qt {

RowListView::RowListView(Window& list, QWidget* parent)
    : QListView(parent), rows_(new ListRowsModel(list, this)) {
  setModel(rows_);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { emit currentRowChanged(current.row()); });
}

int RowListView::count() const {
  return rows_->rowCount();
}

int RowListView::currentRow() const {
  return currentIndex().row();
}

void RowListView::setCurrentRow(int row) {
  selectionModel()->setCurrentIndex(rows_->index(row), QItemSelectionModel::ClearAndSelect);
}

QString RowListView::rowText(int row) const {
  return rows_->index(row).data().toString();
}

}  // namespace platform::qt

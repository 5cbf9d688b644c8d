#include "platform/qt/list_rows_model.h"

#include "platform/qt/control_state.h"

namespace platform::qt {

ListRowsModel::ListRowsModel(Window& list, QObject* parent)
    : QAbstractListModel(parent), list_(&list), count_(static_cast<int>(list.rows.size())) {
  list.rowEdits.Take();
}

int ListRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

QVariant ListRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  // Between a change of the list and its showing a view may read a row the
  // list no longer has.
  const auto row = static_cast<std::size_t>(index.row());
  if (!IsLive(list_) || row >= list_->rows.size()) return {};
  return FromModel(list_->rows[row]);
}

Qt::ItemFlags ListRowsModel::flags(const QModelIndex& index) const {
  // A row is what a person may choose; a drop lands between rows.
  if (!index.isValid() || index.row() >= count_) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

void ListRowsModel::Reset(int rows) {
  if (rows == count_ && rows == 0) return;
  if (count_ == 0) {
    beginInsertRows(QModelIndex(), 0, rows - 1);
    count_ = rows;
    endInsertRows();
  } else if (rows == 0) {
    beginRemoveRows(QModelIndex(), 0, count_ - 1);
    count_ = 0;
    endRemoveRows();
  } else {
    beginResetModel();
    count_ = rows;
    endResetModel();
  }
}

void ListRowsModel::FollowEdits() {
  if (!IsLive(list_)) return Reset(0);
  const RowEdits::Taken taken = list_->rowEdits.Take();
  const int want = static_cast<int>(list_->rows.size());
  if (taken.reset) return Reset(want);
  bool followed = true;
  for (const RowEdits::Edit& edit : taken.edits) {
    const int at = static_cast<int>(edit.at), n = static_cast<int>(edit.count);
    if (edit.kind == RowEdits::Kind::Insert && at <= count_) {
      beginInsertRows(QModelIndex(), at, at + n - 1);
      count_ += n;
      endInsertRows();
    } else if (edit.kind == RowEdits::Kind::Erase && at + n <= count_) {
      beginRemoveRows(QModelIndex(), at, at + n - 1);
      count_ -= n;
      endRemoveRows();
    } else {
      followed = false;  // not the rows known: read them all again
      break;
    }
  }
  if (!followed || count_ != want) {
    beginResetModel();
    count_ = want;
    endResetModel();
  }
}

}  // namespace platform::qt

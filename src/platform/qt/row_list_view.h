#pragma once
// A list box of a dialog: a view of the list's rows that reads a row only
// when it draws, measures or reads it out (see ListRowsModel), with the
// row-wise calls and signal of a list the dialog and its tests use.

#include <QListView>

#include "platform/win/model.h"

namespace platform::qt {

class ListRowsModel;

class RowListView : public QListView {
  Q_OBJECT
 public:
  RowListView(Window& list, QWidget* parent);

  ListRowsModel* rows() const { return rows_; }
  int count() const;
  // The row with the caret, -1 when none.
  int currentRow() const;
  // The caret on the row, and the row alone selected, as a click puts them.
  void setCurrentRow(int row);
  // The text the row shows.
  QString rowText(int row) const;

 signals:
  // The caret moved to the row (-1: to none).
  void currentRowChanged(int row);

 private:
  ListRowsModel* rows_;
};

}  // namespace platform::qt

#pragma once
// The rows of a list of the model as Qt's views read them: a row's text is
// read from the list (and so made, when the list keeps the row as data)
// only when a view asks for it, for the rows it draws, measures or reads
// out; none is copied ahead. The rows Qt knows follow the list's when told:
// each range of rows put in or taken out is signalled as such, a refill as
// one reset (or one insertion into a list that was empty).

#include <QAbstractListModel>

#include "platform/win/model.h"

namespace platform::qt {

class ListRowsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // Knows the list's rows as they are now.
  ListRowsModel(Window& list, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Tells the views what became of the list's rows since the last time.
  void FollowEdits();

 private:
  void Reset(int rows);

  Window* list_;
  int count_ = 0;  // the rows the views know
};

}  // namespace platform::qt

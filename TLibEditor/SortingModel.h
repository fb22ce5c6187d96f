// The tree's sort order: folders before elements in either direction, names
// without regard to case.
#pragma once

#include <QSortFilterProxyModel>

class SortingModel : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& source_left, const QModelIndex& source_right) const override;
};

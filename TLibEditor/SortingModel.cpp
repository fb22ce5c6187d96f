#include "SortingModel.h"

#include "ItemType.h"

bool SortingModel::lessThan(const QModelIndex& source_left,
                            const QModelIndex& source_right) const {
  const auto left = source_left.data(ItemRole::Type).value<ItemType>();
  const auto right = source_right.data(ItemRole::Type).value<ItemType>();
  // The proxy swaps the arguments for a descending order; turning the kind
  // comparison round with it keeps folders first both ways.
  if (left != right)
    return sortOrder() == Qt::AscendingOrder ? left < right : left > right;
  // Inverted on purpose: the tree starts out descending, which then reads A to Z.
  return QString::compare(source_left.data(Qt::DisplayRole).toString(),
                          source_right.data(Qt::DisplayRole).toString(), Qt::CaseInsensitive) > 0;
}

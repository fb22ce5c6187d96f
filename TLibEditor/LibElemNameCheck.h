// Keeps display names unique among siblings.
#pragma once

#include <QModelIndex>
#include <QString>

class QAbstractProxyModel;
class TreeModel;

class LibElemNameCheck {
 public:
  LibElemNameCheck(TreeModel& model, QAbstractProxyModel& proxy)
      : m_model(model), m_proxy(proxy) {}

  // True when `name` may name the item at `index` (a proxy index) as typed;
  // otherwise false, with `name` turned into the first free "name(n)".
  bool validate(QString& name, const QModelIndex& index) const;

 private:
  TreeModel& m_model;
  QAbstractProxyModel& m_proxy;
};

#include "LibElemNameCheck.h"

#include "TreeModel.h"

#include <QAbstractProxyModel>

bool LibElemNameCheck::validate(QString& name, const QModelIndex& index) const {
  if (!index.isValid())
    return true;
  const QModelIndex source = m_proxy.mapToSource(index);
  const QString typed = name;
  int i = 1;
  while (!m_model.checkRename(source, name))
    name = QStringLiteral("%1(%2)").arg(typed, QString::number(i++));
  return i == 1;
}

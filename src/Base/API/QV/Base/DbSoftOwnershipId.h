// An object id that marks a soft ownership reference. It is an id like any other:
// assigning a plain id to it keeps the mark, which only the type carries.
#pragma once

#include <QV/Base/DbObjectId.h>

class QVDbSoftOwnershipId : public QVDbObjectId {
 public:
  constexpr QVDbSoftOwnershipId() = default;
  constexpr QVDbSoftOwnershipId(QVDbStub* stub) : QVDbObjectId(stub) {}
  QVDbSoftOwnershipId(const QVDbObjectId& id) : QVDbObjectId(id) {}

  QVDbSoftOwnershipId& operator=(const QVDbObjectId& id) {
    QVDbObjectId::operator=(id);
    return *this;
  }
  QVDbSoftOwnershipId& operator=(const QVDbStub* stub) {
    QVDbObjectId::operator=(stub);
    return *this;
  }
};

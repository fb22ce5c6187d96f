// An object id that marks a hard ownership reference. It is an id like any other:
// assigning a plain id to it keeps the mark, which only the type carries.
#pragma once

#include <QV/Base/DbObjectId.h>

class QVDbHardOwnershipId : public QVDbObjectId {
 public:
  constexpr QVDbHardOwnershipId() = default;
  constexpr QVDbHardOwnershipId(QVDbStub* stub) : QVDbObjectId(stub) {}
  QVDbHardOwnershipId(const QVDbObjectId& id) : QVDbObjectId(id) {}

  QVDbHardOwnershipId& operator=(const QVDbObjectId& id) {
    QVDbObjectId::operator=(id);
    return *this;
  }
  QVDbHardOwnershipId& operator=(const QVDbStub* stub) {
    QVDbObjectId::operator=(stub);
    return *this;
  }
};

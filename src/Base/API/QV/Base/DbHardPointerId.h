// An object id that marks a hard pointer reference. It is an id like any other:
// assigning a plain id to it keeps the mark, which only the type carries.
#pragma once

#include <QV/Base/DbObjectId.h>

class QVDbHardPointerId : public QVDbObjectId {
 public:
  constexpr QVDbHardPointerId() = default;
  constexpr QVDbHardPointerId(QVDbStub* stub) : QVDbObjectId(stub) {}
  QVDbHardPointerId(const QVDbObjectId& id) : QVDbObjectId(id) {}

  QVDbHardPointerId& operator=(const QVDbObjectId& id) {
    QVDbObjectId::operator=(id);
    return *this;
  }
  QVDbHardPointerId& operator=(const QVDbStub* stub) {
    QVDbObjectId::operator=(stub);
    return *this;
  }
};

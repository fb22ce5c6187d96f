// An object id that marks a soft pointer reference. It is an id like any other:
// assigning a plain id to it keeps the mark, which only the type carries.
#pragma once

#include <QV/Base/DbObjectId.h>

class QVDbSoftPointerId : public QVDbObjectId {
 public:
  constexpr QVDbSoftPointerId() = default;
  constexpr QVDbSoftPointerId(QVDbStub* stub) : QVDbObjectId(stub) {}
  QVDbSoftPointerId(const QVDbObjectId& id) : QVDbObjectId(id) {}

  QVDbSoftPointerId& operator=(const QVDbObjectId& id) {
    QVDbObjectId::operator=(id);
    return *this;
  }
  QVDbSoftPointerId& operator=(const QVDbStub* stub) {
    QVDbObjectId::operator=(stub);
    return *this;
  }
};

// QVDbNonDBROObjectIteratorImpl: the iterator over the entities of an owner
// that is not in a database. Its array holds entity pointers in place of
// ids; such entities are never erased.
#pragma once

#include "Objects/DbObjectIteratorImpl.h"

class QVDbNonDBROObjectIteratorImpl : public QVDbObjectIteratorImpl {
 public:
  // invalid_argument "Null object pointer error" for a null array.
  static QVDbNonDBROObjectIteratorImpl* createObject(const QVArray<QVDbObjectId>* ids);

  // The stored pointer itself; nothing is opened.
  QVDbEntity* entity(QVDB::OpenMode mode = QVDB::kForRead, bool openErasedEntity = false) override;
  void skipDeleted(bool forward) override;

 private:
  explicit QVDbNonDBROObjectIteratorImpl(const QVArray<QVDbObjectId>* ids) : QVDbObjectIteratorImpl(ids) {}
};

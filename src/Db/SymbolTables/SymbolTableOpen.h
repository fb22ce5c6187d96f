// The typed open of symbol-table objects: null when nothing opens, the
// warning "Cast resulted in nullptr in openObject" and null for an object of
// another class, logic_error "epic fail" for something that is no database
// object at all.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/OpenMode.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>
#include <QV/Db/DbSymbolTableIterator.h>

#include <stdexcept>

namespace QVDB {

template <class T>
T* openTyped(const QVDbObjectId& id, QVDB::OpenMode mode, bool openErased = false) {
  QVRxObject* opened = id.openObject(mode, openErased);
  if (opened == nullptr)
    return nullptr;
  auto* object = dynamic_cast<QVDbObject*>(opened);
  if (object == nullptr)
    throw std::logic_error(QVDB::DbMessages::kEpicFail);
  T* typed = dynamic_cast<T*>(object);
  if (typed == nullptr)
    id.log(QVDB::DbMessages::kCastResultedInNull);
  return typed;
}

// The record at the iterator's position opened as T: the iterator's status
// when it stands on none, else eOk with the record (null when it is no T).
template <class T>
QVDB::ErrorStatus openRecordAt(const QVDbSymbolTableIterator& iterator, T*& record, QVDB::OpenMode mode,
                               bool openErased) {
  QVDbObjectId id;
  const QVDB::ErrorStatus status = iterator.getRecordId(id);
  if (status != QVDB::eOk)
    return status;
  record = openTyped<T>(id, mode, openErased);
  return QVDB::eOk;
}

}  // namespace QVDB

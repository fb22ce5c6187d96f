// The typed opens of an object id: the object as T, null for an object of
// another class (with a warning on channel "base"), logic_error "epic fail"
// for an object that is no database object at all.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>

#include <stdexcept>

namespace QVDB {

template <class T>
T* castOpened(const QVDbObjectId& id, QVRxObject* opened, const char* castLog) {
  if (opened == nullptr)
    return nullptr;
  auto* object = dynamic_cast<QVDbObject*>(opened);
  if (object == nullptr)
    throw std::logic_error(DbMessages::kEpicFail);
  T* typed = dynamic_cast<T*>(object);
  if (typed == nullptr)
    id.log(castLog);
  return typed;
}

}  // namespace QVDB

template <class T>
T* QVDbObjectId::openObject(QVDB::OpenMode mode, bool openErased) const {
  return QVDB::castOpened<T>(*this, openObject(mode, openErased), QVDB::DbMessages::kCastInOpenObjectLog);
}

// A null id or one without object throws logic_error "File needs recovery."
// first.
template <class T>
T* QVDbObjectId::safeOpenObject(QVDB::OpenMode mode, bool openErased) const {
  return QVDB::castOpened<T>(*this, safeOpenObject(mode, openErased), QVDB::DbMessages::kCastInSafeOpenObjectLog);
}

// The typed open of symbol-table objects: null when nothing opens, the
// warning "Cast resulted in nullptr in openObject" and null for an object of
// another class, logic_error "epic fail" for something that is no database
// object at all.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/OpenMode.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>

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

}  // namespace QVDB

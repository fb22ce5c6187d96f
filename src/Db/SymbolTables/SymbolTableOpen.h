// The record at a symbol-table iterator's position, opened through the typed
// open of object ids.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/OpenMode.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbTypedOpen.h>

namespace QVDB {

// The iterator's status when it stands on none, else eOk with the record
// (null when it is no T).
template <class T>
QVDB::ErrorStatus openRecordAt(const QVDbSymbolTableIterator& iterator, T*& record, QVDB::OpenMode mode,
                               bool openErased) {
  QVDbObjectId id;
  const QVDB::ErrorStatus status = iterator.getRecordId(id);
  if (status != QVDB::eOk)
    return status;
  record = id.openObject<T>(mode, openErased);
  return QVDB::eOk;
}

}  // namespace QVDB

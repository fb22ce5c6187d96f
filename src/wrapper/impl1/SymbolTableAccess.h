// What the symbol tables of the facade share: the record lookup that opens
// a record, and adding a record of the table's own class.
#pragma once

#include <QV/Db/DbObject.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Wrapper/Memory.h>
#include <QV/Wrapper/OdDbSymbolTable.h>
#include <QV/Wrapper/OdDbSymbolTableRecord.h>
#include <QV/Wrapper/WrapHelper.h>

#include "FacadeBoundary.h"

namespace facade {

inline QVDbSymbolTable* tableOf(const OdRxObject* table) { return engineAs<QVDbSymbolTable>(table->engineObject()); }

// The record `name` opened in `mode` under the wrapper `Record`; a missing
// record (or one of another class) has no wrapper and throws.
template <class Record, class EngineRecord>
Record* recordAt(const OdRxObject* table, const OdString& name, OdDb::OpenMode mode, bool getErased) {
  const QVDB::OpenMode engineMode = WrapHelper::ToQV(mode);
  QVDbSymbolTableRecord* record = nullptr;
  engineCall([&] { return tableOf(table)->getAt(name.c_str(), record, engineMode, getErased); });
  return Memory::alloc<Record>(static_cast<QVRxObject*>(dynamic_cast<EngineRecord*>(record)));
}

// The record's own id once the table took it; null when it did not, so
// that a refused record never reads as added.
template <class EngineTable, class EngineRecord>
OdDbObjectId addRecord(OdRxObject* table, OdDbSymbolTableRecord* record) {
  auto* engineTable = engineAs<EngineTable>(table->engineObject());
  auto* engine = record == nullptr ? nullptr : dynamic_cast<EngineRecord*>(record->engineObject());
  if (engine == nullptr)
    return OdDbObjectId();
  const QVDB::ErrorStatus status = engineCall([&] { return engineTable->add(engine); });
  if (status != QVDB::eOk)
    return OdDbObjectId();
  return WrapHelper::ToOd(engine->objectId());
}

}  // namespace facade

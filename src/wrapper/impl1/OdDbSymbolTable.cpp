#include <QV/Wrapper/OdDbSymbolTable.h>

#include <QV/Db/DbSymbolTableIterator.h>

#include "SymbolTableAccess.h"
#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSymbolTable, QVDbSymbolTable)

// The pool keeps the engine iterator, as it keeps the wrapper.
OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const {
  QVDbSymbolTableIterator* iterator = nullptr;
  const QVDB::ErrorStatus status =
      facade::engineCall([&] { return facade::tableOf(this)->newIterator(iterator, atBeginning, skipErased); });
  Memory::store(iterator);
  facade::mustSucceed(status);
  return Memory::alloc<OdDbSymbolTableIterator>(static_cast<QVRxObject*>(iterator));
}

bool OdDbSymbolTable::has(const OdString& name) const {
  return facade::engineCall([&] { return facade::tableOf(this)->has(name.c_str()); });
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErased) const {
  OdDbObjectId id;
  facade::engineCall([&] { return facade::tableOf(this)->getAt(name.c_str(), *id.engineId(), getErased); });
  return id;
}

OdDbSymbolTableRecord* OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const {
  return facade::recordAt<OdDbSymbolTableRecord, QVDbSymbolTableRecord>(this, name, mode, getErased);
}

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record) {
  auto* engine = record == nullptr ? nullptr : dynamic_cast<QVDbSymbolTableRecord*>(record->engineObject());
  if (engine == nullptr)
    return OdDbObjectId();
  OdDbObjectId id;
  const QVDB::ErrorStatus status =
      facade::engineCall([&] { return facade::tableOf(this)->add(*id.engineId(), engine); });
  return status == QVDB::eOk ? id : OdDbObjectId();
}

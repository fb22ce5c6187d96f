#include <QV/Wrapper/OdDbBlockTable.h>

#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbSymbolTableIterator.h>

#include "SymbolTableAccess.h"
#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbBlockTable, QVDbBlockTable)

OdDbSymbolTableIteratorPtr OdDbBlockTable::newIterator(bool atBeginning, bool skipErased) const {
  QVDbSymbolTableIterator* iterator = nullptr;
  facade::engineCall([&] { return facade::tableOf(this)->newIterator(iterator, atBeginning, skipErased); });
  Memory::store(iterator);
  return Memory::alloc<OdDbSymbolTableIterator>(static_cast<QVRxObject*>(iterator));
}

OdDbBlockTableRecord* OdDbBlockTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const {
  return facade::recordAt<OdDbBlockTableRecord, QVDbBlockTableRecord>(this, name, mode, getErased);
}

OdDbObjectId OdDbBlockTable::add(OdDbSymbolTableRecord* record) {
  return facade::addRecord<QVDbBlockTable, QVDbBlockTableRecord>(this, record);
}

#include <QV/Wrapper/OdDbSymbolTableRecord.h>

#include <QV/Db/DbSymbolTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSymbolTableRecord, QVDbSymbolTableRecord)

OdString OdDbSymbolTableRecord::getName() const {
  // The name the table files the record under: an anonymous block's with
  // its index ("*U12"), not the plain one its file keeps.
  QVDB::String name;
  facade::engineCall([&] { return facade::engineAs<QVDbSymbolTableRecord>(m_object)->getName(name); });
  return OdString(name.c_str());
}

void OdDbSymbolTableRecord::setName(const OdString& name) {
  facade::engineCall([&] { return facade::engineAs<QVDbSymbolTableRecord>(m_object)->setName(QVDB::String(name.c_str())); });
}

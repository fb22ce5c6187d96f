#include <QV/Wrapper/OdDbSymbolTableRecord.h>

#include <QV/Db/DbSymbolTableRecord.h>

#include "WrapperDefinition.h"

OD_DEFINE_STRICT(OdDbSymbolTableRecord, QVDbSymbolTableRecord)

OdString OdDbSymbolTableRecord::getName() const {
  const wchar_t* name = nullptr;
  facade::engineCall([&] { return facade::engineAs<QVDbSymbolTableRecord>(m_object)->getName(name); });
  return OdString(name == nullptr ? L"" : name);
}

void OdDbSymbolTableRecord::setName(const OdString& name) {
  facade::engineCall([&] { return facade::engineAs<QVDbSymbolTableRecord>(m_object)->setName(QVDB::String(name.c_str())); });
}

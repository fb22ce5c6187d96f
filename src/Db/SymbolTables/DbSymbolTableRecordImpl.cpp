#include "SymbolTables/DbSymbolTableRecordImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Logger/Log.h>

QVDbSymbolTableRecordImpl::~QVDbSymbolTableRecordImpl() = default;

QVDbSymbolTableRecordImpl* QVDbSymbolTableRecordImpl::getImpl(const QVDbSymbolTableRecord* record) {
  return static_cast<QVDbSymbolTableRecordImpl*>(QVDbObjectImpl::getImpl(record));
}

QVDB::ErrorStatus QVDbSymbolTableRecordImpl::setName(const QVDB::String& name) {
  if (name == m_Name)
    return QVDB::eOk;
  if (name.isEmpty()) {
    Log::Get("core")->error("%s", QVDB::DbMessages::kRecordNameIsEmpty);
    QV_FATAL();
  }
  m_Name = name;
  return QVDB::eOk;
}

#include "SymbolTables/DbSymbolTableImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/DbSymbolTableRecord.h>

#include <stdexcept>

namespace {

QVDB::String nameOf(const QVDbObjectId& id) {
  auto* record = dynamic_cast<QVDbSymbolTableRecord*>(id.openObject(QVDB::kForRead, true));
  return record ? record->getName() : QVDB::String();
}

}  // namespace

QVDbSymbolTableImpl::~QVDbSymbolTableImpl() = default;

QVDbSymbolTableImpl* QVDbSymbolTableImpl::getImpl(const QVDbSymbolTable* table) {
  return static_cast<QVDbSymbolTableImpl*>(QVDbObjectImpl::getImpl(table));
}

QVDB::ErrorStatus QVDbSymbolTableImpl::add(QVDbObjectId& id, QVDbSymbolTableRecord* record) {
  QVDbDatabase* db = database();
  if (db == nullptr)
    throw std::logic_error(QVDB::DbMessages::kNoDatabaseError);
  if (record == nullptr)
    throw std::logic_error(QVDB::DbMessages::kNotThatKindOfClass);
  if (record->getName().isEmpty())
    throw std::logic_error(QVDB::DbMessages::kEmptyRecordName);
  QVDbObjectId recordId = record->objectId();
  if (!recordId.isNull()) {
    record->setOwnerId(objectId());
  } else {
    const QVDB::ErrorStatus status = db->addAcDbObject(recordId, record, objectId(), QVDbHandle());
    if (status != QVDB::eOk)
      return status;
  }
  m_items.push_back(recordId);
  id = recordId;
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableImpl::getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const {
  id = getRecordAt(QVDB::String(name ? name : L""), openErased);
  return id.isNull() ? QVDB::eKeyNotFound : QVDB::eOk;
}

QVDbObjectId QVDbSymbolTableImpl::getRecordAt(const QVDB::String& name, bool openErased) const {
  unsigned position = 0;
  return findRecord(name, position, openErased) ? m_items[position] : QVDbObjectId();
}

bool QVDbSymbolTableImpl::findRecord(const QVDB::String& name, unsigned& position, bool openErased) const {
  const QVDB::String wanted = QVDB::makeLower(name);
  bool erasedMatch = false;
  for (unsigned i = 0; i < m_items.size(); ++i) {
    const QVDbObjectId& id = m_items[i];
    if (id.isNull() || QVDB::makeLower(nameOf(id)) != wanted)
      continue;
    if (!id.isErased()) {
      position = i;
      return true;
    }
    if (!erasedMatch) {
      erasedMatch = true;
      position = i;
    }
  }
  return erasedMatch && openErased;
}

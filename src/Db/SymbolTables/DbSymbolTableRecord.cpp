/*
 * Gives callers the public side of a table record, whose name and flags live in the implementation
 * object handed to the base class. Name calls go straight to that object, while bringing a record
 * back from erasure and erasing it permanently are decided with the help of the owning table. As
 * with other runtime classes here, rxInit registers the descriptor that desc later finds by name.
 */
#include <QV/Db/DbSymbolTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Logger/Log.h>

#include "SymbolTables/DbSymbolTableImpl.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"

namespace {

constexpr wchar_t kClassName[] = L"AcDbSymbolTableRecord";
constexpr wchar_t kDxfName[] = L"SYMBOL_TABLE_RECORD";
constexpr wchar_t kAppName[] = L"AutoCAD 2000";

QVDbSymbolTableRecordImpl* recordImpl(const QVDbSymbolTableRecord* record) {
  return QVDbSymbolTableRecordImpl::getImpl(record);
}

}  // namespace

QVDbSymbolTableRecord::QVDbSymbolTableRecord() : QVDbObject(new QVDbSymbolTableRecordImpl) {}

// For derived records that bring their own data. impl must derive from QVDbSymbolTableRecordImpl,
// since getImpl casts to that type without a check.
QVDbSymbolTableRecord::QVDbSymbolTableRecord(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbSymbolTableRecord::~QVDbSymbolTableRecord() = default;

QVRxObject* QVDbSymbolTableRecord::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSymbolTableRecord*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbSymbolTableRecord::isA() const { return desc(); }

QVDB::String QVDbSymbolTableRecord::getName() const { return recordImpl(this)->getName(); }

QVDB::ErrorStatus QVDbSymbolTableRecord::subErase(bool erasing) {
  // Erasing needs no check; what follows concerns un-erasing, which could bring back a name taken
  // in the meantime.
  if (erasing)
    return QVDB::eOk;
  QVDbSymbolTable* table = recordImpl(this)->owningTable(QVDB::kForRead);
  if (table == nullptr)
    return QVDB::eOk;
  QVDbSymbolTableImpl* tableImpl = QVDbSymbolTableImpl::getImpl(table);
  // If "A" was erased and the table now has another "A", un-erasing the first gives
  // eDuplicateRecordName, but only where the table wants unique names for this record.
  if (tableImpl->needNameUnicity(this) && table->has(getName().c_str()))
    return QVDB::eDuplicateRecordName;
  return QVDB::eOk;
}

// The answer is the owning table's. A record whose owner does not open as a table is logged and
// ends in the fatal error.
bool QVDbSymbolTableRecord::subErasePermanently() {
  QVDbSymbolTable* table = recordImpl(this)->owningTable(QVDB::kForRead);
  if (table == nullptr) {
    Log::Get("core")->error("%s", QVDB::DbMessages::kTableIsNullLog);
    QV_FATAL();
  }
  return table->subErasePermanently();
}

QVDB::ErrorStatus QVDbSymbolTableRecord::getName(QVDB::String& name) const {
  name = getName();
  return QVDB::eOk;
}

// Hands out the stored name's own buffer, not a copy: the caller must not free it, and a rename
// can invalidate it. The String overload asks the virtual getName instead, so the two may differ
// for a derived record.
QVDB::ErrorStatus QVDbSymbolTableRecord::getName(const wchar_t*& name) const {
  name = recordImpl(this)->nameBuffer();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbSymbolTableRecord::setName(const QVDB::String& name) { return recordImpl(this)->setName(name); }

// Null becomes an empty name, which the base setName treats as fatal unless the stored name is
// empty too.
QVDB::ErrorStatus QVDbSymbolTableRecord::setName(const wchar_t* name) {
  return setName(QVDB::String(name ? name : L""));
}

bool QVDbSymbolTableRecord::isDependent() const { return recordImpl(this)->isDependent(); }

QVDB::ErrorStatus QVDbSymbolTableRecord::getName(wchar_t*&) const { QV_NOT_IMPLEMENTED("getName"); }

bool QVDbSymbolTableRecord::isRenamable() const { QV_NOT_IMPLEMENTED("isRenamable"); }

bool QVDbSymbolTableRecord::isResolved() const { QV_NOT_IMPLEMENTED("isResolved"); }

QVRxClass* QVDbSymbolTableRecord::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSymbolTableRecord::pseudoConstructor() { return new QVDbSymbolTableRecord; }

void QVDbSymbolTableRecord::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbSymbolTableRecord::pseudoConstructor, 0, 0, 0, kDxfName,
               kAppName, 0);
}

void QVDbSymbolTableRecord::rxInit(void (*)()) { rxInit(); }

void QVDbSymbolTableRecord::rxUninit() { deleteQVRxClass(desc()); }

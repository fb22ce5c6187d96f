/*
 * Forwards the public calls on a symbol table to its implementation object, which holds the
 * records and the name index. Class registration, protocol queries and the handling of null names
 * are settled here. rxInit registers the class under its name, and desc, isA and rxUninit look it
 * up by that same name, so registration has to come before they are used.
 */
#include <QV/Db/DbSymbolTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DbSymbolTableRecord.h>

#include "SymbolTables/DbSymbolTableImpl.h"
#include <QV/Db/DbTypedOpen.h>

#include <stdexcept>

namespace {

constexpr wchar_t kClassName[] = L"AcDbSymbolTable";

QVDbSymbolTableImpl* tableImpl(const QVDbSymbolTable* table) { return QVDbSymbolTableImpl::getImpl(table); }

}  // namespace

QVDbSymbolTable::QVDbSymbolTable() : QVDbObject(new QVDbSymbolTableImpl) {}

QVDbSymbolTable::QVDbSymbolTable(QVDbObjectImpl* impl) : QVDbObject(impl) {}

QVDbSymbolTable::~QVDbSymbolTable() = default;

// Answers for the exact class first, then for an extension registered on it, and leaves other
// protocols to the base class. Without a class descriptor the answer is null and the base is not
// asked.
QVRxObject* QVDbSymbolTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbSymbolTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbObject::queryX(protocol);
}

QVRxClass* QVDbSymbolTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbSymbolTable::dxfOut(QVDbDxfFiler* filer) {
  // The base writes the table's own groups, and the implementation then adds the records and the
  // end mark. A failure in the first part must stop here, or records would follow an incomplete
  // table.
  const QVDB::ErrorStatus status = QVDbObject::dxfOut(filer);
  if (status != QVDB::eOk)
    return status;
  return tableImpl(this)->dxfOut(filer);
}

bool QVDbSymbolTable::subErasePermanently() { return tableImpl(this)->subErasePermanently(); }

QVDB::ErrorStatus QVDbSymbolTable::add(QVDbObjectId& id, QVDbSymbolTableRecord* record) {
  return tableImpl(this)->add(id, record);
}

QVDB::ErrorStatus QVDbSymbolTable::add(QVDbSymbolTableRecord* record) {
  QVDbObjectId id;
  return add(id, record);
}

QVDB::ErrorStatus QVDbSymbolTable::getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const {
  return tableImpl(this)->getAt(name, id, openErased);
}

QVDB::ErrorStatus QVDbSymbolTable::getAt(const wchar_t* name, QVDbSymbolTableRecord*& record, QVDB::OpenMode mode,
                                         bool openErased) const {
  const QVDbObjectId id = tableImpl(this)->getRecordAt(QVDB::String(name ? name : L""), openErased);
  // When the name is not found, `record` keeps the value the caller gave it.
  if (id.isNull())
    return QVDB::eKeyNotFound;
  record = id.openObject<QVDbSymbolTableRecord>(mode, openErased);
  return QVDB::eOk;
}

bool QVDbSymbolTable::has(const wchar_t* name) const {
  return !tableImpl(this)->getRecordAt(QVDB::String(name ? name : L""), false).isNull();
}

bool QVDbSymbolTable::has(const QVDbObjectId& id) const { return tableImpl(this)->has(id); }

QVDB::ErrorStatus QVDbSymbolTable::newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipErased) const {
  return tableImpl(this)->newIterator(iterator, atBeginning, skipErased);
}

QVRxClass* QVDbSymbolTable::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbSymbolTable::pseudoConstructor() {
  // The class is registered with this function as its constructor, so creating a table through its
  // descriptor always throws.
  throw std::runtime_error(QVDB::DbMessages::kSymbolTablePseudoConstructor);
}

void QVDbSymbolTable::rxInit() {
  newQVRxClass(kClassName, QVDbObject::desc(), &QVDbSymbolTable::pseudoConstructor, 0, 0, 0, QVDB::String(),
               QVDB::String(), 0);
}

void QVDbSymbolTable::rxInit(void (*)()) { rxInit(); }

void QVDbSymbolTable::rxUninit() { deleteQVRxClass(desc()); }

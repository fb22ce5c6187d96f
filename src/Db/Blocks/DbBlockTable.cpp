/*
 * Forwards the block table's public calls to QVDbBlockTableImpl, where the records, the two layout
 * ids and the naming rules are kept. The iterator class works the same way: newIterator wraps a
 * QVDbBlockTableIteratorImpl, and getRecord turns the id at its position into an open record. The
 * table class is registered under a numeric DWG type, through which desc() finds it again for isA
 * and queryX.
 */
#include <QV/Db/DbBlockTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbBlockTableIterator.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbTypedOpen.h>

#include "Blocks/DbBlockTableImpl.h"

namespace {

// The key shared by rxInit, desc() and rxUninit; with differing values the class would be
// registered under one number and sought under another.
constexpr unsigned short kDwgType = 48;
constexpr wchar_t kClassName[] = L"AcDbBlockTable";
constexpr wchar_t kDxfName[] = L"TABLE";

QVDbBlockTableImpl* impl(const QVDbBlockTable* table) { return QVDbBlockTableImpl::getImpl(table); }

}  // namespace

QVDbBlockTable::QVDbBlockTable() : QVDbSymbolTable(new QVDbBlockTableImpl) {}

QVDbBlockTable::~QVDbBlockTable() = default;

// Answers in a fixed order: the object itself for its own class, then an extension registered on
// that class, then whatever the parent class offers. An extension here therefore wins over one on
// a parent. Without a class descriptor the answer is null.
QVRxObject* QVDbBlockTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbBlockTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTable::queryX(protocol);
}

QVRxClass* QVDbBlockTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbBlockTable::dxfOut(QVDbDxfFiler* filer) { return QVDbSymbolTable::dxfOut(filer); }

QVDB::ErrorStatus QVDbBlockTable::newIterator(QVDbSymbolTableIterator*& iterator, bool atBeginning,
                                              bool skipErased) const {
  return impl(this)->newIterator(iterator, atBeginning, skipErased);
}

QVDB::ErrorStatus QVDbBlockTable::newIterator(QVDbBlockTableIterator*& iterator, bool atBeginning,
                                              bool skipErased) const {
  // The caller's old iterator is deleted first, so the argument has to be null or an iterator from
  // the heap that the caller owns; an uninitialized pointer would be deleted as well.
  delete iterator;
  iterator = new QVDbBlockTableIterator(new QVDbBlockTableIteratorImpl(impl(this), atBeginning, skipErased));
  return QVDB::eOk;
}

// For callers that don't need the new id. The status and any exception of the other overload pass
// through unchanged.
QVDB::ErrorStatus QVDbBlockTable::add(QVDbBlockTableRecord* record) {
  QVDbObjectId id;
  return add(id, record);
}

QVDB::ErrorStatus QVDbBlockTable::add(QVDbObjectId& id, QVDbBlockTableRecord* record) {
  return impl(this)->add(id, record);
}

QVDB::ErrorStatus QVDbBlockTable::getAt(const wchar_t* name, QVDbBlockTableRecord*& record, QVDB::OpenMode mode,
                                        bool openErased) const {
  return impl(this)->getAt(name, record, mode, openErased);
}

QVDB::ErrorStatus QVDbBlockTable::getAt(const wchar_t* name, QVDbObjectId& id, bool openErased) const {
  return impl(this)->getAt(name, id, openErased);
}

bool QVDbBlockTable::has(const wchar_t* name) const { return impl(this)->has(name); }

bool QVDbBlockTable::has(const QVDbObjectId& id) const { return impl(this)->has(id); }

QVDbObjectId QVDbBlockTable::getModelSpaceId() const { return impl(this)->getModelSpaceId(); }

QVDbObjectId QVDbBlockTable::getPaperSpaceId() const { return impl(this)->getPaperSpaceId(); }

QVRxClass* QVDbBlockTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbBlockTable::pseudoConstructor() { return new QVDbBlockTable; }

void QVDbBlockTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbBlockTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbBlockTable::rxUninit() { uninitEntry(kDwgType); }

// ============================================================ iterator

QVDbBlockTableIterator::QVDbBlockTableIterator(QVDbSymbolTableIteratorImpl* impl) : QVDbSymbolTableIterator(impl) {}

QVDbBlockTableIterator::~QVDbBlockTableIterator() = default;

// Past the end the status of getRecordId is returned and `record` keeps its old value. In the
// other failures `record` is set to null and eNullObjectPointer returned: when the id is null, as
// at the model-space position of a table that has no model space yet, or when the object does not
// open as a block record.
QVDB::ErrorStatus QVDbBlockTableIterator::getRecord(QVDbBlockTableRecord*& record, QVDB::OpenMode mode,
                                                    bool openErased) const {
  QVDbObjectId id;
  const QVDB::ErrorStatus status = getRecordId(id);
  if (status != QVDB::eOk)
    return status;
  record = id.isNull() ? nullptr : id.openObject<QVDbBlockTableRecord>(mode, openErased);
  return record != nullptr ? QVDB::eOk : QVDB::eNullObjectPointer;
}

// A null record is sought as a null id, which the iterator's layout positions never match.
QVDB::ErrorStatus QVDbBlockTableIterator::seek(const QVDbBlockTableRecord* record) {
  return QVDbSymbolTableIterator::seek(record != nullptr ? record->objectId() : QVDbObjectId());
}

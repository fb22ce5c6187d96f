/*
 * Passes the calls made on the viewport table to the implementation object that the constructor
 * creates, and pairs the table with an iterator that opens its records as viewport records.
 * Iteration, the active viewport and its change are all worked out behind that object, so no state
 * is kept here. Registration, descriptor lookup and removal use one DWG type number and have to
 * agree on it.
 */
#include <QV/Db/DbViewportTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Db/DbViewportTableIterator.h>
#include <QV/Db/DbViewportTableRecord.h>

#include "Leaders/ClassQuery.h"
#include "SymbolTables/DbViewportTableImpl.h"
#include "SymbolTables/SymbolTableOpen.h"

namespace {

constexpr unsigned short kDwgType = 64;
constexpr wchar_t kClassName[] = L"AcDbViewportTable";
constexpr wchar_t kDxfName[] = L"TABLE";

}  // namespace

QVDbViewportTable::QVDbViewportTable() : QVDbAbstractViewTable(new QVDbViewportTableImpl) {}

QVDbViewportTable::~QVDbViewportTable() = default;

QVRxObject* QVDbViewportTable::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbSymbolTable>(this, protocol);
}

QVRxClass* QVDbViewportTable::isA() const { return desc(); }

// The pointer passed in must be null or own an iterator made with new: it is deleted before the
// new one replaces it, so an uninitialised pointer would be freed.
QVDB::ErrorStatus QVDbViewportTable::newIterator(QVDbViewportTableIterator*& iterator, bool atBeginning,
                                                 bool skipErased) const {
  // The caller's iterator is ours to replace.
  delete iterator;
  // The iterator gets the address of the table's own item list, not a copy, so it must not be used
  // after the table is gone.
  auto* impl = new QVDbViewportTableIteratorImpl(&QVDbSymbolTableImpl::getImpl(this)->items());
  impl->start(atBeginning, skipErased);
  iterator = new QVDbViewportTableIterator(impl);
  return QVDB::eOk;
}

QVDbObjectId QVDbViewportTable::getActiveViewportId() const {
  return QVDbViewportTableImpl::getImpl(this)->getActiveViewportId();
}

void QVDbViewportTable::setActiveViewport(QVDbObjectId id) { QVDbViewportTableImpl::getImpl(this)->setActiveViewport(id); }

QVRxClass* QVDbViewportTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbViewportTable::pseudoConstructor() { return new QVDbViewportTable; }

void QVDbViewportTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbViewportTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbViewportTable::rxUninit() { uninitEntry(kDwgType); }

QVDbViewportTableIterator::QVDbViewportTableIterator(QVDbSymbolTableIteratorImpl* impl)
    : QVDbSymbolTableIterator(impl) {}

QVDbViewportTableIterator::~QVDbViewportTableIterator() = default;

// A thin typed layer: openRecordAt finds the record at the current position and hands back its
// status unchanged.
QVDB::ErrorStatus QVDbViewportTableIterator::getRecord(QVDbViewportTableRecord*& record, QVDB::OpenMode mode,
                                                       bool openErased) const {
  return QVDB::openRecordAt(*this, record, mode, openErased);
}

/*
 * Connects the view table's public class with its implementation and the runtime class map. rxInit
 * must have run before desc or isA can find the class, because both go through the entry under the
 * class number. newIterator builds a started iterator over the table's items, and getRecord opens
 * the record at its current position with the caller's mode and erased flag.
 */
#include <QV/Db/DbViewTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbViewTableIterator.h>
#include <QV/Db/DbViewTableRecord.h>

#include "Leaders/ClassQuery.h"
#include "SymbolTables/DbViewTableImpl.h"
#include "SymbolTables/SymbolTableOpen.h"

namespace {

constexpr unsigned short kDwgType = 60;
constexpr wchar_t kClassName[] = L"AcDbViewTable";
constexpr wchar_t kDxfName[] = L"TABLE";

}  // namespace

QVDbViewTable::QVDbViewTable() : QVDbAbstractViewTable(new QVDbViewTableImpl) {}

QVDbViewTable::~QVDbViewTable() = default;

// The class derives from the abstract view table but registers under the
// symbol table, and falls back to its answer.
QVRxObject* QVDbViewTable::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbSymbolTable>(this, protocol);
}

QVRxClass* QVDbViewTable::isA() const { return desc(); }

// The iterator argument must be null or a heap object the caller gives up; an uninitialised
// pointer would be deleted.
QVDB::ErrorStatus QVDbViewTable::newIterator(QVDbViewTableIterator*& iterator, bool atBeginning,
                                             bool skipErased) const {
  // The caller's iterator is ours to replace.
  delete iterator;
  // Points at the table's own item list, so the table has to outlive the iterator.
  auto* impl = new QVDbViewTableIteratorImpl(&QVDbSymbolTableImpl::getImpl(this)->items());
  impl->start(atBeginning, skipErased);
  iterator = new QVDbViewTableIterator(impl);
  return QVDB::eOk;
}

QVRxClass* QVDbViewTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbViewTable::pseudoConstructor() { return new QVDbViewTable; }

void QVDbViewTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbViewTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbViewTable::rxUninit() { uninitEntry(kDwgType); }

QVDbViewTableIterator::QVDbViewTableIterator(QVDbSymbolTableIteratorImpl* impl) : QVDbSymbolTableIterator(impl) {}

QVDbViewTableIterator::~QVDbViewTableIterator() = default;

QVDB::ErrorStatus QVDbViewTableIterator::getRecord(QVDbViewTableRecord*& record, QVDB::OpenMode mode,
                                                   bool openErased) const {
  return QVDB::openRecordAt(*this, record, mode, openErased);
}

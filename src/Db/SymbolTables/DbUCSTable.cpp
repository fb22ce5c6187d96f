/*
 * Ties the UCS table's public class to its implementation object and to the runtime class map. The
 * class number is the key to that map: rxInit registers under it, desc looks it up and rxUninit
 * removes it, so desc depends on rxInit having run. Iteration starts in newIterator, which wraps a
 * started implementation iterator, and getRecord then opens the record at the current position.
 */
#include <QV/Db/DbUCSTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbUCSTableIterator.h>
#include <QV/Db/DbUCSTableRecord.h>

#include "SymbolTables/DbUCSTableImpl.h"
#include "SymbolTables/SymbolTableOpen.h"

namespace {

constexpr unsigned short kDwgType = 62;
constexpr wchar_t kClassName[] = L"AcDbUCSTable";
constexpr wchar_t kDxfName[] = L"TABLE";

}  // namespace

QVDbUCSTable::QVDbUCSTable() : QVDbSymbolTable(new QVDbUCSTableImpl) {}

QVDbUCSTable::~QVDbUCSTable() = default;

QVRxObject* QVDbUCSTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a descriptor there is nothing to match, and own->getX below would dereference null.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbUCSTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTable::queryX(protocol);
}

QVRxClass* QVDbUCSTable::isA() const { return desc(); }

// Callers pass null or a heap iterator they own, since the old pointer is deleted before the new
// one is built.
QVDB::ErrorStatus QVDbUCSTable::newIterator(QVDbUCSTableIterator*& iterator, bool atBeginning,
                                            bool skipErased) const {
  // The caller's iterator is ours to replace.
  delete iterator;
  // The iterator gets a pointer to the table's own items, not a copy, and is started before the
  // caller sees it.
  auto* impl = new QVDbUCSTableIteratorImpl(&QVDbSymbolTableImpl::getImpl(this)->items());
  impl->start(atBeginning, skipErased);
  iterator = new QVDbUCSTableIterator(impl);
  return QVDB::eOk;
}

QVRxClass* QVDbUCSTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbUCSTable::pseudoConstructor() { return new QVDbUCSTable; }

void QVDbUCSTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbUCSTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbUCSTable::rxUninit() { uninitEntry(kDwgType); }

QVDbUCSTableIterator::QVDbUCSTableIterator(QVDbSymbolTableIteratorImpl* impl) : QVDbSymbolTableIterator(impl) {}

QVDbUCSTableIterator::~QVDbUCSTableIterator() = default;

QVDB::ErrorStatus QVDbUCSTableIterator::getRecord(QVDbUCSTableRecord*& record, QVDB::OpenMode mode,
                                                  bool openErased) const {
  return QVDB::openRecordAt(*this, record, mode, openErased);
}

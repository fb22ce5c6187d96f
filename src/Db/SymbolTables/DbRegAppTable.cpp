/*
 * Enters the registered-application table in the runtime class system and hands out iterators over
 * its records. rxInit registers the class under kDwgType, desc() finds it again by the same
 * number, and isA and queryX answer from that entry, so they depend on rxInit having run. The
 * iterator class at the end opens the record it stands on.
 */
#include <QV/Db/DbRegAppTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbRegAppTableIterator.h>
#include <QV/Db/DbRegAppTableRecord.h>

#include "SymbolTables/DbRegAppTableImpl.h"
#include "SymbolTables/SymbolTableOpen.h"

namespace {

constexpr unsigned short kDwgType = 66;
constexpr wchar_t kClassName[] = L"AcDbRegAppTable";
constexpr wchar_t kDxfName[] = L"TABLE";

}  // namespace

QVDbRegAppTable::QVDbRegAppTable() : QVDbSymbolTable(new QVDbRegAppTableImpl) {}

QVDbRegAppTable::~QVDbRegAppTable() = default;

QVRxObject* QVDbRegAppTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRegAppTable*>(this);
  // The own class is tried first, then an extension registered on it, then the base class.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTable::queryX(protocol);
}

QVRxClass* QVDbRegAppTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbRegAppTable::newIterator(QVDbRegAppTableIterator*& iterator, bool atBeginning,
                                               bool skipErased) const {
  // The argument is read as well as written: it must be null or a heap iterator the caller gives
  // up, because it is deleted before the new one is made.
  delete iterator;
  auto* impl = new QVDbRegAppTableIteratorImpl(&QVDbSymbolTableImpl::getImpl(this)->items());
  impl->start(atBeginning, skipErased);
  iterator = new QVDbRegAppTableIterator(impl);
  return QVDB::eOk;
}

QVRxClass* QVDbRegAppTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbRegAppTable::pseudoConstructor() { return new QVDbRegAppTable; }

void QVDbRegAppTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbRegAppTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbRegAppTable::rxUninit() { uninitEntry(kDwgType); }

QVDbRegAppTableIterator::QVDbRegAppTableIterator() : QVDbSymbolTableIterator(new QVDbRegAppTableIteratorImpl) {}

QVDbRegAppTableIterator::QVDbRegAppTableIterator(QVDbSymbolTableIteratorImpl* impl) : QVDbSymbolTableIterator(impl) {}

QVDbRegAppTableIterator::~QVDbRegAppTableIterator() = default;

QVDB::ErrorStatus QVDbRegAppTableIterator::getRecord(QVDbRegAppTableRecord*& record, QVDB::OpenMode mode,
                                                     bool openErased) const {
  return QVDB::openRecordAt(*this, record, mode, openErased);
}

/*
 * Ties the public dimension style table and its iterator to the Impl objects that hold their data.
 * The table is built around a QVDbDimStyleTableImpl, and newIterator hands that object's items to
 * an iterator Impl, which the public iterator then wraps. A caller steps the iterator and calls
 * getRecord to open the record at the current position. Class lookup goes through desc(), which
 * finds the type number that rxInit registers and rxUninit removes.
 */
#include <QV/Db/DbDimStyleTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDimStyleTableIterator.h>
#include <QV/Db/DbDimStyleTableRecord.h>

#include "Dimensions/DbDimStyleTableImpl.h"
#include "SymbolTables/SymbolTableOpen.h"

namespace {

constexpr unsigned short kDwgType = 68;
constexpr wchar_t kClassName[] = L"AcDbDimStyleTable";
constexpr wchar_t kDxfName[] = L"TABLE";

}  // namespace

QVDbDimStyleTable::QVDbDimStyleTable() : QVDbSymbolTable(new QVDbDimStyleTableImpl) {}

QVDbDimStyleTable::QVDbDimStyleTable(QVDbObjectImpl* impl) : QVDbSymbolTable(impl) {}

QVDbDimStyleTable::~QVDbDimStyleTable() = default;

// The class itself answers first, then an extension registered on it, then the base class. Without
// a class descriptor the answer is null and the base is not asked.
QVRxObject* QVDbDimStyleTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDimStyleTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTable::queryX(protocol);
}

QVRxClass* QVDbDimStyleTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbDimStyleTable::dxfOut(QVDbDxfFiler* filer) { return QVDbSymbolTable::dxfOut(filer); }

// The old iterator is deleted first, so the caller must pass null or an iterator it owns, never an
// uninitialised pointer. The new one is already positioned by start() when it is handed over.
QVDB::ErrorStatus QVDbDimStyleTable::newIterator(QVDbDimStyleTableIterator*& iterator, bool atBeginning,
                                                 bool skipErased) const {
  // The caller's iterator is ours to replace.
  delete iterator;
  auto* impl = new QVDbDimStyleTableIteratorImpl(&QVDbSymbolTableImpl::getImpl(this)->items());
  impl->start(atBeginning, skipErased);
  iterator = new QVDbDimStyleTableIterator(impl);
  return QVDB::eOk;
}

QVRxClass* QVDbDimStyleTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbDimStyleTable::pseudoConstructor() { return new QVDbDimStyleTable; }

void QVDbDimStyleTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbDimStyleTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbDimStyleTable::rxUninit() { uninitEntry(kDwgType); }

QVDbDimStyleTableIterator::QVDbDimStyleTableIterator() : QVDbSymbolTableIterator(new QVDbDimStyleTableIteratorImpl) {}

QVDbDimStyleTableIterator::QVDbDimStyleTableIterator(QVDbSymbolTableIteratorImpl* impl)
    : QVDbSymbolTableIterator(impl) {}

QVDbDimStyleTableIterator::~QVDbDimStyleTableIterator() = default;

QVDB::ErrorStatus QVDbDimStyleTableIterator::getRecord(QVDbDimStyleTableRecord*& record, QVDB::OpenMode mode,
                                                       bool openErased) const {
  return QVDB::openRecordAt(*this, record, mode, openErased);
}

#include <QV/Db/DbTextStyleTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbTextStyleTableIterator.h>
#include <QV/Db/DbTextStyleTableRecord.h>

#include "SymbolTables/DbTextStyleTableImpl.h"
#include "SymbolTables/SymbolTableOpen.h"

namespace {

constexpr unsigned short kDwgType = 52;
constexpr wchar_t kClassName[] = L"AcDbTextStyleTable";
constexpr wchar_t kDxfName[] = L"TABLE";

}  // namespace

QVDbTextStyleTable::QVDbTextStyleTable() : QVDbSymbolTable(new QVDbTextStyleTableImpl) {}

QVDbTextStyleTable::~QVDbTextStyleTable() = default;

QVRxObject* QVDbTextStyleTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbTextStyleTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTable::queryX(protocol);
}

QVRxClass* QVDbTextStyleTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbTextStyleTable::newIterator(QVDbTextStyleTableIterator*& iterator, bool atBeginning,
                                                  bool skipErased) const {
  // The caller's iterator is ours to replace.
  delete iterator;
  auto* impl = new QVDbTextStyleTableIteratorImpl(&QVDbSymbolTableImpl::getImpl(this)->items());
  impl->start(atBeginning, skipErased);
  iterator = new QVDbTextStyleTableIterator(impl);
  return QVDB::eOk;
}

QVRxClass* QVDbTextStyleTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbTextStyleTable::pseudoConstructor() { return new QVDbTextStyleTable; }

void QVDbTextStyleTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbTextStyleTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbTextStyleTable::rxUninit() { uninitEntry(kDwgType); }

QVDbTextStyleTableIterator::QVDbTextStyleTableIterator(QVDbSymbolTableIteratorImpl* impl)
    : QVDbSymbolTableIterator(impl) {}

QVDbTextStyleTableIterator::~QVDbTextStyleTableIterator() = default;

QVDB::ErrorStatus QVDbTextStyleTableIterator::getRecord(QVDbTextStyleTableRecord*& record, QVDB::OpenMode mode,
                                                        bool openErased) const {
  return QVDB::openRecordAt(*this, record, mode, openErased);
}

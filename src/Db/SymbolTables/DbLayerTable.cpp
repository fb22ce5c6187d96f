/*
 * Gives callers the layer table of a drawing and the iterator over it. The work is done by
 * implementation objects: the table's constructor makes a QVDbLayerTableImpl, the iterator wraps a
 * QVDbLayerTableIteratorImpl, and the methods here narrow the generic symbol table's results to
 * layer records or pass the call down. rxInit enters the class in the class map, where desc, and
 * through it isA and queryX, looks it up until rxUninit removes the entry.
 */
#include <QV/Db/DbLayerTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbLayerTableIterator.h>
#include <QV/Db/DbLayerTableRecord.h>

#include "SymbolTables/DbLayerTableImpl.h"
#include "SymbolTables/SymbolTableOpen.h"

namespace {

// Key of the class entry: rxInit, desc and rxUninit have to use the same number.
constexpr unsigned short kDwgType = 50;
constexpr wchar_t kClassName[] = L"AcDbLayerTable";
// A DXF file opens each symbol table with TABLE; the name of the entries, LAYER, comes from
// QVDbLayerTableImpl::getEntryDxfName.
constexpr wchar_t kDxfName[] = L"TABLE";

QVDbLayerTableImpl* impl(const QVDbLayerTable* table) { return QVDbLayerTableImpl::getImpl(table); }

// The cast is unchecked. It holds because newIterator, here and in QVDbLayerTableImpl, wraps what
// newIteratorImpl returns, which is a layer iterator implementation.
QVDbLayerTableIteratorImpl* layerIterator(const QVDbSymbolTableIterator* iterator) {
  return static_cast<QVDbLayerTableIteratorImpl*>(iterator->impl());
}

}  // namespace

QVDbLayerTable::QVDbLayerTable() : QVDbSymbolTable(new QVDbLayerTableImpl) {}

QVDbLayerTable::~QVDbLayerTable() = default;

QVRxObject* QVDbLayerTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLayerTable*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTable::queryX(protocol);
}

QVRxClass* QVDbLayerTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbLayerTable::dxfOut(QVDbDxfFiler* filer) { return QVDbSymbolTable::dxfOut(filer); }

QVDB::ErrorStatus QVDbLayerTable::getAt(const wchar_t* name, QVDbLayerTableRecord*& record, QVDB::OpenMode mode,
                                        bool openErased) const {
  // Starts null, and the cast passes null on, so a lookup that sets nothing leaves `record` null
  // and not at its old value.
  QVDbSymbolTableRecord* found = nullptr;
  const QVDB::ErrorStatus status = QVDbSymbolTable::getAt(name, found, mode, openErased);
  record = dynamic_cast<QVDbLayerTableRecord*>(found);
  return status;
}

QVDB::ErrorStatus QVDbLayerTable::add(QVDbLayerTableRecord* record) {
  QVDbObjectId id;
  return add(id, record);
}

QVDB::ErrorStatus QVDbLayerTable::add(QVDbObjectId& id, QVDbLayerTableRecord* record) {
  return QVDbSymbolTable::add(id, record);
}

QVDB::ErrorStatus QVDbLayerTable::newIterator(QVDbLayerTableIterator*& iterator, bool atBeginning,
                                              bool skipErased) const {
  // The caller's iterator is ours to replace.
  delete iterator;
  iterator = new QVDbLayerTableIterator(impl(this)->newIteratorImpl(atBeginning, skipErased));
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbLayerTable::generateUsageData() { QV_NOT_IMPLEMENTED("generateUsageData"); }

bool QVDbLayerTable::hasUnreconciledLayers() const { QV_NOT_IMPLEMENTED("hasUnreconciledLayers"); }

QVDB::ErrorStatus QVDbLayerTable::getUnreconciledLayers(QVDbObjectIdArray&) const {
  QV_NOT_IMPLEMENTED("getUnreconciledLayers");
}

QVRxClass* QVDbLayerTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbLayerTable::pseudoConstructor() { return new QVDbLayerTable; }

void QVDbLayerTable::rxInit() {
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbLayerTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbLayerTable::rxUninit() { uninitEntry(kDwgType); }

QVDbLayerTableIterator::QVDbLayerTableIterator(QVDbSymbolTableIteratorImpl* impl) : QVDbSymbolTableIterator(impl) {}

QVDbLayerTableIterator::~QVDbLayerTableIterator() = default;

QVDB::ErrorStatus QVDbLayerTableIterator::getRecord(QVDbLayerTableRecord*& record, QVDB::OpenMode mode,
                                                    bool openErased) const {
  return QVDB::openRecordAt(*this, record, mode, openErased);
}

bool QVDbLayerTableIterator::getSkipHidden() const { return layerIterator(this)->skipHidden(); }

// Sets the flag and leaves the position alone until the next start or step. An iterator fresh from
// newIterator may stand on a hidden layer such as *A; it leaves that layer when started again
// after this call.
void QVDbLayerTableIterator::setSkipHidden(bool skip) { layerIterator(this)->setSkipHidden(skip); }

bool QVDbLayerTableIterator::getSkipReconciled() const { return layerIterator(this)->skipReconciled(); }

void QVDbLayerTableIterator::setSkipReconciled(bool skip) { layerIterator(this)->setSkipReconciled(skip); }

/*
 * Gives the linetype table its public face: calls go to QVDbLinetypeTableImpl, which keeps the
 * ByBlock and ByLayer records outside the name index of the ordinary linetypes. Lookups therefore
 * test for these two pseudo-linetypes first and fall back on the plain symbol table for the rest.
 * The table's iterator wraps an implementation that visits both kinds. Class registration goes by
 * the type number, and desc() depends on it.
 */
#include <QV/Db/DbLinetypeTable.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbLinetypeTableIterator.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/SymbolUtilities.h>

#include "SymbolTables/DbLinetypeTableImpl.h"
#include "SymbolTables/SymbolTableOpen.h"

namespace {

constexpr unsigned short kDwgType = 56;
constexpr wchar_t kClassName[] = L"AcDbLinetypeTable";
constexpr wchar_t kDxfName[] = L"TABLE";

QVDbLinetypeTableImpl* impl(const QVDbLinetypeTable* table) { return QVDbLinetypeTableImpl::getImpl(table); }

bool isPseudoName(const QVDB::String& name) {
  return QVSymbolUtilities::isLinetypeByBlockName(name) || QVSymbolUtilities::isLinetypeByLayerName(name);
}

}  // namespace

// The base class receives the implementation object here; getImpl later casts back to this type,
// so no other type may be passed.
QVDbLinetypeTable::QVDbLinetypeTable() : QVDbSymbolTable(new QVDbLinetypeTableImpl) {}

QVDbLinetypeTable::~QVDbLinetypeTable() = default;

QVRxObject* QVDbLinetypeTable::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbLinetypeTable*>(this);
  // Extensions of this class come before anything the base class would answer.
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbSymbolTable::queryX(protocol);
}

QVRxClass* QVDbLinetypeTable::isA() const { return desc(); }

QVDB::ErrorStatus QVDbLinetypeTable::dxfOut(QVDbDxfFiler* filer) {
  const QVDB::ErrorStatus status = QVDbObject::dxfOut(filer);
  if (status != QVDB::eOk)
    return status;
  // The entries and the closing ENDTAB come from the implementation, after the part common to
  // objects has been written without error.
  return impl(this)->dxfOut(filer);
}

QVDB::ErrorStatus QVDbLinetypeTable::getAt(const wchar_t* name, QVDbLinetypeTableRecord*& record, QVDB::OpenMode mode,
                                           bool openErased) const {
  const QVDB::String text(name ? name : L"");
  QVDbObjectId id;
  QVDB::ErrorStatus status = QVDB::eOk;
  if (isPseudoName(text)) {
    // The status is of no use here: for a pseudo name it is eOk even when no id is stored, so the
    // id itself is tested.
    impl(this)->getAt(name, id, openErased);
    if (id.isNull()) {
      record = nullptr;
      return QVDB::eKeyNotFound;
    }
  } else {
    // The qualified call goes straight to the name index, as the pseudo names are already ruled
    // out.
    status = impl(this)->QVDbSymbolTableImpl::getAt(name, id, openErased);
  }
  // The status speaks for the lookup, not for the open: `record` can be null with eOk when the
  // object does not open as a linetype record, so callers test both.
  record = id.isNull() ? nullptr : id.openObject<QVDbLinetypeTableRecord>(mode, openErased);
  return status;
}

QVDbObjectId QVDbLinetypeTable::getAt(const QVDB::String& name, bool openErased) const {
  QVDbObjectId id;
  if (impl(this)->getAt(name.c_str(), id, openErased) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

bool QVDbLinetypeTable::has(const wchar_t* name) const {
  // Pseudo names count as present without a look at the stored ids, so getAt can still find no
  // record for one.
  if (isPseudoName(QVDB::String(name ? name : L"")))
    return true;
  return QVDbSymbolTable::has(name);
}

bool QVDbLinetypeTable::has(const QVDbObjectId& id) const {
  // Tested first, since a null id would otherwise equal a ByBlock or ByLayer id that has not been
  // set.
  if (id.isNull())
    return false;
  if (id == impl(this)->byBlockId() || id == impl(this)->byLayerId())
    return true;
  return QVDbSymbolTable::has(id);
}

QVDB::ErrorStatus QVDbLinetypeTable::add(QVDbLinetypeTableRecord* record) {
  QVDbObjectId id;
  return add(id, record);
}

QVDB::ErrorStatus QVDbLinetypeTable::add(QVDbObjectId& id, QVDbLinetypeTableRecord* record) {
  return impl(this)->add(id, record);
}

QVDB::ErrorStatus QVDbLinetypeTable::newIterator(QVDbLinetypeTableIterator*& iterator, bool atBeginning,
                                                 bool skipErased) const {
  // The caller's iterator is ours to replace: deleting it keeps it from
  // leaking.
  delete iterator;
  iterator = new QVDbLinetypeTableIterator(impl(this)->newIteratorImpl(atBeginning, skipErased));
  return QVDB::eOk;
}

QVDbObjectId QVDbLinetypeTable::getLinetypeByLayerId() const { return impl(this)->byLayerId(); }

QVDbObjectId QVDbLinetypeTable::getLinetypeByBlockId() const { return impl(this)->byBlockId(); }

QVRxClass* QVDbLinetypeTable::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbLinetypeTable::pseudoConstructor() { return new QVDbLinetypeTable; }

void QVDbLinetypeTable::rxInit() {
  // Reads the base class's descriptor, so the symbol table class has to be registered before this
  // one.
  initEntry(kDwgType, QVDbSymbolTable::desc(), &QVDbLinetypeTable::pseudoConstructor, kClassName, kDxfName,
            static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbLinetypeTable::rxUninit() { uninitEntry(kDwgType); }

QVDbLinetypeTableIterator::QVDbLinetypeTableIterator(QVDbSymbolTableIteratorImpl* impl)
    : QVDbSymbolTableIterator(impl) {}

QVDbLinetypeTableIterator::~QVDbLinetypeTableIterator() = default;

QVDB::ErrorStatus QVDbLinetypeTableIterator::getRecord(QVDbLinetypeTableRecord*& record, QVDB::OpenMode mode,
                                                       bool openErased) const {
  return QVDB::openRecordAt(*this, record, mode, openErased);
}

/*
 * Forwards a view record's DWG and DXF traffic and its paper-space test to the implementation
 * object made in the constructor. The runtime class part hangs on one class number: rxInit
 * registers it with the abstract view record as parent, desc and isA look it up, and rxUninit
 * takes it out.
 */
#include <QV/Db/DbViewTableRecord.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"
#include "SymbolTables/DbViewTableRecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 61;
constexpr wchar_t kClassName[] = L"AcDbViewTableRecord";
constexpr wchar_t kDxfName[] = L"VIEW";

// Const methods also get a non-const implementation through this, so constness is theirs to keep.
QVDbViewTableRecordImpl* impl(const QVDbViewTableRecord* record) { return QVDbViewTableRecordImpl::getImpl(record); }

}  // namespace

QVDbViewTableRecord::QVDbViewTableRecord() : QVDbAbstractViewTableRecord(new QVDbViewTableRecordImpl) {}

QVDbViewTableRecord::~QVDbViewTableRecord() = default;

QVRxObject* QVDbViewTableRecord::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAbstractViewTableRecord>(this, protocol);
}

QVRxClass* QVDbViewTableRecord::isA() const { return desc(); }

QVDB::ErrorStatus QVDbViewTableRecord::dwgInFields(QVDbDwgFiler* filer) { return impl(this)->dwgInFields(filer); }

QVDB::ErrorStatus QVDbViewTableRecord::dwgOutFields(QVDbDwgFiler* filer) const {
  return impl(this)->dwgOutFields(filer);
}

QVDB::ErrorStatus QVDbViewTableRecord::dxfInFields(QVDbDxfFiler* filer) { return impl(this)->dxfInFields(filer); }

QVDB::ErrorStatus QVDbViewTableRecord::dxfOutFields(QVDbDxfFiler* filer) const {
  return impl(this)->dxfOutFields(filer);
}

bool QVDbViewTableRecord::isPaperspaceView() const { return impl(this)->isPaperSpaceView(); }

QVRxClass* QVDbViewTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbViewTableRecord::pseudoConstructor() { return new QVDbViewTableRecord; }

void QVDbViewTableRecord::rxInit() {
  // QVDbAbstractViewTableRecord::desc() is evaluated at this call, so that class must already be
  // registered.
  initEntry(kDwgType, QVDbAbstractViewTableRecord::desc(), &QVDbViewTableRecord::pseudoConstructor, kClassName,
            kDxfName, static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbViewTableRecord::rxUninit() { uninitEntry(kDwgType); }

#include <QV/Db/DbViewportTableRecord.h>

#include <QV/Base/DbCoreModule.h>

#include "Leaders/ClassQuery.h"
#include "SymbolTables/DbViewportTableImpl.h"

namespace {

constexpr unsigned short kDwgType = 65;
constexpr wchar_t kClassName[] = L"AcDbViewportTableRecord";
constexpr wchar_t kDxfName[] = L"VPORT";

}  // namespace

QVDbViewportTableRecord::QVDbViewportTableRecord() : QVDbAbstractViewTableRecord(new QVDbViewportTableRecordImpl) {}

QVDbViewportTableRecord::~QVDbViewportTableRecord() = default;

QVRxObject* QVDbViewportTableRecord::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAbstractViewTableRecord>(this, protocol);
}

QVRxClass* QVDbViewportTableRecord::isA() const { return desc(); }

QVGePoint2d QVDbViewportTableRecord::lowerLeftCorner() const {
  return QVDbViewportTableRecordImpl::getImpl(this)->m_lowerLeft;
}

QVGePoint2d QVDbViewportTableRecord::upperRightCorner() const {
  return QVDbViewportTableRecordImpl::getImpl(this)->m_upperRight;
}

QVRxClass* QVDbViewportTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbViewportTableRecord::pseudoConstructor() { return new QVDbViewportTableRecord; }

void QVDbViewportTableRecord::rxInit() {
  initEntry(kDwgType, QVDbAbstractViewTableRecord::desc(), &QVDbViewportTableRecord::pseudoConstructor, kClassName,
            kDxfName, static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbViewportTableRecord::rxUninit() { uninitEntry(kDwgType); }

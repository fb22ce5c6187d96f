/*
 * Answers questions about one viewport record from the fields of its implementation object, which
 * the constructor creates and the base class is given. The accessors read the fields directly,
 * without conversion or checks, so they show what the last load or the defaults left there. The
 * class is registered, looked up and removed under one DWG type number, which differs from that of
 * the table.
 */
#include <QV/Db/DbViewportTableRecord.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>

#include "Leaders/ClassQuery.h"
#include "SymbolTables/DbViewportTableRecordImpl.h"

namespace {

constexpr unsigned short kDwgType = 65;
constexpr wchar_t kClassName[] = L"AcDbViewportTableRecord";
constexpr wchar_t kDxfName[] = L"VPORT";
// Bit 3 of the view mode: the UCS follows the view.
constexpr std::uint8_t kUcsFollow = 0x08;

// The cast behind getImpl is unchecked and relies on the constructor, which gives each record an
// implementation of this class. The const result keeps the accessors from changing it.
const QVDbViewportTableRecordImpl* impl(const QVDbViewportTableRecord* record) {
  return QVDbViewportTableRecordImpl::getImpl(record);
}

}  // namespace

QVDbViewportTableRecord::QVDbViewportTableRecord() : QVDbAbstractViewTableRecord(new QVDbViewportTableRecordImpl) {}

QVDbViewportTableRecord::~QVDbViewportTableRecord() = default;

QVRxObject* QVDbViewportTableRecord::queryX(const QVRxClass* protocol) const {
  return QVDB::queryOwnClass<QVDbAbstractViewTableRecord>(this, protocol);
}

QVRxClass* QVDbViewportTableRecord::isA() const { return desc(); }

QVDB::ErrorStatus QVDbViewportTableRecord::dxfInFields(QVDbDxfFiler*) { QV_NOT_IMPLEMENTED("dxfInFields"); }

QVGePoint2d QVDbViewportTableRecord::lowerLeftCorner() const { return impl(this)->m_lowerLeft; }

QVGePoint2d QVDbViewportTableRecord::upperRightCorner() const { return impl(this)->m_upperRight; }

// Not a field of its own but bit 3 of the view mode: a mode of 0x09 holds 0x08 and gives true,
// 0x01 gives false.
bool QVDbViewportTableRecord::ucsFollowMode() const { return impl(this)->m_viewInfo.viewMode(kUcsFollow); }

// Gives the number that the DWG and DXF code stores as the circle zoom percent, 100 in a default
// view.
unsigned short QVDbViewportTableRecord::circleSides() const { return impl(this)->m_circleZoomPercent; }

bool QVDbViewportTableRecord::fastZoomsEnabled() const { return impl(this)->m_fastZoom; }

bool QVDbViewportTableRecord::iconEnabled() const { return impl(this)->m_iconOn; }

bool QVDbViewportTableRecord::iconAtOrigin() const { return impl(this)->m_iconAtOrigin; }

bool QVDbViewportTableRecord::gridEnabled() const { return impl(this)->m_gridOn; }

bool QVDbViewportTableRecord::snapEnabled() const { return impl(this)->m_snapOn; }

bool QVDbViewportTableRecord::isometricSnapEnabled() const { return impl(this)->m_isometricSnap; }

QVGePoint2d QVDbViewportTableRecord::gridIncrements() const { return impl(this)->m_gridSpacing; }

QVGePoint2d QVDbViewportTableRecord::snapBase() const { return impl(this)->m_snapBase; }

QVGePoint2d QVDbViewportTableRecord::snapIncrements() const { return impl(this)->m_snapSpacing; }

unsigned short QVDbViewportTableRecord::snapPair() const { return impl(this)->m_snapIsoPair; }

double QVDbViewportTableRecord::snapAngle() const { return impl(this)->m_snapAngle; }

// Looked up by type number at each call instead of being kept, so it follows what rxInit and
// rxUninit do to the entry.
QVRxClass* QVDbViewportTableRecord::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbViewportTableRecord::pseudoConstructor() { return new QVDbViewportTableRecord; }

// The pseudo constructor is handed over so that a record can be made from its class entry alone.
// The number here must stay the one that desc and rxUninit use.
void QVDbViewportTableRecord::rxInit() {
  initEntry(kDwgType, QVDbAbstractViewTableRecord::desc(), &QVDbViewportTableRecord::pseudoConstructor, kClassName,
            kDxfName, static_cast<QVDB::AcDbDwgVersion>(19), QVDB::kMRelease0, 0, 387);
}

void QVDbViewportTableRecord::rxUninit() { uninitEntry(kDwgType); }

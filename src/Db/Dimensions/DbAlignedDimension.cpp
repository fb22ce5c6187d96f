/*
 * Public face of the aligned dimension: point, dimension line and oblique calls go on to
 * QVDbAlignedDimensionImpl, which owns the values. rxInit enters the class under kDwgType, and
 * desc(), isA() and queryX() all depend on finding that entry again, so registration comes before
 * type queries.
 */
#include <QV/Db/DbAlignedDimension.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbAlignedDimensionImpl.h"

namespace {

constexpr unsigned short kDwgType = 22;
// This name does not tell the dimension kinds apart, since the three-point angular class registers
// with the same one; the type number and the class name do.
constexpr wchar_t kDxfName[] = L"DIMENSION";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbAlignedDimensionImpl* implOf(const QVDbAlignedDimension* dimension) {
  return QVDbAlignedDimensionImpl::getImpl(dimension);
}

}  // namespace

QVDbAlignedDimension::QVDbAlignedDimension() : QVDbDimension(new QVDbAlignedDimensionImpl) {}

QVDbAlignedDimension::QVDbAlignedDimension(QVDbObjectImpl* impl) : QVDbDimension(impl) {}

QVDbAlignedDimension::~QVDbAlignedDimension() = default;

QVRxObject* QVDbAlignedDimension::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  // An exact match wins over extensions, and the base class is asked last.
  if (protocol == own)
    return const_cast<QVDbAlignedDimension*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDimension::queryX(protocol);
}

QVRxClass* QVDbAlignedDimension::isA() const { return desc(); }

QVGePoint3d QVDbAlignedDimension::xLine1Point() const { return implOf(this)->xLine1Point(); }

QVGePoint3d QVDbAlignedDimension::xLine2Point() const { return implOf(this)->xLine2Point(); }

// Moving a point does not refresh the stored measurement; the impl's updateMeasurement has to run
// for that.
QVDB::ErrorStatus QVDbAlignedDimension::setXLine1Point(const QVGePoint3d& point) {
  return implOf(this)->setXLine1Point(point);
}

QVDB::ErrorStatus QVDbAlignedDimension::setXLine2Point(const QVGePoint3d& point) {
  return implOf(this)->setXLine2Point(point);
}

QVGePoint3d QVDbAlignedDimension::dimLinePoint() const { return implOf(this)->dimLinePoint(); }

// Writes to the current scale's data when there is some, so the point seen at other scales may
// stay different.
QVDB::ErrorStatus QVDbAlignedDimension::setDimLinePoint(const QVGePoint3d& point) {
  return implOf(this)->setDimLinePoint(point);
}

double QVDbAlignedDimension::oblique() const { return implOf(this)->oblique(); }

bool QVDbAlignedDimension::jogSymbolOn() const { QV_NOT_IMPLEMENTED("jogSymbolOn"); }

QVDB::ErrorStatus QVDbAlignedDimension::setJogSymbolOn(bool) { QV_NOT_IMPLEMENTED("setJogSymbolOn"); }

QVGePoint3d QVDbAlignedDimension::jogSymbolPosition() const { QV_NOT_IMPLEMENTED("jogSymbolPosition"); }

QVDB::ErrorStatus QVDbAlignedDimension::setJogSymbolPosition(const QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("setJogSymbolPosition");
}

QVRxClass* QVDbAlignedDimension::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbAlignedDimension::pseudoConstructor() { return new QVDbAlignedDimension; }

void QVDbAlignedDimension::rxInit() {
  // The base descriptor is fetched when this runs, so QVDbDimension has to be registered by then.
  // The joined name equals the subclass marker the impl uses in DXF.
  initEntry(kDwgType, QVDbDimension::desc(), &QVDbAlignedDimension::pseudoConstructor,
            QVDB::String(L"AcDb") + L"AlignedDimension", kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbAlignedDimension::rxUninit() { uninitEntry(kDwgType); }

// The angle is stored as given, with no range check or wrapping.
QVDB::ErrorStatus QVDbAlignedDimension::setOblique(double angle) { return implOf(this)->setObliqueAngle(angle); }

/*
 * Public face of the radial dimension: it keeps no data itself and forwards to a
 * QVDbRadialDimensionImpl, or to static helpers of QVDbDimensionImpl for the extension arc. The
 * centre is the base's definition point, while the chord point and the leader length belong to the
 * radial implementation. Registration, lookup and removal share one DWG type number, so desc
 * depends on rxInit having run.
 */
#include <QV/Db/DbRadialDimension.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbRadialDimensionImpl.h"

namespace {

// Ties rxInit, desc and rxUninit to the same class entry, so it has to differ from the numbers of
// the other dimension kinds.
constexpr unsigned short kDwgType = 25;
constexpr wchar_t kDxfName[] = L"DIMENSION";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbRadialDimensionImpl* implOf(const QVDbRadialDimension* dimension) {
  return QVDbRadialDimensionImpl::getImpl(dimension);
}

}  // namespace

QVDbRadialDimension::QVDbRadialDimension() : QVDbDimension(new QVDbRadialDimensionImpl) {}

// Takes an implementation made elsewhere. It must be a QVDbRadialDimensionImpl or a type derived
// from it, since the accessors cast to that type without checking.
QVDbRadialDimension::QVDbRadialDimension(QVDbObjectImpl* impl) : QVDbDimension(impl) {}

QVDbRadialDimension::~QVDbRadialDimension() = default;

// The own class comes before extensions, and extensions before the base, so an extension
// registered here wins over one found through QVDbDimension.
QVRxObject* QVDbRadialDimension::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRadialDimension*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDimension::queryX(protocol);
}

QVRxClass* QVDbRadialDimension::isA() const { return desc(); }

QVDB::ErrorStatus QVDbRadialDimension::subGetClassID(void*) const { QV_NOT_IMPLEMENTED("subGetClassID"); }

QVGePoint3d QVDbRadialDimension::center() const { return implOf(this)->defPoint(); }

// Writes the base's definition point alone; unlike setChordPoint it does not touch the current
// scale's data.
QVDB::ErrorStatus QVDbRadialDimension::setCenter(const QVGePoint3d& center) { return implOf(this)->setCenter(center); }

QVGePoint3d QVDbRadialDimension::chordPoint() const { return implOf(this)->chordPoint(); }

QVDB::ErrorStatus QVDbRadialDimension::setChordPoint(const QVGePoint3d& point) {
  return implOf(this)->setChordPoint(point);
}

double QVDbRadialDimension::leaderLength() const { return implOf(this)->leaderLength(); }

QVDB::ErrorStatus QVDbRadialDimension::setLeaderLength(double length) { return implOf(this)->setLeaderLength(length); }

// The extension arc helpers take the public dimension, not the implementation, which is why these
// calls bypass implOf.
bool QVDbRadialDimension::extArcOn() const { return QVDbDimensionImpl::extArcOnRadial(this); }

// The last argument selects the angle: true for the start and false for the end, in the getters
// and setters alike.
double QVDbRadialDimension::extArcStartAngle() const { return QVDbDimensionImpl::extArcAngle(this, true); }

QVDB::ErrorStatus QVDbRadialDimension::setExtArcStartAngle(double angle) {
  return QVDbDimensionImpl::setExtArcAngle(this, angle, true);
}

double QVDbRadialDimension::extArcEndAngle() const { return QVDbDimensionImpl::extArcAngle(this, false); }

QVDB::ErrorStatus QVDbRadialDimension::setExtArcEndAngle(double angle) {
  return QVDbDimensionImpl::setExtArcAngle(this, angle, false);
}

QVRxClass* QVDbRadialDimension::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbRadialDimension::pseudoConstructor() { return new QVDbRadialDimension; }

void QVDbRadialDimension::rxInit() {
  // The name is joined to AcDbRadialDimension, which is also the subclass marker in the radial DXF
  // section.
  initEntry(kDwgType, QVDbDimension::desc(), &QVDbRadialDimension::pseudoConstructor,
            QVDB::String(L"AcDb") + L"RadialDimension", kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbRadialDimension::rxUninit() { uninitEntry(kDwgType); }

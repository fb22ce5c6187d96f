/*
 * Presents the diametric dimension to callers, passing its chord points to the implementation
 * object, which picks the stored or the current scale's value. Class identity hangs on the entry
 * that rxInit registers under kDwgType: desc looks it up, and isA and queryX go through desc, so
 * registration comes before type queries.
 */
#include <QV/Db/DbDiametricDimension.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbDiametricDimensionImpl.h"

namespace {

// Registration, lookup and removal all use this key and must go on sharing it.
constexpr unsigned short kDwgType = 26;
// DXF uses this one entity name for the various dimension kinds; the subclass marker tells them
// apart.
constexpr wchar_t kDxfName[] = L"DIMENSION";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbDiametricDimensionImpl* implOf(const QVDbDiametricDimension* dimension) {
  return QVDbDiametricDimensionImpl::getImpl(dimension);
}

}  // namespace

QVDbDiametricDimension::QVDbDiametricDimension() : QVDbDimension(new QVDbDiametricDimensionImpl) {}

// The implementation must be a QVDbDiametricDimensionImpl, because implOf reaches it by an
// unchecked cast.
QVDbDiametricDimension::QVDbDiametricDimension(QVDbObjectImpl* impl) : QVDbDimension(impl) {}

QVDbDiametricDimension::~QVDbDiametricDimension() = default;

// Tries the class itself, then an extension attached to its descriptor, then the base class.
// Without a descriptor the answer is null and the base is not asked.
QVRxObject* QVDbDiametricDimension::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbDiametricDimension*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDimension::queryX(protocol);
}

QVRxClass* QVDbDiametricDimension::isA() const { return desc(); }

QVGePoint3d QVDbDiametricDimension::chordPoint() const { return implOf(this)->chordPoint(); }

QVDB::ErrorStatus QVDbDiametricDimension::setChordPoint(const QVGePoint3d& point) {
  return implOf(this)->setChordPoint(point);
}

QVGePoint3d QVDbDiametricDimension::farChordPoint() const { return implOf(this)->farChordPoint(); }

QVDB::ErrorStatus QVDbDiametricDimension::setFarChordPoint(const QVGePoint3d& point) {
  return implOf(this)->setFarChordPoint(point);
}

double QVDbDiametricDimension::leaderLength() const { QV_NOT_IMPLEMENTED("leaderLength"); }

QVDB::ErrorStatus QVDbDiametricDimension::setLeaderLength(double) { QV_NOT_IMPLEMENTED("setLeaderLength"); }

double QVDbDiametricDimension::extArcStartAngle() const { QV_NOT_IMPLEMENTED("extArcStartAngle"); }

QVDB::ErrorStatus QVDbDiametricDimension::setExtArcStartAngle(double) { QV_NOT_IMPLEMENTED("setExtArcStartAngle"); }

double QVDbDiametricDimension::extArcEndAngle() const { QV_NOT_IMPLEMENTED("extArcEndAngle"); }

QVDB::ErrorStatus QVDbDiametricDimension::setExtArcEndAngle(double) { QV_NOT_IMPLEMENTED("setExtArcEndAngle"); }

QVRxClass* QVDbDiametricDimension::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbDiametricDimension::pseudoConstructor() { return new QVDbDiametricDimension; }

void QVDbDiametricDimension::rxInit() {
  // The joined name is "AcDbDiametricDimension", equal to the implementation's subclass marker.
  // The base descriptor is fetched while the arguments are built, so QVDbDimension belongs before
  // this class in the start-up order.
  initEntry(kDwgType, QVDbDimension::desc(), &QVDbDiametricDimension::pseudoConstructor,
            QVDB::String(L"AcDb") + L"DiametricDimension", kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbDiametricDimension::rxUninit() { uninitEntry(kDwgType); }

/*
 * Public face of the three-point angular dimension: it holds no geometry itself and passes the
 * point calls to the impl object that the constructor hands to QVDbDimension. Class identity hangs
 * on one number: rxInit registers the class under kDwgType, desc() looks it up by that number, and
 * isA() and queryX() build on desc(). So rxInit has to run before type queries can work, and
 * rxUninit names the same entry.
 */
#include <QV/Db/Db3PointAngularDimension.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/Db3PointAngularDimensionImpl.h"

namespace {

constexpr unsigned short kDwgType = 23;
constexpr wchar_t kDxfName[] = L"DIMENSION";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDb3PointAngularDimensionImpl* implOf(const QVDb3PointAngularDimension* dimension) { return QVDb3PointAngularDimensionImpl::getImpl(dimension); }

}  // namespace

QVDb3PointAngularDimension::QVDb3PointAngularDimension() : QVDbDimension(new QVDb3PointAngularDimensionImpl) {}

QVDb3PointAngularDimension::QVDb3PointAngularDimension(QVDbObjectImpl* impl) : QVDbDimension(impl) {}

QVDb3PointAngularDimension::~QVDb3PointAngularDimension() = default;

// Tries the exact class first, then an extension attached to this class, and leaves the rest to
// the base. If the own class cannot be found the query ends with null and the base is not asked.
QVRxObject* QVDb3PointAngularDimension::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDb3PointAngularDimension*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDimension::queryX(protocol);
}

QVRxClass* QVDb3PointAngularDimension::isA() const { return desc(); }

QVGePoint3d QVDb3PointAngularDimension::arcPoint() const { return implOf(this)->arcPoint(); }

QVDB::ErrorStatus QVDb3PointAngularDimension::setArcPoint(const QVGePoint3d& point) { return implOf(this)->setArcPoint(point); }

QVGePoint3d QVDb3PointAngularDimension::centerPoint() const { return implOf(this)->centerPoint(); }

QVDB::ErrorStatus QVDb3PointAngularDimension::setCenterPoint(const QVGePoint3d& point) { return implOf(this)->setCenterPoint(point); }

QVGePoint3d QVDb3PointAngularDimension::xLine1Point() const { return implOf(this)->xLine1Point(); }

QVDB::ErrorStatus QVDb3PointAngularDimension::setXLine1Point(const QVGePoint3d& point) { return implOf(this)->setXLine1Point(point); }

QVGePoint3d QVDb3PointAngularDimension::xLine2Point() const { return implOf(this)->xLine2Point(); }

QVDB::ErrorStatus QVDb3PointAngularDimension::setXLine2Point(const QVGePoint3d& point) { return implOf(this)->setXLine2Point(point); }

// Goes to a static of QVDbDimensionImpl with the public object, not through implOf as the points
// do. The setter below takes the same way, so change the two together.
bool QVDb3PointAngularDimension::extArcOn() const { return QVDbDimensionImpl::extArcOn(this); }

QVDB::ErrorStatus QVDb3PointAngularDimension::setExtArcOn(bool on) { return QVDbDimensionImpl::setExtArcOn(this, on); }

QVRxClass* QVDb3PointAngularDimension::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDb3PointAngularDimension::pseudoConstructor() { return new QVDb3PointAngularDimension; }

void QVDb3PointAngularDimension::rxInit() {
  initEntry(kDwgType, QVDbDimension::desc(), &QVDb3PointAngularDimension::pseudoConstructor,
            QVDB::String(L"AcDb") + L"3PointAngularDimension", kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDb3PointAngularDimension::rxUninit() { uninitEntry(kDwgType); }

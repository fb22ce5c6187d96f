/*
 * Gives the rotated dimension its public object, a thin layer over QVDbRotatedDimensionImpl.
 * Getters and setters for the extension line points, the dimension line point and the rotation go
 * through implOf and return what the implementation returns; the oblique angle is read the same
 * way. Runtime typing works by a number rather than a name: rxInit, desc and rxUninit all use
 * kDwgType as the key, and isA and queryX build on desc.
 */
#include <QV/Db/DbRotatedDimension.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbAlignedDimensionImpl.h"

namespace {

// The key of the class entry; rxInit, desc and rxUninit must agree on it.
constexpr unsigned short kDwgType = 21;
// DXF uses this entity name for several kinds of dimension, so the name alone does not identify a
// rotated one.
constexpr wchar_t kDxfName[] = L"DIMENSION";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

// Relies on the dimension holding a QVDbRotatedDimensionImpl, which the default constructor
// provides.
QVDbRotatedDimensionImpl* implOf(const QVDbRotatedDimension* dimension) {
  return QVDbRotatedDimensionImpl::getImpl(dimension);
}

}  // namespace

QVDbRotatedDimension::QVDbRotatedDimension() : QVDbDimension(new QVDbRotatedDimensionImpl) {}

// The caller supplies the implementation object; it must be of the rotated kind, since the
// accessors reach it through implOf.
QVDbRotatedDimension::QVDbRotatedDimension(QVDbObjectImpl* impl) : QVDbDimension(impl) {}

QVDbRotatedDimension::~QVDbRotatedDimension() = default;

// The order decides who answers: first this class, then what its descriptor holds for the
// protocol, and the base last.
QVRxObject* QVDbRotatedDimension::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // An unregistered class supports no protocol here, not even those of its base.
  if (own == nullptr)
    return nullptr;
  // Descriptors are compared by address, so a match needs the very object that desc returns.
  if (protocol == own)
    return const_cast<QVDbRotatedDimension*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDimension::queryX(protocol);
}

QVRxClass* QVDbRotatedDimension::isA() const { return desc(); }

QVGePoint3d QVDbRotatedDimension::xLine1Point() const { return implOf(this)->xLine1Point(); }

QVGePoint3d QVDbRotatedDimension::xLine2Point() const { return implOf(this)->xLine2Point(); }

QVDB::ErrorStatus QVDbRotatedDimension::setXLine1Point(const QVGePoint3d& point) {
  return implOf(this)->setXLine1Point(point);
}

QVDB::ErrorStatus QVDbRotatedDimension::setXLine2Point(const QVGePoint3d& point) {
  return implOf(this)->setXLine2Point(point);
}

QVGePoint3d QVDbRotatedDimension::dimLinePoint() const { return implOf(this)->dimLinePoint(); }

QVDB::ErrorStatus QVDbRotatedDimension::setDimLinePoint(const QVGePoint3d& point) {
  return implOf(this)->setDimLinePoint(point);
}

double QVDbRotatedDimension::oblique() const { return implOf(this)->oblique(); }

bool QVDbRotatedDimension::jogSymbolOn() const { QV_NOT_IMPLEMENTED("jogSymbolOn"); }

QVDB::ErrorStatus QVDbRotatedDimension::setJogSymbolOn(bool) { QV_NOT_IMPLEMENTED("setJogSymbolOn"); }

QVGePoint3d QVDbRotatedDimension::jogSymbolPosition() const { QV_NOT_IMPLEMENTED("jogSymbolPosition"); }

QVDB::ErrorStatus QVDbRotatedDimension::setJogSymbolPosition(const QVGePoint3d&) {
  QV_NOT_IMPLEMENTED("setJogSymbolPosition");
}

QVRxClass* QVDbRotatedDimension::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbRotatedDimension::pseudoConstructor() { return new QVDbRotatedDimension; }

void QVDbRotatedDimension::rxInit() {
  // The parent's descriptor is read here, so QVDbDimension must be registered earlier.
  initEntry(kDwgType, QVDbDimension::desc(), &QVDbRotatedDimension::pseudoConstructor,
            QVDB::String(L"AcDb") + L"RotatedDimension", kDxfName, kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

// Removes the entry by its number, so no descriptor has to be looked up first.
void QVDbRotatedDimension::rxUninit() { uninitEntry(kDwgType); }

QVDbRotatedDimension::QVDbRotatedDimension(double, const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&,
                                           const wchar_t*, QVDbObjectId)
    : QVDbDimension(new QVDbRotatedDimensionImpl) {
  QV_NOT_IMPLEMENTED("QVDbRotatedDimension");
}

double QVDbRotatedDimension::rotation() const { return implOf(this)->rotation(); }

QVDB::ErrorStatus QVDbRotatedDimension::setRotation(double angle) { return implOf(this)->setRotation(angle); }

QVDB::ErrorStatus QVDbRotatedDimension::setOblique(double) { QV_NOT_IMPLEMENTED("setOblique"); }

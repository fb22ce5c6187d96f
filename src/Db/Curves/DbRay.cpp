/*
 * Forwards the ray's geometry calls to the QVDbRayImpl that the default constructor creates, and
 * ties the class to DWG type 40 and the DXF name RAY. rxInit() makes the class map entry, desc()
 * looks it up by type number, and isA() and queryX() build on desc(). The wrapper itself keeps no
 * geometry.
 */
#include <QV/Db/DbRay.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbRayImpl.h"

namespace {

constexpr unsigned short kDwgType = 40;
constexpr wchar_t kDxfName[] = L"RAY";

QVDbRayImpl* implOf(const QVDbRay* ray) { return curveImplOf<QVDbRayImpl>(ray); }

}  // namespace

QVDbRay::QVDbRay() : QVDbCurve(new QVDbRayImpl) {}

QVDbRay::QVDbRay(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

QVDbRay::~QVDbRay() = default;

// The own class comes first, then an extension registered on it, then the base class. Without a
// descriptor the answer is null and the base class is not asked.
QVRxObject* QVDbRay::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRay*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbRay::isA() const { return desc(); }

QVDB::ErrorStatus QVDbRay::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }

QVDB::ErrorStatus QVDbRay::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

QVGePoint3d QVDbRay::basePoint() const { return implOf(this)->basePoint(); }

QVGeVector3d QVDbRay::unitDir() const { return implOf(this)->unitDir(); }

void QVDbRay::setBasePoint(const QVGePoint3d& point) { implOf(this)->setBasePoint(point); }

void QVDbRay::setUnitDir(const QVGeVector3d& direction) { implOf(this)->setUnitDir(direction); }

QVRxClass* QVDbRay::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbRay::pseudoConstructor() { return new QVDbRay; }

void QVDbRay::rxInit() {
  // The parent's descriptor is evaluated at this point, so the curve class has to be registered
  // earlier.
  initEntry(kDwgType, QVDbCurve::desc(), &QVDbRay::pseudoConstructor, QVDB::String(L"AcDb") + L"Ray", kDxfName,
            kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDbRay::rxUninit() { uninitEntry(kDwgType); }

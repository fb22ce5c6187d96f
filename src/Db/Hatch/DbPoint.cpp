/*
 * Gives the point entity its public class: the geometry and drawing calls go to the QVDbPointImpl
 * that the constructor creates and hands to QVDbEntity. The rest is run-time class support, where
 * rxInit registers the class under DWG type 27 and desc, isA and queryX rely on that entry.
 */
#include <QV/Db/DbPoint.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCurveImpl.h"
#include "Hatch/DbPointImpl.h"

namespace {

constexpr unsigned short kDwgType = 27;
constexpr wchar_t kDxfName[] = L"POINT";
constexpr auto kClassVersion = static_cast<QVDB::AcDbDwgVersion>(19);
constexpr unsigned kClassFlags = 387;

QVDbPointImpl* implOf(const QVDbPoint* point) { return curveImplOf<QVDbPointImpl>(point); }

}  // namespace

QVDbPoint::QVDbPoint() : QVDbEntity(new QVDbPointImpl) {}

QVDbPoint::~QVDbPoint() = default;

// Asks from near to far: the class itself, then an extension held by its descriptor, then the base
// class. Without a descriptor the answer is null and the base class is not asked.
QVRxObject* QVDbPoint::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbPoint*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbEntity::queryX(protocol);
}

QVRxClass* QVDbPoint::isA() const { return desc(); }

bool QVDbPoint::subWorldDraw(QVGiWorldDraw* draw) { return implOf(this)->subWorldDraw(draw); }

void QVDbPoint::subViewportDraw(QVGiViewportDraw* draw) { implOf(this)->subViewportDraw(draw); }

bool QVDbPoint::isPlanar() const { return true; }

QVGePoint3d QVDbPoint::position() const { return implOf(this)->position(); }

QVDB::ErrorStatus QVDbPoint::setPosition(const QVGePoint3d& position) { return implOf(this)->setPosition(position); }

double QVDbPoint::ecsRotation() const { return implOf(this)->ecsRotation(); }

QVDB::ErrorStatus QVDbPoint::setEcsRotation(double angle) { return implOf(this)->setEcsRotation(angle); }

QVGeVector3d QVDbPoint::normal() const { return implOf(this)->normal(); }

// Reports eOk whatever vector is given, as setThickness does for its number.
QVDB::ErrorStatus QVDbPoint::setNormal(const QVGeVector3d& normal) {
  implOf(this)->setNormal(normal);
  return QVDB::eOk;
}

double QVDbPoint::thickness() const { return implOf(this)->thickness(); }

QVDB::ErrorStatus QVDbPoint::setThickness(double thickness) {
  implOf(this)->setThickness(thickness);
  return QVDB::eOk;
}

QVRxClass* QVDbPoint::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbPoint::pseudoConstructor() { return new QVDbPoint; }

// The parent descriptor is fetched during this call, so QVDbEntity has to be registered first.
void QVDbPoint::rxInit() {
  initEntry(kDwgType, QVDbEntity::desc(), &QVDbPoint::pseudoConstructor, QVDB::String(L"AcDb") + L"Point", kDxfName,
            kClassVersion, QVDB::kMRelease0, 0, kClassFlags);
}

void QVDbPoint::rxUninit() { uninitEntry(kDwgType); }

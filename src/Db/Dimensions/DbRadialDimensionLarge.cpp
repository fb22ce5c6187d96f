/*
 * Gives the jogged radius dimension its public object, which holds no geometry itself: a
 * QVDbRadialDimensionLargeImpl is created or received, handed to the QVDbDimension base and
 * reached again through implOf. The chord, jog and override centre setters pass their point to
 * that object and return its status. Runtime typing rests on one class descriptor, which rxInit
 * registers, desc looks up by name and rxUninit deletes. isA and queryX ask desc on each call, so
 * they depend on rxInit having run.
 */
#include <QV/Db/DbRadialDimensionLarge.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Dimensions/DbRadialDimensionLargeImpl.h"

namespace {

// Registration in rxInit and the lookup in desc must use the same name, or desc would not find the
// class that was registered.
constexpr wchar_t kClassName[] = L"AcDbRadialDimensionLarge";
constexpr wchar_t kDxfName[] = L"LARGE_RADIAL_DIMENSION";
constexpr wchar_t kAppName[] = L"ObjectDBX Classes";
constexpr int kClassVersion = 25;
constexpr int kProxyFlags = 1025;

// The dimension must hold an implementation of the large radial kind, because getImpl casts
// statically without a check. The result is writable even when the dimension is const.
QVDbRadialDimensionLargeImpl* implOf(const QVDbRadialDimensionLarge* dimension) { return QVDbRadialDimensionLargeImpl::getImpl(dimension); }

}  // namespace

QVDbRadialDimensionLarge::QVDbRadialDimensionLarge() : QVDbDimension(new QVDbRadialDimensionLargeImpl) {}

// Takes an implementation object made by the caller; implOf later casts it unchecked, so it has to
// be a QVDbRadialDimensionLargeImpl.
QVDbRadialDimensionLarge::QVDbRadialDimensionLarge(QVDbObjectImpl* impl) : QVDbDimension(impl) {}

QVDbRadialDimensionLarge::~QVDbRadialDimensionLarge() = default;

// Tries the class itself, then what its descriptor holds for the protocol, then the base, so an
// entry on this class wins over the base's answer.
QVRxObject* QVDbRadialDimensionLarge::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  // Without a descriptor the answer is null at once, and the base is not asked either.
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbRadialDimensionLarge*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbDimension::queryX(protocol);
}

QVRxClass* QVDbRadialDimensionLarge::isA() const { return desc(); }

QVDbRadialDimensionLarge::QVDbRadialDimensionLarge(const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&, const QVGePoint3d&, double,
                                                   const wchar_t*, QVDbObjectId)
    : QVDbDimension(new QVDbRadialDimensionLargeImpl) {
  QV_NOT_IMPLEMENTED("QVDbRadialDimensionLarge");
}

QVDB::ErrorStatus QVDbRadialDimensionLarge::setChordPoint(const QVGePoint3d& point) { return implOf(this)->setChordPoint(point); }

QVDB::ErrorStatus QVDbRadialDimensionLarge::setJogPoint(const QVGePoint3d& point) { return implOf(this)->setJogPoint(point); }

QVDB::ErrorStatus QVDbRadialDimensionLarge::setOverrideCenter(const QVGePoint3d& point) {
  return implOf(this)->setOverrideCenter(point);
}

QVGePoint3d QVDbRadialDimensionLarge::center() const { QV_NOT_IMPLEMENTED("center"); }
QVDB::ErrorStatus QVDbRadialDimensionLarge::setCenter(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setCenter"); }
QVGePoint3d QVDbRadialDimensionLarge::chordPoint() const { QV_NOT_IMPLEMENTED("chordPoint"); }
QVGePoint3d QVDbRadialDimensionLarge::overrideCenter() const { QV_NOT_IMPLEMENTED("overrideCenter"); }
QVGePoint3d QVDbRadialDimensionLarge::jogPoint() const { QV_NOT_IMPLEMENTED("jogPoint"); }
double QVDbRadialDimensionLarge::jogAngle() const { QV_NOT_IMPLEMENTED("jogAngle"); }
QVDB::ErrorStatus QVDbRadialDimensionLarge::setJogAngle(double) { QV_NOT_IMPLEMENTED("setJogAngle"); }
double QVDbRadialDimensionLarge::extArcStartAngle() const { QV_NOT_IMPLEMENTED("extArcStartAngle"); }
QVDB::ErrorStatus QVDbRadialDimensionLarge::setExtArcStartAngle(double) { QV_NOT_IMPLEMENTED("setExtArcStartAngle"); }
double QVDbRadialDimensionLarge::extArcEndAngle() const { QV_NOT_IMPLEMENTED("extArcEndAngle"); }
QVDB::ErrorStatus QVDbRadialDimensionLarge::setExtArcEndAngle(double) { QV_NOT_IMPLEMENTED("setExtArcEndAngle"); }
QVDB::ErrorStatus QVDbRadialDimensionLarge::setOverrideCenterPP(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setOverrideCenterPP"); }
QVDB::ErrorStatus QVDbRadialDimensionLarge::setTextPositionPP(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setTextPositionPP"); }
QVDB::ErrorStatus QVDbRadialDimensionLarge::setJogPointPP(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setJogPointPP"); }

QVRxClass* QVDbRadialDimensionLarge::desc() { return dwgClassMapDesc(kClassName); }

QVRxObject* QVDbRadialDimensionLarge::pseudoConstructor() { return new QVDbRadialDimensionLarge; }

// QVDbDimension has to be registered before this runs, since its descriptor is read here and
// passed on as the parent.
void QVDbRadialDimensionLarge::rxInit() {
  newQVRxClass(kClassName, QVDbDimension::desc(), &QVDbRadialDimensionLarge::pseudoConstructor, kClassVersion, 0, kProxyFlags,
               kDxfName, kAppName, 0);
}

void QVDbRadialDimensionLarge::rxInit(void (*)()) { rxInit(); }

// The descriptor is looked up at the moment of the call, so this belongs after rxInit.
void QVDbRadialDimensionLarge::rxUninit() { deleteQVRxClass(desc()); }

/*
 * Gives callers the circle as a planar curve and forwards radius, centre, normal and thickness to
 * the implementation object. The class record behind isA, desc and queryX is kept under DWG type
 * 18, from rxInit until rxUninit.
 */
#include <QV/Db/DbCircle.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbCircleImpl.h"

namespace {

constexpr unsigned short kDwgType = 18;
constexpr wchar_t kDxfName[] = L"CIRCLE";

QVDbCircleImpl* implOf(const QVDbCircle* circle) { return curveImplOf<QVDbCircleImpl>(circle); }

}  // namespace

QVDbCircle::QVDbCircle() : QVDbCurve(new QVDbCircleImpl) {}

// Takes an implementation object made elsewhere; the accessors below reach it as a QVDbCircleImpl.
QVDbCircle::QVDbCircle(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

QVDbCircle::QVDbCircle(const QVGePoint3d&, const QVGeVector3d&, double) : QVDbCircle() {
  QV_NOT_IMPLEMENTED("QVDbCircle");
}

QVDbCircle::~QVDbCircle() = default;

// Looks at the class itself, then at extensions on its record, then at the curve base. A missing
// record ends the search with null before the base is asked.
QVRxObject* QVDbCircle::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbCircle*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbCircle::isA() const { return desc(); }

bool QVDbCircle::isPlanar() const { return true; }

QVDB::ErrorStatus QVDbCircle::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }

QVDB::ErrorStatus QVDbCircle::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

double QVDbCircle::radius() const { return implOf(this)->radius(); }

// The value is stored without a range check, and a negative one is kept as it is.
QVDB::ErrorStatus QVDbCircle::setRadius(double radius) { return implOf(this)->setRadius(radius); }

// In world coordinates, unlike the centre in a DWG or DXF record, which lies in the plane's
// coordinates.
QVGePoint3d QVDbCircle::center() const { return implOf(this)->center(); }

QVDB::ErrorStatus QVDbCircle::setCenter(const QVGePoint3d& center) { return implOf(this)->setCenter(center); }

QVGeVector3d QVDbCircle::normal() const { return implOf(this)->normal(); }

QVDB::ErrorStatus QVDbCircle::setNormal(const QVGeVector3d& normal) { return implOf(this)->setNormal(normal); }

double QVDbCircle::thickness() const { return implOf(this)->thickness(); }

QVDB::ErrorStatus QVDbCircle::setThickness(double) { QV_NOT_IMPLEMENTED("setThickness"); }

double QVDbCircle::circumference() const { QV_NOT_IMPLEMENTED("circumference"); }

QVDB::ErrorStatus QVDbCircle::setCircumference(double) { QV_NOT_IMPLEMENTED("setCircumference"); }

double QVDbCircle::diameter() const { QV_NOT_IMPLEMENTED("diameter"); }

QVDB::ErrorStatus QVDbCircle::setDiameter(double) { QV_NOT_IMPLEMENTED("setDiameter"); }

QVRxClass* QVDbCircle::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbCircle::pseudoConstructor() { return new QVDbCircle; }

void QVDbCircle::rxInit() {
  // The curve's record is fetched while the arguments are built, so the curve class must be
  // registered before the circle. The type number has to be the one desc() and rxUninit use.
  initEntry(kDwgType, QVDbCurve::desc(), &QVDbCircle::pseudoConstructor, QVDB::String(L"AcDb") + L"Circle",
            kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDbCircle::rxUninit() { uninitEntry(kDwgType); }

/*
 * Presents the ellipse to callers as a thin shell: each working call fetches the implementation
 * through implOf and passes the values on, so no geometry is kept or checked here. Parameters and
 * angles are separate measures in this interface: the Param calls work on the stored parameter
 * range, while get and set speak in angles that the implementation converts. Registration works by
 * the DWG type number, which desc, rxInit and rxUninit share.
 */
#include <QV/Db/DbEllipse.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>

#include "Curves/DbEllipseImpl.h"

namespace {

constexpr unsigned short kDwgType = 35;
constexpr wchar_t kDxfName[] = L"ELLIPSE";

// Throws logic_error when the object does not carry an ellipse implementation, so the callers
// below use the pointer without a null test.
QVDbEllipseImpl* implOf(const QVDbEllipse* ellipse) { return curveImplOf<QVDbEllipseImpl>(ellipse); }

}  // namespace

QVDbEllipse::QVDbEllipse() : QVDbCurve(new QVDbEllipseImpl) {}

QVDbEllipse::QVDbEllipse(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

// Delegates to the default constructor first, so the object has its implementation before the body
// runs.
QVDbEllipse::QVDbEllipse(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double, double, double)
    : QVDbEllipse() {
  QV_NOT_IMPLEMENTED("QVDbEllipse");
}

QVDbEllipse::~QVDbEllipse() = default;

// The same order as in QVDbCurve: own class, extension of the own class, then the base, which goes
// on to the extensions of the curve class.
QVRxObject* QVDbEllipse::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbEllipse*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbEllipse::isA() const { return desc(); }

bool QVDbEllipse::isPlanar() const { return true; }

// The parameter as stored, not brought into 0 to 2 pi: after setStartParam it can be negative.
QVDB::ErrorStatus QVDbEllipse::getStartParam(double& param) const {
  param = implOf(this)->startAng();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbEllipse::getEndParam(double& param) const {
  param = implOf(this)->endAng();
  return QVDB::eOk;
}

// Decided by the parameter range alone; the end points are not calculated.
bool QVDbEllipse::isClosed() const { return implOf(this)->isClosed(); }

QVDB::ErrorStatus QVDbEllipse::getStartPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getStartPoint"); }

QVDB::ErrorStatus QVDbEllipse::getEndPoint(QVGePoint3d&) const { QV_NOT_IMPLEMENTED("getEndPoint"); }

QVGePoint3d QVDbEllipse::center() const { return implOf(this)->center(); }

QVGeVector3d QVDbEllipse::normal() const { return implOf(this)->normal(); }

// Not a unit vector: its length is the major radius. The minor axis below carries the minor radius
// in the same way.
QVGeVector3d QVDbEllipse::majorAxis() const { return implOf(this)->majorAxisVector(); }

QVGeVector3d QVDbEllipse::minorAxis() const { return implOf(this)->minorAxisVector(); }

double QVDbEllipse::radiusRatio() const { return implOf(this)->radiusRatio(); }

// The angles come out normalised, the start at 0 or above and the end not below the start, and can
// differ from what getStartParam and getEndParam give. On an ellipse of ratio 0.5 a parameter of
// 1.1071 is an angle of 0.7854.
QVDB::ErrorStatus QVDbEllipse::get(QVGePoint3d& center, QVGeVector3d& unitNormal, QVGeVector3d& majorAxis,
                                   double& radiusRatio, double& startAngle, double& endAngle) const {
  const QVDbEllipseImpl* impl = implOf(this);
  center = impl->center();
  unitNormal = impl->normal();
  majorAxis = impl->majorAxisVector();
  radiusRatio = impl->radiusRatio();
  startAngle = impl->startAngle();
  endAngle = impl->endAngle();
  return QVDB::eOk;
}

// Takes angles, not parameters. The implementation checks the values before it stores any, so a
// refused call leaves the ellipse as it was.
QVDB::ErrorStatus QVDbEllipse::set(const QVGePoint3d& center, const QVGeVector3d& unitNormal,
                                   const QVGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle) {
  return implOf(this)->set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}

// Moves one end of the range and keeps the other; a value that meets the other end is refused with
// eDegenerateGeometry.
QVDB::ErrorStatus QVDbEllipse::setStartParam(double param) { return implOf(this)->setStartParam(param); }

QVDB::ErrorStatus QVDbEllipse::setEndParam(double param) { return implOf(this)->setEndParam(param); }

bool QVDbEllipse::isNull() const { QV_NOT_IMPLEMENTED("isNull"); }

double QVDbEllipse::majorRadius() const { QV_NOT_IMPLEMENTED("majorRadius"); }

double QVDbEllipse::minorRadius() const { QV_NOT_IMPLEMENTED("minorRadius"); }

double QVDbEllipse::startAngle() const { QV_NOT_IMPLEMENTED("startAngle"); }

double QVDbEllipse::endAngle() const { QV_NOT_IMPLEMENTED("endAngle"); }

double QVDbEllipse::paramAtAngle(double) const { QV_NOT_IMPLEMENTED("paramAtAngle"); }

double QVDbEllipse::angleAtParam(double) const { QV_NOT_IMPLEMENTED("angleAtParam"); }

QVDB::ErrorStatus QVDbEllipse::setMajorRadius(double) { QV_NOT_IMPLEMENTED("setMajorRadius"); }

QVDB::ErrorStatus QVDbEllipse::setMinorRadius(double) { QV_NOT_IMPLEMENTED("setMinorRadius"); }

QVDB::ErrorStatus QVDbEllipse::setRadiusRatio(double) { QV_NOT_IMPLEMENTED("setRadiusRatio"); }

QVDB::ErrorStatus QVDbEllipse::setStartAngle(double) { QV_NOT_IMPLEMENTED("setStartAngle"); }

QVDB::ErrorStatus QVDbEllipse::setEndAngle(double) { QV_NOT_IMPLEMENTED("setEndAngle"); }

QVDB::ErrorStatus QVDbEllipse::setCenter(const QVGePoint3d&) { QV_NOT_IMPLEMENTED("setCenter"); }

// Looks the class up by type number, where QVDbCurve looks its own up by name.
QVRxClass* QVDbEllipse::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbEllipse::pseudoConstructor() { return new QVDbEllipse; }

// QVDbCurve has to be registered by now, since its descriptor is fetched here as the parent.
// Unlike the curve's, this pseudo constructor does make an object.
void QVDbEllipse::rxInit() {
  initEntry(kDwgType, QVDbCurve::desc(), &QVDbEllipse::pseudoConstructor, QVDB::String(L"AcDb") + L"Ellipse",
            kDxfName, kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDbEllipse::rxUninit() { uninitEntry(kDwgType); }

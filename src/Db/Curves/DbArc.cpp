/*
 * Gives callers the arc as a curve: data calls go to the implementation object, and the parameter
 * of the curve is the angle in radians. The end parameter is unwrapped so that it does not lie
 * below the start, and distances along the arc are measured in that range. The class record is
 * found by DWG type 17, which rxInit enters and rxUninit removes.
 */
#include <QV/Db/DbArc.h>

#include <QV/Base/DbCoreModule.h>
#include <QV/Base/Hooks.h>
#include <QV/Base/RxClass.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Curves/DbArcImpl.h"

#include <cmath>

namespace {

constexpr unsigned short kDwgType = 17;
constexpr wchar_t kDxfName[] = L"ARC";
constexpr double kTwoPi = 6.28318530717958647692;
// Slack of the parameter range of getDistAtParam.
constexpr double kParamSlack = 1e-10;

QVDbArcImpl* implOf(const QVDbArc* arc) { return curveImplOf<QVDbArcImpl>(arc); }

}  // namespace

QVDbArc::QVDbArc() : QVDbCurve(new QVDbArcImpl) {}

QVDbArc::QVDbArc(QVDbObjectImpl* impl) : QVDbCurve(impl) {}

QVDbArc::QVDbArc(const QVGePoint3d&, double, double, double) : QVDbArc() { QV_NOT_IMPLEMENTED("QVDbArc"); }

QVDbArc::QVDbArc(const QVGePoint3d&, const QVGeVector3d&, double, double, double) : QVDbArc() {
  QV_NOT_IMPLEMENTED("QVDbArc");
}

QVDbArc::~QVDbArc() = default;

// Asks the class itself, then the extensions on its record, then the curve base; null at once if
// the class has no record.
QVRxObject* QVDbArc::queryX(const QVRxClass* protocol) const {
  QVRxClass* own = desc();
  if (own == nullptr)
    return nullptr;
  if (protocol == own)
    return const_cast<QVDbArc*>(this);
  if (QVRxObject* extension = own->getX(protocol))
    return extension;
  return QVDbCurve::queryX(protocol);
}

QVRxClass* QVDbArc::isA() const { return desc(); }

bool QVDbArc::isPlanar() const { return true; }

QVDB::ErrorStatus QVDbArc::getEcs(QVGeMatrix3d& ecs) const {
  // The matrix is made from the normal alone; the centre plays no part in it.
  ecs = QVGeMatrix3d::planeToWorld(implOf(this)->normal());
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArc::getDistAtParam(double param, double& dist) const {
  double start = 0.0;
  double end = 0.0;
  getStartParam(start);
  getEndParam(end);
  // The parameter must lie in the unwrapped range, give or take the slack. For an arc from 6 to 1
  // the range is 6 to about 7.283, so 0.5 is refused although it names a point on the arc. With a
  // radius of 2, a parameter of 6.5 gives a distance of 1.
  if (param < start - kParamSlack || param > end + kParamSlack)
    return QVDB::eInvalidInput;
  dist = (param - start) * implOf(this)->radius();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArc::getStartParam(double& param) const {
  param = implOf(this)->startAngle();
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArc::getEndParam(double& param) const {
  const QVDbArcImpl* impl = implOf(this);
  const double start = impl->startAngle();
  const double end = impl->endAngle();
  // Whole turns are taken off or added until the end lies less than one turn above the start. From
  // 6 to 1 the quotient is about -0.8, its floor -1, and the end becomes 1 + 6.283 = 7.283. Equal
  // angles give an end equal to the start.
  param = end - kTwoPi * std::floor((end - start) / kTwoPi);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbArc::getStartPoint(QVGePoint3d& point) const { return implOf(this)->getStartPoint(point); }

QVDB::ErrorStatus QVDbArc::getEndPoint(QVGePoint3d& point) const {
  // The stored angle serves as well as the unwrapped one, since whole turns do not change sine or
  // cosine.
  point = implOf(this)->pointAt(implOf(this)->endAngle());
  return QVDB::eOk;
}

double QVDbArc::radius() const { return implOf(this)->radius(); }

QVDB::ErrorStatus QVDbArc::setRadius(double radius) { return implOf(this)->setRadius(radius); }

QVGePoint3d QVDbArc::center() const { return implOf(this)->center(); }

QVDB::ErrorStatus QVDbArc::setCenter(const QVGePoint3d& center) { return implOf(this)->setCenter(center); }

QVGeVector3d QVDbArc::normal() const { return implOf(this)->normal(); }

QVDB::ErrorStatus QVDbArc::setNormal(const QVGeVector3d& normal) { return implOf(this)->setNormal(normal); }

double QVDbArc::thickness() const { return implOf(this)->thickness(); }

QVDB::ErrorStatus QVDbArc::setThickness(double thickness) { return implOf(this)->setThickness(thickness); }

// The stored angle, which can lie outside one turn if a file gave it so.
double QVDbArc::startAngle() const { return implOf(this)->startAngle(); }

double QVDbArc::endAngle() const { return implOf(this)->endAngle(); }

QVDB::ErrorStatus QVDbArc::setStartAngle(double angle) { return implOf(this)->setStartAngle(angle); }

QVDB::ErrorStatus QVDbArc::setEndAngle(double angle) { return implOf(this)->setEndAngle(angle); }

double QVDbArc::totalAngle() const { QV_NOT_IMPLEMENTED("totalAngle"); }

double QVDbArc::length() const { QV_NOT_IMPLEMENTED("length"); }

QVRxClass* QVDbArc::desc() { return dwgClassMapDesc(kDwgType); }

QVRxObject* QVDbArc::pseudoConstructor() { return new QVDbArc; }

void QVDbArc::rxInit() {
  // The base record is the curve's and not the circle's, although the implementation builds on the
  // circle's. It is looked up during this call, so the curve class has to be registered earlier.
  initEntry(kDwgType, QVDbCurve::desc(), &QVDbArc::pseudoConstructor, QVDB::String(L"AcDb") + L"Arc", kDxfName,
            kCurveClassVersion, QVDB::kMRelease0, 0, kCurveClassFlags);
}

void QVDbArc::rxUninit() { uninitEntry(kDwgType); }

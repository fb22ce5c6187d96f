/*
 * Gives the shared arc template its separate major radius, the ways to fill an elliptical arc, and
 * its bounding box. Base code reads and writes that radius through the virtual accessors here,
 * while centre, axes, range and offset live in the base. The box is built by collecting candidate
 * parameters, largely through inverseTangentPlane, and adding the point at each one.
 */
#include "GeEllipArc3dImpl.h"

#include "GeCircArc3dImpl.h"
#include "GePlaneImpl.h"

#include <cmath>

QVGeEllipArc3dImpl::QVGeEllipArc3dImpl(const QVGeCircArc3dImpl& arc) { set(arc); }

QVGeEllipArc3dImpl::QVGeEllipArc3dImpl(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double,
                                       double) {
  QV_NOT_IMPLEMENTED("QVGeEllipArc3dImpl");
}

QVGeEllipArc3dImpl::QVGeEllipArc3dImpl(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double,
                                       double, double, double) {
  QV_NOT_IMPLEMENTED("QVGeEllipArc3dImpl");
}

QVGe::EntityId QVGeEllipArc3dImpl::type() const { return QVGe::kEllipArc3d; }

double QVGeEllipArc3dImpl::getMjrRadius() const { return m_majorRadius; }

// Stores the value with its sign and leaves the axis alone; the turning round of a negative radius
// happens in the base set, before it calls this.
void QVGeEllipArc3dImpl::setMjrRadius(double radius) { m_majorRadius = radius; }

QVGePoint3d QVGeEllipArc3dImpl::closestPointToPlane(const QVGePlanarEnt&, QVGePoint3d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("closestPointToPlane");
}

void QVGeEllipArc3dImpl::getClosestPointToLine(const QVGeEllipArc3d&, const QVGeLinearEnt3d&, QVGePointOnCurve3d&,
                                               QVGePointOnCurve3d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getClosestPointToLine");
}

void QVGeEllipArc3dImpl::getClosestPointToArc(const QVGeEllipArc3d&, const QVGeEllipArc3d&, QVGePointOnCurve3d&,
                                              QVGePointOnCurve3d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getClosestPointToArc");
}

void QVGeEllipArc3dImpl::getClosestPointToArc(const QVGeEllipArc3d&, const QVGeCircArc3d&, QVGePointOnCurve3d&,
                                              QVGePointOnCurve3d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("getClosestPointToArc");
}

bool QVGeEllipArc3dImpl::projIntersectWith(const QVGeLinearEnt3d&, const QVGeVector3d&, int&, QVGePoint3d&,
                                           QVGePoint3d&, QVGePoint3d&, QVGePoint3d&, const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("projIntersectWith");
}

QVGeEllipArc3dImpl& QVGeEllipArc3dImpl::set(const QVGePoint3d&, const QVGeVector3d&, const QVGeVector3d&, double,
                                            double) {
  QV_NOT_IMPLEMENTED("set");
}

// Passing false for keepSigns turns a minor radius of -2 into 2 on the reversed axis. The base
// also zeroes the offset and lifts an end below the start: 3pi/2 to pi/2 is stored as 3pi/2 to
// 5pi/2. Axes are made unit length but not perpendicular.
QVGeEllipArc3dImpl& QVGeEllipArc3dImpl::set(const QVGePoint3d& center, const QVGeVector3d& majorAxis,
                                            const QVGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                            double startAng, double endAng) {
  QVGeEllipArc3dEllipImpl::set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng, false);
  return *this;
}

// Copies field by field instead of calling the base set, which would zero the angle offset and so
// shift each parameter to another point. The circle's one radius arrives through both accessors.
QVGeEllipArc3dImpl& QVGeEllipArc3dImpl::set(const QVGeCircArc3dImpl& arc) {
  m_center = arc.center();
  m_majorAxis = arc.majorAxis();
  m_minorAxis = arc.minorAxis();
  m_minorRadius = arc.minorRadius();
  m_majorRadius = arc.getMjrRadius();
  m_startParam = arc.startParam();
  m_endParam = arc.endParam();
  m_angleOffset = arc.angleOffset();
  return *this;
}

bool QVGeEllipArc3dImpl::joinWith(const QVGeEllipArc3dImpl&, const QVGeTol&) { QV_NOT_IMPLEMENTED("joinWith"); }

void QVGeEllipArc3dImpl::getGeomExtents(QVGeExtents3d& box) const {
  // An axis counts as flat when its direction or its radius vanishes, as it then adds nothing to
  // any point. The absolute value is needed because a stored radius may be negative.
  const bool majorFlat =
      m_majorAxis.isZeroLength(QVGeContext::gTol) || std::fabs(m_majorRadius) <= 1e-10;
  const bool minorFlat =
      m_minorAxis.isZeroLength(QVGeContext::gTol) || std::fabs(m_minorRadius) <= 1e-10;
  if (majorFlat && minorFlat) {
    box.addPoint(m_center);
    return;
  }
  using QVGeEllipseDetail::kPi;
  QVGeDoubleArray params;
  // Room for the fullest case: two tangent parameters for each of three planes, plus the two ends.
  params.reserve(8);
  if (majorFlat) {
    params.push_back(kPi / 2.0);
    params.push_back(-kPi / 2.0);
  } else if (minorFlat) {
    params.push_back(0.0);
    params.push_back(kPi);
  } else {
    if (m_majorAxis.isParallelTo(m_minorAxis, QVGeContext::gTol)) {
      // A flat ellipse covers a segment; these are its ends.
      const double t = (m_minorRadius == 0.0 && m_majorRadius == 0.0) ? 0.0 : std::atan2(m_minorRadius, m_majorRadius);
      // With both axes in one direction, radii 3 and 4 and no offset, t = atan2(4, 3) gives 3 *
      // 0.6 + 4 * 0.8 = 5, the farthest reach; half a turn on lies the other end.
      params.push_back(t);
      params.push_back(t + kPi);
    } else {
      // The extremes in z, x and y.
      inverseTangentPlane(QVGePlaneImpl::kXYPlane, params);
      inverseTangentPlane(QVGePlaneImpl::kYZPlane, params);
      inverseTangentPlane(QVGePlaneImpl::kZXPlane, params);
    }
    // A full turn has no ends that could reach past the extremes already collected.
    if (std::fabs(m_endParam - m_startParam) < QVGeEllipseDetail::kTwoPi) {
      params.push_back(m_startParam);
      params.push_back(m_endParam);
    }
  }
  double previous = 0.0;
  for (unsigned i = 0; i < params.size(); ++i) {
    // Skips only an exact repeat of the parameter just before. The test on i keeps a first
    // parameter of 0.0, which equals the initial value of previous.
    if (i > 0 && params[i] == previous)
      continue;
    previous = params[i];
    box.addPoint(evalPoint(params[i]));
  }
}

// The cross product of the two normals lies in both planes, so a tangent along it is parallel to
// the given plane. If the planes are parallel it is zero, and nothing is appended.
int QVGeEllipArc3dImpl::inverseTangentPlane(const QVGePlaneImpl& plane, QVGeDoubleArray& params) const {
  return inverseTangent(plane.normal().crossProduct(normal()), params);
}

bool QVGeEllipArc3dImpl::intersectWith(const QVGeLinearEnt3d&, int&, QVGePoint3d&, QVGePoint3d&,
                                       const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("intersectWith");
}

bool QVGeEllipArc3dImpl::intersectWith(const QVGePlanarEnt&, int&, QVGePoint3d&, QVGePoint3d&,
                                       const QVGeTol&) const {
  QV_NOT_IMPLEMENTED("intersectWith");
}

/*
 * Holds a plane as an origin, two in-plane axes and a normal, and answers projection, distance,
 * containment, coordinate and line-intersection queries from them. The set overloads write these
 * four fields together, so the normal agrees with the axes when a query reads it. Queries use the
 * stored normal without scaling it again, while paramOf works with the axes at their stored
 * lengths.
 */
#include "GePlanarEntImpl.h"

#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeIntersectionUtils.h>
#include <QV/Ge/GeLinearEnt3d.h>
#include <QV/Ge/GePlanarEnt.h>

#include <cmath>

namespace {

// A unit copy, or the vector unchanged when it is not longer than the vector
// tolerance of gTol.
QVGeVector3d unitOrAsIs(const QVGeVector3d& v) {
  QVGeVector3d copy(v);
  copy.normalizeGetLength(QVGeContext::gTol.equalVector());
  return copy;
}

}  // namespace

QVGe::EntityId QVGePlanarEntImpl::type() const { return QVGe::kPlanarEnt; }

void QVGePlanarEntImpl::getEnvelope(QVGeInterval& u, QVGeInterval& v) const {
  u = m_uInterval;
  v = m_vInterval;
}

bool QVGePlanarEntImpl::project(const QVGeSurface&, const QVGePoint3d& point, QVGePoint3d& projected,
                                const QVGeTol& tol) const {
  return project(point, projected, tol);
}

bool QVGePlanarEntImpl::project(const QVGePoint3d& point, QVGePoint3d& projected, const QVGeTol&) const {
  // The offset to the plane is added back along the normal: with origin (0,0,0) and normal
  // (0,0,1), point (3,4,5) gives a dot product of -5 and lands on (3,4,0). A zero normal leaves
  // the point where it is.
  projected = point + m_normal * m_normal.dotProduct(m_origin - point);
  return true;
}

bool QVGePlanarEntImpl::isOn(const QVGePoint3d& point, const QVGeTol& tol, bool known) const {
  // The envelope is unbounded in both directions, so it never excludes a point.
  return known || isOnPlane(point, tol);
}

double QVGePlanarEntImpl::signedDistanceTo(const QVGePoint3d& point) const {
  return m_normal.dotProduct(point - m_origin);
}

void QVGePlanarEntImpl::get(QVGePoint3d& origin, QVGeVector3d& uAxis, QVGeVector3d& vAxis) const {
  origin = m_origin;
  uAxis = m_uAxis;
  vAxis = m_vAxis;
}

void QVGePlanarEntImpl::getCoefficients(double& a, double& b, double& c, double& d) const {
  a = m_normal.x;
  b = m_normal.y;
  c = m_normal.z;
  // Chosen so that a*x + b*y + c*z + d equals signedDistanceTo: normal (0,0,1) and origin (0,0,5)
  // give d = -5.
  d = -m_normal.dotProduct(m_origin.asVector());
}

QVGePoint3d QVGePlanarEntImpl::pointOnPlane() const { return m_origin; }

bool QVGePlanarEntImpl::isCoplanarTo(const QVGePlanarEnt& other, const QVGeTol& tol) const {
  // Parallel normals alone would also accept two separate planes, so the gap between them,
  // measured along this normal, must be within tolerance too.
  return m_normal.isParallelTo(other.normal(), tol) &&
         std::fabs(m_normal.dotProduct(m_origin - other.pointOnPlane())) <= tol.equalPoint();
}

void QVGePlanarEntImpl::getCoordSystem(QVGePoint3d& origin, QVGeVector3d& xAxis, QVGeVector3d& yAxis) const {
  origin = m_origin;
  // Only the lengths change here: axes set at an oblique angle stay oblique.
  xAxis = m_uAxis.normal(QVGeContext::gTol);
  yAxis = m_vAxis.normal(QVGeContext::gTol);
}

QVGePlanarEntImpl& QVGePlanarEntImpl::set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) {
  // The middle point becomes the origin, and the order fixes the normal's side: (1,0,0), (0,0,0),
  // (0,1,0) gives +Z, and swapping the first and last gives -Z.
  return set(p2, p1 - p2, p3 - p2);
}

QVGePlanarEntImpl& QVGePlanarEntImpl::set(const QVGePoint3d& origin, const QVGeVector3d& uAxis,
                                          const QVGeVector3d& vAxis) {
  m_origin = origin;
  m_uAxis = uAxis;
  m_vAxis = vAxis;
  // Scaling the axes first leaves the angle between them, not their lengths, to decide whether the
  // cross product passes the tolerance. Perpendicular axes of length 0.001 would otherwise give a
  // product of length 0.000001.
  m_normal = unitOrAsIs(unitOrAsIs(uAxis).crossProduct(unitOrAsIs(vAxis)));
  return *this;
}

QVGePlanarEntImpl& QVGePlanarEntImpl::set(const QVGePoint3d& origin, const QVGeVector3d& normal) {
  m_origin = origin;
  m_normal = normal;
  const double p = QVGeContext::gTol.equalPoint();
  const double length = m_normal.normalizeGetLength(p);
  if (length > p) {
    QVGeContext::gOrthoVector(normal, m_uAxis);
    m_uAxis.normalize(QVGeContext::gTol);
    // The order normal, then u, makes u cross v point along the normal, as in the overload that
    // takes both axes.
    m_vAxis = normal.crossProduct(m_uAxis).normalize(QVGeContext::gTol);
  } else {
    m_uAxis = m_vAxis = QVGeVector3d::kIdentity;
  }
  return *this;
}

bool QVGePlanarEntImpl::isOnPlane(const QVGePoint3d& point, const QVGeTol& tol) const {
  return std::fabs(signedDistanceTo(point)) <= tol.equalPoint();
}

QVGePoint2d QVGePlanarEntImpl::paramOf(const QVGePoint3d& point, const QVGeTol&) const {
  const QVGeVector3d d = point - m_origin;
  // p is perpendicular to the v axis and q to the u axis, so each dot product isolates one
  // coordinate even for oblique axes. With u = (2,0,0), v = (1,1,0) and normal (0,0,1), p is
  // (1,-1,0), q is (0,2,0) and the denominator is 2, so an offset of (3,1,0) gives (1,1). The axes
  // must not be parallel.
  const QVGeVector3d p = m_vAxis.crossProduct(m_normal);
  const QVGeVector3d q = m_normal.crossProduct(m_uAxis);
  const double denominator = p.dotProduct(m_uAxis);
  return QVGePoint2d(d.dotProduct(p) / denominator, d.dotProduct(q) / denominator);
}

bool QVGePlanarEntImpl::intersectWith(const QVGePlanarEnt& planar, const QVGeLinearEnt3d& line, QVGePoint3d& point,
                                      const QVGeTol& tol) {
  bool inPlane = false;
  QVGePoint3d found;
  if (!QVGeIntersectionUtils::intersectLinePlane(planar.pointOnPlane(), planar.normal(), line.pointOnLine(),
                                                 line.direction(), inPlane, found, tol) ||
      inPlane)
    return false;
  // A bounded linear entity must contain the point.
  if (line.type() != QVGe::kLine3d && !line.isOn(line.paramOf(found, QVGeContext::gTol), tol))
    return false;
  // The point is already in the plane, so known is true and only an override of the virtual isOn
  // can still reject it.
  const auto* impl = dynamic_cast<const QVGePlanarEntImpl*>(QVGeEntity3dImpl::getImpl(&planar));
  if (!impl || !impl->isOn(found, tol, true))
    return false;
  // Written on success only; a false return leaves the caller's point unchanged.
  point = found;
  return true;
}

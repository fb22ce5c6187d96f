/*
 * Gives the unbounded plane its type id, its three coordinate-plane constants and its ways of
 * being defined. The geometry itself is computed by the set overloads of QVGePlanarEntImpl, to
 * which the constructors and the set methods here pass their arguments.
 */
#include "GePlaneImpl.h"

// The axis pairs run cyclically, X-Y, Y-Z, Z-X, so each cross product is the positive remaining
// axis; the pair X-Z would give -Y for the third plane.
const QVGePlaneImpl QVGePlaneImpl::kXYPlane(QVGePoint3d::kOrigin, QVGeVector3d::kXAxis, QVGeVector3d::kYAxis);
const QVGePlaneImpl QVGePlaneImpl::kYZPlane(QVGePoint3d::kOrigin, QVGeVector3d::kYAxis, QVGeVector3d::kZAxis);
const QVGePlaneImpl QVGePlaneImpl::kZXPlane(QVGePoint3d::kOrigin, QVGeVector3d::kZAxis, QVGeVector3d::kXAxis);

// Built as kXYPlane is rather than copied from it: a plane made by another
// load-time initialiser may come before kXYPlane exists.
QVGePlaneImpl::QVGePlaneImpl() {
  QVGePlanarEntImpl::set(QVGePoint3d::kOrigin, QVGeVector3d::kXAxis, QVGeVector3d::kYAxis);
}

QVGePlaneImpl::QVGePlaneImpl(const QVGePoint3d& origin, const QVGeVector3d& normal) {
  QVGePlanarEntImpl::set(origin, normal);
}

QVGePlaneImpl::QVGePlaneImpl(const QVGePoint3d& origin, const QVGeVector3d& uAxis, const QVGeVector3d& vAxis) {
  QVGePlanarEntImpl::set(origin, uAxis, vAxis);
}

QVGePlaneImpl& QVGePlaneImpl::operator=(const QVGePlaneImpl& other) {
  if (this != &other)
    QVGePlanarEntImpl::operator=(other);
  return *this;
}

QVGe::EntityId QVGePlaneImpl::type() const { return QVGe::kPlane; }

QVGePlaneImpl& QVGePlaneImpl::set(const QVGePoint3d& origin, const QVGeVector3d& normal) {
  // The qualification is needed: the set overloads of this class hide the base ones, so an
  // unqualified call would call this method again without end.
  QVGePlanarEntImpl::set(origin, normal);
  return *this;
}

QVGePlaneImpl& QVGePlaneImpl::set(const QVGePoint3d& p1, const QVGePoint3d& p2, const QVGePoint3d& p3) {
  QVGePlanarEntImpl::set(p1, p2, p3);
  return *this;
}

QVGePlaneImpl& QVGePlaneImpl::set(const QVGePoint3d& origin, const QVGeVector3d& uAxis, const QVGeVector3d& vAxis) {
  QVGePlanarEntImpl::set(origin, uAxis, vAxis);
  return *this;
}

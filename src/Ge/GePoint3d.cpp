/*
 * Implements comparison, distance, transformation and projection for points in space. transformBy,
 * setToProduct and rotateBy all end in the matrix product at the bottom, which also handles
 * perspective matrices.
 */
#include <QV/Ge/GePoint3d.h>

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePoint2d.h>

#include <cmath>

const QVGePoint3d QVGePoint3d::kOrigin(0.0, 0.0, 0.0);

QVGePoint3d& QVGePoint3d::set(const QVGePoint2d& p, double zz) { return set(p.x, p.y, zz); }

bool QVGePoint3d::isEqualTo(const QVGePoint3d& p, const QVGeTol& tol) const {
  const double e = tol.equalPoint();
  // Comparing squares avoids a square root and gives the same inclusive limit for a non-negative
  // tolerance.
  return (*this - p).lengthSqrd() <= e * e;
}

double QVGePoint3d::distanceTo(const QVGePoint3d& p) const {
  const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

QVGePoint3d& QVGePoint3d::transformBy(const QVGeMatrix3d& m) { return *this = m * *this; }

QVGePoint3d& QVGePoint3d::setToProduct(const QVGeMatrix3d& m, const QVGePoint3d& p) { return *this = m * p; }

QVGePoint3d& QVGePoint3d::rotateBy(double angle, const QVGeVector3d& axis, const QVGePoint3d& center) {
  return transformBy(QVGeMatrix3d::rotation(angle, axis, center));
}

QVGePoint3d QVGePoint3d::orthoProject(const QVGePlane& plane) const {
  // The value returned if project leaves foot unwritten.
  QVGePoint3d foot = kOrigin;
  plane.project(*this, foot, QVGeContext::gTol);
  return foot;
}

// Drops z, which amounts to a projection along the Z axis.
QVGePoint2d QVGePoint3d::convert2d() const { return QVGePoint2d(x, y); }

QVGePoint3d operator*(const QVGeMatrix3d& m, const QVGePoint3d& p) {
  const auto& e = m.entry;
  // The homogeneous coordinate: 1 for an affine matrix with last row 0,0,0,1, while a w of 2
  // halves the three results.
  const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
  return QVGePoint3d((e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3]) / w,
                     (e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3]) / w,
                     (e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]) / w);
}

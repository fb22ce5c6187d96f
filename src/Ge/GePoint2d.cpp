/*
 * Implements comparison, distance and transformation for points in the plane. The transforming
 * methods overwrite the point and return it, so calls can be chained.
 */
#include <QV/Ge/GePoint2d.h>

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeMatrix2d.h>

#include <cmath>

const QVGePoint2d QVGePoint2d::kOrigin(0.0, 0.0);

bool QVGePoint2d::isEqualTo(const QVGePoint2d& p, const QVGeTol& tol) const {
  // The limit is inclusive: a distance equal to the tolerance still counts as equal.
  return distanceTo(p) <= tol.equalPoint();
}

double QVGePoint2d::distanceTo(const QVGePoint2d& p) const {
  const double dx = x - p.x, dy = y - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

QVGePoint2d& QVGePoint2d::transformBy(const QVGeMatrix2d& m) { return *this = m * *this; }

QVGePoint2d& QVGePoint2d::setToProduct(const QVGeMatrix2d& m, const QVGePoint2d& p) { return *this = m * p; }

QVGePoint2d& QVGePoint2d::rotateBy(double angle, const QVGePoint2d& center) {
  // Only the offset from the center is turned, so the center itself stays fixed.
  QVGeVector2d offset = *this - center;
  offset.rotateBy(angle);
  return *this = center + offset;
}

QVGePoint2d& QVGePoint2d::scaleBy(double factor, const QVGePoint2d& center) {
  // Scaling (3,1) by 2 about (1,1) doubles the offset (2,0) and gives (5,1).
  return *this = center + (*this - center) * factor;
}

QVGePoint2d& QVGePoint2d::setToSum(const QVGePoint2d& p, const QVGeVector2d& v) { return *this = p + v; }

QVGePoint2d& QVGePoint2d::mirror(const QVGeLine2d&) { QV_NOT_IMPLEMENTED("mirror"); }

QVGePoint2d operator*(const QVGeMatrix2d& m, const QVGePoint2d& p) {
  const auto& e = m.entry;
  // The third column is the translation; the third row is not read, so the matrix is taken as
  // affine.
  return QVGePoint2d(e[0][0] * p.x + e[0][1] * p.y + e[0][2], e[1][0] * p.x + e[1][1] * p.y + e[1][2]);
}

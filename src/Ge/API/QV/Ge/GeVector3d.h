// QVGeVector3d: a vector of three doubles.
#pragma once

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeContext.h>

class QVGeMatrix3d;
class QVGePoint3d;
class QVGeVector2d;

class QVGeVector3d {
 public:
  constexpr QVGeVector3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr QVGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const QVGeVector3d kXAxis;
  static const QVGeVector3d kYAxis;
  static const QVGeVector3d kZAxis;
  // The zero vector.
  static const QVGeVector3d kIdentity;

  QVGeVector3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  double operator[](unsigned i) const { return (&x)[i]; }
  double& operator[](unsigned i) { return (&x)[i]; }

  // Plain root up to a sum of squares of 1e300, the overflow-safe form above.
  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const QVGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  QVGeVector3d crossProduct(const QVGeVector3d& v) const {
    return QVGeVector3d(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
  }

  // Squared length at most the squared vector tolerance.
  bool isZeroLength(const QVGeTol& tol = QVGeContext::gTol) const;
  // Coordinate by coordinate within the vector tolerance.
  bool isEqualTo(const QVGeVector3d& v, const QVGeTol& tol = QVGeContext::gTol) const;

  // A vector not longer than the vector tolerance is left unchanged.
  QVGeVector3d& normalize(const QVGeTol& tol = QVGeContext::gTol);
  QVGeVector3d& normalize(const QVGeTol& tol, QVGe::ErrorCondition& condition);
  QVGeVector3d normal(const QVGeTol& tol = QVGeContext::gTol) const;
  // Divides by the length L and returns it when L > limit; otherwise returns 0.
  double normalizeGetLength(double limit = 1e-300);

  // In [0, pi].
  double angleTo(const QVGeVector3d& v) const;
  // Counter-clockwise about `reference`, in [0, 2pi).
  double angleTo(const QVGeVector3d& v, const QVGeVector3d& reference) const;

  bool isParallelTo(const QVGeVector3d& v, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isParallelTo(const QVGeVector3d& v, const QVGeTol& tol, QVGe::ErrorCondition& condition) const;
  bool isCodirectionalTo(const QVGeVector3d& v, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isCodirectionalTo(const QVGeVector3d& v, const QVGeTol& tol, QVGe::ErrorCondition& condition) const;
  bool isPerpendicularTo(const QVGeVector3d& v, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isPerpendicularTo(const QVGeVector3d& v, const QVGeTol& tol, QVGe::ErrorCondition& condition) const;

  // A unit vector perpendicular to this one, by QVGeContext::gOrthoVector.
  QVGeVector3d perpVector() const;
  // Projection onto the plane through the origin with the given normal.
  QVGeVector3d orthoProject(const QVGeVector3d& planeNormal) const;
  // About an axis through the origin, right-handed.
  QVGeVector3d& rotateBy(double angle, const QVGeVector3d& axis);

  // The linear part of the matrix only.
  QVGeVector3d& transformBy(const QVGeMatrix3d& m);
  QVGeVector3d& setToProduct(const QVGeMatrix3d& m, const QVGeVector3d& v);

  QVGeVector2d convert2d() const;
  // The same storage seen as a point.
  const QVGePoint3d& asPoint() const;
  QVGePoint3d& asPoint();

  QVGeVector3d operator-() const { return QVGeVector3d(-x, -y, -z); }
  QVGeVector3d operator+(const QVGeVector3d& v) const { return QVGeVector3d(x + v.x, y + v.y, z + v.z); }
  QVGeVector3d operator-(const QVGeVector3d& v) const { return QVGeVector3d(x - v.x, y - v.y, z - v.z); }
  QVGeVector3d operator*(double s) const { return QVGeVector3d(x * s, y * s, z * s); }
  QVGeVector3d operator/(double s) const { return QVGeVector3d(x / s, y / s, z / s); }
  QVGeVector3d& operator+=(const QVGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
  QVGeVector3d& operator-=(const QVGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
  QVGeVector3d& operator*=(double s) { return set(x * s, y * s, z * s); }
  QVGeVector3d& operator/=(double s) { return set(x / s, y / s, z / s); }
  bool operator==(const QVGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const QVGeVector3d& v) const { return !isEqualTo(v); }

  double x;
  double y;
  double z;
};

inline QVGeVector3d operator*(double s, const QVGeVector3d& v) { return v * s; }
QVGeVector3d operator*(const QVGeMatrix3d& m, const QVGeVector3d& v);

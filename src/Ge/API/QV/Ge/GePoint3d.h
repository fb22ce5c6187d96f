// QVGePoint3d: a point of three doubles.
#pragma once

#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeVector3d.h>

class QVGeMatrix3d;
class QVGePlane;
// The declaration is enough for the signatures below; a caller of convert2d needs the complete
// type, since it is returned by value.
class QVGePoint2d;

// The compound operators write through set and return this point, so calls can be chained; the
// plain ones leave their operands alone and return a new value.
class QVGePoint3d {
 public:
  constexpr QVGePoint3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr QVGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const QVGePoint3d kOrigin;

  QVGePoint3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  QVGePoint3d& set(const QVGePoint2d& p, double zz);
  // Index 0 is x, 1 is y and 2 is z; a larger index is not caught.
  double operator[](unsigned i) const { return (&x)[i]; }
  double& operator[](unsigned i) { return (&x)[i]; }

  // Squared distance at most the squared point tolerance.
  bool isEqualTo(const QVGePoint3d& p, const QVGeTol& tol = QVGeContext::gTol) const;
  double distanceTo(const QVGePoint3d& p) const;

  // The full 4x4 product with the homogeneous divide.
  QVGePoint3d& transformBy(const QVGeMatrix3d& m);
  QVGePoint3d& setToProduct(const QVGeMatrix3d& m, const QVGePoint3d& p);
  QVGePoint3d& rotateBy(double angle, const QVGeVector3d& axis, const QVGePoint3d& center = kOrigin);
  // The foot of the perpendicular on the plane.
  QVGePoint3d orthoProject(const QVGePlane& plane) const;

  QVGePoint2d convert2d() const;
  // Reinterprets the three doubles in place, so a change made through the non-const form moves the
  // point itself.
  const QVGeVector3d& asVector() const { return reinterpret_cast<const QVGeVector3d&>(*this); }
  QVGeVector3d& asVector() { return reinterpret_cast<QVGeVector3d&>(*this); }

  QVGePoint3d operator+(const QVGeVector3d& v) const { return QVGePoint3d(x + v.x, y + v.y, z + v.z); }
  QVGePoint3d operator-(const QVGeVector3d& v) const { return QVGePoint3d(x - v.x, y - v.y, z - v.z); }
  // The vector leads from p to this point: (4, 6, 3) - (1, 2, 3) gives (3, 4, 0), and p plus that
  // vector leads back here, up to rounding.
  QVGeVector3d operator-(const QVGePoint3d& p) const { return QVGeVector3d(x - p.x, y - p.y, z - p.z); }
  QVGePoint3d operator*(double s) const { return QVGePoint3d(x * s, y * s, z * s); }
  // Divides each coordinate without testing s; with IEEE doubles a zero s gives infinities, or NaN
  // for a zero coordinate.
  QVGePoint3d operator/(double s) const { return QVGePoint3d(x / s, y / s, z / s); }
  QVGePoint3d& operator+=(const QVGeVector3d& v) { return set(x + v.x, y + v.y, z + v.z); }
  QVGePoint3d& operator-=(const QVGeVector3d& v) { return set(x - v.x, y - v.y, z - v.z); }
  QVGePoint3d& operator*=(double s) { return set(x * s, y * s, z * s); }
  QVGePoint3d& operator/=(double s) { return set(x / s, y / s, z / s); }
  // For exact equality compare the coordinates; for another tolerance call isEqualTo.
  bool operator==(const QVGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const QVGePoint3d& p) const { return !isEqualTo(p); }

  // The order x, y, z is part of the contract: operator[] steps through it and asVector() overlays
  // it with a vector.
  double x;
  double y;
  double z;
};

inline QVGePoint3d operator*(double s, const QVGePoint3d& p) { return p * s; }
QVGePoint3d operator*(const QVGeMatrix3d& m, const QVGePoint3d& p);

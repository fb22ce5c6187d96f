// QVGeVector2d: a vector of two doubles.
#pragma once

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeContext.h>

class QVGeMatrix2d;

class QVGeVector2d {
 public:
  constexpr QVGeVector2d() : x(0.0), y(0.0) {}
  constexpr QVGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const QVGeVector2d kXAxis;
  static const QVGeVector2d kYAxis;
  // The zero vector.
  static const QVGeVector2d kIdentity;

  QVGeVector2d& set(double xx, double yy) {
    x = xx;
    y = yy;
    return *this;
  }
  double operator[](unsigned i) const { return (&x)[i]; }
  double& operator[](unsigned i) { return (&x)[i]; }

  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const QVGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z of the 3D cross product.
  double crossProduct(const QVGeVector2d& v) const { return x * v.y - y * v.x; }

  bool isZeroLength(const QVGeTol& tol = QVGeContext::gTol) const;
  bool isUnitLength(const QVGeTol& tol = QVGeContext::gTol) const;
  // The length of the difference within the vector tolerance.
  bool isEqualTo(const QVGeVector2d& v, const QVGeTol& tol = QVGeContext::gTol) const;

  // A vector not longer than the vector tolerance cannot be normalised: this
  // form then fails as not implemented, under the name "normalize".
  QVGeVector2d& normalize(const QVGeTol& tol = QVGeContext::gTol);
  // Never throws: a short vector is left unchanged with condition k0This.
  QVGeVector2d& normalize(const QVGeTol& tol, QVGe::ErrorCondition& condition);
  QVGeVector2d normal(const QVGeTol& tol = QVGeContext::gTol) const;
  double normalizeGetLength(double limit = 1e-300);

  // Direction angle in [0, 2pi); 0 for the zero vector.
  double angle() const;
  // In [0, pi].
  double angleTo(const QVGeVector2d& v) const;
  double angleToCCW(const QVGeVector2d& v) const;

  // Counter-clockwise.
  QVGeVector2d& rotateBy(double angle);
  // Reflection across the line through the origin along `direction`.
  QVGeVector2d& mirror(const QVGeVector2d& direction);

  bool isParallelTo(const QVGeVector2d& v, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isParallelTo(const QVGeVector2d& v, const QVGeTol& tol, QVGe::ErrorCondition& condition) const;
  bool isCodirectionalTo(const QVGeVector2d& v, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isCodirectionalTo(const QVGeVector2d& v, const QVGeTol& tol, QVGe::ErrorCondition& condition) const;
  // The raw dot product, the vectors not made unit.
  bool isPerpendicularTo(const QVGeVector2d& v, const QVGeTol& tol = QVGeContext::gTol) const;
  bool isPerpendicularTo(const QVGeVector2d& v, const QVGeTol& tol, QVGe::ErrorCondition& condition) const;

  // The linear part of the matrix only.
  QVGeVector2d& transformBy(const QVGeMatrix2d& m);
  // The translation by this vector.
  operator QVGeMatrix2d() const;

  QVGeVector2d operator-() const { return QVGeVector2d(-x, -y); }
  QVGeVector2d operator+(const QVGeVector2d& v) const { return QVGeVector2d(x + v.x, y + v.y); }
  QVGeVector2d operator-(const QVGeVector2d& v) const { return QVGeVector2d(x - v.x, y - v.y); }
  QVGeVector2d operator*(double s) const { return QVGeVector2d(x * s, y * s); }
  QVGeVector2d operator/(double s) const { return QVGeVector2d(x / s, y / s); }
  QVGeVector2d& operator+=(const QVGeVector2d& v) { return set(x + v.x, y + v.y); }
  QVGeVector2d& operator-=(const QVGeVector2d& v) { return set(x - v.x, y - v.y); }
  QVGeVector2d& operator*=(double s) { return set(x * s, y * s); }
  QVGeVector2d& operator/=(double s) { return set(x / s, y / s); }
  bool operator==(const QVGeVector2d& v) const { return isEqualTo(v); }
  bool operator!=(const QVGeVector2d& v) const { return !isEqualTo(v); }

  double x;
  double y;
};

inline QVGeVector2d operator*(double s, const QVGeVector2d& v) { return v * s; }
QVGeVector2d operator*(const QVGeMatrix2d& m, const QVGeVector2d& v);

// QVGePoint2d: a point of two doubles.
#pragma once

#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeVector2d.h>

class QVGeLine2d;
class QVGeMatrix2d;

// Points and vectors stay apart in the operators: a point minus a point is a QVGeVector2d, while a
// point plus or minus a vector is again a point. Scaling by a number multiplies the coordinates,
// so it works about the origin.
class QVGePoint2d {
 public:
  constexpr QVGePoint2d() : x(0.0), y(0.0) {}
  constexpr QVGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const QVGePoint2d kOrigin;

  QVGePoint2d& set(double xx, double yy) {
    x = xx;
    y = yy;
    return *this;
  }
  // Index 0 is x and 1 is y, counted from the address of x; the index is not checked.
  double operator[](unsigned i) const { return (&x)[i]; }
  double& operator[](unsigned i) { return (&x)[i]; }

  // Distance at most the point tolerance.
  bool isEqualTo(const QVGePoint2d& p, const QVGeTol& tol = QVGeContext::gTol) const;
  double distanceTo(const QVGePoint2d& p) const;

  // The affine product; the matrix's last row is not used.
  QVGePoint2d& transformBy(const QVGeMatrix2d& m);
  QVGePoint2d& setToProduct(const QVGeMatrix2d& m, const QVGePoint2d& p);
  // Counter-clockwise about `center`.
  QVGePoint2d& rotateBy(double angle, const QVGePoint2d& center = kOrigin);
  QVGePoint2d& scaleBy(double factor, const QVGePoint2d& center = kOrigin);
  QVGePoint2d& setToSum(const QVGePoint2d& p, const QVGeVector2d& v);
  QVGePoint2d& mirror(const QVGeLine2d& line);

  // The result is a view of this point's own storage, not a copy: it lives no longer than the
  // point, and both classes must keep the same two-double layout.
  const QVGeVector2d& asVector() const { return reinterpret_cast<const QVGeVector2d&>(*this); }
  QVGeVector2d& asVector() { return reinterpret_cast<QVGeVector2d&>(*this); }

  QVGePoint2d operator+(const QVGeVector2d& v) const { return QVGePoint2d(x + v.x, y + v.y); }
  QVGePoint2d operator-(const QVGeVector2d& v) const { return QVGePoint2d(x - v.x, y - v.y); }
  QVGeVector2d operator-(const QVGePoint2d& p) const { return QVGeVector2d(x - p.x, y - p.y); }
  QVGePoint2d operator*(double s) const { return QVGePoint2d(x * s, y * s); }
  QVGePoint2d operator/(double s) const { return QVGePoint2d(x / s, y / s); }
  // Both sums are computed before set stores them, so v may be this point's own asVector(): (1, 2)
  // then becomes (2, 4).
  QVGePoint2d& operator+=(const QVGeVector2d& v) { return set(x + v.x, y + v.y); }
  QVGePoint2d& operator-=(const QVGeVector2d& v) { return set(x - v.x, y - v.y); }
  QVGePoint2d& operator*=(double s) { return set(x * s, y * s); }
  QVGePoint2d& operator/=(double s) { return set(x / s, y / s); }
  // Equality takes the default tolerance, so it is not transitive: a == b and b == c do not ensure
  // a == c.
  bool operator==(const QVGePoint2d& p) const { return isEqualTo(p); }
  bool operator!=(const QVGePoint2d& p) const { return !isEqualTo(p); }

  // Indexing and asVector() depend on x and y staying adjacent in this order.
  double x;
  double y;
};

inline QVGePoint2d operator*(double s, const QVGePoint2d& p) { return p * s; }
QVGePoint2d operator*(const QVGeMatrix2d& m, const QVGePoint2d& p);

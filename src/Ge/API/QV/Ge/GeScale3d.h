// QVGeScale3d: the scale factors along x, y and z.
#pragma once

#include <QV/Ge/GeContext.h>

class QVGeMatrix3d;

class QVGeScale3d {
 public:
  constexpr QVGeScale3d() : sx(1.0), sy(1.0), sz(1.0) {}
  constexpr explicit QVGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  constexpr QVGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  // The unit scale (1, 1, 1).
  static const QVGeScale3d kIdentity;

  QVGeScale3d& set(double x, double y, double z) {
    sx = x;
    sy = y;
    sz = z;
    return *this;
  }

  // Factor by factor within the vector tolerance.
  bool isEqualTo(const QVGeScale3d& s, const QVGeTol& tol = QVGeContext::gTol) const;
  bool operator==(const QVGeScale3d& s) const { return isEqualTo(s); }
  bool operator!=(const QVGeScale3d& s) const { return !isEqualTo(s); }

  QVGeScale3d operator*(const QVGeScale3d& s) const { return QVGeScale3d(sx * s.sx, sy * s.sy, sz * s.sz); }
  QVGeScale3d& operator*=(const QVGeScale3d& s) { return set(sx * s.sx, sy * s.sy, sz * s.sz); }
  QVGeScale3d operator*(double f) const { return QVGeScale3d(sx * f, sy * f, sz * f); }
  QVGeScale3d& operator*=(double f) { return set(sx * f, sy * f, sz * f); }

  // The scaling about the origin.
  operator QVGeMatrix3d() const;
  QVGeMatrix3d& getMatrix(QVGeMatrix3d& m) const;

  // The lengths of the matrix's axes; a mirroring makes sz negative.
  QVGeScale3d& extractScale(const QVGeMatrix3d& m);
  // As extractScale, a mirroring going to sx when `mirrorOnX` is true and to sz
  // otherwise, then divides the factors out of the matrix's axes.
  QVGeScale3d& removeScale(QVGeMatrix3d& m, bool mirrorOnX = false);

  // The absolute factors are equal within the vector tolerance.
  bool isProportional(const QVGeTol& tol = QVGeContext::gTol) const;

  double sx;
  double sy;
  double sz;
};

inline QVGeScale3d operator*(double f, const QVGeScale3d& s) { return s * f; }

#include <QV/Ge/GeScale3d.h>

#include <QV/Ge/GeMatrix3d.h>

#include <cmath>

const QVGeScale3d QVGeScale3d::kIdentity(1.0, 1.0, 1.0);

bool QVGeScale3d::isEqualTo(const QVGeScale3d& s, const QVGeTol& tol) const {
  const double e = tol.equalVector();
  return std::fabs(sx - s.sx) <= e && std::fabs(sy - s.sy) <= e && std::fabs(sz - s.sz) <= e;
}

QVGeScale3d::operator QVGeMatrix3d() const { return QVGeMatrix3d::scaling(*this, QVGePoint3d::kOrigin); }

QVGeMatrix3d& QVGeScale3d::getMatrix(QVGeMatrix3d& m) const { return m.setToScaling(*this, QVGePoint3d::kOrigin); }

QVGeScale3d& QVGeScale3d::extractScale(const QVGeMatrix3d& m) {
  QVGePoint3d origin;
  QVGeVector3d xAxis, yAxis, zAxis;
  m.getCoordSystem(origin, xAxis, yAxis, zAxis);
  set(xAxis.length(), yAxis.length(), zAxis.length());
  if (m.det() <= 0.0)
    sz = -sz;
  return *this;
}

QVGeScale3d& QVGeScale3d::removeScale(QVGeMatrix3d& m, bool mirrorOnX) {
  QVGePoint3d origin;
  QVGeVector3d xAxis, yAxis, zAxis;
  m.getCoordSystem(origin, xAxis, yAxis, zAxis);
  set(xAxis.length(), yAxis.length(), zAxis.length());
  if (m.det() <= 0.0) {
    if (mirrorOnX)
      sx = -sx;
    else
      sz = -sz;
  }
  // A zero axis has no direction to keep: it stays zero.
  if (sx != 0.0)
    xAxis /= sx;
  if (sy != 0.0)
    yAxis /= sy;
  if (sz != 0.0)
    zAxis /= sz;
  m.setCoordSystem(origin, xAxis, yAxis, zAxis);
  return *this;
}

bool QVGeScale3d::isProportional(const QVGeTol& tol) const {
  const double e = tol.equalVector();
  return std::fabs(std::fabs(sx) - std::fabs(sy)) <= e && std::fabs(std::fabs(sy) - std::fabs(sz)) <= e;
}

#include <QV/Ge/GeContext.h>

#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

#include <algorithm>
#include <cmath>

// Constant-initialised, so that geometry built by other load-time initialisers
// already sees them.
const QVGeTol QVGeContext::gTol(1e-10);
const QVGeTol QVGeContext::gZeroTol(0.0);
void (*QVGeContext::gOrthoVector)(const QVGeVector3d&, QVGeVector3d&) = defaultOrthoVector;

void defaultOrthoVector(const QVGeVector3d& normal, QVGeVector3d& axis) {
  const QVGeVector3d n = normal.normal(QVGeContext::gTol);
  constexpr double kNearZ = 1.0 / 64.0;
  if (std::fabs(n.x) < kNearZ && std::fabs(n.y) < kNearZ)
    axis.set(n.z, 0.0, -n.x);
  else
    axis.set(-n.y, n.x, 0.0);
  axis.normalize(QVGeContext::gTol);
}

double QVGeSlowVector3Length(const QVGeVector3d& v) {
  const double m = std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
  if (m == 0.0)
    return 0.0;
  const double x = v.x / m, y = v.y / m, z = v.z / m;
  return m * std::sqrt(x * x + y * y + z * z);
}

double QVGeSlowVector2Length(const QVGeVector2d& v) {
  const double m = std::max(std::fabs(v.x), std::fabs(v.y));
  if (m == 0.0)
    return 0.0;
  const double x = v.x / m, y = v.y / m;
  return m * std::sqrt(x * x + y * y);
}

#include <QV/Ge/GeCalculatePlane.h>

#include <QV/Ge/GePlane.h>
#include <QV/Ge/GeVector3d.h>

#include <cmath>

QVGe::ErrorCondition geCalculatePlane(const QVGePoint3d* points, unsigned count, QVGePlane& plane,
                                      const QVGeTol& tol, bool checkAll) {
  if (!points || count == 0)
    return QVGe::kNoPlaneFound;
  // The first point of the smallest and of the largest coordinate, per axis.
  unsigned low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  for (unsigned i = 1; i < count; ++i) {
    for (unsigned axis = 0; axis < 3; ++axis) {
      if (points[i][axis] < points[low[axis]][axis])
        low[axis] = i;
      if (points[i][axis] > points[high[axis]][axis])
        high[axis] = i;
    }
  }
  double span[3];
  for (unsigned axis = 0; axis < 3; ++axis)
    span[axis] = points[high[axis]][axis] - points[low[axis]][axis];
  unsigned axis = 2;
  if (span[0] > span[1] && span[0] > span[2])
    axis = 0;
  else if (span[1] >= span[0] && span[1] > span[2])
    axis = 1;
  const QVGePoint3d& a = points[low[axis]];
  const QVGePoint3d& b = points[high[axis]];
  if (a.isEqualTo(b, QVGeContext::gTol))
    return QVGe::kAllPointsCoincide;

  const QVGeVector3d ab = b - a;
  QVGeVector3d farthest;
  double largest = -1.0;
  for (unsigned i = 0; i < count; ++i) {
    const QVGeVector3d c = ab.crossProduct(points[i] - a);
    if (c.lengthSqrd() > largest) {
      largest = c.lengthSqrd();
      farthest = c;
    }
  }
  // |c| / |AB| is the distance of a point from the line AB.
  const double e = tol.equalPoint();
  if (ab.lengthSqrd() * e * e >= largest)
    return QVGe::kNoPlaneFound;

  const QVGePoint3d origin = a + ab * 0.5;
  const double unitTol = ab.length() * e;
  plane.set(origin, farthest.normal(QVGeTol(unitTol)));
  if (checkAll) {
    for (unsigned i = 0; i < count; ++i) {
      if (!plane.isOn(points[i], tol))
        return QVGe::kPointsNotCoplanar;
    }
  }
  return QVGe::kOk;
}

QVGe::ErrorCondition geCalculatePlane(const QVGePoint3dArray& points, QVGePlane& plane, const QVGeTol& tol,
                                      bool checkAll) {
  return geCalculatePlane(points.data(), points.size(), plane, tol, checkAll);
}

QVGe::ErrorCondition geCalculateNormal(const QVGePoint3d* points, unsigned count, QVGeVector3d* normal,
                                       const QVGeTol& tol) {
  QVGePlane plane;
  const QVGe::ErrorCondition code = geCalculatePlane(points, count, plane, tol, true);
  if (code != QVGe::kOk)
    return code;
  QVGeVector3d n = plane.normal();
  if (n.isEqualTo(QVGeVector3d::kZAxis, tol))
    n = QVGeVector3d::kZAxis;
  if (normal)
    *normal = n;
  return QVGe::kOk;
}

QVGe::ErrorCondition geCalculateNormal(const QVGePoint3dArray& points, QVGeVector3d* normal, const QVGeTol& tol) {
  return geCalculateNormal(points.data(), points.size(), normal, tol);
}

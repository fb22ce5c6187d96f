/*
 * Fits a plane to a set of points, and builds the normal and curve versions on that one fit. The
 * fit takes a long baseline between two extreme points, then the point farthest from that line,
 * and their cross product gives the normal. Curves are first reduced to sample points, and the
 * resulting plane is then turned according to the outline's direction. Failures come back as
 * condition codes, so callers must check the code before using the result.
 */
#include <QV/Ge/GeCalculatePlane.h>

#include <QV/Base/Hooks.h>
#include <QV/Ge/GeCurve3d.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeMessages.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GeVector3d.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

// The plane is written only once a baseline and a point off it are found. Earlier returns leave it
// as it was, but kPointsNotCoplanar comes back with the fitted plane already stored.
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
  // Picks the axis with the widest span. Ties go to the later axis: spans (5, 5, 2) choose y, and
  // (5, 2, 5) choose z.
  unsigned axis = 2;
  if (span[0] > span[1] && span[0] > span[2])
    axis = 0;
  else if (span[1] >= span[0] && span[1] > span[2])
    axis = 1;
  const QVGePoint3d& a = points[low[axis]];
  const QVGePoint3d& b = points[high[axis]];
  // The widest span decides this, and it is measured with the global tolerance, not the caller's
  // tol.
  if (a.isEqualTo(b, QVGeContext::gTol))
    return QVGe::kAllPointsCoincide;

  const QVGeVector3d ab = b - a;
  QVGeVector3d farthest;
  // Starting below zero lets the first point be taken even when its cross product is zero.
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
  // Both sides are squared, which avoids a root. With |AB| = 10, e = 0.1 and a farthest point 0.5
  // off the line, |c| is 5, so 25 is compared with 100 * 0.01 = 1 and the plane is accepted.
  if (ab.lengthSqrd() * e * e >= largest)
    return QVGe::kNoPlaneFound;

  const QVGePoint3d origin = a + ab * 0.5;
  // The cross product grows with |AB|, so its tolerance is scaled likewise; the test above has
  // already shown it to be longer than this.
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

// Always checks that the points are coplanar. On failure *normal is untouched, and a null normal
// makes this a pure test. A normal within tol of +Z is returned as exactly +Z; one near -Z is not
// snapped.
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

namespace {

const char* curveKindName(QVGe::EntityId kind) {
  switch (kind) {
    case QVGe::kCircArc3d:
      return "QVGe::kCircArc3d";
    case QVGe::kEllipArc3d:
      return "QVGe::kEllipArc3d";
    case QVGe::kLineSeg3d:
      return "QVGe::kLineSeg3d";
    case QVGe::kNurbCurve3d:
      return "QVGe::kNurbCurve3d";
    default:
      return nullptr;
  }
}

}  // namespace

// The entries of curves must be valid pointers, as they are dereferenced unchecked. A count of
// zero gives no points and so kNoPlaneFound.
QVGe::ErrorCondition geCalculatePlane(const QVGeCurve3d* const* curves, unsigned count, QVGePlane& plane,
                                      const QVGeTol& tol, bool checkAll) {
  if (!curves)
    return QVGe::kNoPlaneFound;
  QVGePoint3dArray points;
  points.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    const QVGeCurve3d& curve = *curves[i];
    switch (curve.type()) {
      case QVGe::kCircArc3d:
      case QVGe::kEllipArc3d:
        curve.appendSamplePoints(4, points, nullptr);
        break;
      case QVGe::kNurbCurve3d:
        curve.appendSamplePoints(10, points, nullptr);
        break;
      default: {
        // Other kinds add just their start point, if they have one; in a chained outline the next
        // curve supplies the end.
        QVGePoint3d start = QVGePoint3d::kOrigin;
        if (curve.hasStartPoint(start))
          points.push_back(start);
        break;
      }
    }
  }

  const QVGe::ErrorCondition code = geCalculatePlane(points, plane, tol, checkAll);
  if (code == QVGe::kOk && !points.isEmpty()) {
    // The plane's normal is turned so that the outline runs clockwise in
    // the plane's own axes.
    QVGePoint3d origin;
    QVGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    QVGeMatrix3d m;
    m.setCoordSystem(origin, u, v, v.crossProduct(u));
    for (QVGePoint3d& p : points)
      p.transformBy(m);
    const unsigned n = points.size();
    const bool closed = points[n - 1].isEqualTo(points[0], QVGeContext::gTol);
    double sum = 0.0;
    for (unsigned i = 0; i + 1 < n; ++i)
      sum += points[i].x * points[i + 1].y - points[i].y * points[i + 1].x;
    // When the last point repeats the first, the loop has already closed the outline. For (0,0),
    // (1,0), (1,1), (0,1) the loop gives 0 + 1 + 1 and this edge 0, so the sum is 2, twice the
    // area.
    if (!closed)
      sum += points[n - 1].x * points[0].y - points[n - 1].y * points[0].x;
    // Negating v alone keeps the same plane but reverses its normal.
    if (sum < 0.0)
      plane.set(origin, u, -v);
  }
  if (count > 0 && code == QVGe::kOk && checkAll) {
    // Testing the curves themselves against the plane is not implemented.
    const char* kind = curveKindName(curves[0]->type());
    if (!kind)
      custom_fatal(__FILE__, __LINE__, "areCurvesOnPlane");
    char text[128];
    std::snprintf(text, sizeof text, QVGeMessages::kCurvesOnPlaneNotImplemented, kind);
    // The exception copies the text, so the local buffer may go out of scope.
    throw std::logic_error(text);
  }
  return code;
}

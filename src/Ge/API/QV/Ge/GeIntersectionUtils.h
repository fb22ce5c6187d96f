// QVGeIntersectionUtils: intersections of the carriers of curves (lines,
// planes, circles) on points, vectors and radii only. Line directions are
// expected to be unit vectors; point arrays need room for two points.
#pragma once

#include <QV/Ge/GeContext.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector2d.h>
#include <QV/Ge/GeVector3d.h>

class QVGeIntersectionUtils {
 public:
  // True with the crossing point; for parallel lines whether they coincide,
  // with no point written.
  static bool intersectLines(const QVGePoint2d& p1, const QVGeVector2d& d1, const QVGePoint2d& p2,
                             const QVGeVector2d& d2, bool& coincident, QVGePoint2d& result,
                             const QVGeTol& tol = QVGeContext::gTol);
  // Skew lines meet when their closest points lie within the point tolerance;
  // the result is the midpoint of those.
  static bool intersectLines(const QVGePoint3d& p1, const QVGeVector3d& d1, const QVGePoint3d& p2,
                             const QVGeVector3d& d2, bool& coincident, QVGePoint3d& result,
                             const QVGeTol& tol = QVGeContext::gTol);
  // A line parallel to the plane gives no point; inPlane tells whether it lies in it.
  static bool intersectLinePlane(const QVGePoint3d& planePoint, const QVGeVector3d& normal,
                                 const QVGePoint3d& linePoint, const QVGeVector3d& lineDir, bool& inPlane,
                                 QVGePoint3d& result, const QVGeTol& tol = QVGeContext::gTol);
  // Two points (equal for a touching line) in the order of the line's
  // direction; tangentPoint, when given, receives the touching point.
  static bool intersectLineCircle2d(const QVGePoint2d& p, const QVGeVector2d& d, const QVGePoint2d& center,
                                    double radius, QVGePoint2d* tangentPoint, bool& tangent, QVGePoint2d* points,
                                    int& count, const QVGeTol& tol = QVGeContext::gTol);
  // The reference and normal vectors of the two arcs take no part.
  static bool intersectCircles(const QVGePoint2d& c1, const QVGeVector2d& ref1, const QVGeVector2d& normal1,
                               double r1, const QVGePoint2d& c2, const QVGeVector2d& ref2,
                               const QVGeVector2d& normal2, double r2, QVGePoint2d* points, int& count,
                               bool& coincident, const QVGeTol& tol = QVGeContext::gTol);
};

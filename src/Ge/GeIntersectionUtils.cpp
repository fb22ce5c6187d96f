/*
 * Finds where lines meet lines, planes and circles, and where two circles meet, in closed form.
 * Degenerate inputs such as parallel lines are sorted out by tolerance before the general formula
 * divides by the quantity just tested. Answers go out through reference and pointer parameters,
 * and the routines share no state. Directions are expected to have unit length, because
 * projections such as w.dotProduct(d1) are not divided by it.
 */
#include <QV/Ge/GeIntersectionUtils.h>

#include <QV/Base/Hooks.h>

#include <algorithm>
#include <cmath>

bool QVGeIntersectionUtils::intersectLines(const QVGePoint2d& p1, const QVGeVector2d& d1, const QVGePoint2d& p2,
                                           const QVGeVector2d& d2, bool& coincident, QVGePoint2d& result,
                                           const QVGeTol& tol) {
  coincident = false;
  // For unit directions this is the sine of the angle between the lines, so the tolerance below is
  // an angular one.
  const double cross = d1.x * d2.y - d2.x * d1.y;
  const QVGeVector2d w = p2 - p1;
  if (std::fabs(cross) > tol.equalVector()) {
    // Crossing p1 + d1 * t = p2 + d2 * s with d2 removes s. For p1 (0,0), d1 (1,0), p2 (3,4), d2
    // (0,1): cross is 1, t is 3 and the result is (3,0).
    const double t = (w.x * d2.y - d2.x * w.y) / cross;
    result = p1 + d1 * t;
    return true;
  }
  // The part of w perpendicular to d1 is the gap between the parallel lines. Coincident lines
  // return true with result unwritten, so a caller must check coincident before reading it.
  const QVGeVector2d off = w - d1 * w.dotProduct(d1);
  coincident = off.lengthSqrd() <= tol.equalPoint() * tol.equalPoint();
  return coincident;
}

bool QVGeIntersectionUtils::intersectLines(const QVGePoint3d& p1, const QVGeVector3d& d1, const QVGePoint3d& p2,
                                           const QVGeVector3d& d2, bool& coincident, QVGePoint3d& result,
                                           const QVGeTol& tol) {
  coincident = false;
  const QVGeVector3d n = d1.crossProduct(d2);
  const double nn = n.lengthSqrd();
  const QVGeVector3d w = p2 - p1;
  const double v = tol.equalVector();
  // nn is a squared length, hence the squared tolerance.
  if (nn <= v * v) {
    coincident = (w - d1 * w.dotProduct(d1)).length() <= tol.equalPoint();
    return coincident;
  }
  // c1 and c2 are the feet of the common perpendicular, the points where the two lines come
  // closest.
  const double t1 = w.dotProduct(d2.crossProduct(n)) / nn;
  const QVGePoint3d c1 = p1 + d1 * t1;
  const double t2 = w.dotProduct(n.crossProduct(d1)) / nn;
  const QVGePoint3d c2 = p2 - d2 * t2;
  const double pt = tol.equalPoint();
  const double wn = w.dotProduct(n);
  // The gap is measured between the feet and also along n; either one within tolerance counts as a
  // meeting, placed midway between the feet.
  if ((c1 - c2).lengthSqrd() < pt * pt || wn * wn / nn < pt * pt) {
    result.set((c1.x + c2.x) * 0.5, (c1.y + c2.y) * 0.5, (c1.z + c2.z) * 0.5);
    return true;
  }
  return false;
}

bool QVGeIntersectionUtils::intersectLinePlane(const QVGePoint3d& planePoint, const QVGeVector3d& normal,
                                               const QVGePoint3d& linePoint, const QVGeVector3d& lineDir,
                                               bool& inPlane, QVGePoint3d& result, const QVGeTol& tol) {
  inPlane = false;
  const double s = (planePoint - linePoint).dotProduct(normal);
  const double den = normal.dotProduct(lineDir);
  // A line parallel to the plane either lies in it, which returns true without a result, or misses
  // it.
  if (std::fabs(den) < tol.equalVector()) {
    inPlane = std::fabs(s) <= tol.equalPoint();
    return inPlane;
  }
  result = linePoint + lineDir * (s / den);
  return true;
}

bool QVGeIntersectionUtils::intersectLineCircle2d(const QVGePoint2d& p, const QVGeVector2d& d,
                                                  const QVGePoint2d& center, double radius,
                                                  QVGePoint2d* tangentPoint, bool& tangent, QVGePoint2d* points,
                                                  int& count, const QVGeTol& tol) {
  count = 0;
  if (d.isZeroLength(tol)) {
    // The line is a point.
    if (std::fabs((p - center).length() - radius) <= tol.equalPoint()) {
      count = 1;
      points[0] = p;
    }
    return false;
  }
  QV_ASSERT(d.isUnitLength(tol));
  tangent = false;
  if (tangentPoint) {
    const QVGeVector2d normal(-d.y, d.x);
    const QVGePoint2d candidates[2] = {center + normal * radius, center - normal * radius};
    for (const QVGePoint2d& q : candidates) {
      const QVGeVector2d off = q - p;
      // A candidate is the point of the circle straight above or below the line's direction; it is
      // a tangent point if its perpendicular offset from the line vanishes.
      if ((off - d * off.dotProduct(d)).isZeroLength(tol)) {
        *tangentPoint = q;
        tangent = true;
        break;
      }
    }
  }
  const QVGeVector2d w = p - center;
  const double b = d.dotProduct(w);
  // With d of unit length the quadratic's leading coefficient is 1. For radius 5 about the origin
  // and a line through (0,3) along (1,0): b is 0, disc is 16, and the points are (-4,3) and (4,3).
  const double disc = b * b - (w.lengthSqrd() - radius * radius);
  // A line just outside the circle can be tangent within tolerance yet have no real roots; count
  // then stays 0.
  if (disc < 0.0)
    return tangent;
  const double s = std::sqrt(disc);
  points[0] = p + d * (-b - s);
  points[1] = p + d * (s - b);
  count = 2;
  return true;
}

bool QVGeIntersectionUtils::intersectCircles(const QVGePoint2d& c1, const QVGeVector2d&, const QVGeVector2d&,
                                             double r1, const QVGePoint2d& c2, const QVGeVector2d&,
                                             const QVGeVector2d&, double r2, QVGePoint2d* points, int& count,
                                             bool& coincident, const QVGeTol& tol) {
  const double t = tol.equalPoint();
  count = 0;
  coincident = false;
  const QVGeVector2d v = c2 - c1;
  const double dist = v.length();
  // The circles lie apart, or one lies inside the other without touching.
  if (dist - r1 - r2 > t || std::fabs(r1 - r2) - dist > t)
    return false;
  const double big = std::max(r1, r2);
  const double small = std::min(r1, r2);
  if (dist < t && std::fabs(big + dist - small) <= t) {
    coincident = true;
    return true;
  }
  const QVGeVector2d u = v / dist;
  if (std::fabs(r1 + r2 - dist) <= t) {
    points[0] = c1 + u * r1;
    count = 1;
    return true;
  }
  if (std::fabs(big - dist - small) <= t) {
    // In inner tangency the contact lies beyond the smaller circle's centre, on the side away from
    // the larger one's.
    points[0] = std::fabs(small - r1) < t ? c1 - u * small : c2 + u * small;
    count = 1;
    return true;
  }
  const QVGeVector2d nrm(-u.y, u.x);
  // At centre distance h0 the common chord passes through the smaller circle's centre. Farther
  // apart, the chord lies between the centres; closer, it lies beyond the smaller centre.
  const double h0 = std::sqrt(std::max(big * big - small * small, 0.0));
  QVGePoint2d m;
  double h = 0.0;
  if (dist > h0 + t) {
    // a is the distance from c1 to the chord. Radii 5 and 5 at distance 6 give a = 3 and h = 4.
    // The clamp to 0 keeps rounding from sending a negative value to the root.
    const double a = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
    h = std::sqrt(std::max(r1 * r1 - a * a, 0.0));
    m = c1 + u * a;
  } else if (std::fabs(dist - h0) <= t) {
    // The common chord passes through the centre of the smaller circle.
    m = small == r1 ? c1 : c2;
    h = small;
  } else {
    const double b = (big * big - small * small - dist * dist) / (2.0 * dist);
    h = std::sqrt(std::max(small * small - b * b, 0.0));
    m = small == r1 ? c1 - u * b : c2 + u * b;
  }
  points[0] = m - nrm * h;
  points[1] = m + nrm * h;
  count = 2;
  return true;
}

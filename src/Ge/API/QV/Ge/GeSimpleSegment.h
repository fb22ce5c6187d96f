// QVGeSimpleSegment: a non-vertical boundary segment of the hatch sweep, its
// ends ordered by x, with its cached slope.
#pragma once

#include <QV/Ge/GeTol.h>

class QVGePoint2d;

class QVGeSimpleSegment {
 public:
  // All five fields 0 (so the slope is 0, not infinite).
  QVGeSimpleSegment();
  QVGeSimpleSegment(double x1, double y1, double x2, double y2);

  // Expects x1 <= x2. The slope is +infinity when x1 equals x2 exactly: the
  // sweep leaves such a segment out.
  void set(double x1, double y1, double x2, double y2);
  // As set, with the ends swapped first when x1 > x2.
  void setCorrect(double x1, double y1, double x2, double y2);

  // The ordinate of the segment's line at x, clamped to y1 left of x1 and to
  // y2 right of x2.
  double getOrdinate(double x) const;

  // Equal slopes and y-intercepts, both within the vector tolerance.
  bool isColinear(const QVGeSimpleSegment& other, const QVGeTol& tol) const;

  // b lies strictly between a and c by more than the point tolerance on both
  // sides, or all three agree within it. Does not read the segment.
  bool between(double a, double b, double c, const QVGeTol& tol) const;

  // The crossing point of the two lines goes to `point` unless they are
  // parallel within the vector tolerance (then false and `point` untouched).
  // True only when the point lies inside both segments in both coordinates
  // (see between), so a crossing at or near an end does not count.
  bool intersects(const QVGeSimpleSegment& other, QVGePoint2d& point, const QVGeTol& tol) const;

  double x1;
  double y1;
  double x2;
  double y2;
  double slope;
};

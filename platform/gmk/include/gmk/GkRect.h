// Axis-parallel boxes of the kernel: the plane rectangle and the space cube.
// An empty box has its lower corner at 1e300 and its upper one at -1e300.
#pragma once

#include <gmk/GkPoint3D.h>

// Where a second rectangle lies against a first.
enum TaeTwoRectPos {
  rp_NoIntersect = 0,
  rp_Intersect = 1,
  rp_FirstInside = 2,   // the first lies inside the second
  rp_SecondInside = 3,  // the second lies inside the first (or both are equal)
};

struct GkRect {
  double left = 1e300;
  double bottom = 1e300;
  double right = -1e300;
  double top = -1e300;

  GkRect() = default;
  GkRect(double l, double b, double r, double t) : left(l), bottom(b), right(r), top(t) {}

  bool IsEmpty() const { return left > right || bottom > top; }
  void SetEmpty() { *this = GkRect(); }
  double Width() const { return IsEmpty() ? 0 : right - left; }
  double Height() const { return IsEmpty() ? 0 : top - bottom; }
  void Include(const GkCartPoint& p);
  void Include(const GkRect& r);
  // Bounds included.
  bool Contains(const GkCartPoint& p) const;
  // Where `second` lies against this one; empty rectangles never meet.
  TaeTwoRectPos Intersect(const GkRect& second) const;
};

struct GkCube {
  GkCartPoint3D min{1e300, 1e300, 1e300};
  GkCartPoint3D max{-1e300, -1e300, -1e300};

  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  void SetEmpty() { *this = GkCube(); }
  void Include(const GkCartPoint3D& p);
  void Include(const GkCube& c);
  // Corner i: 0 to 3 counter-clockwise round the lower face from the lower
  // corner, 4 to 7 above them.
  GkCartPoint3D GetVertex(int i) const;
  // Grows by `d` on every side.
  void Enlarge(double d);
};

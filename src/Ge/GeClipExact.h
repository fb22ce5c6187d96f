// Geometric predicates of the polygon clipper's sweep, with exact signs: the
// side of a point from an edge's line, the order of two event points and the
// order of two edge directions. An event point is an input vertex or the
// crossing of two edges, which is not a double in general; it is kept as the
// two edges and compared through polynomials of the input coordinates.
//
// Each predicate is first evaluated in double arithmetic together with a
// bound on its rounding error; when the bound does not settle the sign, the
// polynomial is evaluated again in exact arithmetic (numbers of the form
// integer times a power of two, wide enough for every double input). So
// coincident points compare equal, collinear edges are collinear and every
// decision of the sweep agrees with every other one.
#pragma once

namespace QVGeClip {

// An edge from its bottom (lower y) to its top; bottom y < top y.
struct Line {
  double bx, by, tx, ty;
};

// A vertex (a and b null, x and y exact) or the crossing of the lines of a
// and b (x and y within ex and ey of the exact point, which the predicates
// use; ex and ey are infinite when no bound is known).
struct Point {
  double x = 0, y = 0;
  double ex = 0, ey = 0;
  const Line* a = nullptr;
  const Line* b = nullptr;

  bool isVertex() const { return a == nullptr; }
};

Point vertexPoint(double x, double y);

// The crossing point of two lines that are not parallel.
Point crossingPoint(const Line& a, const Line& b);

// The parameter t of the crossing on a (the crossing is a's bottom plus t
// times its direction), for coordinates where the double formula overflows.
double crossingParameter(const Line& a, const Line& b);

// > 0 when p lies left of the line of e (looking from bottom to top), < 0
// when right, 0 on it.
int side(const Line& e, const Point& p);

// Order of event points by y, then x: < 0, 0 or > 0.
int compareY(const Point& p, const Point& q);
int compare(const Point& p, const Point& q);

// Sign of the cross product of the directions of a and b: < 0 when a leans
// further left than b above a common point, 0 when parallel.
int turn(const Line& a, const Line& b);

}  // namespace QVGeClip

// Crossings of plane curves and of space curves, and the side of a line a
// point lies on.
#pragma once

#include <gmk/GkArc.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkLine.h>

#include <cstddef>
#include <utility>
#include <vector>

enum GkeIntersectPointType {
  ipt_Cross = 0,
  ipt_Tangent = 1,  // the curves touch without crossing
  ipt_Overlap = 2,  // an end of a stretch the curves share
};

struct GkIntersectPoint {
  GkCartPoint point;
  double t1 = 0;  // the parameter on the first curve
  double t2 = 0;  // on the second
  GkeIntersectPointType type = ipt_Cross;
};

// The crossing of two unbounded lines: 1 and the point, or 0 for parallel
// and coincident lines (within `eps` radians of one direction).
int LineLine(const GkLine& a, const GkLine& b, SArray<GkIntersectPoint>& points, double eps = Math::AngleEps);

// The points where a line meets a circle (or arc, within its range): 0, 1
// (a tangent within `eps`) or 2.
int LineCircle(const GkLine& line, const GkArc& circle, SArray<GkIntersectPoint>& points,
               double eps = Math::LengthEps);

// The points two curves share, nearer than `eps` counting as one; with
// `bounded` the curves end at their ranges (otherwise straight ones run on);
// without `withTangents` touching points are left out. Contours and
// polylines are taken segment by segment; segments, lines and circular arcs
// exactly, other curves by their steps refined on both curves. The count of
// points, −1 when a curve cannot be intersected.
int IntersectTwoCurves(const GkCurve& a, const GkCurve& b, SArray<GkIntersectPoint>& points, bool bounded,
                       double eps, bool withTangents);

// +1 when `p` lies to the left of the line, −1 to its right, 0 within `eps` of it.
int PointRelative(const GkLine& line, const GkCartPoint& p, double eps);

struct GkIntersectPoint3D {
  GkCartPoint3D point;
  double t1 = 0;  // the parameter on the first curve
  double t2 = 0;  // on the second
  GkeIntersectPointType type = ipt_Cross;
};

// Where two space curves come nearer than `eps`, within their ranges: each
// crossing or touching point once, and the two ends of a stretch they share
// (`ipt_Overlap`), ordered along the first curve. Segments, lines and
// circular arcs exactly (in space, whether or not they share a plane), other
// curves by subdivision refined on both curves. The count of points.
int IntersectTwoCurves3D(const GkCurve3D& a, const GkCurve3D& b, SArray<GkIntersectPoint3D>& points, double eps);

// A meeting of two curves of a list: their places in it and the point.
struct GkCurveListMeeting {
  std::size_t first = 0;   // the earlier curve
  std::size_t second = 0;  // the later one
  GkIntersectPoint3D at;   // t1 on the earlier, t2 on the later
};

// The meetings of every two curves of the list, as IntersectTwoCurves3D
// gives them pair by pair, the pairs in increasing order. Only curves whose
// spans come within `eps` of each other are tried, so a list of many short
// curves takes time about in proportion to its length.
void IntersectCurveList3D(const std::vector<const GkCurve3D*>& curves, double eps, std::vector<GkCurveListMeeting>& out);

// The pairs of points of the list that lie within `eps` of each other
// (every coordinate), each pair once (first < second); time about in
// proportion to the count of points and pairs.
std::vector<std::pair<std::size_t, std::size_t>> CoincidentPoints(const std::vector<GkCartPoint3D>& points, double eps);

// Plane polygons as rows of points: area, containment, crossings and
// triangulation with holes.
#pragma once

#include <gmk/GkPoint.h>

#include <array>
#include <cstddef>
#include <vector>

namespace gmk::detail {

using Polygon = std::vector<GkCartPoint>;

// Counter-clockwise positive; the polygon is taken as closed.
double signedArea(const Polygon& polygon);
// Inside by the even-odd rule; a point on an edge counts as inside.
bool pointInPolygon(const Polygon& polygon, const GkCartPoint& p, double eps);
// The segments ab and cd meet (crossing, touching or overlapping) within eps.
bool segmentsMeet(const GkCartPoint& a, const GkCartPoint& b, const GkCartPoint& c, const GkCartPoint& d, double eps);
// Edges that are not neighbours meet, or neighbours fold back onto each other.
bool polylineCrossesItself(const Polygon& points, bool closed, double eps);
double distanceToSegment(const GkCartPoint& p, const GkCartPoint& a, const GkCartPoint& b);

// Triangles covering the outer polygon less its holes, as indices into
// `points`, which receives the outer polygon's points and then each hole's.
// Orientation is taken care of; false when nothing can be made of them.
bool triangulate(const Polygon& outer, const std::vector<Polygon>& holes, std::vector<GkCartPoint>& points,
                 std::vector<std::array<std::size_t, 3>>& triangles);

}  // namespace gmk::detail

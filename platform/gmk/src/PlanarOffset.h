// The offset of a planar path in its plane: what lies at the distance from
// the path on one side of it.
#pragma once

#include "Construct.h"

#include <gmk/GkName.h>

#include <vector>

namespace gmk::build {

// An edge of an offset: the moved piece of a path edge (with its name) or
// a join made between two of them.
struct OffsetEdge {
  CurvePtr curve;
  GkName name;
  bool join = false;
};

// The path (its pieces in their run, with the names of their edges) moved
// by `delta` to the left of its run about the plane's normal n (a negative
// delta to the right). Convex corners are joined by an arc about the corner
// (`keepRadius`) or by the pieces run on until they meet; with `cut` the
// result is what lies at the distance from the path, cut wherever the moved
// pieces cross, and closed loops of it that enclose nothing are left out.
// Without `cut` the pieces are joined corner by corner (a segment across a
// concave corner), and a closed path's offset is given so only when
// something lies at the distance. Empty when nothing is left.
std::vector<OffsetEdge> PlanarOffset(const std::vector<CurvePtr>& path, const std::vector<GkName>& names,
                                     const GkVector3D& n, double delta, bool cut, bool keepRadius, double tolerance);

}  // namespace gmk::build

// A check of a planar offset by sampling, for the tests of the kernel's
// wire-frame offset and of its users: the result against the path it was
// made from, whatever order or cut of edges it comes in.
#pragma once

#include <gmk/GkCurve3D.h>
#include <gmk/GkWireFrame.h>
#include <gmk/Math.h>

#include <string>
#include <vector>

namespace gmk {
namespace testing {

// What is wrong with `result` as the offset of the planar path (its pieces
// in their run, in the plane square to `normal`) by `delta` to the left of
// the path about the normal (a negative delta to the right), with sharp
// joins or round ones; empty when nothing is.
// - Every sample of the result lies on the side asked at the distance from
//   the path within `eps`, but for the legs of a sharp join's mitre: on the
//   run of a piece's parallel on from its end, no nearer the path than the
//   distance.
// - Every point at the distance from the path on that side is on the
//   result (within `eps`): the samples of the pieces' parallels (and, with
//   round joins, of the arcs about convex corners) that lie no nearer any
//   piece than the distance and bound something (points farther lie beside
//   them), but for those on a sharp join's mitre.
// An empty result is right where nothing lies at the distance. The faults
// found are listed, the first few of each kind.
std::string OffsetFaults(const std::vector<const GkCurve3D*>& path, const GkVector3D& normal, double delta, bool sharp,
                         const GkWireFrame& result, double eps = Math::metricEpsilon);

}  // namespace testing
}  // namespace gmk

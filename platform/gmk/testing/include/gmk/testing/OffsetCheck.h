// A check of a planar offset by sampling, for the tests of the kernel's
// wire-frame offset and of its users: the result against the path it was
// made from, whatever order or cut of edges it comes in. It measures with
// nothing of the offset's own: only the curves' points.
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
//
// What the offset bounds is made of the bands between each piece and its
// parallel at the distance on the side asked (for an arc the points
// centre + s·(unit radius), s from its radius to the radius moved, past
// the centre when the distance is more than the radius on its concave
// side) and, at each corner that turns away from that side, the
// quadrilateral of the corner, its two moved ends and the point where the
// tangent lines there meet (sharp), or the disc of the distance about the
// corner (round). For a closed path the offset is the boundary of the side
// asked less these; for an open one the boundary of these where it lies no
// nearer the path than the distance. So:
// - every sample of the result lies on that boundary, no nearer the path
//   than the distance less `eps`: of the two points a millionth either way
//   across it, one is inside and one is not (only samples within a
//   millionth of a corner of the path or of a mitre point are left out;
//   every edge, however short, is sampled at its middle among others);
// - no edge of the result lies on another;
// - every point of the moved pieces, of the mitres' legs (sharp) and of the
//   arcs about convex corners (round) that lies on that boundary, nothing
//   coming nearer it than the distance at all and what the offset bounds
//   there thicker than a millionth, lies on the result, within `eps`: they
//   are sampled at most `spacing` apart;
// - no two edges that meet end to end, and nothing else there, lie on one
//   line running on or on one circle turning on: each side is one edge;
// - for a closed path each end of the result meets another (every part is
//   closed), and its closed loops are those round what the offset bounds
//   as the check finds it on grids of cells, by the path's winding number
//   and the bands and corners above: as many, each of the area it bounds
//   within the grid's tolerance (loops too small or thin for the grid over
//   the whole are looked at on a grid round them; those too small or thin
//   for that one, and what the result lacks that is too small for the
//   grid, are left to the samples).
// A path with a corner that turns back exactly (a spike of no width, whose
// mitre point lies at infinity) is not checked. The faults found are
// listed, the first few of each kind.
std::string OffsetFaults(const std::vector<const GkCurve3D*>& path, const GkVector3D& normal, double delta, bool sharp,
                         const GkWireFrame& result, double spacing, double eps = Math::metricEpsilon);

// The areas the closed loops of `result` bound in the plane square to
// `normal`, largest first: its edges followed end to end (within `eps`),
// whatever their order and sense.
std::vector<double> LoopAreas(const GkWireFrame& result, const GkVector3D& normal, double eps = Math::metricEpsilon);

}  // namespace testing
}  // namespace gmk

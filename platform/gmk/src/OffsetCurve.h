// The offset of wire frames, computed.
#pragma once

#include "Construct.h"

#include <gmk/GkAxis3D.h>
#include <gmk/GkSurfaces.h>
#include <gmk/GkWireFrame.h>

namespace gmk::build {

// The wire frame's path moved by `offset`, the vector it has at the chosen
// end (the start with `fromBegin`), carried along the path: a planar path
// with the vector in its plane gets its planar offset (segments parallel,
// arcs by their radius; convex corners joined by an arc about the corner
// with `keepRadius`, else by the pieces run on to meet; with `cut` only
// what lies at the distance from the path, else concave corners joined by
// a segment), the part across the plane a move. 0 with the edges added to `result`, 1 when nothing is
// left.
int OffsetInSpace(const GkWireFrame& wire, const GkVector3D& offset, bool fromBegin, bool cut, bool keepRadius,
                  GkWireFrame& result);
// The path moved across the face by `distance`, to the side of the axis's
// direction at the path's end nearest the axis's origin.
int OffsetOnFace(const GkWireFrame& wire, const GkFace& face, const GkAxis3D& axis, double distance,
                 GkWireFrame& result);

}  // namespace gmk::build

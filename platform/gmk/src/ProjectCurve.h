// The projection of curves onto faces, computed.
#pragma once

#include "Construct.h"

#include <gmk/GkRefArrays.h>
#include <gmk/GkSurfaces.h>

namespace gmk::build {

// The result code of a projection along a direction that runs parallel to
// every planar face it was given (and no curved face was given).
constexpr int kParallelDirection = 3;

// Projects the curve onto the faces along `direction`, or to their nearest
// points without one; with `truncate` onto the faces' loops, else onto their
// surfaces' ranges. 0 with the pieces in `out`, 1 when nothing was projected.
int Project(const GkCurve3D& curve, const RPArray<GkFace>& faces, const GkVector3D* direction, bool truncate,
            std::vector<CurvePtr>& out);
// Removes the pieces that lie on another within the tolerance, and the part
// of a piece that runs along an earlier one.
void RemoveOverlays(IFC_Array<GkCurve3D>& curves);

}  // namespace gmk::build

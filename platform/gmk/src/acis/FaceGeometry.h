// The part of the parameter plane an ACIS face takes, and what is found on
// a face by sampling its surface (as the evaluator gives it): its outline
// for a view and the isolines of spline surfaces. Everything here works on
// the values handed in and keeps nothing, so that calls on several threads
// at once share no state.
#pragma once

#include "acis/AcisModel.h"
#include "SurfaceEval.h"

#include <vector>

namespace gmk_acis {

struct UV {
  double u = 0, v = 0;
};

// The part of the parameter plane a face takes: a box, and for spline
// faces whose boundary closes in the parameters, that boundary.
struct FaceDomain {
  double range[4] = {0, 0, 0, 0};  // u0, u1, v0, v1
  bool full[2] = {false, false};   // a whole turn in u, in v
  // The pieces of closed loops: a point is on the face when a ray from it
  // crosses them an odd number of times.
  gmk::geom::ParameterLoops loops;
  bool trimmed = false;
  bool inside(double u, double v) const;
};

// Where the surface normal is at right angles to `view` (a unit vector in
// the surface's coordinates) within the face: chains of parameters found
// on a grid over the domain, refined until the surface points between them
// are within `sag` of the chords.
std::vector<std::vector<UV>> outlineOnGrid(const gmk::geom::Surface& s, const FaceDomain& domain,
                                           const GkVector3D& view, double sag);

// The surface points of the isoline at `value` of the first parameter
// (`firstFixed`) or of the second, within `sag` of its chords, cut into the
// runs that lie on the face.
std::vector<std::vector<GkCartPoint3D>> isolineRuns(const gmk::geom::Surface& s, const FaceDomain& domain,
                                                    bool firstFixed, double value, double sag);

}  // namespace gmk_acis

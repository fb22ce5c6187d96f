// The surfaces of ACIS faces by their two parameters, the part of the
// parameter plane a face takes, and what is found on a face by sampling:
// its outline for a view and the isolines of spline surfaces. Everything
// here works on the values handed in and keeps nothing, so that calls on
// several threads at once share no state.
#pragma once

#include "acis/AcisModel.h"

#include <array>
#include <vector>

namespace gmk_acis {

struct UV {
  double u = 0, v = 0;
};

// Whether the surface has points by its parameters: cones, spheres, tori
// and spline surfaces with their approximation.
bool hasParameters(const Surface& s);
GkCartPoint3D surfaceAt(const Surface& s, double u, double v);
// The normal as the parameters turn it (across u, then v), not of unit
// length; zero where the surface is singular (an apex, a pole).
GkVector3D surfaceNormal(const Surface& s, double u, double v);
// The parameters of a point near a cone, sphere or torus; `uKnown` is false
// where every u gives the point (on the axis).
void analyticParameters(const Surface& s, const GkCartPoint3D& p, double& u, double& v, bool& uKnown);
// A spline surface's parameter box (u0, u1, v0, v1) and the parameters of
// its point nearest `p`, searched from `start` when one is given.
void splineRange(const Surface& s, double range[4]);
UV splineParameters(const Surface& s, const GkCartPoint3D& p, const UV* start);

// The part of the parameter plane a face takes: a box, and for spline
// faces whose boundary closes in the parameters, that boundary.
struct FaceDomain {
  double range[4] = {0, 0, 0, 0};  // u0, u1, v0, v1
  bool full[2] = {false, false};   // a whole turn in u, in v
  // Segments (u0, v0, u1, v1) of closed loops: a point is on the face when
  // a ray from it crosses them an odd number of times.
  std::vector<std::array<double, 4>> boundary;
  bool trimmed = false;
  bool inside(double u, double v) const;
};

// Where the surface normal is at right angles to `view` (a unit vector in
// the surface's coordinates) within the face: chains of parameters found
// on a grid over the domain, refined until the surface points between them
// are within `sag` of the chords.
std::vector<std::vector<UV>> outlineOnGrid(const Surface& s, const FaceDomain& domain, const GkVector3D& view,
                                           double sag);

// The surface points of the isoline at `value` of the first parameter
// (`firstFixed`) or of the second, within `sag` of its chords, cut into the
// runs that lie on the face.
std::vector<std::vector<GkCartPoint3D>> isolineRuns(const Surface& s, const FaceDomain& domain, bool firstFixed,
                                                    double value, double sag);

}  // namespace gmk_acis

// Surfaces by their two parameters, as the constructions and the drawing of
// ACIS faces evaluate them: points, derivatives and normals, the foot of a
// point, the range a surface spans and the region a face's loops bound.
// Planes of the kernel and the surfaces of faces read from ACIS data (plane,
// cylinder, cone, sphere, torus, B-spline) answer the same way, in the
// coordinates they were made in.
#pragma once

#include <gmk/GkPlacement.h>
#include <gmk/GkPoint3D.h>
#include <gmk/GkRect.h>

#include <memory>
#include <utility>
#include <vector>

class GkSurface;
class GkFace;

namespace gmk::geom {

class Surface {
 public:
  enum Kind { Plane, Cylinder, Cone, Sphere, Torus, Spline };
  virtual ~Surface() = default;

  Kind kind = Plane;
  // Analytic data in model coordinates (orthonormal frame): the plane's
  // placement, or the axis frame of cylinders, cones and tori (z the axis),
  // the centre frame of spheres (z the pole).
  GkPlacement3D frame;
  double radius = 0;  // cylinder, cone: at v = 0 along x; sphere; torus: major
  double second = 0;  // cylinder, cone: along y (elliptic when not radius); torus: minor
  double slope = 0;   // cone: growth of the radius per unit along the axis

  // The parameter box of the whole surface; periodic directions span 2π.
  bool periodicU = false, periodicV = false;
  double u0 = -1e300, u1 = 1e300, v0 = -1e300, v1 = 1e300;
  // Spline: the knot spans in u and in v (control points less the degree),
  // for how finely to sample it.
  int spans[2] = {1, 1};

  virtual GkCartPoint3D Point(double u, double v) const = 0;
  virtual GkVector3D Du(double u, double v) const;
  virtual GkVector3D Dv(double u, double v) const;
  // The unit normal of the surface's own sense (Du × Dv); zero where none.
  GkVector3D Normal(double u, double v) const;
  // The parameters of the point of the surface nearest to p.
  virtual bool Foot(const GkCartPoint3D& p, double& u, double& v) const = 0;
  // The same, searched first from the u, v given (those of a point just
  // before along a line on the surface), where a search needs a start.
  virtual bool FootNear(const GkCartPoint3D& p, double& u, double& v) const { return Foot(p, u, v); }
  // Whether every u gives the point of the surface nearest to p (the apex
  // of a cone, a pole of a sphere): the u of its foot tells nothing.
  virtual bool OnAxis(const GkCartPoint3D&) const { return false; }
  // The signed distance of p from the surface along its normal.
  virtual double Signed(const GkCartPoint3D& p) const;
  // Brings u (and v) into the box where periodic.
  void Wrap(double& u, double& v) const;
  bool Circular() const { return std::abs(radius - second) <= 1e-12 * (std::abs(radius) + 1); }
};

// Polylines in the parameters of a surface: the pieces of a face's loops.
using ParameterLoops = std::vector<std::vector<std::pair<double, double>>>;
// Whether a ray from (u, v) crosses the polylines an odd number of times:
// inside the loops they make up, outside their holes.
bool EvenOdd(const ParameterLoops& loops, double u, double v);

// Where a face or a surface range holds points: in the parameters of its
// surface.
class Region {
 public:
  virtual ~Region() = default;
  // Everywhere (an unbounded plane).
  bool whole = false;
  // A parameter box, with the sides that bound it.
  double u0 = -1e300, u1 = 1e300, v0 = -1e300, v1 = 1e300;
  bool boxU = false, boxV = false;
  // Closed loops of points in the parameters (even-odd), used where set.
  // On a plane or a spline surface a ray along u leaves the face. On the
  // closed surfaces the loops are the face's boundary in the periodic
  // parameters: on cylinders and cones a ray along v that leaves the face
  // (`escape`: +1 or -1, away from a cone's apex, whose other nappe is not
  // the face), on spheres and tori a path from a point known inside
  // (`reference`, beside a coedge on the face's side of it).
  ParameterLoops loops;
  int escape = 0;
  bool referenced = false;
  double refU = 0, refV = 0;
  // Whether the parameters (wrapped into the surface's box) lie inside.
  bool Inside(const Surface& s, double u, double v, double eps) const;
  // A box of model space that holds the region (empty for a whole surface).
  GkCube box;
};

// Evaluation of a surface; null for a kind the constructions cannot use.
std::unique_ptr<Surface> Evaluate(const GkSurface& surface);
// The range the surface itself spans (a bounded plane's rectangle, the
// limits set on it, the parameters its face takes).
Region RangeOf(const GkSurface& surface, const Surface& eval);
// The region the face's loops bound (its surface's range without loops).
Region RegionOf(const GkFace& face, const Surface& eval);

// Planes and quadrics for the exact constructions.
std::unique_ptr<Surface> MakePlane(const GkPlacement3D& placement);
std::unique_ptr<Surface> MakeCone(const GkPlacement3D& frame, double a, double b, double slope);
std::unique_ptr<Surface> MakeSphere(const GkPlacement3D& frame, double radius);
std::unique_ptr<Surface> MakeTorus(const GkPlacement3D& frame, double major, double minor);
// A B-spline surface of degrees du, dv over the whole knot vectors, its
// control points with u running fastest (as ACIS data lists them), weights
// when rational; null when the counts do not add up.
std::unique_ptr<Surface> MakeSpline(int du, int dv, std::vector<double> knotsU, std::vector<double> knotsV,
                                    std::vector<GkCartPoint3D> points, std::vector<double> weights);

// The span [a, b] (b - a below 2π) that a set of angles covers; false when
// they go all round (no gap wider than half a radian).
bool AngleSpan(std::vector<double> angles, double& a, double& b);

// The parameters of points on the surface (a face's boundary): v of each,
// u of those off its axis.
void ParametersOf(const Surface& s, const std::vector<GkCartPoint3D>& points, std::vector<double>& us,
                  std::vector<double>& vs);

// Points of a loop in the parameters of the surface, each found from the
// one before, with u kept continuous along the loop.
std::vector<std::pair<double, double>> LoopParameters(const Surface& s, const std::vector<GkCartPoint3D>& points);

// The region bounded by the coedges of a face on a cylinder, cone, sphere
// or torus, each given as points in its run: their parameters with both
// periodic ones kept continuous (a point on the axis takes its neighbour's
// u), and how a point is told inside. A face lies to the left of its
// coedges seen from its normal's side (the surface's normal, or the other
// side with `reversed`). False when the coedges tell nothing (no length).
bool ClosedSurfaceLoops(const Surface& s, const std::vector<std::vector<GkCartPoint3D>>& coedges, bool reversed,
                        Region& region);

}  // namespace gmk::geom

// What the constructions share: plane curves in space form, a curve's
// elementary pieces, fitting a cubic through computed points within an
// accuracy, the parameter spans where a condition holds, and the curves
// where two surfaces meet.
#pragma once

#include "SurfaceEval.h"

#include <gmk/GkCurve.h>
#include <gmk/GkCurve3D.h>
#include <gmk/GkPlacement.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gmk::build {

using CurvePtr = std::unique_ptr<GkCurve3D>;
using Spans = std::vector<std::pair<double, double>>;

// The plane curve on the placement as a space curve of its own kind
// (segments, lines, arcs, polylines, NURBS, contours of these); null for
// another kind.
CurvePtr SpaceCurve(const GkCurve& curve, const GkPlacement3D& placement);
// Copies of the curve's elementary pieces: contours give their segments,
// plane curves their space form (or themselves when they have none).
void Pieces(const GkCurve3D& curve, std::vector<CurvePtr>& out);
// The spans of [t0, t1] where `holds` is true, found on `samples` steps and
// their ends refined by halving.
Spans Where(const std::function<bool(double)>& holds, double t0, double t1, int samples);
// The part of the curve from a to b (the copy itself for its whole range).
CurvePtr Part(const GkCurve3D& curve, double a, double b);
// A cubic through the points f gives over [t0, t1] at the same parameters,
// the steps halved until the curve keeps within `tolerance` of f between
// them; a segment when f is straight.
CurvePtr Fit(const std::function<GkCartPoint3D(double)>& f, double t0, double t1, double tolerance, int start = 16);
// A cubic through points of a polyline in space (closed when the ends meet).
CurvePtr FitPoints(const std::vector<GkCartPoint3D>& points, bool closed);
// The range of a curve's parameters that the box covers, for a curve that
// runs without end (the whole range otherwise, or when the box is empty).
void Bounded(const GkCurve3D& curve, const GkCube& box, double& t0, double& t1);
// How many steps a curve needs to be followed: its breaks and its turns.
int SampleCount(const GkCurve3D& curve, double t0, double t1);
// The curve's unit tangent at t (from nearby points where its derivative vanishes).
GkVector3D UnitTangent(const GkCurve3D& curve, double t);
// The distance of the point from the curve: directly for segments and
// lines, from the nearest point found otherwise.
double DistanceTo(const GkCurve3D& curve, const GkCartPoint3D& p);

// The curves where the surfaces meet, over the regions' bounds (not
// trimmed to them); `size` is a length of the scene for tolerances.
void Meet(const geom::Surface& a, const geom::Region& ra, const geom::Surface& b, const geom::Region& rb,
          double accuracy, std::vector<CurvePtr>& out);
// The curve trimmed to where both regions hold its points.
void TrimTo(const GkCurve3D& curve, const std::vector<std::pair<const geom::Surface*, const geom::Region*>>& regions,
            std::vector<CurvePtr>& out);
// Whether the point's foot lies in the region (`edge` beyond its bounds
// still counts), the point within `eps` of the surface.
bool OnRegion(const geom::Surface& s, const geom::Region& r, const GkCartPoint3D& p, double eps, double edge = 1e-9);

}  // namespace gmk::build

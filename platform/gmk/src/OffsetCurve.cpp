// The offset of a wire frame: in space by a vector carried along the path
// (a planar offset for a planar path and a vector in its plane), or across
// a face by a distance.
#include "OffsetCurve.h"

#include "PlanarOffset.h"

#include <gmk/GkCurves3D.h>
#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>

namespace gmk::build {

namespace {

double pathSize(const std::vector<CurvePtr>& path) {
  GkCube box;
  for (const CurvePtr& c : path)
    c->GetGabarit(box);
  return box.IsEmpty() ? 1 : box.min.DistanceTo(box.max) + 1;
}

// The path's pieces in their run, with the names of the edges: contours
// and polylines give their segments.
void pathOf(const GkWireFrame& wire, std::vector<CurvePtr>& path, std::vector<GkName>& names) {
  std::vector<CurvePtr> pieces;
  for (std::size_t i = 0; i < wire.EdgeCount(); ++i) {
    const GkWireFrame::Edge& edge = wire.GetEdge(i);
    const std::size_t first = path.size();
    pieces.clear();
    Pieces(*edge.curve, pieces);
    // A repeated point is no side: a segment of no length has no direction
    // to move it across, and would break the joins at the corner it sits on.
    // A short side keeps its direction, and its corners their mitres.
    constexpr double kSamePoint = 1e-12;
    const auto addSegment = [&](const GkCartPoint3D& from, const GkCartPoint3D& to) {
      if (!from.IsEqual(to, kSamePoint))
        path.push_back(std::make_unique<GkLineSegment3D>(from, to));
    };
    for (CurvePtr& piece : pieces) {
      const auto* polyline = dynamic_cast<const GkPolyline3D*>(piece.get());
      if (polyline) {
        for (std::size_t k = 0; k < polyline->SegmentsCount(); ++k)
          addSegment(polyline->PointOn(double(k)), polyline->PointOn(double(k + 1)));
      } else if (!dynamic_cast<const GkLineSegment3D*>(piece.get()) ||
                 !piece->StartPoint().IsEqual(piece->EndPoint(), kSamePoint)) {
        path.push_back(std::move(piece));
      }
    }
    names.resize(path.size(), edge.name);
    if (!edge.sameSense) {
      std::reverse(path.begin() + std::ptrdiff_t(first), path.end());
      for (std::size_t k = first; k < path.size(); ++k)
        path[k]->Inverse();
    }
  }
}

// A vector carried along the path without turning about its run: rotated
// with the tangent from step to step (the rotation-minimising transport).
GkVector3D carry(const GkVector3D& v, const GkVector3D& from, const GkVector3D& to) {
  const GkVector3D axis = from.Cross(to);
  const double s = axis.Length(), c = from.Dot(to);
  if (s < 1e-15)
    return v;
  const GkVector3D k = axis / s;
  // Rodrigues' rotation by the angle between the tangents.
  return v * c + k.Cross(v) * s + k * (k.Dot(v) * (1 - c));
}

}  // namespace

int OffsetInSpace(const GkWireFrame& wire, const GkVector3D& offset, bool fromBegin, bool cut, bool keepRadius,
                  GkWireFrame& result) {
  std::vector<CurvePtr> path;
  std::vector<GkName> names;
  pathOf(wire, path, names);
  if (path.empty())
    return 1;
  const double size = pathSize(path);
  const double tolerance = std::max(double(Math::metricEpsilon), 1e-9 * size);
  const GkCurve3D& endPiece = fromBegin ? *path.front() : *path.back();
  const double endT = fromBegin ? endPiece.GetTMin() : endPiece.GetTMax();
  const GkVector3D tangent = UnitTangent(endPiece, endT);
  // The plane of the path, when it has one.
  GkContour3D whole;
  for (const CurvePtr& c : path)
    whole.AddSegment(c->Duplicate());
  GkPlacement3D plane;
  const bool planar = IsCurvePlanar(whole, plane, 1e-9 * size, Math::DefaultMathVersion());
  bool straight = !planar;
  for (std::size_t i = 0; straight && i < path.size(); ++i)
    straight = dynamic_cast<const GkLineSegment3D*>(path[i].get()) != nullptr ||
               dynamic_cast<const GkLine3D*>(path[i].get()) != nullptr;
  if (straight) {
    for (std::size_t i = 0; straight && i < path.size(); ++i)
      straight = UnitTangent(*path[i], path[i]->GetTMin()).Colinear(tangent, Math::angleRegion);
  }
  std::vector<OffsetEdge> pieces;
  if (straight) {
    GkMatrix3D move;
    move.Move(offset);
    for (std::size_t i = 0; i < path.size(); ++i) {
      CurvePtr copy(path[i]->Duplicate());
      copy->Transform(move);
      pieces.push_back({std::move(copy), names[i], false});
    }
  } else if (planar) {
    const GkVector3D n = plane.GetAxisZ();
    const GkVector3D across = n * offset.Dot(n);
    const GkVector3D inPlane = offset - across;
    const double delta = inPlane.Dot(n.Cross(tangent));
    if (std::fabs(delta) > tolerance) {
      pieces = PlanarOffset(path, names, n, delta, cut, keepRadius, tolerance);
    } else {
      for (std::size_t i = 0; i < path.size(); ++i)
        pieces.push_back({CurvePtr(path[i]->Duplicate()), names[i], false});
    }
    if (across.Length() > 0) {
      GkMatrix3D move;
      move.Move(across);
      for (OffsetEdge& p : pieces)
        p.curve->Transform(move);
    }
  } else {
    // The vector at the chosen end, carried along the path both ways.
    std::vector<std::vector<GkVector3D>> carried(path.size());
    constexpr int kSteps = 256;
    const auto sweep = [&](std::size_t i, bool forward, GkVector3D v, GkVector3D t) {
      const GkCurve3D& c = *path[i];
      std::vector<GkVector3D>& out = carried[i];
      out.assign(kSteps + 1, GkVector3D());
      for (int k = 0; k <= kSteps; ++k) {
        const int at = forward ? k : kSteps - k;
        const GkVector3D now = UnitTangent(c, c.GetTMin() + (c.GetTMax() - c.GetTMin()) * at / kSteps);
        v = carry(v, t, now);
        t = now;
        out[std::size_t(at)] = v;
      }
      return std::make_pair(v, t);
    };
    if (fromBegin) {
      auto state = std::make_pair(offset, tangent);
      for (std::size_t i = 0; i < path.size(); ++i)
        state = sweep(i, true, state.first, state.second);
    } else {
      auto state = std::make_pair(offset, tangent);
      for (std::size_t i = path.size(); i-- > 0;)
        state = sweep(i, false, state.first, state.second);
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
      const GkCurve3D& c = *path[i];
      std::vector<GkCartPoint3D> points;
      for (int k = 0; k <= kSteps; ++k)
        points.push_back(c.PointOn(c.GetTMin() + (c.GetTMax() - c.GetTMin()) * k / kSteps) + carried[i][std::size_t(k)]);
      if (CurvePtr fitted = FitPoints(points, false))
        pieces.push_back({std::move(fitted), names[i], false});
    }
  }
  for (const OffsetEdge& p : pieces)
    if (p.curve)
      result.AddEdge(*p.curve, true, p.join ? nullptr : &p.name);
  return result.EdgeCount() > 0 ? 0 : 1;
}

int OffsetOnFace(const GkWireFrame& wire, const GkFace& face, const GkAxis3D& axis, double distance, GkWireFrame& result) {
  std::vector<CurvePtr> path;
  std::vector<GkName> names;
  pathOf(wire, path, names);
  if (path.empty() || !face.GetSurface())
    return 1;
  const auto surface = geom::Evaluate(*face.GetSurface());
  if (!surface)
    return 1;
  const double size = pathSize(path);
  const double tolerance = std::max(double(Math::metricEpsilon), 1e-9 * size);
  const double sense = face.IsSameSense() ? 1 : -1;
  // Across the face: the face normal × the tangent, on the side of the axis.
  const auto across = [&](const GkCartPoint3D& p, const GkVector3D& t) {
    double u = 0, v = 0;
    surface->Foot(p, u, v);
    GkVector3D w = (surface->Normal(u, v) * sense).Cross(t);
    w.Normalize();
    return w;
  };
  const GkCartPoint3D base = axis.GetOrigin();
  const bool atStart = path.front()->StartPoint().DistanceTo(base) <= path.back()->EndPoint().DistanceTo(base);
  const GkCurve3D& endPiece = atStart ? *path.front() : *path.back();
  const double endT = atStart ? endPiece.GetTMin() : endPiece.GetTMax();
  const double side = across(endPiece.PointOn(endT), UnitTangent(endPiece, endT)).Dot(axis.GetDirection()) < 0 ? -1 : 1;
  const double delta = side * distance;
  if (std::fabs(delta) <= tolerance) {
    for (std::size_t i = 0; i < path.size(); ++i)
      result.AddEdge(*path[i], true, &names[i]);
    return 0;
  }
  std::vector<OffsetEdge> pieces;
  if (surface->kind == geom::Surface::Plane) {
    const GkVector3D n = surface->frame.GetAxisZ() * sense;
    pieces = PlanarOffset(path, names, n, delta, true, false, tolerance);
  } else {
    // Each point walks across the face in short steps, kept on the surface.
    const int steps = std::clamp(int(std::ceil(std::fabs(delta) / (size * 1e-3))), 16, 512);
    for (std::size_t i = 0; i < path.size(); ++i) {
      const GkCurve3D& c = *path[i];
      const auto walk = [&](double t) {
        GkCartPoint3D q = c.PointOn(t);
        const GkVector3D tangent = UnitTangent(c, t);
        for (int k = 0; k < steps; ++k) {
          double u = 0, v = 0;
          surface->Foot(q, u, v);
          const GkVector3D n = surface->Normal(u, v) * sense;
          GkVector3D run = tangent - n * tangent.Dot(n);
          run.Normalize();
          GkVector3D w = n.Cross(run);
          w.Normalize();
          // A midpoint step, brought back onto the surface.
          GkCartPoint3D half = q + w * (delta / steps / 2);
          surface->Foot(half, u, v);
          half = surface->Point(u, v);
          const GkVector3D nh = surface->Normal(u, v) * sense;
          GkVector3D rh = tangent - nh * tangent.Dot(nh);
          rh.Normalize();
          GkVector3D wh = nh.Cross(rh);
          wh.Normalize();
          q = q + wh * (delta / steps);
          surface->Foot(q, u, v);
          q = surface->Point(u, v);
        }
        return q;
      };
      if (CurvePtr fitted = Fit(walk, c.GetTMin(), c.GetTMax(), tolerance * 10))
        pieces.push_back({std::move(fitted), names[i], false});
    }
  }
  for (const OffsetEdge& p : pieces)
    if (p.curve)
      result.AddEdge(*p.curve, true, p.join ? nullptr : &p.name);
  return result.EdgeCount() > 0 ? 0 : 1;
}

}  // namespace gmk::build

// The offset of a wire frame: in space by a vector carried along the path
// (a planar offset for a planar path and a vector in its plane), or across
// a face by a distance.
#include "OffsetCurve.h"

#include <gmk/GkCurves3D.h>
#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>

namespace gmk::build {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Piece {
  CurvePtr curve;
  GkName name;
  bool join = false;  // made to close a gap between two offset pieces
};

GkVector3D unitTangent(const GkCurve3D& c, double t) {
  GkVector3D d = c.FirstDer(t);
  if (!d.Normalize()) {
    const double h = (c.GetTMax() - c.GetTMin()) * 1e-6;
    d = c.PointOn(std::min(t + h, c.GetTMax())) - c.PointOn(std::max(t - h, c.GetTMin()));
    d.Normalize();
  }
  return d;
}

double pathSize(const std::vector<CurvePtr>& path) {
  GkCube box;
  for (const CurvePtr& c : path)
    c->GetGabarit(box);
  return box.IsEmpty() ? 1 : box.min.DistanceTo(box.max) + 1;
}

// The piece moved by `delta` to the left of its run about the normal n.
CurvePtr planarOffset(const GkCurve3D& c, const GkVector3D& n, double delta, double tolerance) {
  if (const auto* s = dynamic_cast<const GkLineSegment3D*>(&c)) {
    GkVector3D left = n.Cross(s->GetP2() - s->GetP1());
    if (!left.Normalize())
      return nullptr;
    return std::make_unique<GkLineSegment3D>(s->GetP1() + left * delta, s->GetP2() + left * delta);
  }
  if (const auto* l = dynamic_cast<const GkLine3D*>(&c)) {
    GkVector3D left = n.Cross(l->GetDirection().Vector());
    if (!left.Normalize())
      return nullptr;
    return std::make_unique<GkLine3D>(l->GetOrigin() + left * delta, l->GetDirection().Vector());
  }
  if (const auto* a = dynamic_cast<const GkArc3D*>(&c))
    if (a->IsCircle()) {
      // Counter-clockwise about n the left side is the centre's.
      const double r = a->GetRadius1() + (a->GetNormal().Dot(n) > 0 ? -delta : delta);
      if (!(r > tolerance))
        return nullptr;
      GkArc3D circle(a->GetPlacement(), r, r, 2 * kPi);
      if (a->IsFull())
        return std::make_unique<GkArc3D>(circle);
      return std::make_unique<GkArc3D>(circle, a->GetTMin(), a->GetTMax(), 1, GkDimAccuracy::threeDimAcc);
    }
  const auto f = [&](double t) {
    GkVector3D left = n.Cross(unitTangent(c, t));
    left.Normalize();
    return c.PointOn(t) + left * delta;
  };
  return Fit(f, c.GetTMin(), c.GetTMax(), tolerance);
}

// Where two curves of the plane cross near the end of a and the start of b:
// the parameters on both.
bool crossing(const GkCurve3D& a, const GkCurve3D& b, double tolerance, double& ta, double& tb) {
  constexpr int kSteps = 64;
  double best = 1e300;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j) {
      const double sa = a.GetTMin() + (a.GetTMax() - a.GetTMin()) * i / kSteps;
      const double sb = b.GetTMin() + (b.GetTMax() - b.GetTMin()) * j / kSteps;
      const double d = a.PointOn(sa).DistanceTo(b.PointOn(sb));
      // Ties go to the crossing nearest the corner.
      if (d < best - tolerance || (d <= best + tolerance && sa >= ta && sb <= tb)) {
        best = std::min(best, d);
        ta = sa;
        tb = sb;
      }
    }
  // Newton on a(ta) = b(tb) in the least squares sense.
  for (int k = 0; k < 40; ++k) {
    const GkVector3D r = a.PointOn(ta) - b.PointOn(tb);
    const GkVector3D da = a.FirstDer(ta), db = -b.FirstDer(tb);
    const double m11 = da.Dot(da), m12 = da.Dot(db), m22 = db.Dot(db);
    const double g1 = r.Dot(da), g2 = r.Dot(db);
    const double det = m11 * m22 - m12 * m12;
    if (std::fabs(det) < 1e-300)
      break;
    ta -= (m22 * g1 - m12 * g2) / det;
    tb -= (m11 * g2 - m12 * g1) / det;
    ta = std::clamp(ta, a.GetTMin(), a.GetTMax());
    tb = std::clamp(tb, b.GetTMin(), b.GetTMax());
  }
  return a.PointOn(ta).DistanceTo(b.PointOn(tb)) <= tolerance;
}

// Closes the gap or the overlap between two neighbouring offset pieces at
// the corner c of the path: a convex corner by an arc about c (keepRadius)
// or by the pieces run on to meet; a concave one by cutting both where they
// cross (cut) or by a segment between their ends.
void join(Piece& a, Piece& b, const GkCartPoint3D& corner, const GkVector3D& n, double delta, bool cut,
          bool keepRadius, double tolerance, std::vector<Piece>& between) {
  const GkCartPoint3D ea = a.curve->EndPoint(), sb = b.curve->StartPoint();
  if (ea.IsEqual(sb, tolerance))
    return;
  const GkVector3D ta = unitTangent(*a.curve, a.curve->GetTMax()), tb = unitTangent(*b.curve, b.curve->GetTMin());
  const double turn = n.Dot(ta.Cross(tb));
  const bool gap = delta * turn < 0 || std::fabs(turn) < 1e-12;
  if (!gap) {
    double ua = a.curve->GetTMax(), ub = b.curve->GetTMin();
    if (cut && crossing(*a.curve, *b.curve, tolerance, ua, ub)) {
      CurvePtr na = Part(*a.curve, a.curve->GetTMin(), ua), nb = Part(*b.curve, ub, b.curve->GetTMax());
      if (na && nb && !na->IsDegenerate(tolerance) && !nb->IsDegenerate(tolerance)) {
        a.curve = std::move(na);
        b.curve = std::move(nb);
        return;
      }
    }
    between.push_back({std::make_unique<GkLineSegment3D>(ea, sb), GkName(), true});
    return;
  }
  if (!keepRadius) {
    // The tangent lines of both ends meet ahead of a and behind b.
    const GkVector3D w = sb - ea;
    const GkVector3D c = ta.Cross(tb);
    const double cc = c.LengthSquared();
    if (cc > 1e-20) {
      const double s = w.Cross(tb).Dot(c) / cc, r = ta.Cross(w).Dot(c) / cc;
      if (s > 0 && r > 0) {
        const GkCartPoint3D x = ea + ta * s;
        if (auto* sa = dynamic_cast<GkLineSegment3D*>(a.curve.get()))
          a.curve = std::make_unique<GkLineSegment3D>(sa->GetP1(), x);
        else
          between.push_back({std::make_unique<GkLineSegment3D>(ea, x), GkName(), true});
        if (auto* sbs = dynamic_cast<GkLineSegment3D*>(b.curve.get()))
          b.curve = std::make_unique<GkLineSegment3D>(x, sbs->GetP2());
        else
          between.push_back({std::make_unique<GkLineSegment3D>(x, sb), GkName(), true});
        return;
      }
    }
  }
  // An arc about the corner from one end to the other.
  GkVector3D x = ea - corner;
  const double r = x.Length();
  if (!x.Normalize()) {
    between.push_back({std::make_unique<GkLineSegment3D>(ea, sb), GkName(), true});
    return;
  }
  const GkVector3D normal = turn > 0 ? n : -n;
  const GkPlacement3D frame(corner, x, normal.Cross(x));
  const GkVector3D to = sb - corner;
  double sweep = std::atan2(to.Dot(frame.GetAxisY()), to.Dot(frame.GetAxisX()));
  if (sweep <= 0)
    sweep += 2 * kPi;
  between.push_back({std::make_unique<GkArc3D>(frame, r, r, sweep), GkName(), true});
}

// The path's pieces in their run, with the names of the edges.
void pathOf(const GkWireFrame& wire, std::vector<CurvePtr>& path, std::vector<GkName>& names) {
  for (std::size_t i = 0; i < wire.EdgeCount(); ++i) {
    const GkWireFrame::Edge& edge = wire.GetEdge(i);
    std::vector<CurvePtr> pieces;
    Pieces(*edge.curve, pieces);
    if (!edge.sameSense)
      std::reverse(pieces.begin(), pieces.end());
    for (CurvePtr& piece : pieces) {
      if (!edge.sameSense)
        piece->Inverse();
      path.push_back(std::move(piece));
      names.push_back(edge.name);
    }
  }
}

bool closedPath(const std::vector<CurvePtr>& path, double tolerance) {
  return path.size() > 1 ? path.front()->StartPoint().IsEqual(path.back()->EndPoint(), tolerance)
                         : !path.empty() && path.front()->IsClosed();
}

// The planar offset of a planar path by delta to the left about n, joined.
std::vector<Piece> planarPath(const std::vector<CurvePtr>& path, const std::vector<GkName>& names,
                              const GkVector3D& n, double delta, bool cut, bool keepRadius, double tolerance) {
  std::vector<Piece> pieces;
  std::vector<GkCartPoint3D> corners;
  for (std::size_t i = 0; i < path.size(); ++i) {
    CurvePtr moved = planarOffset(*path[i], n, delta, tolerance);
    if (!moved)
      continue;
    pieces.push_back({std::move(moved), names[i], false});
    corners.push_back(path[i]->StartPoint());
  }
  if (pieces.empty())
    return pieces;
  const bool closed = closedPath(path, tolerance) && pieces.size() > 1;
  const std::size_t count = pieces.size();
  // Every join changes the ends of both its pieces, the closing one the
  // start of the first: all are made before any piece moves to the result.
  std::vector<std::vector<Piece>> between(count);
  for (std::size_t i = 0; i + 1 < count || (closed && i < count); ++i)
    join(pieces[i], pieces[(i + 1) % count], corners[(i + 1) % count], n, delta, cut, keepRadius, tolerance,
         between[i]);
  std::vector<Piece> joined;
  for (std::size_t i = 0; i < count; ++i) {
    joined.push_back(std::move(pieces[i]));
    for (Piece& p : between[i])
      joined.push_back(std::move(p));
  }
  return joined;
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
  const GkVector3D tangent = unitTangent(endPiece, endT);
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
      straight = unitTangent(*path[i], path[i]->GetTMin()).Colinear(tangent, Math::angleRegion);
  }
  std::vector<Piece> pieces;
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
      pieces = planarPath(path, names, n, delta, cut, keepRadius, tolerance);
    } else {
      for (std::size_t i = 0; i < path.size(); ++i)
        pieces.push_back({CurvePtr(path[i]->Duplicate()), names[i], false});
    }
    if (across.Length() > 0) {
      GkMatrix3D move;
      move.Move(across);
      for (Piece& p : pieces)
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
        const GkVector3D now = unitTangent(c, c.GetTMin() + (c.GetTMax() - c.GetTMin()) * at / kSteps);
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
  for (const Piece& p : pieces)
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
  const double side = across(endPiece.PointOn(endT), unitTangent(endPiece, endT)).Dot(axis.GetDirection()) < 0 ? -1 : 1;
  const double delta = side * distance;
  if (std::fabs(delta) <= tolerance) {
    for (std::size_t i = 0; i < path.size(); ++i)
      result.AddEdge(*path[i], true, &names[i]);
    return 0;
  }
  std::vector<Piece> pieces;
  if (surface->kind == geom::Surface::Plane) {
    const GkVector3D n = surface->frame.GetAxisZ() * sense;
    pieces = planarPath(path, names, n, delta, true, false, tolerance);
  } else {
    // Each point walks across the face in short steps, kept on the surface.
    const int steps = std::clamp(int(std::ceil(std::fabs(delta) / (size * 1e-3))), 16, 512);
    for (std::size_t i = 0; i < path.size(); ++i) {
      const GkCurve3D& c = *path[i];
      const auto walk = [&](double t) {
        GkCartPoint3D q = c.PointOn(t);
        const GkVector3D tangent = unitTangent(c, t);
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
  for (const Piece& p : pieces)
    if (p.curve)
      result.AddEdge(*p.curve, true, p.join ? nullptr : &p.name);
  return result.EdgeCount() > 0 ? 0 : 1;
}

}  // namespace gmk::build

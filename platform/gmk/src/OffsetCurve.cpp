// The offset of a wire frame: in space by a vector carried along the path
// (a planar offset for a planar path and a vector in its plane), or across
// a face by a distance.
#include "OffsetCurve.h"

#include <gmk/GkCurves3D.h>
#include <gmk/GkIntersect.h>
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
  // Runs back through the path at a concave corner: nowhere at the distance.
  bool connector = false;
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

// Where two neighbouring offset pieces cross nearest the corner they join
// at: the parameters on both. Pieces that cross twice (an arc and a chord)
// are cut at this corner's crossing, not the other's.
bool crossing(const GkCurve3D& a, const GkCurve3D& b, const GkCartPoint3D& corner, double tolerance, double& ta,
              double& tb) {
  SArray<GkIntersectPoint3D> points;
  IntersectTwoCurves3D(a, b, points, tolerance);
  double best = 1e300;
  for (const GkIntersectPoint3D& p : points)
    if (p.point.DistanceTo(corner) < best) {
      best = p.point.DistanceTo(corner);
      ta = p.t1;
      tb = p.t2;
    }
  return best < 1e300;
}

// How two offset pieces that overlap at a concave corner are joined.
enum class Overlap {
  Cut,      // both cut where they cross
  Segment,  // a segment between their ends
  Through,  // connectors back through the path's corner, for the trimming of a closed offset
};

// Closes the gap or the overlap between two neighbouring offset pieces, the
// offsets of path pieces ending at aEnd and starting at bStart: a convex
// corner by an arc about bStart (keepRadius) or by the pieces run on to
// meet; a concave one as `overlap` says.
void join(Piece& a, Piece& b, const GkCartPoint3D& aEnd, const GkCartPoint3D& bStart, const GkVector3D& n,
          double delta, Overlap overlap, bool keepRadius, double tolerance, std::vector<Piece>& between) {
  const GkCartPoint3D ea = a.curve->EndPoint(), sb = b.curve->StartPoint();
  if (ea.IsEqual(sb, tolerance))
    return;
  const GkVector3D ta = unitTangent(*a.curve, a.curve->GetTMax()), tb = unitTangent(*b.curve, b.curve->GetTMin());
  const double turn = n.Dot(ta.Cross(tb));
  const bool gap = delta * turn < 0 || std::fabs(turn) < 1e-12;
  const auto segment = [&](const GkCartPoint3D& from, const GkCartPoint3D& to, bool connector) {
    if (!from.IsEqual(to, tolerance))
      between.push_back({std::make_unique<GkLineSegment3D>(from, to), GkName(), true, connector});
  };
  if (!gap) {
    if (overlap == Overlap::Through) {
      segment(ea, aEnd, true);
      segment(aEnd, bStart, true);
      segment(bStart, sb, true);
      return;
    }
    double ua = a.curve->GetTMax(), ub = b.curve->GetTMin();
    if (overlap == Overlap::Cut && crossing(*a.curve, *b.curve, bStart, tolerance, ua, ub)) {
      CurvePtr na = Part(*a.curve, a.curve->GetTMin(), ua), nb = Part(*b.curve, ub, b.curve->GetTMax());
      if (na && nb && !na->IsDegenerate(tolerance) && !nb->IsDegenerate(tolerance)) {
        a.curve = std::move(na);
        b.curve = std::move(nb);
        return;
      }
    }
    segment(ea, sb, false);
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
          segment(ea, x, false);
        if (auto* sbs = dynamic_cast<GkLineSegment3D*>(b.curve.get()))
          b.curve = std::make_unique<GkLineSegment3D>(x, sbs->GetP2());
        else
          segment(x, sb, false);
        return;
      }
    }
  }
  // An arc about the corner from one end to the other.
  GkVector3D x = ea - bStart;
  const double r = x.Length();
  if (!x.Normalize()) {
    segment(ea, sb, false);
    return;
  }
  const GkVector3D normal = turn > 0 ? n : -n;
  const GkPlacement3D frame(bStart, x, normal.Cross(x));
  const GkVector3D to = sb - bStart;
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

// The path's pieces moved by delta to the left about n, with the ends of the
// path pieces they came from (a piece whose offset vanishes is left out),
// and joined.
std::vector<Piece> joinedOffset(const std::vector<CurvePtr>& path, const std::vector<GkName>& names,
                                const GkVector3D& n, double delta, bool closed, Overlap overlap, bool keepRadius,
                                double tolerance) {
  std::vector<Piece> pieces;
  std::vector<GkCartPoint3D> starts, ends;
  for (std::size_t i = 0; i < path.size(); ++i) {
    CurvePtr moved = planarOffset(*path[i], n, delta, tolerance);
    if (!moved)
      continue;
    pieces.push_back({std::move(moved), names[i], false});
    starts.push_back(path[i]->StartPoint());
    ends.push_back(path[i]->EndPoint());
  }
  const std::size_t count = pieces.size();
  closed = closed && count > 1;
  // Every join changes the ends of both its pieces, the closing one the
  // start of the first: all are made before any piece moves to the result.
  std::vector<std::vector<Piece>> between(count);
  for (std::size_t i = 0; i + 1 < count || (closed && i < count); ++i) {
    const std::size_t next = (i + 1) % count;
    join(pieces[i], pieces[next], ends[i], starts[next], n, delta, overlap, keepRadius, tolerance, between[i]);
  }
  std::vector<Piece> joined;
  for (std::size_t i = 0; i < count; ++i) {
    joined.push_back(std::move(pieces[i]));
    for (Piece& p : between[i])
      joined.push_back(std::move(p));
  }
  return joined;
}

// The loops of a closed offset that lie at the distance from the path. The
// offset joined through the path at its concave corners is cut wherever it
// crosses itself; the parts that come nearer the path than the distance
// (where the loop turns inside out, and the connectors) are left out, and
// what is left is followed round from part to part. Nothing is left when
// the offset vanishes.
std::vector<Piece> atDistance(const std::vector<Piece>& raw, const std::vector<CurvePtr>& path, double distance,
                              double tolerance) {
  std::vector<GkCartPoint3D> nodes;
  const auto nodeAt = [&](const GkCartPoint3D& p) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].IsEqual(p, 10 * tolerance))
        return i;
    nodes.push_back(p);
    return nodes.size() - 1;
  };
  const std::size_t count = raw.size();
  std::vector<std::vector<std::pair<double, std::size_t>>> cuts(count);
  std::vector<std::size_t> first(count), last(count);
  for (std::size_t k = 0; k < count; ++k) {
    first[k] = nodeAt(raw[k].curve->StartPoint());
    last[k] = nodeAt(raw[k].curve->EndPoint());
    cuts[k] = {{raw[k].curve->GetTMin(), first[k]}, {raw[k].curve->GetTMax(), last[k]}};
  }
  for (std::size_t k = 0; k < count; ++k)
    for (std::size_t m = k + 1; m < count; ++m) {
      SArray<GkIntersectPoint3D> points;
      IntersectTwoCurves3D(*raw[k].curve, *raw[m].curve, points, tolerance);
      for (const GkIntersectPoint3D& p : points) {
        const std::size_t node = nodeAt(p.point);
        const bool joint = (node == last[k] && node == first[m]) || (node == last[m] && node == first[k]);
        if (joint)
          continue;
        cuts[k].emplace_back(p.t1, node);
        cuts[m].emplace_back(p.t2, node);
      }
    }
  struct Stretch {
    std::size_t piece;
    double t0, t1;
    std::size_t from, to;
    bool valid;
  };
  const auto atTheDistance = [&](const GkCurve3D& c, double t0, double t1) {
    constexpr int kSamples = 8;
    for (int j = 1; j < kSamples; ++j) {
      const GkCartPoint3D p = c.PointOn(t0 + (t1 - t0) * j / kSamples);
      for (const CurvePtr& piece : path)
        if (piece->DistanceToPoint(p) < distance - 10 * tolerance)
          return false;
    }
    return true;
  };
  std::vector<Stretch> parts;
  for (std::size_t k = 0; k < count; ++k) {
    std::sort(cuts[k].begin(), cuts[k].end());
    for (std::size_t i = 0; i + 1 < cuts[k].size(); ++i) {
      const auto [t0, from] = cuts[k][i];
      const auto [t1, to] = cuts[k][i + 1];
      const CurvePtr part = Part(*raw[k].curve, t0, t1);
      if (!part || part->IsDegenerate(tolerance))
        continue;
      parts.push_back({k, t0, t1, from, to, !raw[k].connector && atTheDistance(*raw[k].curve, t0, t1)});
    }
  }
  // Round each loop, along the offset where it goes on, else across where it crossed itself.
  std::vector<bool> used(parts.size(), false);
  std::vector<std::vector<std::size_t>> loops;
  for (std::size_t s = 0; s < parts.size(); ++s) {
    if (!parts[s].valid || used[s])
      continue;
    std::vector<std::size_t> chain{s};
    used[s] = true;
    for (;;) {
      const std::size_t node = parts[chain.back()].to;
      const auto seen = std::find_if(chain.begin(), chain.end(), [&](std::size_t c) { return parts[c].from == node; });
      if (seen != chain.end()) {
        loops.emplace_back(seen, chain.end());
        break;
      }
      const auto free = [&](std::size_t c) { return parts[c].valid && !used[c] && parts[c].from == node; };
      std::size_t next = (chain.back() + 1) % parts.size();
      if (!free(next)) {
        next = parts.size();
        for (std::size_t c = 0; c < parts.size() && next == parts.size(); ++c)
          if (free(c))
            next = c;
      }
      if (next == parts.size())
        break;
      chain.push_back(next);
      used[next] = true;
    }
  }
  std::vector<Piece> kept;
  for (const std::vector<std::size_t>& loop : loops)
    for (std::size_t i = 0; i < loop.size();) {
      // Parts of one piece that follow each other are that piece again.
      const Stretch& from = parts[loop[i]];
      double t1 = from.t1;
      std::size_t j = i + 1;
      for (; j < loop.size() && parts[loop[j]].piece == from.piece && parts[loop[j]].t0 == t1; ++j)
        t1 = parts[loop[j]].t1;
      const Piece& source = raw[from.piece];
      kept.push_back({Part(*source.curve, from.t0, t1), source.name, source.join});
      i = j;
    }
  return kept;
}

// The planar offset of a planar path by delta to the left about n, joined.
// A closed path's offset is the loops of it that lie at the distance: where
// none do (the path is too narrow for the distance), nothing; without `cut`
// the loops are kept as they run, crossing themselves where they turn
// inside out.
std::vector<Piece> planarPath(const std::vector<CurvePtr>& path, const std::vector<GkName>& names,
                              const GkVector3D& n, double delta, bool cut, bool keepRadius, double tolerance) {
  const bool closed = closedPath(path, tolerance);
  if (!closed)
    return joinedOffset(path, names, n, delta, false, cut ? Overlap::Cut : Overlap::Segment, keepRadius, tolerance);
  const std::vector<Piece> raw = joinedOffset(path, names, n, delta, true, Overlap::Through, keepRadius, tolerance);
  std::vector<Piece> loops = atDistance(raw, path, std::fabs(delta), tolerance);
  if (cut || loops.empty())
    return loops;
  return joinedOffset(path, names, n, delta, true, Overlap::Segment, keepRadius, tolerance);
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

// The offset of a planar path in its plane. Every path piece is moved to the
// side asked (a fitted piece cut first where its offset turns back at a cusp
// and wherever it has turned by a right angle, so that no moved piece
// crosses itself) and the corners are joined. With `cut` the offset is the
// boundary of what lies beyond the distance on the side asked: outside the
// bands between the pieces and their parallels and outside the corners'
// quadrilaterals (sharp joins, their legs bounding them as a moved piece
// bounds its band) or discs (round ones). The moved pieces and legs are cut
// wherever they cross one another (an open path's also where they cross
// what lies at the distance from its ends and its other side, which only
// cuts); each stretch between cuts lies wholly on that boundary or not, told
// by the side of the pieces it crosses at its ends and by its middle, and
// what is on it is followed from stretch to stretch. A tree of the pieces'
// boxes keeps the crossings and the distances near-linear in the number of
// pieces.
#include "PlanarOffset.h"

#include "BoxTree.h"
#include "CurveList.h"

#include <gmk/GkCurves3D.h>
#include <gmk/GkIntersect.h>
#include <gmk/GkPoint.h>
#include <gmk/Math.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace gmk::build {

namespace {

constexpr double kPi = 3.14159265358979323846;

// What a piece of the moved path is.
enum class Role {
  Parallel,  // a path piece moved: at the distance from it
  Reversed,  // moved past its centre of curvature: nowhere at the distance
  Join,      // an arc about a convex corner, or a segment between two pieces
  Leg,       // a leg of a mitre: a side of the quadrilateral of its corner
  Cutter,    // what lies at the distance from an open path's ends and other side: it only cuts
};

struct Raw {
  CurvePtr curve;
  Role role = Role::Parallel;
  std::size_t source = 0;  // the path piece (a corner's things: the one before it)
  bool fitted = false;     // through moved points at the path piece's own parameters
  int mitre = -1;          // the mitre of a leg (its quadrilateral)
  bool runsOn = true;      // its end is where the next one in the run starts
  bool aboutAnEnd = false;  // a cutter: the circle at the distance about an open path's end
};

// How the corners are made.
enum class Mode {
  Cut,     // neighbours across a concave corner are cut where they cross; the rest when all is crossed
  Joined,  // a segment across a concave corner
};

// The path piece moved by delta to the left about n at its parameter t.
GkCartPoint3D moved(const GkCurve3D& c, const GkVector3D& n, double delta, double t) {
  GkVector3D left = n.Cross(UnitTangent(c, t));
  left.Normalize();
  return c.PointOn(t) + left * delta;
}

// The curve fitted again over runs of pieces, brought to end where those
// pieces end (their neighbours meet them there; the fit is within its
// accuracy of them): a segment or the end control points of a NURBS moved.
CurvePtr endingAt(CurvePtr curve, const GkCartPoint3D& from, const GkCartPoint3D& to) {
  if (dynamic_cast<const GkLineSegment3D*>(curve.get()))
    return std::make_unique<GkLineSegment3D>(from, to);
  const auto* nurbs = dynamic_cast<const GkNurbs3D*>(curve.get());
  if (!nurbs)
    return curve;
  SArray<GkCartPoint3D> points;
  SArray<double> weights, knots;
  nurbs->GetControlPoints(points);
  nurbs->GetWeights(weights);
  nurbs->GetKnots(knots);
  if (points.Count() < 2 || !nurbs->IsClamped())
    return curve;
  points[0] = from;
  points[points.Count() - 1] = to;
  auto moved = std::make_unique<GkNurbs3D>();
  if (!moved->Init(nurbs->GetOrder(), false, points, weights, knots))
    return curve;
  return moved;
}

// 1 − delta·curvature: where it is negative the moved point runs back.
double ahead(const GkCurve3D& c, const GkVector3D& n, double delta, double t) {
  const GkVector3D d1 = c.FirstDer(t), d2 = c.SecondDer(t);
  const double l = d1.Length();
  if (!(l > 1e-300))
    return 1;
  return 1 - delta * n.Dot(d1.Cross(d2)) / (l * l * l);
}

// The spans of a fitted piece: cut where its offset turns back and
// wherever its tangent has turned by a right angle.
Spans spansOf(const GkCurve3D& c, const GkVector3D& n, double delta) {
  const double t0 = c.GetTMin(), t1 = c.GetTMax();
  const int samples = SampleCount(c, t0, t1);
  std::vector<double> bounds{t0};
  GkVector3D from = UnitTangent(c, t0);
  double previousT = t0, previous = ahead(c, n, delta, t0);
  for (int k = 1; k <= samples; ++k) {
    const double t = k == samples ? t1 : t0 + (t1 - t0) * k / samples;
    const double now = ahead(c, n, delta, t);
    if ((now > 0) != (previous > 0)) {
      double lo = previousT, hi = t;
      for (int i = 0; i < 60; ++i) {
        const double m = (lo + hi) / 2;
        ((ahead(c, n, delta, m) > 0) == (previous > 0) ? lo : hi) = m;
      }
      const double cusp = (lo + hi) / 2;
      if (cusp > bounds.back()) {
        bounds.push_back(cusp);
        from = UnitTangent(c, cusp);
      }
    }
    const GkVector3D tangent = UnitTangent(c, t);
    if (k < samples && std::fabs(std::atan2(n.Dot(from.Cross(tangent)), from.Dot(tangent))) > kPi / 2) {
      bounds.push_back(t);
      from = tangent;
    }
    previous = now;
    previousT = t;
  }
  bounds.push_back(t1);
  Spans spans;
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
    if (bounds[i + 1] > bounds[i])
      spans.emplace_back(bounds[i], bounds[i + 1]);
  return spans;
}

// The axis an arc turns about as its parameter grows: x × y of its
// placement, which a left-handed placement has opposite its z axis.
GkVector3D turnAxis(const GkArc3D& arc) {
  const GkPlacement3D& place = arc.GetPlacement();
  return place.GetAxisX().Cross(place.GetAxisY());
}

// The path piece moved by delta to the left of its run about n.
void move(const GkCurve3D& c, std::size_t index, const GkVector3D& n, double delta, double tolerance,
          std::vector<Raw>& out) {
  if (const auto* s = dynamic_cast<const GkLineSegment3D*>(&c)) {
    GkVector3D left = n.Cross(s->GetP2() - s->GetP1());
    if (left.Normalize())
      out.push_back({std::make_unique<GkLineSegment3D>(s->GetP1() + left * delta, s->GetP2() + left * delta),
                     Role::Parallel, index});
    return;
  }
  if (const auto* l = dynamic_cast<const GkLine3D*>(&c)) {
    GkVector3D left = n.Cross(l->GetDirection().Vector());
    if (left.Normalize())
      out.push_back({std::make_unique<GkLine3D>(l->GetOrigin() + left * delta, l->GetDirection().Vector()),
                     Role::Parallel, index});
    return;
  }
  if (const auto* a = dynamic_cast<const GkArc3D*>(&c))
    if (a->IsCircle()) {
      // Counter-clockwise about n the left side is the centre's; past the
      // centre the moved arc lies on the other side of it.
      const double r = a->GetRadius1() + (turnAxis(*a).Dot(n) > 0 ? -delta : delta);
      if (std::fabs(r) <= tolerance)
        return;
      const GkPlacement3D& p = a->GetPlacement();
      const GkPlacement3D frame = r > 0 ? p : GkPlacement3D(p.GetOrigin(), -p.GetAxisX(), -p.GetAxisY());
      GkArc3D circle(frame, std::fabs(r), std::fabs(r), 2 * kPi);
      CurvePtr arc = a->IsFull() ? std::make_unique<GkArc3D>(circle)
                                 : std::make_unique<GkArc3D>(circle, a->GetTMin(), a->GetTMax(), 1,
                                                             GkDimAccuracy::threeDimAcc);
      out.push_back({std::move(arc), r > 0 ? Role::Parallel : Role::Reversed, index});
      return;
    }
  const auto f = [&](double t) { return moved(c, n, delta, t); };
  for (const auto& [u0, u1] : spansOf(c, n, delta))
    if (CurvePtr fitted = Fit(f, u0, u1, tolerance / 4)) {
      // A straight span comes as a segment over its own parameters, not the piece's.
      const bool atOwnParameters = !dynamic_cast<const GkLineSegment3D*>(fitted.get());
      out.push_back({std::move(fitted), ahead(c, n, delta, (u0 + u1) / 2) > 0 ? Role::Parallel : Role::Reversed,
                     index, atOwnParameters});
    }
}

// How far a circular arc turns about n, negative when it runs clockwise about it.
double signedSweep(const GkArc3D& arc, const GkVector3D& n) {
  return (arc.GetTMax() - arc.GetTMin()) * (turnAxis(arc).Dot(n) > 0 ? 1 : -1);
}

// The arc about the corner from `from` to `to`, turning as the side of the
// offset goes round a convex corner; null when there is no turn.
CurvePtr arcAbout(const GkCartPoint3D& corner, const GkCartPoint3D& from, const GkCartPoint3D& to,
                  const GkVector3D& normal) {
  GkVector3D x = from - corner;
  const double r = x.Length();
  if (!x.Normalize())
    return nullptr;
  const GkPlacement3D frame(corner, x, normal.Cross(x));
  const GkVector3D w = to - corner;
  double sweep = std::atan2(w.Dot(frame.GetAxisY()), w.Dot(frame.GetAxisX()));
  if (sweep <= 0)
    sweep += 2 * kPi;
  if (!(sweep > 1e-9) || !(sweep < 2 * kPi - 1e-9))
    return nullptr;
  return std::make_unique<GkArc3D>(frame, r, r, sweep);
}

struct Corner {
  GkCartPoint3D point;
  GkVector3D before, after;  // the path's tangents there
};

// What a sharp join adds to what lies nearer the path than the distance:
// the quadrilateral of a convex corner, its two moved ends and the point
// where the tangents there meet.
struct Quad {
  GkCartPoint3D corner, from, mitre, to;
  std::size_t source = 0;  // the path piece before the corner
  // Its sides of some length, each by a point on it and its unit normal
  // inwards in the plane (by the sense the quadrilateral turns about n).
  struct Side {
    GkCartPoint3D at;
    GkVector3D in;
  };
  std::array<Side, 4> sides;
  int sideCount = 0;
};

// The quadrilateral with its sides.
Quad quadWithSides(const GkCartPoint3D& corner, const GkCartPoint3D& from, const GkCartPoint3D& mitre,
                   const GkCartPoint3D& to, std::size_t source, const GkVector3D& n) {
  Quad q;
  q.corner = corner, q.from = from, q.mitre = mitre, q.to = to, q.source = source;
  const GkCartPoint3D p[4] = {corner, from, mitre, to};
  double twice = 0;
  for (int k = 0; k < 4; ++k)
    twice += n.Dot((p[k] - corner).Cross(p[(k + 1) % 4] - corner));
  for (int k = 0; k < 4; ++k) {
    const GkVector3D edge = p[(k + 1) % 4] - p[k];
    const double length = edge.Length();
    if (!(length > 0))
      continue;
    // Inwards of a counter-clockwise edge is its left.
    q.sides[std::size_t(q.sideCount++)] = {p[k], n.Cross(edge) * ((twice < 0 ? -1 : 1) / length)};
  }
  return q;
}

// Whether p lies inside the quadrilateral, deeper than `clear` from every side.
bool insideBy(const Quad& q, const GkCartPoint3D& p, double clear) {
  for (int k = 0; k < q.sideCount; ++k)
    if (!(q.sides[std::size_t(k)].in.Dot(p - q.sides[std::size_t(k)].at) > clear))
      return false;
  return q.sideCount > 0;
}

// The corner where path piece i runs into piece j.
Corner cornerOf(const std::vector<CurvePtr>& path, std::size_t i, std::size_t j) {
  return {path[j]->StartPoint(), UnitTangent(*path[i], path[i]->GetTMax()), UnitTangent(*path[j], path[j]->GetTMin())};
}

// Whether the path turns towards the offset's side there: the moved pieces
// overlap at such a corner.
bool concave(const Corner& corner, const GkVector3D& n, double delta) {
  const double turn = n.Dot(corner.before.Cross(corner.after));
  return std::fabs(turn) > 1e-12 && delta * turn > 0;
}

// Where the tangent lines of the moved ends ea and sb at a corner meet,
// ahead of the piece before and behind the one after; false when they
// meet on neither side.
bool mitrePoint(const Corner& corner, const GkCartPoint3D& ea, const GkCartPoint3D& sb, GkCartPoint3D& x) {
  const GkVector3D w = sb - ea;
  const GkVector3D c = corner.before.Cross(corner.after);
  const double cc = c.LengthSquared();
  if (!(cc > 1e-20))
    return false;
  const double s = w.Cross(corner.after).Dot(c) / cc, r = corner.before.Cross(w).Dot(c) / cc;
  if (!(s > 0 && r > 0))
    return false;
  x = ea + corner.before * s;
  return true;
}

// Joins the moved pieces a and b (the last before the corner and the first
// after it) as the mode says, trimming them or adding what goes between.
void joinAt(const Raw& a, const Raw& b, const Corner& corner, const GkVector3D& n, double delta, Mode mode, bool keepRadius,
            double tolerance, std::vector<Quad>& quads, std::vector<Raw>& between) {
  const GkCartPoint3D ea = a.curve->EndPoint(), sb = b.curve->StartPoint();
  const double turn = n.Dot(corner.before.Cross(corner.after)), dot = corner.before.Dot(corner.after);
  const bool straight = std::fabs(turn) <= 1e-12;
  const GkVector3D outside = delta > 0 ? -n : n;
  const auto add = [&](CurvePtr curve, Role role, int mitre = -1) {
    if (curve)
      between.push_back({std::move(curve), role, a.source, false, mitre});
  };
  const auto segment = [&](const GkCartPoint3D& from, const GkCartPoint3D& to) {
    return from.IsEqual(to, tolerance / 4) ? nullptr : std::make_unique<GkLineSegment3D>(from, to);
  };
  if (concave(corner, n, delta)) {
    // Concave on the offset's side: the pieces overlap there (and are cut
    // where they cross before they come here).
    if (mode == Mode::Joined)
      add(segment(ea, sb), Role::Join);
    return;
  }
  if (ea.IsEqual(sb, tolerance / 4))
    return;
  if (straight && dot > 0) {
    add(segment(ea, sb), Role::Join);
    return;
  }
  GkCartPoint3D x;
  if (!keepRadius && !straight && mitrePoint(corner, ea, sb, x)) {
    const int mitre = int(quads.size());
    quads.push_back(quadWithSides(corner.point, ea, x, sb, a.source, n));
    add(segment(ea, x), Role::Leg, mitre);
    add(segment(x, sb), Role::Leg, mitre);
    return;
  }
  CurvePtr arc = arcAbout(corner.point, ea, sb, outside);
  add(arc ? std::move(arc) : segment(ea, sb), Role::Join);
}

// A moved piece while the corners are made: its curve as moved and the
// span of it kept.
struct Slot {
  Raw raw;
  double t0 = 0, t1 = 0;
  bool gone = false;
};

enum class Turn {
  Smooth,    // two spans of one path piece
  Concave,   // on the offset's side: the moved pieces overlap
  Convex,    // away from it: they leave a gap
  Vanished,  // the path pieces between have no offset
};

// Where slots a and c, neighbours after anything between them went, cross
// nearest `near`: on a's curve from its start kept, on c's up to its end kept.
bool meet(const Slot& a, const Slot& c, const GkCartPoint3D& near, double tolerance, double& ua, double& uc) {
  SArray<GkIntersectPoint3D> points;
  IntersectTwoCurves3D(*a.raw.curve, *c.raw.curve, points, tolerance);
  // Within the tolerance of the spans kept.
  const auto step = [&](const GkCurve3D& curve, double t) {
    const double speed = curve.FirstDer(t).Length();
    return speed > 0 ? tolerance / speed : 0;
  };
  const double ea = step(*a.raw.curve, a.t0), ec = step(*c.raw.curve, c.t1);
  double best = 1e300;
  for (const GkIntersectPoint3D& p : points)
    if (p.t1 >= a.t0 - ea && p.t2 <= c.t1 + ec && p.point.DistanceTo(near) < best) {
      best = p.point.DistanceTo(near);
      ua = p.t1;
      uc = p.t2;
    }
  return best < 1e300;
}

// The slots of a run whose corners are all concave, cut where neighbours
// cross; a piece whose cuts meet or pass each other lies wholly nearer the
// path than the distance and goes, and its neighbours are cut where they
// cross. In a cyclic run (a closed path concave at every corner) any piece
// may go; otherwise the run's first and last stay.
void cutRun(const std::vector<Slot*>& run, bool cyclic, const std::vector<GkCartPoint3D>& corners, double tolerance) {
  const std::size_t size = run.size();
  const auto eaten = [&](const Slot& s, double from, double to) {
    return !(to > from) || s.raw.curve->PointOn(from).IsEqual(s.raw.curve->PointOn(to), tolerance);
  };
  // Between the corners after a and before c.
  const auto between = [&](std::size_t a, std::size_t c) {
    const GkCartPoint3D& p = corners[a];
    const GkCartPoint3D& q = corners[(c + size - 1) % size];
    return p + (q - p) * 0.5;
  };
  // The run's slots kept so far, by their place in the run.
  std::vector<std::size_t> stack{0};
  for (std::size_t j = 1; j < size; ++j) {
    Slot& c = *run[j];
    bool keep = true;
    for (;;) {
      Slot& a = *run[stack.back()];
      double ua = 0, uc = 0;
      if (!meet(a, c, between(stack.back(), j), tolerance, ua, uc))
        break;
      const bool aGoes = eaten(a, a.t0, ua), cGoes = eaten(c, uc, c.t1);
      if (aGoes && stack.size() > 1) {
        a.gone = true;
        stack.pop_back();
        run[stack.back()]->t1 = run[stack.back()]->raw.curve->GetTMax();
        continue;
      }
      if (cGoes && (cyclic || j + 1 < size)) {
        c.gone = true;
        a.t1 = a.raw.curve->GetTMax();
        keep = false;
        break;
      }
      if (!aGoes && !cGoes) {
        a.t1 = ua;
        c.t0 = uc;
      }
      break;
    }
    if (keep)
      stack.push_back(j);
  }
  if (!cyclic)
    return;
  // Round the closing corner: the last against the first, either may go.
  while (stack.size() > 2) {
    Slot& a = *run[stack.back()];
    Slot& c = *run[stack.front()];
    double ua = 0, uc = 0;
    if (!meet(a, c, between(stack.back(), stack.front()), tolerance, ua, uc))
      return;
    if (eaten(a, a.t0, ua)) {
      a.gone = true;
      stack.pop_back();
      run[stack.back()]->t1 = run[stack.back()]->raw.curve->GetTMax();
      continue;
    }
    if (eaten(c, uc, c.t1)) {
      c.gone = true;
      stack.erase(stack.begin());
      run[stack.front()]->t0 = run[stack.front()]->raw.curve->GetTMin();
      continue;
    }
    a.t1 = ua;
    c.t0 = uc;
    return;
  }
}

// The moved path, and the quadrilaterals of its sharp joins.
struct Moved {
  std::vector<Raw> raw;
  std::vector<Quad> quads;
};

// The moved path joined at every corner (the closing one too for a closed
// path), in its run; the arcs about an open path's ends after it, for cuts.
Moved joined(const std::vector<CurvePtr>& path, const GkVector3D& n, double delta, bool closed, Mode mode,
                        bool keepRadius, double tolerance) {
  const std::size_t count = path.size();
  std::vector<Slot> slots;
  slots.reserve(count);
  std::vector<Raw> moves;
  for (std::size_t i = 0; i < count; ++i) {
    moves.clear();
    move(*path[i], i, n, delta, tolerance, moves);
    for (Raw& r : moves) {
      Slot slot{std::move(r)};
      slot.t0 = slot.raw.curve->GetTMin();
      slot.t1 = slot.raw.curve->GetTMax();
      slots.push_back(std::move(slot));
    }
  }
  const std::size_t m = slots.size();
  // The corner after each slot: how the path turns there, and where.
  std::vector<Turn> turns(m, Turn::Smooth);
  std::vector<Corner> corners(m);
  std::vector<GkCartPoint3D> points(m);
  for (std::size_t s = 0; s < m && (closed || s + 1 < m); ++s) {
    const std::size_t i = slots[s].raw.source, j = slots[(s + 1) % m].raw.source;
    if (m == 1 || (i == j && (s + 1 < m || count == 1)))
      continue;
    if (j != (i + 1) % count) {
      turns[s] = Turn::Vanished;
      continue;
    }
    corners[s] = cornerOf(path, i, j);
    points[s] = corners[s].point;
    turns[s] = concave(corners[s], n, delta) ? Turn::Concave : Turn::Convex;
  }
  if (mode == Mode::Cut && m > 1) {
    // Runs of concave corners, from a slot after another corner.
    std::size_t first = 0;
    bool allConcave = closed;
    for (std::size_t s = 0; s < m && allConcave; ++s)
      allConcave = turns[s] == Turn::Concave;
    if (allConcave) {
      std::vector<Slot*> run;
      for (Slot& slot : slots)
        run.push_back(&slot);
      cutRun(run, true, points, tolerance);
    } else {
      if (closed)
        while (turns[(first + m - 1) % m] == Turn::Concave)
          first = (first + m - 1) % m;
      for (std::size_t k = 0; k < m;) {
        const std::size_t s = (first + k) % m;
        std::vector<Slot*> run{&slots[s]};
        std::vector<GkCartPoint3D> runPoints;
        std::size_t e = k;
        while (e + 1 < m && (closed || (first + e + 1) < m) && turns[(first + e) % m] == Turn::Concave) {
          runPoints.push_back(points[(first + e) % m]);
          run.push_back(&slots[(first + e + 1) % m]);
          ++e;
        }
        if (run.size() > 1) {
          runPoints.push_back(runPoints.back());
          cutRun(run, false, runPoints, tolerance);
        }
        k = e + 1;
      }
    }
  }
  // The slots kept, with what goes between them at convex corners.
  std::vector<Raw> raw;
  std::vector<std::size_t> kept;
  for (std::size_t s = 0; s < m; ++s) {
    Slot& slot = slots[s];
    if (slot.gone)
      continue;
    if (slot.t0 > slot.raw.curve->GetTMin() || slot.t1 < slot.raw.curve->GetTMax()) {
      CurvePtr part = Part(*slot.raw.curve, slot.t0, slot.t1);
      if (!part || part->IsDegenerate(tolerance))
        continue;
      slot.raw.curve = std::move(part);
    }
    kept.push_back(s);
  }
  std::vector<Quad> quads;
  std::vector<std::vector<Raw>> joins(kept.size());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const bool hasNext = closed ? kept.size() > 1 : k + 1 < kept.size();
    if (!hasNext)
      continue;
    const std::size_t s = kept[k], t = kept[(k + 1) % kept.size()];
    const Raw& before = slots[s].raw;
    const Raw& b = slots[t].raw;
    std::vector<Raw>& between = joins[k];
    const std::size_t i = before.source, j = b.source;
    if (i == j) {
      // Spans of one piece meet where one ends.
    } else if (j != (i + 1) % count) {
      // Where the pieces between have vanished, the moved ones are met by a segment.
      if (!before.curve->EndPoint().IsEqual(b.curve->StartPoint(), tolerance / 4))
        between.push_back({std::make_unique<GkLineSegment3D>(before.curve->EndPoint(), b.curve->StartPoint()),
                           Role::Join, before.source});
    } else {
      const Corner corner = t == (s + 1) % m ? corners[s] : cornerOf(path, i, j);
      joinAt(before, b, corner, n, delta, mode, keepRadius, tolerance, quads, between);
    }
  }
  for (std::size_t k = 0; k < kept.size(); ++k) {
    raw.push_back(std::move(slots[kept[k]].raw));
    for (Raw& r : joins[k])
      raw.push_back(std::move(r));
  }
  if (!closed && mode == Mode::Cut && count > 0) {
    // An open path has both sides near the one asked: where it is at the
    // distance from the path's ends and from its other side (that side's
    // parallels, run so that the side away from their piece is on the
    // left as on the pieces', and the arcs about the corners convex there)
    // cuts too.
    const double d = std::fabs(delta);
    const GkVector3D outside = delta > 0 ? -n : n;
    for (const auto& [end, tangent] : {std::make_pair(path.front()->StartPoint(), UnitTangent(*path.front(), path.front()->GetTMin())),
                                       std::make_pair(path.back()->EndPoint(), UnitTangent(*path.back(), path.back()->GetTMax()))})
      raw.push_back({std::make_unique<GkArc3D>(GkPlacement3D(end, tangent, outside.Cross(tangent)), d, d, 2 * kPi),
                     Role::Cutter, 0, false, -1, true, true});
    for (std::size_t i = 0; i < count; ++i) {
      std::vector<Raw> other;
      move(*path[i], i, n, -delta, tolerance, other);
      for (Raw& r : other)
        if (r.role == Role::Parallel) {
          r.curve->Inverse();
          r.role = Role::Cutter;
          r.fitted = false;
          raw.push_back(std::move(r));
        }
      if (i + 1 < count && turns.size() == m) {
        const Corner corner = cornerOf(path, i, i + 1);
        if (concave(corner, n, delta)) {
          const GkCartPoint3D ea = moved(*path[i], n, -delta, path[i]->GetTMax()), sb = moved(*path[i + 1], n, -delta, path[i + 1]->GetTMin());
          if (CurvePtr arc = arcAbout(corner.point, sb, ea, outside))
            raw.push_back({std::move(arc), Role::Cutter, i});
        }
      }
    }
  }
  return {std::move(raw), std::move(quads)};
}

// The spans of a curve's parameters to leave out, gathered.
class LeftOut {
 public:
  LeftOut(double t0, double t1) : m_t0(t0), m_t1(t1) {}
  void Add(double a, double b) {
    a = std::max(a, m_t0), b = std::min(b, m_t1);
    if (b > a)
      m_out.emplace_back(a, b);
  }
  std::size_t Count() const { return m_out.size(); }
  // Whether what was left out covers everything.
  bool All() {
    std::sort(m_out.begin(), m_out.end());
    double from = m_t0;
    for (const auto& [a, b] : m_out) {
      if (a > from)
        return false;
      from = std::max(from, b);
    }
    return from >= m_t1;
  }
  // What is left, each span at least `least` long.
  Spans Kept(double least) {
    std::sort(m_out.begin(), m_out.end());
    Spans kept;
    double from = m_t0;
    for (const auto& [a, b] : m_out) {
      if (a - from > least)
        kept.emplace_back(from, a);
      from = std::max(from, b);
    }
    if (m_t1 - from > least)
      kept.emplace_back(from, m_t1);
    return kept;
  }
  bool Any() const { return !m_out.empty(); }

 private:
  double m_t0, m_t1;
  Spans m_out;
};

// Where a moved piece lies inside what is nearer the path than the distance
// (the discs about the corners, the strips beside the segments) or inside
// a quadrilateral of a sharp join, it is on no boundary, and nothing that
// is crosses it there: those spans are left out before the pieces are
// crossed, so that the many pieces of a jagged path do not all cross one
// another. Each is measured against the path near its own place along it.
void leaveOutWhatLiesInside(Moved& moved, const std::vector<CurvePtr>& path, const GkVector3D& n, double delta,
                            bool closed, double tolerance) {
  // Along the path either way from its own place, while its neighbours
  // still take something of it, up to this far.
  constexpr int kFarthest = 64, kMisses = 16;
  const std::size_t count = path.size();
  // The plane's own coordinates, from the path's start.
  const GkPlacement3D frame(path.front()->StartPoint(), n,
                            std::fabs(n.x) < 0.9 ? GkVector3D(1, 0, 0) : GkVector3D(0, 1, 0), false);
  const auto flat = [&](const GkCartPoint3D& p) {
    const GkCartPoint3D q = frame.PointInto(p);
    return GkCartPoint(q.x, q.y);
  };
  const auto flatAlong = [&](const GkVector3D& v) {
    GkVector w;
    frame.VectorProjection(v, w.x, w.y);
    return w;
  };
  const GkCartPoint o;  // the path's start there
  // Deeper inside than the stretches' own test looks, so that what is left
  // of a piece past the boundary it crossed is told as nearer or inside.
  const double margin = 4 * tolerance;
  const double r = std::fabs(delta) - margin;
  if (!(r > 0))
    return;
  // A convex region: inside all of its sides' half planes, by their normals.
  struct Side {
    GkVector normal;
    double limit;  // inside where normal·(p − o) < limit
  };
  using Region = std::vector<Side>;
  // Each piece's start, the strip beside it (a segment's) and the
  // quadrilateral of the corner after it.
  std::vector<GkCartPoint> starts(count);
  std::vector<Region> strips(count), quads(count);
  std::vector<int> quadOf(count, -1);
  for (std::size_t j = 0; j < count; ++j) {
    starts[j] = flat(path[j]->StartPoint());
    const auto* s = dynamic_cast<const GkLineSegment3D*>(path[j].get());
    if (!s)
      continue;
    const GkCartPoint a = flat(s->GetP1()), b = flat(s->GetP2());
    const double l = (b - a).Length();
    if (!(l > 0))
      continue;
    const GkVector t = (b - a) / l, across = t.Perpendicular();
    const double ta = t.Dot(a - o), na = across.Dot(a - o);
    strips[j] = {{-t, -ta}, {t, ta + l}, {across, na + r}, {-across, -na + r}};
  }
  const GkCartPoint last = flat(path.back()->EndPoint());
  for (std::size_t i = 0; i < moved.quads.size(); ++i) {
    const Quad& q = moved.quads[i];
    Region& sides = quads[q.source];
    quadOf[q.source] = int(i);
    for (int k = 0; k < q.sideCount; ++k) {
      const Quad::Side& side = q.sides[std::size_t(k)];
      const GkVector out = -flatAlong(side.in);
      sides.push_back({out, out.Dot(flat(side.at) - o) - margin});
    }
  }
  std::vector<Raw> kept;
  std::vector<char> startsWhole, endsWhole;
  std::vector<std::size_t> origin;
  for (std::size_t index = 0; index < moved.raw.size(); ++index) {
    Raw& rw = moved.raw[index];
    const GkCurve3D& c = *rw.curve;
    const auto* segment = dynamic_cast<const GkLineSegment3D*>(&c);
    const auto* arc = dynamic_cast<const GkArc3D*>(&c);
    if (rw.role == Role::Reversed || (!segment && !(arc && arc->IsCircle()))) {
      kept.push_back(std::move(rw));
      startsWhole.push_back(1), endsWhole.push_back(1), origin.push_back(index);
      continue;
    }
    LeftOut out(c.GetTMin(), c.GetTMax());
    GkCartPoint p0, centre;
    GkVector d, ax, ay;
    double radius = 0;
    if (segment) {
      p0 = flat(segment->GetP1());
      d = flat(segment->GetP2()) - p0;
    } else {
      centre = flat(arc->GetCenter());
      radius = arc->GetRadius1();
      ax = flatAlong(arc->GetPlacement().GetAxisX());
      ay = flatAlong(arc->GetPlacement().GetAxisY());
    }
    const auto disc = [&](const GkCartPoint& q) {
      if (segment) {
        const GkVector w = p0 - q;
        const double a = d.Dot(d), b = 2 * d.Dot(w), cc = w.Dot(w) - r * r;
        const double root = b * b - 4 * a * cc;
        if (a > 0 && root > 0)
          out.Add((-b - std::sqrt(root)) / (2 * a), (-b + std::sqrt(root)) / (2 * a));
        return;
      }
      const GkVector w = q - centre;
      const double far = w.Length();
      if (!(far > 0)) {
        if (radius < r)
          out.Add(c.GetTMin(), c.GetTMax());
        return;
      }
      const double k = (radius * radius + far * far - r * r) / (2 * radius * far);
      if (k >= 1)
        return;
      const double half = k <= -1 ? kPi : std::acos(k);
      const double phi = std::atan2(ay.Dot(w), ax.Dot(w));
      const double turns = std::floor((c.GetTMin() - (phi - half)) / (2 * kPi));
      for (double m = turns - 1; m <= turns + 1; ++m)
        out.Add(phi - half + 2 * kPi * m, phi + half + 2 * kPi * m);
    };
    const auto convex = [&](const Region& region) {
      if (!segment || region.empty())
        return;
      double lo = 0, hi = 1;
      for (const Side& side : region) {
        const double at = side.normal.Dot(p0 - o), rate = side.normal.Dot(d);
        if (std::fabs(rate) < 1e-300) {
          if (at >= side.limit)
            return;
          continue;
        }
        const double cross = (side.limit - at) / rate;
        if (rate > 0)
          hi = std::min(hi, cross);
        else
          lo = std::max(lo, cross);
        if (!(hi > lo))
          return;
      }
      out.Add(lo, hi);
    };
    const std::size_t at = std::min(rw.source, count - 1);
    const auto around = [&](long j0) {
      if (!closed && (j0 < 0 || j0 >= long(count)))
        return;
      const std::size_t j = std::size_t((j0 % long(count) + long(count)) % long(count));
      disc(starts[j]);
      if (!closed && j + 1 == count)
        disc(last);
      convex(strips[j]);
      if (quadOf[j] != rw.mitre)
        convex(quads[j]);
    };
    around(long(at));
    for (int step = 1, misses = 0; step <= kFarthest && misses < kMisses && 2 * step < int(count) + 2; ++step) {
      const std::size_t before = out.Count();
      around(long(at) - step);
      around(long(at) + step);
      misses = out.Count() > before ? 0 : misses + 1;
      if (out.Count() > before && out.All())
        break;
    }
    if (!out.Any()) {
      kept.push_back(std::move(rw));
      startsWhole.push_back(1), endsWhole.push_back(1), origin.push_back(index);
      continue;
    }
    const double speed = segment ? d.Length() : radius;
    const Spans parts = out.Kept(2 * tolerance / std::max(speed, 1e-300));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      CurvePtr part = Part(c, parts[i].first, parts[i].second);
      if (!part)
        continue;
      Raw piece{std::move(part), rw.role, rw.source, rw.fitted, rw.mitre, true, rw.aboutAnEnd};
      kept.push_back(std::move(piece));
      startsWhole.push_back(parts[i].first <= c.GetTMin());
      endsWhole.push_back(parts[i].second >= c.GetTMax());
      origin.push_back(index);
    }
  }
  // A piece runs on into the next only where neither was cut there.
  std::vector<std::size_t> successor(moved.raw.size(), moved.raw.size()), sequence;
  std::size_t previous = moved.raw.size(), first = moved.raw.size();
  for (std::size_t k = 0; k < moved.raw.size(); ++k)
    if (moved.raw[k].role != Role::Cutter) {
      if (previous < moved.raw.size())
        successor[previous] = k;
      else
        first = k;
      previous = k;
    }
  if (closed && previous < moved.raw.size())
    successor[previous] = first;
  for (std::size_t k = 0; k < kept.size(); ++k)
    if (kept[k].role != Role::Cutter)
      sequence.push_back(k);
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    const std::size_t k = sequence[i];
    const std::size_t after = i + 1 == sequence.size() ? sequence.front() : sequence[i + 1];
    kept[k].runsOn = kept[k].runsOn && endsWhole[k] && startsWhole[after] && origin[after] == successor[origin[k]];
  }
  moved.raw = std::move(kept);
}

// A run of segments joined into one: where it starts, its first direction
// u and v = n × u, and the angles from u that the run's end may lie at, so
// that every corner taken in lies on the joined segment. Checking only the
// last corner would let a gently bending run of many short sides drift off
// into one chord.
struct Sleeve {
  GkCartPoint3D from;
  GkVector3D u, v;
  double lo = -kPi, hi = kPi;

  Sleeve(const GkCurve3D& first, const GkVector3D& n) : from(first.StartPoint()), u(first.EndPoint() - from) {
    u.Normalize();
    v = n.Cross(u);
  }
  double angleOf(const GkCartPoint3D& p) const { return std::atan2((p - from).Dot(v), (p - from).Dot(u)); }
  // Narrowed to take in the corner at `joint` when the end `to` is then within.
  bool takes(const GkCartPoint3D& joint, const GkCartPoint3D& to, double on) {
    const double r = joint.DistanceTo(from);
    const double beta = angleOf(joint), spread = r > on ? std::asin(on / r) : kPi;
    const double l = std::max(lo, beta - spread), h = std::min(hi, beta + spread), phi = angleOf(to);
    if (!(l <= phi && phi <= h))
      return false;
    lo = l;
    hi = h;
    return true;
  }
};

// Joins `next`, which starts where `edge` ends, into `edge` when both are
// segments on one line running on (every corner of the run that `sleeve`
// holds on it too), or arcs on one circle turning the same way; the joined
// edge keeps the first name of the two.
bool joinInto(OffsetEdge& edge, const OffsetEdge& next, double tolerance, Sleeve* sleeve = nullptr) {
  const GkCurve3D& a = *edge.curve;
  const GkCurve3D& b = *next.curve;
  const double on = tolerance / 10;
  if (!a.EndPoint().IsEqual(b.StartPoint(), on))
    return false;
  CurvePtr joined;
  if (dynamic_cast<const GkLineSegment3D*>(&a) && dynamic_cast<const GkLineSegment3D*>(&b)) {
    const GkCartPoint3D from = a.StartPoint(), to = b.EndPoint();
    GkVector3D along = to - from;
    if (!along.Normalize() || (a.EndPoint() - from).Dot(along) <= 0 || (to - b.StartPoint()).Dot(along) <= 0 ||
        (a.EndPoint() - from).Cross(along).Length() > on || (sleeve && !sleeve->takes(a.EndPoint(), to, on)))
      return false;
    joined = std::make_unique<GkLineSegment3D>(from, to);
  } else {
    const auto* p = dynamic_cast<const GkArc3D*>(&a);
    const auto* q = dynamic_cast<const GkArc3D*>(&b);
    if (!p || !q || !p->IsCircle() || !q->IsCircle() || !p->GetCenter().IsEqual(q->GetCenter(), on) ||
        std::fabs(p->GetRadius1() - q->GetRadius1()) > on || turnAxis(*p).Dot(turnAxis(*q)) < 1 - 1e-12)
      return false;
    const double sweep = (p->GetTMax() - p->GetTMin()) + (q->GetTMax() - q->GetTMin());
    if (sweep > 2 * kPi + 1e-9)
      return false;
    GkVector3D x = a.StartPoint() - p->GetCenter();
    if (!x.Normalize())
      return false;
    const GkVector3D normal = turnAxis(*p);
    joined = std::make_unique<GkArc3D>(GkPlacement3D(p->GetCenter(), x, normal.Cross(x)), p->GetRadius1(),
                                       p->GetRadius1(), std::min(sweep, 2 * kPi));
  }
  edge.curve = std::move(joined);
  if (edge.join && !next.join) {
    edge.name = next.name;
    edge.join = false;
  }
  return true;
}

// Each side one edge: edges that meet end to end on one line or circle
// (the pieces of a side that a leg or a band ended, a leg and the piece it
// runs on, collinear path pieces) are joined, round the closing point of a
// closed chain too.
void joinSides(std::vector<OffsetEdge>& edges, bool closed, const GkVector3D& n, double tolerance) {
  const std::size_t count = edges.size();
  const auto joinable = [&](std::size_t i, std::size_t j) {
    OffsetEdge copy{CurvePtr(edges[i].curve->Duplicate()), edges[i].name, edges[i].join};
    return joinInto(copy, edges[j], tolerance);
  };
  // A closed chain starts where a side starts, as a run is joined from its
  // first edge on: at the last edge that does not run on from the one before.
  if (closed && count > 1 && joinable(count - 1, 0))
    for (std::size_t j = count - 1; j > 0; --j)
      if (!joinable(j - 1, j)) {
        std::rotate(edges.begin(), edges.begin() + std::ptrdiff_t(j), edges.end());
        break;
      }
  std::vector<OffsetEdge> sides;
  sides.reserve(count);
  std::optional<Sleeve> sleeve;
  for (OffsetEdge& e : edges) {
    if (!sides.empty() && joinInto(sides.back(), e, tolerance, sleeve ? &*sleeve : nullptr))
      continue;
    sides.push_back(std::move(e));
    sleeve.reset();
    if (dynamic_cast<const GkLineSegment3D*>(sides.back().curve.get()))
      sleeve.emplace(*sides.back().curve, n);
  }
  // Left to join here: a chain each edge of which runs on from the one
  // before, as a circle in arcs.
  while (closed && sides.size() > 1 && joinInto(sides.back(), sides.front(), tolerance)) {
    sides.front() = std::move(sides.back());
    sides.pop_back();
  }
  edges = std::move(sides);
}

// Nodes: points within the merge distance of one another are one.
class Nodes {
 public:
  explicit Nodes(double merge) : m_cells(merge) {}
  std::size_t At(const GkCartPoint3D& p) {
    std::size_t found = m_count;
    m_cells.Near(p, [&](std::size_t node) {
      found = node;
      return true;
    });
    if (found < m_count)
      return found;
    m_cells.Add(p, m_count);
    return m_count++;
  }
  std::size_t Count() const { return m_count; }

 private:
  PointCells m_cells;
  std::size_t m_count = 0;
};

// A stretch of a moved piece between two cuts.
struct Stretch {
  std::size_t raw;
  double t0, t1;
  std::size_t from, to;
  bool valid = false;
};

// A piece of the result: a stretch or a run of them on one moved piece.
struct Run {
  std::size_t raw;
  double t0, t1;
};

struct Chain {
  std::vector<Run> runs;
  bool closed = false;
};

class Offsetter {
 public:
  Offsetter(const std::vector<CurvePtr>& path, const std::vector<GkName>& names, const GkVector3D& n, double delta,
            bool closed, double tolerance)
      : m_path(path), m_names(names), m_n(n), m_delta(delta), m_closed(closed), m_tolerance(tolerance),
        m_distance(std::fabs(delta)) {}

  // The chains of what lies at the distance: with sharp joins, the
  // boundary of what lies beyond the distance and outside every quadrilateral.
  std::vector<Chain> AtTheDistance(const Moved& moved);
  // The edges of the chains, each run one edge (a fitted path piece's runs
  // in a row fitted again as one, a mitre's legs running on segments merged
  // into them), each chain's edges meeting end to end. A moved piece that a
  // run takes whole is taken from `raw`, not copied.
  std::vector<OffsetEdge> Edges(std::vector<Raw>& raw, const std::vector<Chain>& chains) const;

 private:
  bool nearerThanTheDistance(const GkCartPoint3D& p) const;
  // Whether p, no nearer the path than the distance, lies inside a
  // quadrilateral of a sharp join (by more than the tolerance).
  bool insideAQuad(const GkCartPoint3D& p) const;
  // Whether p lies on the side of a closed path that is asked: its side of
  // the piece nearest it.
  bool onAskedSide(const GkCartPoint3D& p) const;
  double area(const std::vector<OffsetEdge>& edges, double& perimeter) const;

  const std::vector<CurvePtr>& m_path;
  const std::vector<GkName>& m_names;
  GkVector3D m_n;
  double m_delta;
  bool m_closed;
  double m_tolerance;
  double m_distance;
  std::unique_ptr<BoxTree> m_pathTree;
  const std::vector<Quad>* m_quads = nullptr;
  std::unique_ptr<BoxTree> m_quadTree;
};

bool Offsetter::nearerThanTheDistance(const GkCartPoint3D& p) const {
  const double r = m_distance - m_tolerance;
  return m_pathTree->AnyNear(p, r, [&](std::size_t i) { return DistanceTo(*m_path[i], p) < r; });
}

bool Offsetter::insideAQuad(const GkCartPoint3D& p) const {
  if (!m_quadTree)
    return false;
  return m_quadTree->AnyNear(p, 0, [&](std::size_t i) { return insideBy((*m_quads)[i], p, m_tolerance); });
}

bool Offsetter::onAskedSide(const GkCartPoint3D& p) const {
  double r = m_distance, best = 1e300;
  std::size_t nearest = m_path.size();
  // Until the nearest found lies within the reach looked in: then no other is nearer.
  for (; r < 1e200; r *= 2) {
    m_pathTree->AnyNear(p, r, [&](std::size_t i) {
      const double away = DistanceTo(*m_path[i], p);
      if (away < best) {
        best = away;
        nearest = i;
      }
      return false;
    });
    if (best <= r)
      break;
  }
  if (nearest == m_path.size())
    return false;
  // Nearest a corner, the side of the two pieces there taken together.
  const GkCurve3D& piece = *m_path[nearest];
  const double t = piece.PointProjection(p);
  const GkCartPoint3D foot = piece.PointOn(t);
  GkVector3D left = m_n.Cross(UnitTangent(piece, t));
  const std::size_t count = m_path.size();
  if (foot.IsEqual(piece.StartPoint(), m_tolerance) && (m_closed || nearest > 0)) {
    const GkCurve3D& before = *m_path[(nearest + count - 1) % count];
    left = m_n.Cross(UnitTangent(piece, piece.GetTMin())) + m_n.Cross(UnitTangent(before, before.GetTMax()));
  } else if (foot.IsEqual(piece.EndPoint(), m_tolerance) && (m_closed || nearest + 1 < count)) {
    const GkCurve3D& after = *m_path[(nearest + 1) % count];
    left = m_n.Cross(UnitTangent(piece, piece.GetTMax())) + m_n.Cross(UnitTangent(after, after.GetTMin()));
  }
  return (p - foot).Dot(left) * m_delta > 0;
}

std::vector<Chain> Offsetter::AtTheDistance(const Moved& moved) {
  const std::vector<Raw>& raw = moved.raw;
  std::vector<const GkCurve3D*> pathCurves;
  for (const CurvePtr& c : m_path)
    pathCurves.push_back(c.get());
  const double size = TypicalSize(pathCurves, m_tolerance);
  {
    std::vector<BoxTree::Entry> boxes;
    for (std::size_t i = 0; i < m_path.size(); ++i)
      SpanBoxes(*m_path[i], size, 0, i, boxes);
    m_pathTree = std::make_unique<BoxTree>(std::move(boxes));
  }
  m_quads = &moved.quads;
  m_quadTree.reset();
  if (!moved.quads.empty()) {
    // Only what is asked of a quadrilateral enters: the part no nearer its
    // corner than the distance less the tolerance (what lies nearer is
    // nearer the path, which is asked first), beyond the chord between the
    // points at that distance on its sides from the corner. A gentle
    // corner's quadrilateral, a needle as long as the distance, so enters
    // as the little box about its mitre point. That part enters in slices
    // towards the mitre point, each about the path's pieces long, so that a
    // long thin one stands only for the space it takes.
    const double reach = m_distance - m_tolerance;
    std::vector<BoxTree::Entry> boxes;
    for (std::size_t i = 0; i < moved.quads.size(); ++i) {
      const Quad& q = moved.quads[i];
      const auto atReach = [&](const GkCartPoint3D& end) {
        const GkVector3D side = end - q.corner;
        const double length = side.Length();
        return length > reach && length > 0 ? q.corner + side * (reach / length) : end;
      };
      const GkCartPoint3D base[4] = {q.from, atReach(q.from), atReach(q.to), q.to};
      double far = 0;
      for (const GkCartPoint3D& b : base)
        far = std::max(far, b.DistanceTo(q.mitre));
      const int slices = std::clamp(int(std::ceil(far / size)), 1, 256);
      for (int k = 0; k < slices; ++k) {
        const double u0 = double(k) / slices, u1 = double(k + 1) / slices;
        GkCube box;
        for (double u : {u0, u1})
          for (const GkCartPoint3D& b : base)
            box.Include(b + (q.mitre - b) * u);
        boxes.push_back({box, i});
      }
    }
    m_quadTree = std::make_unique<BoxTree>(std::move(boxes));
  }
  const std::size_t count = raw.size();
  // The run of the moved path: each piece's successor (the arcs that only cut have none).
  std::vector<std::size_t> next(count, count), sequence;
  for (std::size_t k = 0; k < count; ++k)
    if (raw[k].role != Role::Cutter)
      sequence.push_back(k);
  for (std::size_t i = 0; i + 1 < sequence.size(); ++i)
    if (raw[sequence[i]].runsOn)
      next[sequence[i]] = sequence[i + 1];
  if (m_closed && !sequence.empty() && raw[sequence.back()].runsOn)
    next[sequence.back()] = sequence.front();

  const double merge = 2 * m_tolerance;
  Nodes nodes(merge);
  struct Cut {
    double t;
    std::size_t node;
    int rule;  // +1: at the distance after the cut, -1: before it, 0: not told
  };
  std::vector<std::vector<Cut>> cuts(count);
  for (std::size_t k = 0; k < count; ++k) {
    const GkCurve3D& c = *raw[k].curve;
    cuts[k].push_back({c.GetTMin(), nodes.At(c.StartPoint()), 0});
    cuts[k].push_back({c.GetTMax(), nodes.At(c.EndPoint()), 0});
  }
  std::vector<const GkCurve3D*> curves;
  for (const Raw& r : raw)
    curves.push_back(r.curve.get());
  // What runs past a centre of curvature lies wholly nearer and tells
  // nothing of the rest; two cutting arcs do not cut each other.
  std::vector<GkCurveListMeeting> meetings;
  // Neighbours in the run meet only where one runs into the next when both
  // are segments or one is a join's arc (tangent to both its neighbours).
  const auto isSegment = [&](std::size_t k) {
    return dynamic_cast<const GkLineSegment3D*>(raw[k].curve.get()) != nullptr;
  };
  const auto onlyAtTheirJoint = [&](std::size_t i, std::size_t j) {
    if (next[i] != j && next[j] != i)
      return false;
    const bool joinI = raw[i].role == Role::Join && !isSegment(i), joinJ = raw[j].role == Role::Join && !isSegment(j);
    return (isSegment(i) && isSegment(j)) || joinI || joinJ;
  };
  MeetingsOf(curves, m_tolerance,
             [&](std::size_t i, std::size_t j) {
               return raw[i].role != Role::Reversed && raw[j].role != Role::Reversed &&
                      !(raw[i].role == Role::Cutter && raw[j].role == Role::Cutter) && !onlyAtTheirJoint(i, j);
             },
             meetings);
  // The side of another piece that lies at the distance is on the left of
  // its run for an offset to the left.
  const double side = m_delta > 0 ? 1 : -1;
  // A circle about an open path's end tells no side: what lies inside it
  // is nearer that end, as a stretch's middle tells, and the moved path
  // touches it where it ends, where a fitted piece's tangent is off by
  // more than the side of a crossing is read by.
  const auto tells = [&](std::size_t m, double t) {
    const Role role = raw[m].role;
    if (role == Role::Reversed || raw[m].aboutAnEnd)
      return false;
    const GkCurve3D& c = *raw[m].curve;
    const GkCartPoint3D p = c.PointOn(t);
    return !p.IsEqual(c.StartPoint(), merge) && !p.IsEqual(c.EndPoint(), merge);
  };
  for (const GkCurveListMeeting& m : meetings) {
    const std::size_t k = m.first, l = m.second;
    const GkCartPoint3D& p = m.at.point;
    const bool joint = (next[k] == l && p.IsEqual(raw[k].curve->EndPoint(), merge) &&
                        p.IsEqual(raw[l].curve->StartPoint(), merge)) ||
                       (next[l] == k && p.IsEqual(raw[l].curve->EndPoint(), merge) &&
                        p.IsEqual(raw[k].curve->StartPoint(), merge));
    if (joint)
      continue;
    const std::size_t node = nodes.At(p);
    int ruleK = 0, ruleL = 0;
    if (m.at.type != ipt_Overlap) {
      const GkVector3D tk = UnitTangent(*raw[k].curve, m.at.t1), tl = UnitTangent(*raw[l].curve, m.at.t2);
      const double across = side * m_n.Dot(tl.Cross(tk));
      if (std::fabs(across) > 1e-9) {
        if (tells(l, m.at.t2))
          ruleK = across > 0 ? 1 : -1;
        if (tells(k, m.at.t1))
          ruleL = across > 0 ? -1 : 1;
      }
    }
    cuts[k].push_back({m.at.t1, node, ruleK});
    cuts[l].push_back({m.at.t2, node, ruleL});
  }

  // The stretches between cuts, at the distance or not.
  std::vector<Stretch> stretches;
  std::vector<std::size_t> firstStretch(count + 1, 0);
  for (std::size_t k = 0; k < count; ++k) {
    firstStretch[k] = stretches.size();
    const Raw& r = raw[k];
    if (r.role == Role::Cutter)
      continue;
    std::vector<Cut>& list = cuts[k];
    std::sort(list.begin(), list.end(), [](const Cut& a, const Cut& b) { return a.t < b.t; });
    // Cuts in a row at one node are one.
    struct Group {
      std::size_t node;
      double lo, hi;
      bool validAfter = true, validBefore = true;
    };
    std::vector<Group> groups;
    for (const Cut& c : list) {
      if (groups.empty() || groups.back().node != c.node)
        groups.push_back({c.node, c.t, c.t});
      Group& g = groups.back();
      g.hi = c.t;
      g.validAfter = g.validAfter && c.rule >= 0;
      g.validBefore = g.validBefore && c.rule <= 0;
    }
    const GkCurve3D& curve = *r.curve;
    for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
      const double t0 = groups[g].hi, t1 = groups[g + 1].lo;
      if (!(t1 > t0))
        continue;
      if (groups[g].node == groups[g + 1].node) {
        const GkCartPoint3D a = curve.PointOn(t0), m = curve.PointOn((t0 + t1) / 2), b = curve.PointOn(t1);
        if (a.DistanceTo(m) + m.DistanceTo(b) <= 2 * m_tolerance)
          continue;
      }
      // What the pieces crossed at its ends say; its middle is asked below.
      const bool told = r.role != Role::Reversed && groups[g].validAfter && groups[g + 1].validBefore;
      stretches.push_back({k, t0, t1, groups[g].node, groups[g + 1].node, told});
    }
  }
  firstStretch[count] = stretches.size();
  const auto middleOf = [&](const Stretch& st) { return raw[st.raw].curve->PointOn((st.t0 + st.t1) / 2); };
  const auto following = [&](std::size_t s) {
    const Stretch& st = stretches[s];
    if (s + 1 < firstStretch[st.raw + 1])
      return s + 1;
    const std::size_t k = next[st.raw];
    return k < count && firstStretch[k] < firstStretch[k + 1] ? firstStretch[k] : stretches.size();
  };
  {
    // Stretches that run into one another where nothing else passes lie
    // on the boundary together or not at all: one middle tells for them.
    std::vector<int> cutsAt(nodes.Count(), 0);
    for (const std::vector<Cut>& list : cuts)
      for (const Cut& c : list)
        ++cutsAt[c.node];
    std::vector<std::size_t> parent(stretches.size());
    for (std::size_t s = 0; s < parent.size(); ++s)
      parent[s] = s;
    const auto root = [&](std::size_t s) {
      while (parent[s] != s)
        s = parent[s] = parent[parent[s]];
      return s;
    };
    for (std::size_t s = 0; s < stretches.size(); ++s) {
      // Only where one moved piece runs into the next.
      if (s + 1 < firstStretch[stretches[s].raw + 1])
        continue;
      const std::size_t f = following(s);
      if (f >= stretches.size())
        continue;
      const Stretch& a = stretches[s];
      const Stretch& b = stretches[f];
      if (a.to != b.from || cutsAt[a.to] != 2 || raw[a.raw].role == Role::Reversed || raw[b.raw].role == Role::Reversed)
        continue;
      parent[root(s)] = root(f);
    }
    std::vector<char> told(stretches.size(), 0), ends(stretches.size(), 1);
    for (std::size_t s = 0; s < stretches.size(); ++s)
      ends[root(s)] = ends[root(s)] && stretches[s].valid;
    for (std::size_t s = 0; s < stretches.size(); ++s) {
      const std::size_t r = root(s);
      if (told[r] || !ends[r])
        continue;
      told[r] = 1;
      // Wholly beyond the distance or wholly nearer, inside a quadrilateral
      // or not: its middle tells.
      const GkCartPoint3D m = middleOf(stretches[s]);
      ends[r] = !nearerThanTheDistance(m) && !insideAQuad(m);
    }
    for (std::size_t s = 0; s < stretches.size(); ++s)
      stretches[s].valid = ends[root(s)] != 0;
    if (m_closed) {
      // A leg may run on across a closed path, where nothing is asked, and
      // so may a moved piece beside a spike thinner than the tolerance.
      // What is left lies beyond the distance, crossing the path nowhere:
      // stretches that meet are on one side of it, and one middle tells.
      for (std::size_t s = 0; s < parent.size(); ++s)
        parent[s] = s;
      std::vector<std::size_t> at(nodes.Count(), stretches.size());
      for (std::size_t s = 0; s < stretches.size(); ++s)
        if (stretches[s].valid)
          for (std::size_t node : {stretches[s].from, stretches[s].to}) {
            if (at[node] < stretches.size())
              parent[root(s)] = root(at[node]);
            else
              at[node] = s;
          }
      std::fill(told.begin(), told.end(), 0);
      for (std::size_t s = 0; s < stretches.size(); ++s) {
        const std::size_t r = root(s);
        if (!stretches[s].valid || told[r])
          continue;
        told[r] = 1;
        ends[r] = onAskedSide(middleOf(stretches[s]));
      }
      for (std::size_t s = 0; s < stretches.size(); ++s)
        stretches[s].valid = stretches[s].valid && ends[root(s)];
    }
  }
  // Where two sides of the same kind lie on one another (two mitres' legs
  // along one line) one stretch is enough; running opposite, what lies on
  // either side is kept and they bound nothing.
  {
    std::map<std::pair<std::size_t, std::size_t>, std::vector<std::size_t>> between;
    for (std::size_t s = 0; s < stretches.size(); ++s)
      if (stretches[s].valid && stretches[s].from != stretches[s].to)
        between[std::minmax(stretches[s].from, stretches[s].to)].push_back(s);
    for (const auto& [ends, list] : between)
      for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j) {
          Stretch& a = stretches[list[i]];
          Stretch& b = stretches[list[j]];
          if (!a.valid || !b.valid || !middleOf(a).IsEqual(middleOf(b), merge))
            continue;
          b.valid = false;
          if (a.from != b.from)
            a.valid = false;
        }
  }

  // Round what lies at the distance: along the moved path where it goes on,
  // else across where it crossed itself.
  const std::size_t nodeCount = nodes.Count();
  std::vector<std::vector<std::size_t>> out(nodeCount);
  std::vector<int> balance(nodeCount, 0);
  for (std::size_t s = 0; s < stretches.size(); ++s)
    if (stretches[s].valid) {
      out[stretches[s].from].push_back(s);
      ++balance[stretches[s].from];
      --balance[stretches[s].to];
    }
  std::vector<bool> used(stretches.size(), false);
  std::vector<std::size_t> place(nodeCount, std::size_t(-1));
  std::vector<Chain> chains;
  const auto asRuns = [&](const std::vector<std::size_t>& list, std::size_t begin, std::size_t end, bool closed) {
    Chain chain;
    chain.closed = closed;
    for (std::size_t i = begin; i < end; ++i) {
      const Stretch& s = stretches[list[i]];
      if (i > begin && list[i] == list[i - 1] + 1 && s.raw == stretches[list[i - 1]].raw)
        chain.runs.back().t1 = s.t1;
      else
        chain.runs.push_back({s.raw, s.t0, s.t1});
    }
    chains.push_back(std::move(chain));
  };
  const auto walk = [&](std::size_t start) {
    constexpr std::size_t kNowhere = std::size_t(-1);
    // place[node]: where in the chain the stretch leaving the node stands.
    std::vector<std::size_t> chain{start};
    used[start] = true;
    place[stretches[start].from] = 0;
    for (;;) {
      const std::size_t node = stretches[chain.back()].to;
      if (place[node] != kNowhere) {
        // Round a loop: it closes, and what led to it goes on from there.
        const std::size_t at = place[node];
        asRuns(chain, at, chain.size(), true);
        for (std::size_t i = at; i < chain.size(); ++i)
          place[stretches[chain[i]].from] = kNowhere;
        chain.resize(at);
        if (chain.empty())
          return;
      }
      std::size_t pick = following(chain.back());
      if (pick >= stretches.size() || !stretches[pick].valid || used[pick] || stretches[pick].from != node) {
        pick = stretches.size();
        for (std::size_t s : out[node])
          if (!used[s]) {
            pick = s;
            break;
          }
      }
      if (pick == stretches.size())
        break;
      used[pick] = true;
      place[node] = chain.size();
      chain.push_back(pick);
    }
    for (std::size_t s : chain)
      place[stretches[s].from] = kNowhere;
    asRuns(chain, 0, chain.size(), false);
  };
  // Open chains from where more leaves than arrives, then the loops.
  for (std::size_t s = 0; s < stretches.size(); ++s)
    if (stretches[s].valid && !used[s] && balance[stretches[s].from] > 0)
      walk(s);
  for (std::size_t s = 0; s < stretches.size(); ++s)
    if (stretches[s].valid && !used[s])
      walk(s);
  return chains;
}

double Offsetter::area(const std::vector<OffsetEdge>& edges, double& perimeter) const {
  // Each edge's chord, and for an arc the part of its disc between the chord and the arc.
  double twice = 0;
  perimeter = 0;
  if (edges.empty())
    return 0;
  const GkCartPoint3D o = edges.front().curve->StartPoint();
  const auto chord = [&](const GkCartPoint3D& a, const GkCartPoint3D& b) {
    twice += m_n.Dot((a - o).Cross(b - o));
    perimeter += a.DistanceTo(b);
  };
  for (const OffsetEdge& e : edges) {
    const GkCurve3D& c = *e.curve;
    if (dynamic_cast<const GkLineSegment3D*>(&c)) {
      chord(c.StartPoint(), c.EndPoint());
      continue;
    }
    if (const auto* arc = dynamic_cast<const GkArc3D*>(&c); arc && arc->IsCircle()) {
      const double r = arc->GetRadius1();
      const double sweep = signedSweep(*arc, m_n);
      chord(c.StartPoint(), c.EndPoint());
      twice += r * r * (sweep - std::sin(sweep));
      perimeter += r * std::fabs(sweep) - c.StartPoint().DistanceTo(c.EndPoint());
      continue;
    }
    constexpr int kSteps = 32;
    GkCartPoint3D previous = c.StartPoint();
    for (int i = 1; i <= kSteps; ++i) {
      const double t = c.GetTMin() + (c.GetTMax() - c.GetTMin()) * i / kSteps;
      const GkCartPoint3D p = i == kSteps ? c.EndPoint() : c.PointOn(t);
      chord(previous, p);
      previous = p;
    }
  }
  // The loop closes from the last end to the first start.
  chord(edges.back().curve->EndPoint(), o);
  return twice / 2;
}

std::vector<OffsetEdge> Offsetter::Edges(std::vector<Raw>& raw, const std::vector<Chain>& chains) const {
  std::vector<OffsetEdge> result;
  const auto isSegment = [](const CurvePtr& c) { return dynamic_cast<const GkLineSegment3D*>(c.get()) != nullptr; };
  for (const Chain& chain : chains) {
    // What is left of a closed path is closed loops: a piece of it that
    // does not close lies where its region shrank to a line at the distance.
    if (m_closed && !chain.closed)
      continue;
    std::vector<OffsetEdge> edges;
    const std::vector<Run>& runs = chain.runs;
    edges.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      Raw& r = raw[runs[i].raw];
      const double eps = 1e-12 * (1 + std::fabs(r.curve->GetTMin()) + std::fabs(r.curve->GetTMax()));
      if (r.fitted && r.role == Role::Parallel) {
        // Runs over pieces of one fitted path piece, end to end, are fitted as one.
        double u0 = runs[i].t0, u1 = runs[i].t1;
        std::size_t j = i;
        while (j + 1 < runs.size()) {
          const Raw& here = raw[runs[j].raw];
          const Raw& there = raw[runs[j + 1].raw];
          if (!(there.fitted && there.role == Role::Parallel && there.source == r.source &&
                runs[j + 1].raw == runs[j].raw + 1 && runs[j].t1 >= here.curve->GetTMax() - eps &&
                runs[j + 1].t0 <= there.curve->GetTMin() + eps))
            break;
          u1 = runs[++j].t1;
        }
        const GkCurve3D& source = *m_path[r.source];
        CurvePtr curve = j > i ? Fit([&](double t) { return moved(source, m_n, m_delta, t); }, u0, u1, m_tolerance / 4)
                               : Part(*r.curve, u0, u1);
        if (curve && j > i)
          curve = endingAt(std::move(curve), r.curve->PointOn(u0), raw[runs[j].raw].curve->PointOn(u1));
        if (curve)
          edges.push_back({std::move(curve), m_names[r.source], false});
        i = j;
        continue;
      }
      const bool whole = runs[i].t0 <= r.curve->GetTMin() + eps && runs[i].t1 >= r.curve->GetTMax() - eps;
      CurvePtr curve = whole ? std::move(r.curve) : Part(*r.curve, runs[i].t0, runs[i].t1);
      if (!curve)
        continue;
      const bool named = r.role == Role::Parallel || r.role == Role::Reversed;
      edges.push_back({std::move(curve), named ? m_names[r.source] : GkName(), !named});
    }
    // Each edge starts where the one before it ends: a segment is moved
    // there, else a segment is put between them where they stand apart by
    // more than a tenth of the kernel's tolerance.
    const auto meet = [&](OffsetEdge& before, OffsetEdge& after) -> CurvePtr {
      const GkCartPoint3D end = before.curve->EndPoint(), start = after.curve->StartPoint();
      if (end.IsEqual(start, 1e-12))
        return nullptr;
      if (isSegment(after.curve))
        after.curve = std::make_unique<GkLineSegment3D>(end, after.curve->EndPoint());
      else if (isSegment(before.curve))
        before.curve = std::make_unique<GkLineSegment3D>(before.curve->StartPoint(), start);
      else if (!end.IsEqual(start, Math::LengthEps / 10))
        return std::make_unique<GkLineSegment3D>(end, start);
      return nullptr;
    };
    std::vector<OffsetEdge> met;
    met.reserve(edges.size() + 1);
    for (std::size_t i = 0; i < edges.size(); ++i) {
      if (!met.empty())
        if (CurvePtr between = meet(met.back(), edges[i]))
          met.push_back({std::move(between), GkName(), true});
      met.push_back(std::move(edges[i]));
    }
    if (chain.closed && met.size() > 1)
      if (CurvePtr between = meet(met.back(), met.front()))
        met.push_back({std::move(between), GkName(), true});
    joinSides(met, chain.closed, m_n, m_tolerance);
    // A loop that encloses nothing (the path collapsed to a line at the
    // distance) and a chain too short to see are left out.
    double perimeter = 0;
    if (chain.closed) {
      if (std::fabs(area(met, perimeter)) <= m_tolerance * perimeter)
        continue;
    } else {
      double length = 0;
      for (const OffsetEdge& e : met)
        length += e.curve->StartPoint().DistanceTo(e.curve->EndPoint());
      if (length <= 4 * m_tolerance)
        continue;
    }
    for (OffsetEdge& e : met)
      result.push_back(std::move(e));
  }
  return result;
}

// Whether the closed path bounds a convex region and the offset moves out
// of it: segments and circular arcs that all turn one way, once round, away
// from the side asked. Then the moved pieces joined are the offset, whole.
bool outOfAConvexPath(const std::vector<CurvePtr>& path, const GkVector3D& n, double delta,
                      std::vector<Corner>& corners) {
  const double away = delta > 0 ? -1 : 1;
  double turned = 0;
  corners.clear();
  corners.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const GkCurve3D& c = *path[i];
    if (const auto* arc = dynamic_cast<const GkArc3D*>(&c)) {
      const double sweep = signedSweep(*arc, n);
      if (!arc->IsCircle() || sweep * away < 0)
        return false;
      turned += sweep;
    } else if (!dynamic_cast<const GkLineSegment3D*>(&c)) {
      return false;
    }
    corners.push_back(cornerOf(path, i, (i + 1) % path.size()));
    const Corner& corner = corners.back();
    const double turn = std::atan2(n.Dot(corner.before.Cross(corner.after)), corner.before.Dot(corner.after));
    if (turn * away < -1e-12 || std::fabs(turn) > kPi - 1e-9)
      return false;
    turned += turn;
  }
  return std::fabs(turned - away * 2 * kPi) < 1e-6;
}

// The offset of a convex path moved out of it: each moved piece runs on to
// the mitre points of its corners (sharp joins; an arc gets legs of its
// own) or is joined to the next by the arc about their corner (round).
// Nothing crosses, so nothing is cut. False when a piece has no offset.
bool outOfConvex(const std::vector<CurvePtr>& path, const std::vector<Corner>& corners,
                 const std::vector<GkName>& names, const GkVector3D& n, double delta, bool keepRadius,
                 double tolerance, std::vector<OffsetEdge>& result) {
  const std::size_t count = path.size();
  // The moved pieces: arcs as moved, segments made from their ends once run on.
  std::vector<CurvePtr> arcs(count);
  std::vector<GkCartPoint3D> starts(count), ends(count);
  std::vector<Raw> moves;
  for (std::size_t i = 0; i < count; ++i) {
    moves.clear();
    move(*path[i], i, n, delta, tolerance, moves);
    if (moves.size() != 1)
      return false;
    starts[i] = moves[0].curve->StartPoint();
    ends[i] = moves[0].curve->EndPoint();
    if (!dynamic_cast<const GkLineSegment3D*>(moves[0].curve.get()))
      arcs[i] = std::move(moves[0].curve);
  }
  const GkVector3D outside = delta > 0 ? -n : n;
  const auto segment = [](const GkCartPoint3D& from, const GkCartPoint3D& to) -> OffsetEdge {
    return {std::make_unique<GkLineSegment3D>(from, to), GkName(), true};
  };
  std::vector<OffsetEdge> between;
  std::vector<std::size_t> firstBetween(count + 1, 0);
  // Only where the path runs straight on may two edges lie on one line or circle.
  bool anyStraight = false;
  for (std::size_t i = 0; i < count; ++i) {
    firstBetween[i] = between.size();
    const std::size_t j = (i + 1) % count;
    const Corner& corner = corners[i];
    const bool straight = std::fabs(n.Dot(corner.before.Cross(corner.after))) <= 1e-12;
    anyStraight = anyStraight || straight;
    const GkCartPoint3D ea = ends[i], sb = starts[j];
    if (ea.IsEqual(sb, tolerance / 4))
      continue;
    GkCartPoint3D x;
    if (!keepRadius && !straight && mitrePoint(corner, ea, sb, x)) {
      if (arcs[i] && !ea.IsEqual(x, tolerance / 4))
        between.push_back(segment(ea, x));
      else if (!arcs[i])
        ends[i] = x;
      if (arcs[j] && !x.IsEqual(sb, tolerance / 4))
        between.push_back(segment(x, sb));
      else if (!arcs[j])
        starts[j] = x;
      continue;
    }
    if (CurvePtr arc = straight ? nullptr : arcAbout(corner.point, ea, sb, outside))
      between.push_back({std::move(arc), GkName(), true});
    else
      between.push_back(segment(ea, sb));
  }
  firstBetween[count] = between.size();
  result.clear();
  result.reserve(count + between.size());
  for (std::size_t i = 0; i < count; ++i) {
    result.push_back({arcs[i] ? std::move(arcs[i]) : std::make_unique<GkLineSegment3D>(starts[i], ends[i]), names[i],
                      false});
    for (std::size_t k = firstBetween[i]; k < firstBetween[i + 1]; ++k)
      result.push_back(std::move(between[k]));
  }
  if (anyStraight)
    joinSides(result, true, n, tolerance);
  return true;
}

// The moved pieces as one closed chain, whole.
Chain whole(const std::vector<Raw>& raw, bool closed) {
  Chain chain;
  chain.closed = closed;
  for (std::size_t k = 0; k < raw.size(); ++k)
    chain.runs.push_back({k, raw[k].curve->GetTMin(), raw[k].curve->GetTMax()});
  return chain;
}

}  // namespace

std::vector<OffsetEdge> PlanarOffset(const std::vector<CurvePtr>& path, const std::vector<GkName>& names,
                                     const GkVector3D& n, double delta, bool cut, bool keepRadius, double tolerance) {
  if (path.empty())
    return {};
  const bool closed = path.size() > 1 ? path.front()->StartPoint().IsEqual(path.back()->EndPoint(), tolerance)
                                      : path.front()->IsClosed();
  std::vector<Corner> corners;
  std::vector<OffsetEdge> out;
  if (closed && outOfAConvexPath(path, n, delta, corners) &&
      outOfConvex(path, corners, names, n, delta, keepRadius, tolerance, out))
    return out;
  Offsetter offsetter(path, names, n, delta, closed, tolerance);
  if (!cut) {
    if (closed) {
      // Something must lie at the distance for the joined loop to be given.
      Moved trimmed = joined(path, n, delta, closed, Mode::Cut, keepRadius, tolerance);
      leaveOutWhatLiesInside(trimmed, path, n, delta, closed, tolerance);
      const std::vector<Chain> chains = offsetter.AtTheDistance(trimmed);
      if (offsetter.Edges(trimmed.raw, chains).empty())
        return {};
    }
    std::vector<Raw> raw = joined(path, n, delta, closed, Mode::Joined, keepRadius, tolerance).raw;
    return offsetter.Edges(raw, {whole(raw, closed)});
  }
  Moved moved = joined(path, n, delta, closed, Mode::Cut, keepRadius, tolerance);
  leaveOutWhatLiesInside(moved, path, n, delta, closed, tolerance);
  return offsetter.Edges(moved.raw, offsetter.AtTheDistance(moved));
}

}  // namespace gmk::build

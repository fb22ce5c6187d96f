/*
 * Finds where two plane curves meet by breaking both into simple pieces and intersecting every
 * pair. IntersectTwoCurves has expand flatten contours and polylines, and intersectPieces then
 * picks an exact formula for straight and circular pairs or the numeric search in general for the
 * rest. Results travel as Found records in piece parameters, and are mapped back to the original
 * curves, merged by position and sorted only at the end. The pair functions may therefore report
 * the same point more than once.
 */
#include "CurveAlgo.h"

#include <gmk/GkContour.h>
#include <gmk/GkIntersect.h>
#include <gmk/GkPolyCurve.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace gmk::detail;

namespace {

// One piece of a curve to intersect, and how its own parameter u maps back
// to the parameter of the curve it came from: T = a + b·u.
struct Piece {
  enum Kind { Straight, Circle, General } kind = General;
  const GkCurve* curve = nullptr;
  // Keeps a copied segment alive; copies of the piece share it, so curve stays valid. For other
  // kinds curve points at the caller's object, which must outlive the piece.
  std::shared_ptr<GkCurve> owned;
  double a = 0;
  double b = 1;
  // Straight pieces: from p over d·u, u in [lo, hi].
  GkCartPoint p;
  GkVector d;
  double lo = 0;
  double hi = 1;
  bool unbounded = false;
};

// Recurses until no contour or polyline is left, composing the map a + b·u on the way down. The
// bounded flag affects line segments only: when false they are extended to infinite lines.
void expand(const GkCurve& curve, double a, double b, bool bounded, std::vector<Piece>& out) {
  if (const auto* contour = dynamic_cast<const GkContour*>(&curve)) {
    for (std::size_t i = 0; i < contour->GetSegmentsCount(); ++i) {
      const GkCurve* s = contour->GetSegment(i);
      // Segment i covers the contour parameters i to i + 1 whatever its own range. With i = 2 and
      // a range of 1 to 3, u = 2 maps to 2 - 0.5 + 0.5·2 = 2.5. A segment with no range is
      // skipped, but its index still counts.
      const double range = s->GetTMax() - s->GetTMin();
      if (range > 0)
        expand(*s, a + b * (double(i) - s->GetTMin() / range), b / range, bounded, out);
    }
    return;
  }
  if (const auto* polyline = dynamic_cast<const GkPolyline*>(&curve)) {
    for (std::size_t k = 0; k < polyline->SegmentsCount(); ++k) {
      const GkLineSegment segment(polyline->PointOn(double(k)), polyline->PointOn(double(k + 1)));
      expand(segment, a + b * double(k), b, bounded, out);
    }
    return;
  }
  Piece piece;
  piece.curve = &curve;
  piece.a = a;
  piece.b = b;
  if (const auto* s = dynamic_cast<const GkLineSegment*>(&curve)) {
    // The segment may be a temporary made by the polyline branch above, so the piece needs its own
    // copy.
    piece.owned = std::shared_ptr<GkCurve>(s->Duplicate());
    piece.curve = piece.owned.get();
    piece.kind = Piece::Straight;
    piece.p = s->GetP1();
    piece.d = s->GetP2() - s->GetP1();
    piece.unbounded = !bounded;
  } else if (const auto* l = dynamic_cast<const GkLine*>(&curve)) {
    piece.kind = Piece::Straight;
    piece.p = l->GetOrigin();
    piece.d = l->GetDirection().Vector();
    piece.lo = l->GetTMin();
    piece.hi = l->GetTMax();
    piece.unbounded = true;
  } else if (const auto* arc = dynamic_cast<const GkArc*>(&curve); arc && arc->IsCircle()) {
    // Only this branch sets Circle, which is what makes the casts to GkArc in intersectPieces
    // valid. Arcs that are not circular stay General.
    piece.kind = Piece::Circle;
  }
  out.push_back(piece);
}

struct Found {
  GkCartPoint point;
  double u1, u2;
  GkeIntersectPointType type;
};

bool withinStraight(const Piece& s, double u, double eps) {
  if (s.unbounded)
    return true;
  // Turns the distance eps into a parameter step: for a piece 10 long, eps 0.001 allows 0.0001
  // beyond either end.
  const double slack = eps / std::max(s.d.Length(), 1e-300);
  return u >= s.lo - slack && u <= s.hi + slack;
}

void straightStraight(const Piece& s, const Piece& t, double eps, std::vector<Found>& out) {
  const double denom = s.d.Cross(t.d);
  const double ls = s.d.Length(), lt = t.d.Length();
  if (!(ls > 0) || !(lt > 0))
    return;
  // The cross product over both lengths is the sine of the angle, so the test does not depend on
  // how long the pieces are.
  if (std::fabs(denom) <= Math::AngleEps * ls * lt) {
    // Parallel: they share a stretch only when they lie on one line.
    if (std::fabs((t.p - s.p).Cross(s.d)) / ls > eps || s.unbounded || t.unbounded)
      return;
    // The shared stretch is reported by its ends, each being an end of one piece lying on the
    // other. With s from x = 0 to 4 and t from 2 to 6, t's start gives (0.5, 0) and s's end gives
    // (1, 0.5). Ends that coincide come out twice and are merged later.
    for (double u : {t.lo, t.hi}) {
      const GkCartPoint q = t.p + t.d * u;
      const double us = (q - s.p).Dot(s.d) / (ls * ls);
      if (withinStraight(s, us, eps))
        out.push_back({q, us, u, ipt_Overlap});
    }
    for (double u : {s.lo, s.hi}) {
      const GkCartPoint q = s.p + s.d * u;
      const double ut = (q - t.p).Dot(t.d) / (lt * lt);
      if (withinStraight(t, ut, eps))
        out.push_back({q, u, ut, ipt_Overlap});
    }
    return;
  }
  // Solves s.p + s.d·us = t.p + t.d·ut; crossing both sides with one direction removes that
  // direction's unknown.
  const GkVector w = t.p - s.p;
  const double us = w.Cross(t.d) / denom;
  const double ut = w.Cross(s.d) / denom;
  if (withinStraight(s, us, eps) && withinStraight(t, ut, eps))
    out.push_back({s.p + s.d * us, us, ut, ipt_Cross});
}

void straightCircle(const Piece& s, const GkArc& arc, double eps, bool swapped, std::vector<Found>& out) {
  const GkCartPoint c = arc.GetCenter();
  const double r = arc.GetRadius1();
  const double dd = s.d.LengthSquared();
  if (!(dd > 0))
    return;
  // The foot of the perpendicular from the centre; its distance h to the centre decides between
  // two points, a touch or nothing.
  const double u0 = (c - s.p).Dot(s.d) / dd;
  const GkCartPoint foot = s.p + s.d * u0;
  const double h = foot.DistanceTo(c);
  std::vector<std::pair<double, GkeIntersectPointType>> us;
  if (std::fabs(h - r) <= eps) {
    us.push_back({u0, ipt_Tangent});
  } else if (h < r) {
    // Half the chord, converted to the line's parameter: r = 5 and h = 3 give 4, which is 2 when d
    // has length 2.
    const double half = std::sqrt(r * r - h * h) / std::sqrt(dd);
    us.push_back({u0 - half, ipt_Cross});
    us.push_back({u0 + half, ipt_Cross});
  }
  for (const auto& [u, type] : us) {
    if (!withinStraight(s, u, eps))
      continue;
    const GkCartPoint q = s.p + s.d * u;
    const double v = arc.PointProjection(q);
    // The formula treats the arc as a full circle, so a point counts only if its projected
    // parameter leads back to within eps of it.
    if (arc.PointOn(v).DistanceTo(q) > eps)
      continue;
    // When the circle was the first curve the parameters change places, so that u1 always belongs
    // to the first curve.
    out.push_back(swapped ? Found{q, v, u, type} : Found{q, u, v, type});
  }
}

void circleCircle(const GkArc& x, const GkArc& y, double eps, std::vector<Found>& out) {
  const GkCartPoint c1 = x.GetCenter(), c2 = y.GetCenter();
  const double r1 = x.GetRadius1(), r2 = y.GetRadius1();
  const double d = c1.DistanceTo(c2);
  const auto keep = [&](const GkCartPoint& q, GkeIntersectPointType type) {
    const double u = x.PointProjection(q), v = y.PointProjection(q);
    if (x.PointOn(u).DistanceTo(q) <= eps && y.PointOn(v).DistanceTo(q) <= eps)
      out.push_back({q, u, v, type});
  };
  // Has to come before the division by d below. Concentric circles of different radii give
  // nothing.
  if (d <= eps) {
    // One circle twice: the ends of either arc on the other bound what they share.
    if (std::fabs(r1 - r2) <= eps)
      for (const GkCartPoint& q : {x.StartPoint(), x.EndPoint(), y.StartPoint(), y.EndPoint()})
        keep(q, ipt_Overlap);
    return;
  }
  if (d > r1 + r2 + eps || d < std::fabs(r1 - r2) - eps)
    return;
  // Distance from c1, along the line of centres, to the foot of the common chord. Two radii of 5
  // with centres 6 apart give a = 3 and h = 4.
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h2 = r1 * r1 - a * a;
  const GkVector e = (c2 - c1) / d;
  const GkCartPoint base = c1 + e * a;
  // Circles slightly apart but within eps can make h2 negative, so touching is settled before the
  // square root.
  if (h2 <= eps * eps || std::fabs(d - (r1 + r2)) <= eps || std::fabs(d - std::fabs(r1 - r2)) <= eps) {
    keep(base, ipt_Tangent);
    return;
  }
  const double h = std::sqrt(h2);
  keep(base + e.Perpendicular() * h, ipt_Cross);
  keep(base - e.Perpendicular() * h, ipt_Cross);
}

// A straight piece as a curve of finite extent around `box`.
std::unique_ptr<GkCurve> boundedStraight(const Piece& s, const GkRect& box) {
  if (!s.unbounded)
    return std::unique_ptr<GkCurve>(new GkLineSegment(s.p + s.d * s.lo, s.p + s.d * s.hi));
  const double dd = s.d.LengthSquared();
  // The added 1 keeps the length above zero even for a box without extent.
  const double size = std::max(box.Width(), box.Height()) + 1;
  const GkCartPoint centre((box.left + box.right) / 2, (box.bottom + box.top) / 2);
  const double u = (centre - s.p).Dot(s.d) / dd;
  // The line is cut around the point nearest the box centre. A 10 by 4 box gives size 11 and so 22
  // units each way, more than enough to pass through the box.
  const double reach = 2 * size / std::sqrt(dd);
  return std::unique_ptr<GkCurve>(new GkLineSegment(s.p + s.d * (u - reach), s.p + s.d * (u + reach)));
}

// Crossings of two curves of any kind: their steps meet, then Newton's method
// on both curves finds the point.
void general(const GkCurve& x, const GkCurve& y, double eps, std::vector<Found>& out) {
  // The chord tolerance follows eps, but is never finer than 1e-9 nor coarser than a tenth of
  // visualSag.
  const double sag = std::min(Math::visualSag * 0.1, std::max(eps, 1e-9));
  const std::vector<double> ux = stepParameters(x, sag), uy = stepParameters(y, sag);
  std::vector<GkCartPoint> px, py;
  for (double u : ux)
    px.push_back(x.PointOn(u));
  for (double u : uy)
    py.push_back(y.PointOn(u));
  for (std::size_t i = 1; i < px.size(); ++i) {
    GkRect ri;
    ri.Include(px[i - 1]);
    ri.Include(px[i]);
    for (std::size_t j = 1; j < py.size(); ++j) {
      if (std::max(py[j - 1].x, py[j].x) < ri.left - sag || std::min(py[j - 1].x, py[j].x) > ri.right + sag ||
          std::max(py[j - 1].y, py[j].y) < ri.bottom - sag || std::min(py[j - 1].y, py[j].y) > ri.top + sag)
        continue;
      // The chords' own crossing is the first guess.
      const GkVector d1 = px[i] - px[i - 1], d2 = py[j] - py[j - 1];
      const double denom = d1.Cross(d2);
      // Parallel chords have no crossing, so the search starts from the middle of both.
      double s = 0.5, t = 0.5;
      if (std::fabs(denom) > 1e-300) {
        const GkVector w = py[j - 1] - px[i - 1];
        s = std::clamp(w.Cross(d2) / denom, 0.0, 1.0);
        t = std::clamp(w.Cross(d1) / denom, 0.0, 1.0);
      }
      double u = ux[i - 1] + (ux[i] - ux[i - 1]) * s;
      double v = uy[j - 1] + (uy[j] - uy[j - 1]) * t;
      for (int k = 0; k < 30; ++k) {
        // Newton step for x(u) - y(v) = 0. The second derivative vector is negated because v
        // enters with a minus sign, and the 2 by 2 system is solved by cross products.
        const GkVector f = x.PointOn(u) - y.PointOn(v);
        const GkVector a = x.FirstDer(u), b = y.FirstDer(v) * -1.0;
        const double det = a.Cross(b);
        if (!(std::fabs(det) > 1e-300))
          break;
        const double du = -(f.Cross(b)) / det;
        const double dv = -(a.Cross(f)) / det;
        // Clamping keeps both parameters on their curves when a step overshoots.
        u = std::clamp(u + du, x.GetTMin(), x.GetTMax());
        v = std::clamp(v + dv, y.GetTMin(), y.GetTMax());
        if (std::fabs(du) + std::fabs(dv) < 1e-15)
          break;
      }
      const GkCartPoint q = x.PointOn(u);
      // This distance alone decides acceptance, however the loop ended; a guess that settled
      // elsewhere is dropped here.
      if (q.DistanceTo(y.PointOn(v)) > eps)
        continue;
      const GkVector tx = x.FirstDer(u), ty = y.FirstDer(v);
      // Sine of the angle between the tangents; the floor avoids dividing by zero where a
      // derivative vanishes.
      const double sine = std::fabs(tx.Cross(ty)) / std::max(tx.Length() * ty.Length(), 1e-300);
      out.push_back({q, u, v, sine < 1e-6 ? ipt_Tangent : ipt_Cross});
    }
  }
}

void intersectPieces(const Piece& x, const Piece& y, double eps, std::vector<Found>& out) {
  if (x.kind == Piece::Straight && y.kind == Piece::Straight)
    return straightStraight(x, y, eps, out);
  if (x.kind == Piece::Straight && y.kind == Piece::Circle)
    return straightCircle(x, static_cast<const GkArc&>(*y.curve), eps, false, out);
  if (x.kind == Piece::Circle && y.kind == Piece::Straight)
    return straightCircle(y, static_cast<const GkArc&>(*x.curve), eps, true, out);
  if (x.kind == Piece::Circle && y.kind == Piece::Circle)
    return circleCircle(static_cast<const GkArc&>(*x.curve), static_cast<const GkArc&>(*y.curve), eps, out);
  // Where the bounded one lies: an unbounded line is cut to that.
  GkRect box;
  // At most one piece is left out of the box, since two straight pieces have already been handled
  // above.
  for (const Piece* piece : {&x, &y})
    if (!(piece->kind == Piece::Straight && piece->unbounded)) {
      GkRect own;
      piece->curve->GetGabarit(own);
      box.Include(own);
    }
  std::unique_ptr<GkCurve> cx, cy;
  const GkCurve* gx = x.curve;
  const GkCurve* gy = y.curve;
  // Straight pieces take the parameter of their own segment form.
  if (x.kind == Piece::Straight) {
    cx = boundedStraight(x, box);
    gx = cx.get();
  }
  if (y.kind == Piece::Straight) {
    cy = boundedStraight(y, box);
    gy = cy.get();
  }
  std::vector<Found> found;
  general(*gx, *gy, eps, found);
  for (Found f : found) {
    // The cut segment has a parameter of its own, so the piece's parameter is recomputed from the
    // point.
    if (cx)
      f.u1 = (f.point - x.p).Dot(x.d) / x.d.LengthSquared();
    if (cy)
      f.u2 = (f.point - y.p).Dot(y.d) / y.d.LengthSquared();
    out.push_back(f);
  }
}

}  // namespace

int LineLine(const GkLine& a, const GkLine& b, SArray<GkIntersectPoint>& points, double eps) {
  points.Clear();
  const GkVector d = a.GetDirection().Vector(), e = b.GetDirection().Vector();
  const double denom = d.Cross(e);
  // Here eps is an angle, not a distance. Parallel lines return 0 even when they coincide.
  if (std::fabs(denom) <= std::sin(eps))
    return 0;
  const GkVector w = b.GetOrigin() - a.GetOrigin();
  GkIntersectPoint p;
  p.t1 = w.Cross(e) / denom;
  p.t2 = w.Cross(d) / denom;
  p.point = a.PointOn(p.t1);
  p.type = ipt_Cross;
  points.Add(p);
  return 1;
}

int LineCircle(const GkLine& line, const GkArc& circle, SArray<GkIntersectPoint>& points, double eps) {
  // Asking for bounded does not cut the line, since expand marks every GkLine as unbounded.
  return IntersectTwoCurves(line, circle, points, true, eps, true);
}

int IntersectTwoCurves(const GkCurve& a, const GkCurve& b, SArray<GkIntersectPoint>& points, bool bounded,
                       double eps, bool withTangents) {
  points.Clear();
  // Written so that NaN is replaced as well as zero and negative values.
  if (!(eps > 0))
    eps = Math::LengthEps;
  std::vector<Piece> pa, pb;
  expand(a, 0, 1, bounded, pa);
  expand(b, 0, 1, bounded, pb);
  // Holds pointers into pa and pb, so neither vector may grow after this point.
  std::vector<std::pair<Found, std::pair<const Piece*, const Piece*>>> all;
  for (const Piece& x : pa)
    for (const Piece& y : pb) {
      std::vector<Found> found;
      intersectPieces(x, y, eps, found);
      for (const Found& f : found)
        all.push_back({f, {&x, &y}});
    }
  for (const auto& [f, pieces] : all) {
    if (!withTangents && f.type == ipt_Tangent)
      continue;
    GkIntersectPoint p;
    p.point = f.point;
    p.t1 = pieces.first->a + pieces.first->b * f.u1;
    p.t2 = pieces.second->a + pieces.second->b * f.u2;
    p.type = f.type;
    // The first find at a place wins and keeps its parameters and type. Unwanted tangents are
    // filtered out before this, so they cannot hide a crossing.
    bool seen = false;
    for (const GkIntersectPoint& q : points)
      seen = seen || q.point.IsEqual(p.point, eps);
    if (!seen)
      points.Add(p);
  }
  std::sort(points.begin(), points.end(),
            [](const GkIntersectPoint& x, const GkIntersectPoint& y) { return x.t1 < y.t1; });
  return int(points.Count());
}

int PointRelative(const GkLine& line, const GkCartPoint& p, double eps) {
  // The sign tells the side, so reversing the line swaps 1 and -1.
  const double side = line.GetDirection().Vector().Cross(p - line.GetOrigin());
  if (std::fabs(side) <= eps)
    return 0;
  return side > 0 ? 1 : -1;
}

// Where two space curves meet: the candidates come exactly from straight and
// circular pieces, from subdivision for the rest, and from the curves' ends;
// each is brought onto both curves and kept when they are near there.
#include <gmk/GkCurves3D.h>
#include <gmk/GkIntersect.h>

#include "BoxTree.h"
#include "CurveAlgo.h"
#include "CurveList.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// p + d·t.
struct Straight {
  GkCartPoint3D p;
  GkVector3D d;
};

struct Circle {
  GkCartPoint3D centre;
  GkVector3D x, y, n;
  double r = 0;
};

bool straightOf(const GkCurve3D& c, Straight& s) {
  if (const auto* segment = dynamic_cast<const GkLineSegment3D*>(&c)) {
    s = {segment->GetP1(), segment->GetP2() - segment->GetP1()};
    return s.d.LengthSquared() > 0;
  }
  if (const auto* line = dynamic_cast<const GkLine3D*>(&c)) {
    s = {line->GetOrigin(), line->GetDirection().Vector()};
    return true;
  }
  return false;
}

bool circleOf(const GkCurve3D& c, Circle& out) {
  const auto* arc = dynamic_cast<const GkArc3D*>(&c);
  if (!arc || !arc->IsCircle() || !(arc->GetRadius1() > 0))
    return false;
  const GkPlacement3D& p = arc->GetPlacement();
  out = {p.GetOrigin(), p.GetAxisX(), p.GetAxisY(), p.GetAxisZ(), arc->GetRadius1()};
  return true;
}

bool unbounded(const GkCurve3D& c) { return c.GetTMax() - c.GetTMin() >= Math::maxLength / 2; }

void lineLine(const Straight& a, const Straight& b, std::vector<GkCartPoint3D>& out) {
  const GkVector3D w = a.p - b.p;
  const double aa = a.d.Dot(a.d), ab = a.d.Dot(b.d), bb = b.d.Dot(b.d), aw = a.d.Dot(w), bw = b.d.Dot(w);
  const double den = aa * bb - ab * ab;
  // Parallel lines meet, if at all, along a stretch whose ends are the curves' ends.
  if (!(den > 1e-24 * aa * bb))
    return;
  out.push_back(a.p + a.d * ((ab * bw - bb * aw) / den));
  out.push_back(b.p + b.d * ((aa * bw - ab * aw) / den));
}

// The points of the line on the circle, in the circle's plane (the line laid
// into it), and where the line pierces that plane.
void lineCircle(const Straight& l, const Circle& c, double eps, std::vector<GkCartPoint3D>& out) {
  const double dn = l.d.Dot(c.n);
  const GkVector3D w = l.p - c.centre;
  if (std::fabs(dn) > 1e-12 * l.d.Length())
    out.push_back(l.p + l.d * (-w.Dot(c.n) / dn));
  const GkVector3D d = l.d - c.n * dn, wp = w - c.n * w.Dot(c.n);
  const double a = d.Dot(d);
  if (!(a > 0))
    return;
  // From the point of the line nearest the centre, along it to the circle.
  const double nearest = -wp.Dot(d) / a;
  const double h = (wp + d * nearest).Length();
  if (std::fabs(h - c.r) <= eps) {
    out.push_back(l.p + l.d * nearest);
    return;
  }
  if (h > c.r)
    return;
  const double along = std::sqrt(c.r * c.r - h * h) / std::sqrt(a);
  out.push_back(l.p + l.d * (nearest - along));
  out.push_back(l.p + l.d * (nearest + along));
}

// The points of circle b on the plane of circle a.
void circleOnPlane(const Circle& a, const Circle& b, std::vector<GkCartPoint3D>& out) {
  const double k = (b.centre - a.centre).Dot(a.n), ca = b.r * b.x.Dot(a.n), sa = b.r * b.y.Dot(a.n);
  const double r = std::hypot(ca, sa);
  if (!(r > 1e-12 * b.r))
    return;
  const double phi = std::atan2(sa, ca), c = std::clamp(-k / r, -1.0, 1.0), turn = std::acos(c);
  for (double t : {phi - turn, phi + turn})
    out.push_back(b.centre + b.x * (b.r * std::cos(t)) + b.y * (b.r * std::sin(t)));
}

void circleCircle(const Circle& a, const Circle& b, double eps, std::vector<GkCartPoint3D>& out) {
  const GkVector3D between = b.centre - a.centre;
  const bool coplanar = a.n.Cross(b.n).Length() <= 1e-12 && std::fabs(between.Dot(a.n)) <= eps;
  if (!coplanar) {
    circleOnPlane(a, b, out);
    circleOnPlane(b, a, out);
    return;
  }
  GkVector3D ex = between - a.n * between.Dot(a.n);
  const double d = ex.Length();
  // Concentric circles share a stretch or nothing: the curves' ends say which.
  if (!(d > 1e-15 * (a.r + b.r)))
    return;
  ex = ex / d;
  const GkVector3D ey = a.n.Cross(ex);
  const double along = (d * d + a.r * a.r - b.r * b.r) / (2 * d);
  // Circles that touch within the tolerance meet once, on the line of their centres.
  const bool touch = std::fabs(d - (a.r + b.r)) <= eps || std::fabs(d - std::fabs(a.r - b.r)) <= eps;
  const double h = touch ? 0 : std::sqrt(std::max(a.r * a.r - along * along, 0.0));
  out.push_back(a.centre + ex * along + ey * h);
  if (h > 0)
    out.push_back(a.centre + ex * along - ey * h);
}

struct Box {
  GkCube cube;
  double pad = 0;
};

Box boxOf(const GkCurve3D& c, double t0, double t1) {
  constexpr int kSamples = 4;
  Box box;
  GkCartPoint3D previous = c.PointOn(t0);
  box.cube.Include(previous);
  for (int i = 1; i <= kSamples; ++i) {
    const GkCartPoint3D p = c.PointOn(t0 + (t1 - t0) * i / kSamples);
    box.cube.Include(p);
    // The curve bulges between its samples by far less than half their distance.
    box.pad = std::max(box.pad, 0.5 * p.DistanceTo(previous));
    previous = p;
  }
  return box;
}

bool apart(const Box& a, const Box& b, double eps) {
  const double pad = a.pad + b.pad + eps;
  return a.cube.min.x > b.cube.max.x + pad || b.cube.min.x > a.cube.max.x + pad || a.cube.min.y > b.cube.max.y + pad ||
         b.cube.min.y > a.cube.max.y + pad || a.cube.min.z > b.cube.max.z + pad || b.cube.min.z > a.cube.max.z + pad;
}

double sizeOf(const Box& b) { return b.cube.min.DistanceTo(b.cube.max) + b.pad; }

struct Seeds {
  const GkCurve3D& a;
  const GkCurve3D& b;
  double eps;
  double leaf;
  std::vector<std::pair<double, double>> found;

  void search(double a0, double a1, double b0, double b1, int depth) {
    constexpr int kMaxDepth = 48;
    constexpr std::size_t kMaxSeeds = 4096;
    if (found.size() >= kMaxSeeds)
      return;
    const Box ba = boxOf(a, a0, a1), bb = boxOf(b, b0, b1);
    if (apart(ba, bb, eps))
      return;
    const double sa = sizeOf(ba), sb = sizeOf(bb);
    if (depth >= kMaxDepth || (sa <= leaf && sb <= leaf)) {
      found.emplace_back((a0 + a1) / 2, (b0 + b1) / 2);
      return;
    }
    if (sa >= sb) {
      search(a0, (a0 + a1) / 2, b0, b1, depth + 1);
      search((a0 + a1) / 2, a1, b0, b1, depth + 1);
    } else {
      search(a0, a1, b0, (b0 + b1) / 2, depth + 1);
      search(a0, a1, (b0 + b1) / 2, b1, depth + 1);
    }
  }
};

// The range of an unbounded line that reaches as far as the other curve.
void reach(const GkCurve3D& line, const GkCurve3D& other, double& t0, double& t1) {
  t0 = line.GetTMin();
  t1 = line.GetTMax();
  if (!unbounded(line))
    return;
  GkCube box;
  other.GetGabarit(box);
  double lo = 1e300, hi = -1e300;
  for (int i = 0; i < 8; ++i) {
    const double t = line.PointProjection(box.GetVertex(i));
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  const double pad = (hi - lo) * 0.01 + 1;
  t0 = std::max(t0, lo - pad);
  t1 = std::min(t1, hi + pad);
}

// Gauss-Newton on a(s) = b(t) in the least squares sense, within the ranges.
void polish(const GkCurve3D& a, const GkCurve3D& b, double& s, double& t) {
  for (int k = 0; k < 60; ++k) {
    const GkVector3D r = a.PointOn(s) - b.PointOn(t);
    const GkVector3D da = a.FirstDer(s), db = b.FirstDer(t);
    const double m11 = da.Dot(da), m12 = -da.Dot(db), m22 = db.Dot(db);
    const double g1 = da.Dot(r), g2 = -db.Dot(r);
    const double det = m11 * m22 - m12 * m12;
    double ns = s, nt = t;
    if (det > 1e-14 * m11 * m22) {
      ns = std::clamp(s - (m22 * g1 - m12 * g2) / det, a.GetTMin(), a.GetTMax());
      nt = std::clamp(t - (m11 * g2 - m12 * g1) / det, b.GetTMin(), b.GetTMax());
    } else {
      // Tangents alike: the feet of one on the other.
      nt = b.PointProjection(a.PointOn(s));
      ns = a.PointProjection(b.PointOn(nt));
    }
    const bool still = std::fabs(ns - s) <= 1e-15 * (1 + std::fabs(s)) && std::fabs(nt - t) <= 1e-15 * (1 + std::fabs(t));
    s = ns;
    t = nt;
    if (still)
      break;
  }
}

// Where two segments meet, directly: at a clear angle at most once, where
// they come nearest; nearly along one line a shared stretch by its ends
// when they lie together over it, else one touch where they come nearest.
void segmentsMeet(const GkLineSegment3D& a, const GkLineSegment3D& b, double eps, SArray<GkIntersectPoint3D>& points) {
  const GkVector3D da = a.GetP2() - a.GetP1(), db = b.GetP2() - b.GetP1(), w = a.GetP1() - b.GetP1();
  const double aa = da.Dot(da), bb = db.Dot(db), ab = da.Dot(db), aw = da.Dot(w), bw = db.Dot(w);
  const auto onB = [&](double s) {
    const GkCartPoint3D p = a.PointOn(s);
    return bb > 0 ? std::clamp((p - b.GetP1()).Dot(db) / bb, 0.0, 1.0) : 0.0;
  };
  const auto gap = [&](double s) { return a.PointOn(s).DistanceTo(b.PointOn(onB(s))); };
  const auto add = [&](double s, GkeIntersectPointType type) {
    const GkCartPoint3D pa = a.PointOn(s), pb = b.PointOn(onB(s));
    points.Add({pa + (pb - pa) * 0.5, s, onB(s), type});
  };
  if (!(aa > 0) || !(bb > 0))
    return;
  // The least of |w + s·da − t·db|² over [0, 1]²: the free minimum clamped
  // on one, the other at its best for it, then the first again.
  // Nearly parallel, that is ill-conditioned: the ends of either over the
  // other are tried too, the distance along a being convex.
  // The free minimum through cross products, which keep their accuracy
  // where long segments meet at a small angle (the products of their dot
  // products cancel there).
  const GkVector3D across = da.Cross(db);
  const double across2 = across.LengthSquared();
  double s = across2 > 1e-300 ? std::clamp((-w).Cross(db).Dot(across) / across2, 0.0, 1.0) : 0;
  const double t = std::clamp((ab * s + bw) / bb, 0.0, 1.0);
  s = std::clamp((ab * t - aw) / aa, 0.0, 1.0);
  for (double other : {0.0, 1.0, std::clamp(-aw / aa, 0.0, 1.0), std::clamp((ab - aw) / aa, 0.0, 1.0)})
    if (gap(other) < gap(s))
      s = other;
  if (gap(s) > eps)
    return;
  const double sine = std::sqrt(across2 / (aa * bb));
  if (sine * std::sqrt(std::min(aa, bb)) > 16 * eps) {
    add(s, ipt_Cross);
    return;
  }
  // Nearly along one line: shared between the ends of either that lie over
  // the other when they lie together inside that (at its quarters).
  const double p1 = std::clamp(-aw / aa, 0.0, 1.0), p2 = std::clamp((ab - aw) / aa, 0.0, 1.0);
  const double s0 = std::min(p1, p2), s1 = std::max(p1, p2);
  if ((s1 - s0) * std::sqrt(aa) > eps && gap(s0 + (s1 - s0) / 4) <= eps / 8 && gap(s0 + 3 * (s1 - s0) / 4) <= eps / 8) {
    add(s0, ipt_Overlap);
    add(s1, ipt_Overlap);
    return;
  }
  add(s, ipt_Cross);
}

// Where a and b come nearest over a's span [s0, s1], within which they
// stay close (one minimum).
double nearestAlong(const GkCurve3D& a, const GkCurve3D& b, double s0, double s1) {
  const auto gap = [&](double s) { return b.DistanceToPoint(a.PointOn(s)); };
  double best = gmk::detail::goldenLeast(gap, s0, s1, 60).first;
  for (double end : {s0, s1})
    if (gap(end) < gap(best))
      best = end;
  return best;
}

}  // namespace

int IntersectTwoCurves3D(const GkCurve3D& a, const GkCurve3D& b, SArray<GkIntersectPoint3D>& points, double eps) {
  points.Clear();
  const auto* segmentA = dynamic_cast<const GkLineSegment3D*>(&a);
  const auto* segmentB = dynamic_cast<const GkLineSegment3D*>(&b);
  if (segmentA && segmentB) {
    segmentsMeet(*segmentA, *segmentB, eps, points);
    return int(points.Count());
  }
  std::vector<GkCartPoint3D> candidates;
  std::vector<std::pair<double, double>> pairs;
  for (const GkCurve3D* c : {&a, &b})
    if (!unbounded(*c)) {
      candidates.push_back(c->StartPoint());
      candidates.push_back(c->EndPoint());
    }
  Straight sa, sb;
  Circle ca, cb;
  const bool aStraight = straightOf(a, sa), bStraight = straightOf(b, sb);
  const bool aCircle = !aStraight && circleOf(a, ca), bCircle = !bStraight && circleOf(b, cb);
  if (aStraight && bStraight) {
    lineLine(sa, sb, candidates);
  } else if (aStraight && bCircle) {
    lineCircle(sa, cb, eps, candidates);
  } else if (aCircle && bStraight) {
    lineCircle(sb, ca, eps, candidates);
  } else if (aCircle && bCircle) {
    circleCircle(ca, cb, eps, candidates);
  } else {
    double a0 = 0, a1 = 0, b0 = 0, b1 = 0;
    reach(a, b, a0, a1);
    reach(b, a, b0, b1);
    const double size = std::max(sizeOf(boxOf(a, a0, a1)), sizeOf(boxOf(b, b0, b1)));
    Seeds seeds{a, b, eps, size * 1e-3, {}};
    seeds.search(a0, a1, b0, b1, 0);
    pairs = std::move(seeds.found);
  }
  for (const GkCartPoint3D& p : candidates) {
    const double t2 = b.PointProjection(p);
    pairs.emplace_back(a.PointProjection(b.PointOn(t2)), t2);
  }
  // Each meeting once, where the curves come nearest.
  std::vector<std::pair<GkIntersectPoint3D, double>> kept;
  for (auto [s, t] : pairs) {
    polish(a, b, s, t);
    const GkCartPoint3D pa = a.PointOn(s), pb = b.PointOn(t);
    const double gap = pa.DistanceTo(pb);
    if (gap > eps)
      continue;
    const GkIntersectPoint3D m{pa + (pb - pa) * 0.5, s, t, ipt_Cross};
    const auto again = std::find_if(kept.begin(), kept.end(),
                                    [&](const auto& k) { return k.first.point.DistanceTo(m.point) <= 10 * eps; });
    if (again == kept.end())
      kept.emplace_back(m, gap);
    else if (gap < again->second)
      *again = {m, gap};
  }
  std::sort(kept.begin(), kept.end(), [](const auto& x, const auto& y) { return x.first.t1 < y.first.t1; });
  // Neighbours along a with the curves together between them are one
  // stretch within the tolerance: a shared stretch when the curves lie
  // together inside it (its two ends), else one touch where they come
  // nearest.
  const auto together = [&](double s) { return b.DistanceToPoint(a.PointOn(s)); };
  for (std::size_t i = 0; i < kept.size();) {
    std::size_t j = i;
    while (j + 1 < kept.size() && together((kept[j].first.t1 + kept[j + 1].first.t1) / 2) <= eps)
      ++j;
    if (j == i) {
      points.Add(kept[i].first);
      ++i;
      continue;
    }
    const double s0 = kept[i].first.t1, s1 = kept[j].first.t1;
    if (together(s0 + (s1 - s0) / 4) <= eps / 8 && together(s0 + 3 * (s1 - s0) / 4) <= eps / 8) {
      for (std::size_t end : {i, j}) {
        GkIntersectPoint3D m = kept[end].first;
        m.type = ipt_Overlap;
        points.Add(m);
      }
    } else {
      double s = nearestAlong(a, b, s0, s1);
      double t = b.PointProjection(a.PointOn(s));
      // Onto the crossing itself where they cross there.
      double ps = s, pt = t;
      polish(a, b, ps, pt);
      if (a.PointOn(ps).DistanceTo(b.PointOn(pt)) < a.PointOn(s).DistanceTo(b.PointOn(t))) {
        s = ps;
        t = pt;
      }
      const GkCartPoint3D pa = a.PointOn(s), pb = b.PointOn(t);
      points.Add({pa + (pb - pa) * 0.5, s, t, ipt_Cross});
    }
    i = j + 1;
  }
  return int(points.Count());
}

void IntersectCurveList3D(const std::vector<const GkCurve3D*>& curves, double eps, std::vector<GkCurveListMeeting>& out) {
  gmk::build::MeetingsOf(curves, eps, nullptr, out);
}

std::vector<std::pair<std::size_t, std::size_t>> CoincidentPoints(const std::vector<GkCartPoint3D>& points, double eps) {
  gmk::build::PointCells cells(eps);
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t i = 0; i < points.size(); ++i) {
    cells.Near(points[i], [&](std::size_t j) {
      pairs.emplace_back(j, i);
      return false;
    });
    cells.Add(points[i], i);
  }
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

namespace gmk::build {

void MeetingsOf(const std::vector<const GkCurve3D*>& curves, double eps,
                const std::function<bool(std::size_t, std::size_t)>& consider, std::vector<GkCurveListMeeting>& out) {
  out.clear();
  std::vector<BoxTree::Entry> boxes;
  const double size = TypicalSize(curves, eps);
  for (std::size_t i = 0; i < curves.size(); ++i)
    if (curves[i])
      SpanBoxes(*curves[i], size, eps, i, boxes);
  const BoxTree tree(std::move(boxes));
  SArray<GkIntersectPoint3D> met;
  for (const auto& [i, j] : tree.ItemPairs()) {
    if (consider && !consider(i, j))
      continue;
    IntersectTwoCurves3D(*curves[i], *curves[j], met, eps);
    for (const GkIntersectPoint3D& m : met)
      out.push_back({i, j, m});
  }
}

}  // namespace gmk::build

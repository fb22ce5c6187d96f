// The projection of a curve onto faces, along a direction or to the nearest
// points of the faces, and the removal of overlapping pieces.
#include "ProjectCurve.h"

#include <gmk/GkCurves3D.h>
#include <gmk/GkProjection.h>
#include <gmk/Math.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace gmk::build {

namespace {

struct Target {
  std::unique_ptr<geom::Surface> s;
  geom::Region r;
};

struct Hit {
  int target = -1;
  GkCartPoint3D point;
};

GkCube boxOf(const GkCurve3D& curve) {
  GkCube box;
  double t0 = 0, t1 = 0;
  Bounded(curve, GkCube(), t0, t1);
  if (t1 - t0 < Math::maxLength / 2)
    curve.GetGabarit(box);
  return box;
}

// The points where the line p + s·d meets the surface, with their s.
void rayHits(const geom::Surface& s, const geom::Region& r, const GkCartPoint3D& p, const GkVector3D& d,
             std::vector<std::pair<double, GkCartPoint3D>>& hits) {
  const auto quadratic = [&](double a, double b, double c) {
    if (std::fabs(a) <= 1e-12 * (std::fabs(b) + std::fabs(c))) {
      // Along a line of the surface: one crossing at most.
      if (std::fabs(b) > 1e-300)
        hits.emplace_back(-c / b, p + d * (-c / b));
      return;
    }
    const double disc = b * b - 4 * a * c;
    if (disc < 0)
      return;
    const double q = std::sqrt(disc);
    for (double root : {(-b - q) / (2 * a), (-b + q) / (2 * a)})
      hits.emplace_back(root, p + d * root);
  };
  if (s.kind == geom::Surface::Cylinder && s.Circular()) {
    const GkVector3D z = s.frame.GetAxisZ();
    const GkVector3D w = p - s.frame.GetOrigin();
    const GkVector3D wp = w - z * w.Dot(z), dp = d - z * d.Dot(z);
    quadratic(dp.Dot(dp), 2 * wp.Dot(dp), wp.Dot(wp) - s.radius * s.radius);
    return;
  }
  if (s.kind == geom::Surface::Cone && s.Circular()) {
    // |w across the axis| = radius + slope · (w along it), on both nappes.
    const GkVector3D z = s.frame.GetAxisZ();
    const GkVector3D w = p - s.frame.GetOrigin();
    const double wz = w.Dot(z), dz = d.Dot(z), r = s.radius + s.slope * wz;
    const GkVector3D wp = w - z * wz, dp = d - z * dz;
    quadratic(dp.Dot(dp) - s.slope * s.slope * dz * dz, 2 * (wp.Dot(dp) - s.slope * dz * r), wp.Dot(wp) - r * r);
    return;
  }
  if (s.kind == geom::Surface::Sphere) {
    const GkVector3D w = p - s.frame.GetOrigin();
    quadratic(1, 2 * w.Dot(d), w.Dot(w) - s.radius * s.radius);
    return;
  }
  // Sign changes of the distance along the line across the scene.
  double lo = 1e300, hi = -1e300;
  if (!r.box.IsEmpty()) {
    for (int i = 0; i < 8; ++i) {
      const double t = (r.box.GetVertex(i) - p).Dot(d);
      lo = std::min(lo, t);
      hi = std::max(hi, t);
    }
  } else {
    // An unbounded face: as far as the surface can reach from the point.
    const double reach = p.DistanceTo(s.frame.GetOrigin());
    const double far = 2 * (reach * (1 + std::fabs(s.slope)) + std::fabs(s.radius) + std::fabs(s.second) + 1);
    lo = -far;
    hi = far;
  }
  const double pad = (hi - lo) * 0.05 + 1e-6;
  lo -= pad;
  hi += pad;
  const int steps = s.kind == geom::Surface::Spline ? 48 : 160;
  double previous = s.Signed(p + d * lo), previousT = lo;
  for (int i = 1; i <= steps; ++i) {
    const double t = lo + (hi - lo) * i / steps;
    const double value = s.Signed(p + d * t);
    if ((value < 0) != (previous < 0) && std::fabs(value - previous) < 1e200) {
      double a = previousT, b = t, fa = previous;
      for (int k = 0; k < 60; ++k) {
        const double m = (a + b) / 2;
        const double fm = s.Signed(p + d * m);
        if ((fm < 0) == (fa < 0)) {
          a = m;
          fa = fm;
        } else {
          b = m;
        }
      }
      const double root = (a + b) / 2;
      const GkCartPoint3D q = p + d * root;
      // A jump of the distance (the far side of a foot) is no crossing.
      if (std::fabs(s.Signed(q)) < 1e-6 * (1 + std::fabs(root)))
        hits.emplace_back(root, q);
    }
    previous = value;
    previousT = t;
  }
}

GkMatrix3D projector(const GkPlacement3D& plane, const GkVector3D& d) {
  const GkVector3D n = plane.GetAxisZ();
  const double dn = d.Dot(n);
  GkMatrix3D m;
  const double e[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double nk[3] = {n.x, n.y, n.z};
  for (int i = 0; i < 3; ++i)
    m.SetRow(i, e[i][0] - d.x * nk[i] / dn, e[i][1] - d.y * nk[i] / dn, e[i][2] - d.z * nk[i] / dn);
  const GkCartPoint3D o = plane.GetOrigin();
  const double on = n.x * o.x + n.y * o.y + n.z * o.z;
  m.SetRow(3, d.x * on / dn, d.y * on / dn, d.z * on / dn);
  m.ResetFlag();
  return m;
}

double sceneSize(const GkCube& box) { return box.IsEmpty() ? 1 : box.min.DistanceTo(box.max) + 1; }

// The section of the faces by the curve's plane, within the band the curve
// sweeps along the direction.
void section(const GkCurve3D& curve, const GkPlacement3D& plane, const GkVector3D& d, std::vector<Target>& targets,
             const GkCube& scene, std::vector<CurvePtr>& out) {
  const GkVector3D across = [&] {
    GkVector3D w = plane.GetAxisZ().Cross(d);
    w.Normalize();
    return w;
  }();
  SArray<GkCartPoint3D> points;
  curve.GetPoints(points, Math::visualSag * 0.01);
  double lo = 1e300, hi = -1e300;
  for (const GkCartPoint3D& p : points) {
    const double w = across.Dot(p - plane.GetOrigin());
    lo = std::min(lo, w);
    hi = std::max(hi, w);
  }
  const double eps = 1e-9 * sceneSize(scene);
  const auto cut = geom::MakePlane(plane);
  geom::Region whole;
  whole.whole = true;
  for (Target& t : targets) {
    std::vector<CurvePtr> met;
    Meet(*cut, whole, *t.s, t.r, Math::metricEpsilon, met);
    for (const CurvePtr& c : met) {
      double t0 = 0, t1 = 0;
      GkCube box = t.r.box.IsEmpty() ? scene : t.r.box;
      Bounded(*c, box, t0, t1);
      const auto holds = [&](double at) {
        const GkCartPoint3D p = c->PointOn(at);
        const double w = across.Dot(p - plane.GetOrigin());
        return w >= lo - eps && w <= hi + eps &&
               (t.r.whole || OnRegion(*t.s, t.r, p, 1e-6 * sceneSize(scene), 1e-10 * sceneSize(scene)));
      };
      for (const auto& [a, b] : Where(holds, t0, t1, SampleCount(*c, t0, t1)))
        if (CurvePtr part = Part(*c, a, b))
          if (!part->IsDegenerate(Math::LengthEps))
            out.push_back(std::move(part));
    }
  }
}

// The span cut where the image jumps (the line from a point meets a face
// on its near side, and from the next through a hole on its far side): the
// pieces that run on unbroken, each ending at the last parameter of its side.
// A step whose image stays apart however it is halved holds a jump; only
// steps half as long again as a neighbour are halved.
Spans unbroken(const std::function<GkCartPoint3D(double)>& image, double a, double b, int samples, double tolerance) {
  std::vector<double> ts;
  std::vector<GkCartPoint3D> points;
  for (int i = 0; i <= samples; ++i) {
    ts.push_back(a + (b - a) * i / samples);
    points.push_back(image(ts.back()));
  }
  std::vector<double> gaps;
  for (int i = 0; i < samples; ++i)
    gaps.push_back(points[i + 1].DistanceTo(points[i]));
  Spans out;
  double start = a;
  for (int i = 0; i < samples; ++i) {
    const double gap = gaps[i];
    const double neighbour = std::min(i > 0 ? gaps[i - 1] : 1e300, i + 1 < samples ? gaps[i + 1] : 1e300);
    if (!(gap > 10 * tolerance && gap > 1.5 * neighbour))
      continue;
    double lo = ts[i], hi = ts[i + 1];
    GkCartPoint3D atLo = points[i], atHi = points[i + 1];
    // Into the half that keeps more of the gap: a smooth image halves it at
    // every step, one that turns fast at the face's rim shrinks it by √2,
    // a jump keeps it.
    constexpr int kTrial = 4, kBisections = 64;
    for (int k = 0; k < kBisections; ++k) {
      if (k == kTrial && atHi.DistanceTo(atLo) < 0.5 * gap)
        break;
      const double m = (lo + hi) / 2;
      if (!(m > lo && m < hi))
        break;
      const GkCartPoint3D atM = image(m);
      if (atM.DistanceTo(atLo) >= atHi.DistanceTo(atM)) {
        hi = m;
        atHi = atM;
      } else {
        lo = m;
        atLo = atM;
      }
    }
    if (atHi.DistanceTo(atLo) > 10 * tolerance && hi - lo <= 1e-12 * (std::fabs(a) + std::fabs(b) + 1)) {
      if (lo > start)
        out.emplace_back(start, lo);
      start = hi;
    }
  }
  if (b > start)
    out.emplace_back(start, b);
  return out;
}

}  // namespace

int Project(const GkCurve3D& curve, const RPArray<GkFace>& faces, const GkVector3D* direction, bool truncate,
            std::vector<CurvePtr>& out) {
  std::vector<Target> targets;
  GkCube scene = boxOf(curve);
  for (GkFace* face : faces) {
    if (!face || !face->GetSurface())
      continue;
    Target t;
    t.s = geom::Evaluate(*face->GetSurface());
    if (!t.s)
      continue;
    t.r = truncate ? geom::RegionOf(*face, *t.s) : geom::RangeOf(*face->GetSurface(), *t.s);
    if (!t.r.box.IsEmpty()) {
      scene.Include(t.r.box.min);
      scene.Include(t.r.box.max);
    }
    targets.push_back(std::move(t));
  }
  if (targets.empty())
    return 1;
  GkVector3D d;
  if (direction) {
    d = *direction;
    if (!d.Normalize())
      return 1;
  }
  const double size = sceneSize(scene);
  const double tolerance = std::max(double(Math::metricEpsilon), 1e-9 * size);
  // A planar curve whose plane holds the direction projects onto lines of
  // that plane: its image is the section of the faces by it.
  GkPlacement3D plane;
  if (direction && IsCurvePlanar(curve, plane, 1e-8 * size, Math::DefaultMathVersion()) &&
      d.Orthogonal(plane.GetAxisZ(), Math::angleRegion)) {
    section(curve, plane, d, targets, scene, out);
    return out.empty() ? 1 : 0;
  }
  // Planar faces the direction runs along cannot take the projection.
  std::vector<bool> parallel(targets.size(), false);
  bool usable = false;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    parallel[i] = direction && targets[i].s->kind == geom::Surface::Plane &&
                  std::fabs(d.Dot(targets[i].s->frame.GetAxisZ())) < std::sin(Math::angleRegion);
    usable = usable || !parallel[i];
  }
  if (!usable)
    return kParallelDirection;

  std::vector<CurvePtr> pieces;
  Pieces(curve, pieces);
  for (const CurvePtr& c : pieces) {
    // For each point of the curve, the face that takes it: the nearest foot,
    // or the first face the line along the direction meets.
    const auto best = [&](double t) {
      const GkCartPoint3D p = c->PointOn(t);
      Hit hit;
      double key = 1e300;
      bool ahead = false;
      for (std::size_t i = 0; i < targets.size(); ++i) {
        if (parallel[i])
          continue;
        const Target& target = targets[i];
        if (!direction) {
          double u = 0, v = 0;
          if (!target.s->Foot(p, u, v))
            continue;
          const GkCartPoint3D q = target.s->Point(u, v);
          if (!target.r.Inside(*target.s, u, v, 1e-10 * size))
            continue;
          const double dist = q.DistanceTo(p);
          if (dist < key - tolerance) {
            key = dist;
            hit = {int(i), q};
          }
          continue;
        }
        std::vector<std::pair<double, GkCartPoint3D>> hits;
        if (target.s->kind == geom::Surface::Plane) {
          const GkVector3D n = target.s->frame.GetAxisZ();
          const double s = -n.Dot(p - target.s->frame.GetOrigin()) / d.Dot(n);
          hits.emplace_back(s, p + d * s);
        } else {
          rayHits(*target.s, target.r, p, d, hits);
        }
        for (const auto& [s, q] : hits) {
          if (!OnRegion(*target.s, target.r, q, tolerance * 10, 1e-10 * size))
            continue;
          // Ahead along the direction first, the nearest of them; else the nearest behind.
          const bool front = s >= -tolerance;
          if ((front && (!ahead || s < key)) || (!front && !ahead && -s < key)) {
            key = front ? s : -s;
            ahead = front;
            hit = {int(i), q};
          }
        }
      }
      return hit;
    };
    double t0 = 0, t1 = 0;
    Bounded(*c, scene, t0, t1);
    const int samples = SampleCount(*c, t0, t1);
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (parallel[i])
        continue;
      const Target& target = targets[i];
      const auto onThis = [&](double t) { return best(t).target == int(i); };
      const auto image = [&](double t) { return best(t).point; };
      Spans spans;
      for (const auto& [a, b] : Where(onThis, t0, t1, samples))
        for (const auto& span : unbroken(image, a, b, samples, tolerance))
          spans.push_back(span);
      for (const auto& [a, b] : spans) {
        CurvePtr made;
        if (target.s->kind == geom::Surface::Plane) {
          // Onto a plane the projection is an affine map: exact.
          CurvePtr image(c->Duplicate());
          image->Transform(projector(target.s->frame, direction ? d : target.s->frame.GetAxisZ()));
          if (!image->IsDegenerate(Math::LengthEps)) {
            const bool whole = a <= c->GetTMin() + 1e-12 * (1 + std::fabs(a)) && b >= c->GetTMax() - 1e-12 * (1 + std::fabs(b));
            if (whole && c->GetTMax() - c->GetTMin() < Math::maxLength / 2) {
              made = std::move(image);
            } else {
              const double ia = image->PointProjection(best(a).point), ib = image->PointProjection(best(b).point);
              if (ib > ia)
                made = Part(*image, ia, ib);
            }
          }
        }
        if (!made)
          made = Fit(image, a, b, tolerance);
        if (made && !made->IsDegenerate(Math::LengthEps))
          out.push_back(std::move(made));
      }
    }
  }
  return out.empty() ? 1 : 0;
}

namespace {

// A cut of `piece` where it leaves `other`, moved onto the end of `other` it
// lies at.
double snap(const GkCurve3D& piece, const GkCurve3D& other, double t, double tolerance) {
  const GkCartPoint3D p = piece.PointOn(t);
  for (const GkCartPoint3D& end : {other.StartPoint(), other.EndPoint()})
    if (end.DistanceTo(p) <= tolerance * 10)
      return std::clamp(piece.PointProjection(end), piece.GetTMin(), piece.GetTMax());
  return t;
}

}  // namespace

void RemoveOverlays(IFC_Array<GkCurve3D>& curves) {
  GkCube scene;
  for (GkCurve3D* c : curves)
    if (c)
      c->GetGabarit(scene);
  const double tolerance = std::max(double(Math::metricEpsilon), 1e-9 * sceneSize(scene));
  const auto lies = [&](const GkCurve3D& piece, const GkCurve3D& on) {
    for (int k = 0; k <= 16; ++k) {
      const double t = piece.GetTMin() + (piece.GetTMax() - piece.GetTMin()) * k / 16;
      if (on.DistanceToPoint(piece.PointOn(t)) > tolerance)
        return false;
    }
    return true;
  };
  for (std::size_t j = 0; j < curves.Count();) {
    GkCurve3D* piece = curves[j];
    bool removed = false;
    for (std::size_t i = 0; piece && i < curves.Count() && !removed; ++i) {
      GkCurve3D* other = curves[i];
      if (i == j || !other)
        continue;
      double la = 0, lb = 0;
      piece->GetLength(la);
      other->GetLength(lb);
      // The shorter of two coinciding pieces goes, the later of equal ones.
      if (lies(*piece, *other) && (la < lb - tolerance || (std::fabs(la - lb) <= tolerance && i < j))) {
        curves.RemoveAt(j);
        removed = true;
        continue;
      }
      // A piece that runs on along another keeps only its own part.
      if (i < j) {
        const auto off = [&](double t) { return other->DistanceToPoint(piece->PointOn(t)) > tolerance; };
        const Spans spans = Where(off, piece->GetTMin(), piece->GetTMax(), 64);
        if (spans.size() == 1 && (spans[0].first > piece->GetTMin() || spans[0].second < piece->GetTMax()))
          if (CurvePtr own = Part(*piece, snap(*piece, *other, spans[0].first, tolerance),
                                  snap(*piece, *other, spans[0].second, tolerance))) {
            GkCurve3D* kept = own.release();
            curves.RemoveAt(j);
            // Kept at the same place in the list.
            IFC_Array<GkCurve3D> rest;
            while (curves.Count() > j) {
              rest.Add(curves[j]);
              curves.RemoveAt(j);
            }
            curves.Add(kept);
            for (GkCurve3D* r : rest)
              curves.Add(r);
            piece = kept;
          }
      }
    }
    if (!removed)
      ++j;
  }
}

}  // namespace gmk::build

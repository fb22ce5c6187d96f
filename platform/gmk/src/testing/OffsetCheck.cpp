#include <gmk/testing/OffsetCheck.h>

#include "BoxTree.h"
#include "Construct.h"

#include <gmk/GkCurves3D.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace gmk::testing {

namespace {

using gmk::build::BoxTree;

// The curves in a tree of their spans' boxes, for their distances from points.
class Index {
 public:
  explicit Index(std::vector<const GkCurve3D*> curves) : m_curves(std::move(curves)), m_tree(boxes(m_curves)) {}

  // The least distance from p, and the curves within `eps` of it.
  double Nearest(const GkCartPoint3D& p, double from, double eps, std::vector<std::size_t>* nearest = nullptr) const {
    std::vector<std::size_t> seen;
    for (double r = std::max(from, 1e-12); seen.empty() && r < 1e200; r *= 2)
      m_tree.AnyNear(p, r, [&](std::size_t i) {
        seen.push_back(i);
        return false;
      });
    std::sort(seen.begin(), seen.end());
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    std::vector<double> distances;
    double best = 1e300;
    for (std::size_t i : seen) {
      distances.push_back(gmk::build::DistanceTo(*m_curves[i], p));
      best = std::min(best, distances.back());
    }
    if (nearest)
      for (std::size_t k = 0; k < seen.size(); ++k)
        if (distances[k] <= best + eps)
          nearest->push_back(seen[k]);
    return best;
  }

  // Whether a curve comes within eps of p.
  bool Within(const GkCartPoint3D& p, double eps) const {
    return m_tree.AnyNear(p, eps, [&](std::size_t i) { return gmk::build::DistanceTo(*m_curves[i], p) <= eps; });
  }
  // Whether a curve comes nearer p than r.
  bool Nearer(const GkCartPoint3D& p, double r) const {
    return m_tree.AnyNear(p, r, [&](std::size_t i) { return gmk::build::DistanceTo(*m_curves[i], p) < r; });
  }

 private:
  static BoxTree boxes(const std::vector<const GkCurve3D*>& curves) {
    std::vector<BoxTree::Entry> entries;
    const double size = gmk::build::TypicalSize(curves, 1e-9);
    for (std::size_t i = 0; i < curves.size(); ++i)
      gmk::build::SpanBoxes(*curves[i], size, 0, i, entries);
    return BoxTree(std::move(entries));
  }
  std::vector<const GkCurve3D*> m_curves;
  BoxTree m_tree;
};

// The first few faults of each kind.
class Faults {
 public:
  Faults() { m_out.precision(9); }
  void Add(const std::string& kind, const GkCartPoint3D& p, double value) {
    int& count = m_counts[kind];
    if (++count > 3)
      return;
    m_out << kind << " at (" << p.x << ", " << p.y << ", " << p.z << "): " << value << "; ";
  }
  std::string Text() const {
    std::ostringstream all;
    all << m_out.str();
    for (const auto& [kind, count] : m_counts)
      if (count > 3)
        all << count << " of " << kind << "; ";
    return all.str();
  }

 private:
  std::ostringstream m_out;
  std::map<std::string, int> m_counts;
};

double parameter(const GkCurve3D& c, int k, int of) {
  return k == of ? c.GetTMax() : c.GetTMin() + (c.GetTMax() - c.GetTMin()) * k / of;
}

// Samples of a segment, a circular arc, another curve.
int samplesOf(const GkCurve3D& c, int segment, int arc, int other) {
  if (dynamic_cast<const GkLineSegment3D*>(&c))
    return segment;
  const auto* a = dynamic_cast<const GkArc3D*>(&c);
  return a && a->IsCircle() ? arc : other;
}

}  // namespace

std::string OffsetFaults(const std::vector<const GkCurve3D*>& path, const GkVector3D& normal, double delta, bool sharp,
                         const GkWireFrame& result, double eps) {
  Faults faults;
  if (path.empty())
    return "no path";
  GkVector3D n = normal;
  n.Normalize();
  const double d = std::fabs(delta), side = delta > 0 ? 1 : -1;
  GkCube box;
  for (const GkCurve3D* c : path)
    box.Include(c->StartPoint()), box.Include(c->EndPoint());
  const double keep = 1e-10 * (1 + box.min.DistanceTo(box.max) + d);
  const bool closed = path.size() > 1 ? path.front()->StartPoint().IsEqual(path.back()->EndPoint(), eps)
                                      : path.front()->IsClosed();
  const Index pathIndex(path);
  const auto parallel = [&](const GkCurve3D& c, double t) {
    GkVector3D left = n.Cross(gmk::build::UnitTangent(c, t));
    left.Normalize();
    return c.PointOn(t) + left * delta;
  };
  // The legs of the mitres of sharp joins: at each corner that turns away
  // from the side asked, the runs of the two pieces' parallels on from the
  // corner until they meet.
  std::vector<std::unique_ptr<GkCurve3D>> legs;
  for (std::size_t i = 0; sharp && (i + 1 < path.size() || (closed && path.size() > 1 && i < path.size())); ++i) {
    const GkCurve3D& a = *path[i];
    const GkCurve3D& b = *path[(i + 1) % path.size()];
    const GkVector3D ta = gmk::build::UnitTangent(a, a.GetTMax()), tb = gmk::build::UnitTangent(b, b.GetTMin());
    const GkCartPoint3D ea = parallel(a, a.GetTMax()), sb = parallel(b, b.GetTMin());
    const GkVector3D c = ta.Cross(tb), w = sb - ea;
    if (!(c.LengthSquared() > 1e-20))
      continue;
    const double s = w.Cross(tb).Dot(c) / c.LengthSquared(), r = ta.Cross(w).Dot(c) / c.LengthSquared();
    if (s > 0 && r > 0) {
      legs.push_back(std::make_unique<GkLineSegment3D>(ea, ea + ta * s));
      legs.push_back(std::make_unique<GkLineSegment3D>(sb - tb * r, sb));
    }
  }
  std::vector<const GkCurve3D*> legCurves;
  for (const auto& leg : legs)
    legCurves.push_back(leg.get());
  const Index legIndex(legCurves);
  // Every sample of the result.
  std::vector<const GkCurve3D*> edges;
  for (std::size_t e = 0; e < result.EdgeCount(); ++e) {
    const GkCurve3D& c = *result.GetEdge(e).curve;
    edges.push_back(&c);
    const int count = samplesOf(c, 4, 8, 24);
    for (int k = 0; k <= count; ++k) {
      const GkCartPoint3D q = c.PointOn(parameter(c, k, count));
      std::vector<std::size_t> nearest;
      const double away = pathIndex.Nearest(q, d + 2 * eps, eps, &nearest);
      if (away < d - eps) {
        faults.Add("nearer the path than the distance", q, away);
        continue;
      }
      if (away > d + eps) {
        if (!legIndex.Within(q, eps))
          faults.Add("farther from the path than the distance", q, away);
        continue;
      }
      // On the side asked of a piece it is nearest inside it, or, where it
      // is nearest a corner, of a piece there (not beyond an open path's
      // end): where the offset is cut it may lie on the other side of a
      // piece it is as near.
      bool onSide = false;
      const auto asked = [&](const GkVector3D& tangent, const GkCartPoint3D& foot) {
        return side * n.Dot(tangent.Cross(q - foot)) >= -eps;
      };
      for (std::size_t i : nearest) {
        const GkCurve3D& piece = *path[i];
        const double t = piece.PointProjection(q);
        const GkCartPoint3D foot = piece.PointOn(t);
        const GkVector3D tangent = gmk::build::UnitTangent(piece, t);
        const bool atStart = foot.IsEqual(piece.StartPoint(), eps), atEnd = foot.IsEqual(piece.EndPoint(), eps);
        if (!atStart && !atEnd) {
          onSide = onSide || asked(tangent, foot);
          continue;
        }
        // At a corner, on the side asked of either piece there (together
        // they hold the turn of a convex corner); at an open path's end
        // not beyond it.
        const std::size_t last = path.size() - 1;
        const bool first = atStart && i == 0 && !closed, end = atEnd && i == last && !closed;
        if ((first && (q - foot).Dot(tangent) < -eps) || (end && (q - foot).Dot(tangent) > eps))
          continue;
        onSide = onSide || asked(tangent, foot);
        if (atStart && !first) {
          const GkCurve3D& before = *path[i == 0 ? last : i - 1];
          onSide = onSide || asked(gmk::build::UnitTangent(before, before.GetTMax()), foot);
        }
        if (atEnd && !end) {
          const GkCurve3D& after = *path[i == last ? 0 : i + 1];
          onSide = onSide || asked(gmk::build::UnitTangent(after, after.GetTMin()), foot);
        }
      }
      if (!onSide)
        faults.Add("on the other side", q, away);
    }
  }
  // Every point at the distance on that side.
  const Index resultIndex(edges);
  std::size_t kept = 0;
  // A point at the distance whose neighbourhood holds nothing farther (on
  // a line the path folds to at the distance) bounds nothing: it is not
  // asked for.
  const double step = 1e-3 * d;
  const auto covered = [&](const GkCartPoint3D& q) {
    std::vector<std::size_t> nearest;
    if (pathIndex.Nearer(q, d - keep) || pathIndex.Nearest(q, d + 2 * eps, eps, &nearest) < d - keep)
      return;
    const GkCurve3D& piece = *path[nearest.front()];
    GkVector3D away = q - piece.PointOn(piece.PointProjection(q));
    if (!away.Normalize() || pathIndex.Nearest(q + away * step, d + step, eps) < d + step / 2)
      return;
    // With sharp joins a mitre's leg runs there instead, whether it is
    // kept or folds the offset onto itself.
    if (legIndex.Within(q, eps))
      return;
    ++kept;
    if (!resultIndex.Within(q, eps))
      faults.Add("at the distance but not on the result", q, d);
  };
  double spacing = 0;
  for (const GkCurve3D* c : path) {
    const int count = samplesOf(*c, 8, 16, 48);
    GkCartPoint3D previous = parallel(*c, c->GetTMin());
    for (int k = 0; k <= count; ++k) {
      const GkCartPoint3D q = parallel(*c, parameter(*c, k, count));
      spacing = std::max(spacing, q.DistanceTo(previous));
      previous = q;
      covered(q);
    }
  }
  if (!sharp)
    for (std::size_t i = 0; i + 1 < path.size() || (closed && path.size() > 1 && i < path.size()); ++i) {
      const GkCurve3D& a = *path[i];
      const GkCurve3D& b = *path[(i + 1) % path.size()];
      const GkVector3D ta = gmk::build::UnitTangent(a, a.GetTMax()), tb = gmk::build::UnitTangent(b, b.GetTMin());
      const double turn = std::atan2(n.Dot(ta.Cross(tb)), ta.Dot(tb));
      // A convex corner on the side asked turns away from it.
      if (!(side * turn < 0))
        continue;
      const GkCartPoint3D corner = b.StartPoint();
      GkVector3D from = n.Cross(ta) * side;
      from.Normalize();
      const GkVector3D across = n.Cross(from);
      for (int k = 1; k < 8; ++k) {
        const double phi = turn * k / 8;
        covered(corner + (from * std::cos(phi) + across * std::sin(phi)) * d);
      }
    }
  // A result larger than the steps between samples must have some among them.
  GkCube extent;
  for (const GkCurve3D* e : edges)
    e->GetGabarit(extent);
  if (kept == 0 && !extent.IsEmpty() && extent.min.DistanceTo(extent.max) > 2 * spacing)
    faults.Add("no point at the distance to cover", path.front()->StartPoint(), d);
  return faults.Text();
}

}  // namespace gmk::testing

/*
 * Builds, checks and measures plane regions, each an array of contours whose first is the outer
 * border and whose others are holes. Nesting, area and containment are decided on polygons stepped
 * from the curves. MakeRegions and OuterContoursBuilder share one path: parentsOf finds the
 * contour around each one, and depthsOf turns that into a level, even for an outer loop and odd
 * for a hole. Contours travel as raw pointers, and the region takes them over in its pointer
 * constructor and AddHole and gives them up in DetachContours.
 */
#include "Persist.h"
#include "PlanarCore.h"

#include <gmk/GkRegion.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

using namespace gmk::detail;

namespace {

const KernelClass<GkRegion> kRegionClass;

Polygon polygonOf(const GkCurve& curve, double sag) {
  SArray<GkCartPoint> points;
  curve.GetPoints(points, sag);
  return points.vector();
}

// The contour `inner` lies inside `outer`: a point of it that is not on
// `outer`'s border lies inside it.
bool liesInside(const Polygon& inner, const Polygon& outer, double eps) {
  // The first point off the border settles the answer, which therefore holds for contours that do
  // not cross; SetCorrect asks polygonsMeet as well. If every point is on the border, as for two
  // equal contours, neither is inside the other.
  for (const GkCartPoint& p : inner) {
    bool onBorder = false;
    for (std::size_t i = 0; i < outer.size() && !onBorder; ++i)
      onBorder = distanceToSegment(p, outer[i], outer[(i + 1) % outer.size()]) <= eps;
    if (!onBorder)
      return pointInPolygon(outer, p, 0);
  }
  return false;
}

// Compares every edge of one with every edge of the other, the modulo adding the edge from the
// last point back to the first. A polygon wholly within another does not meet it, so nesting needs
// liesInside.
bool polygonsMeet(const Polygon& a, const Polygon& b, double eps) {
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j)
      if (segmentsMeet(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()], eps))
        return true;
  return false;
}

// For each contour the index of the smallest one around it, or -1.
std::vector<int> parentsOf(const std::vector<Polygon>& polygons, double eps) {
  const std::size_t n = polygons.size();
  std::vector<double> areas(n);
  for (std::size_t i = 0; i < n; ++i)
    areas[i] = std::fabs(signedArea(polygons[i]));
  // Areas are taken without sign, so direction plays no part. With nested areas 100, 25 and 4, the
  // smallest first gets 100 as parent and then 25, the closer fit. A parent must be strictly
  // larger, which rules out cycles and two equal contours owning each other.
  std::vector<int> parents(n, -1);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      if (i != j && areas[j] > areas[i] && (parents[i] < 0 || areas[j] < areas[std::size_t(parents[i])]) &&
          liesInside(polygons[i], polygons[j], eps))
        parents[i] = int(j);
  return parents;
}

// Counts the steps up to a contour without a parent: parents -1, 0, 1 give depths 0, 1, 2. The
// bound on `d` ends the walk even if the parents formed a ring.
std::vector<int> depthsOf(const std::vector<int>& parents) {
  std::vector<int> depths(parents.size(), 0);
  for (std::size_t i = 0; i < parents.size(); ++i) {
    int d = 0;
    for (int p = parents[i]; p >= 0 && d <= int(parents.size()); p = parents[std::size_t(p)])
      ++d;
    depths[i] = d;
  }
  return depths;
}

}  // namespace

// --------------------------------------------------------------- polygons and grids

void GkPolygon::GetPoints(SArray<GkFloatPoint>& points) const {
  points.Clear();
  for (const GkCartPoint& p : m_points)
    points.Add({float(p.x), float(p.y)});
}

double GkPolygon::SignedArea() const { return signedArea(m_points.vector()); }

void GkPlanarGrid::Clear() {
  m_points.Clear();
  m_triangles.Clear();
}

// Each triangle takes three consecutive indices, so triangle 2 reads entries 6, 7 and 8. An index
// past the end leaves the points untouched.
bool GkPlanarGrid::GetTrianglePoints(std::size_t i, GkCartPoint& p1, GkCartPoint& p2, GkCartPoint& p3) const {
  if (i >= GetTrianglesCount())
    return false;
  p1 = m_points[m_triangles[3 * i]];
  p2 = m_points[m_triangles[3 * i + 1]];
  p3 = m_points[m_triangles[3 * i + 2]];
  return true;
}

// A triangle naming a point the grid does not have is dropped silently, so points must be added
// before the triangles that use them.
void GkPlanarGrid::AddTriangle(std::size_t a, std::size_t b, std::size_t c) {
  if (a < m_points.Count() && b < m_points.Count() && c < m_points.Count()) {
    m_triangles.Add(a);
    m_triangles.Add(b);
    m_triangles.Add(c);
  }
}

// --------------------------------------------------------------- region

GkRegion::GkRegion(const GkContour& outer, bool) { m_contours.Add(new GkContour(outer)); }

// Takes over the contour; null gives a region without contours.
GkRegion::GkRegion(GkContour* outer) {
  if (outer)
    m_contours.Add(outer);
}

GkRegion::GkRegion(const GkRegion& other) : TapeBase(other), GkItem(other) {
  for (const GkContour* c : other.m_contours)
    m_contours.Add(new GkContour(*c));
}

GkRegion& GkRegion::operator=(const GkRegion& other) {
  if (this != &other) {
    // Copying first means that a failed copy leaves this region as it was. The old contours go
    // away with `copy`.
    GkRegion copy(other);
    std::swap(m_contours, copy.m_contours);
  }
  return *this;
}

// Without an outer contour the hole is refused, since it would land in first place and be taken
// for the border. On false the caller still owns it.
bool GkRegion::AddHole(GkContour* hole) { return hole && !m_contours.IsEmpty() && m_contours.Add(hole); }

// Runs all the checks before it turns any contour, so a region that fails keeps its directions.
// Each contour must be closed, free of self-intersection and of nonzero area; holes must lie
// inside the outer one without touching it or each other.
bool GkRegion::SetCorrect() {
  if (m_contours.IsEmpty())
    return false;
  std::vector<Polygon> polygons;
  for (GkContour* c : m_contours) {
    if (!c->IsClosed() || c->IsSelfIntersect(Math::LengthEps, true))
      return false;
    polygons.push_back(polygonOf(*c, 0));
    if (polygons.back().size() < 3 || std::fabs(signedArea(polygons.back())) <= 0)
      return false;
  }
  for (std::size_t i = 1; i < polygons.size(); ++i) {
    if (!liesInside(polygons[i], polygons[0], Math::LengthEps) ||
        polygonsMeet(polygons[i], polygons[0], Math::LengthEps))
      return false;
    // Nesting is tested both ways, because either hole may be the larger one.
    for (std::size_t j = 1; j < i; ++j)
      if (polygonsMeet(polygons[i], polygons[j], Math::LengthEps) ||
          liesInside(polygons[i], polygons[j], Math::LengthEps) || liesInside(polygons[j], polygons[i], Math::LengthEps))
        return false;
  }
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const bool counterClockwise = signedArea(polygons[i]) > 0;
    // The outer contour must run counterclockwise and the holes clockwise. A hole with signed area
    // +4 is counterclockwise at an index other than 0, so it is turned around.
    if (counterClockwise != (i == 0))
      m_contours[i]->Inverse();
  }
  return true;
}

// The pointers are handed over, outer contour first, and then detached, so the region ends up
// empty and no longer owns them.
void GkRegion::DetachContours(PArray<GkContour>& contours) {
  for (GkContour* c : m_contours)
    contours.Add(c);
  m_contours.DetachAll();
}

bool GkRegion::CalculatePolygons(SArray<GkPolygon>& polygons, double accuracy) const {
  polygons.Clear();
  for (const GkContour* c : m_contours) {
    SArray<GkCartPoint> points;
    c->GetPoints(points, accuracy);
    // A closed curve may repeat its first point at the end. The copy is dropped because the
    // polygon closes by itself: a square stepped as five points is kept as four.
    if (points.Count() > 1 && points.Last().IsEqual(points[0], 1e-12))
      points.RemoveAt(points.Count() - 1);
    polygons.Add(GkPolygon(points));
  }
  return !polygons.IsEmpty();
}

double GkRegion::Area(double sag) const {
  double area = 0;
  for (std::size_t i = 0; i < m_contours.Count(); ++i) {
    const double a = std::fabs(signedArea(polygonOf(*m_contours[i], sag)));
    // Sizes are taken without sign, so the result does not depend on SetCorrect having run: an
    // outer 100 with a hole of 4 gives 96.
    area += i == 0 ? a : -a;
  }
  return area;
}

bool GkRegion::Contains(const GkCartPoint& p, double eps) const {
  // Stepped within the tolerance, the polygons put the border where the curves do.
  const double sag = std::max(eps, Math::LengthEps.Get());
  if (m_contours.IsEmpty() || !pointInPolygon(polygonOf(*m_contours[0], sag), p, eps))
    return false;
  for (std::size_t i = 1; i < m_contours.Count(); ++i) {
    const Polygon hole = polygonOf(*m_contours[i], sag);
    // A hole's border belongs to the region, so a point within `eps` of it must be recognised
    // before the test for the hole's inside can reject it.
    bool onBorder = false;
    for (std::size_t k = 0; k < hole.size() && !onBorder; ++k)
      onBorder = distanceToSegment(p, hole[k], hole[(k + 1) % hole.size()]) <= eps;
    // Pure even-odd: no border counts as inside the hole.
    if (!onBorder && pointInPolygon(hole, p, -1))
      return false;
  }
  return true;
}

void GkRegion::Transform(const GkMatrix& matrix) {
  for (GkContour* c : m_contours)
    c->Transform(matrix);
}

// Must read exactly what Write puts out; `object` has to be a GkRegion, as the cast does not check
// it.
void GkRegion::Read(reader& in, void* object) {
  auto* r = static_cast<GkRegion*>(object);
  ReadObjectArray<GkContour>(in, r->m_contours, true);
}

void GkRegion::Write(writer& out, const void* object) {
  WriteObjectArray<GkContour>(out, static_cast<const GkRegion*>(object)->m_contours, true);
}

// --------------------------------------------------------------- constructions

bool MakeRegions(PArray<GkContour>& contours, bool copy, bool correct, PArray<GkRegion>& regions) {
  // `closed` and `polygons` are filled together, and the parents, depths and placements below use
  // the same index. Null, open and degenerate contours are passed over and stay in the caller's
  // array.
  std::vector<GkContour*> closed;
  std::vector<Polygon> polygons;
  for (std::size_t i = 0; i < contours.Count(); ++i) {
    GkContour* c = contours[i];
    if (!c || !c->IsClosed())
      continue;
    Polygon p = polygonOf(*c, 0);
    if (p.size() < 3)
      continue;
    closed.push_back(c);
    polygons.push_back(std::move(p));
  }
  const std::vector<int> parents = parentsOf(polygons, Math::LengthEps);
  const std::vector<int> depths = depthsOf(parents);
  std::vector<std::size_t> order(closed.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting by depth makes the region of an outer contour exist before its holes look for it:
  // depths 1, 0, 2 are handled in the order 1, 0, 2 of their indices. Equal depths keep the
  // caller's order.
  std::stable_sort(order.begin(), order.end(), [&depths](std::size_t a, std::size_t b) { return depths[a] < depths[b]; });
  std::vector<GkRegion*> regionOf(closed.size(), nullptr);
  std::vector<bool> placed(closed.size(), false);
  const std::size_t before = regions.Count();
  for (std::size_t i : order) {
    std::unique_ptr<GkContour> c(copy ? new GkContour(*closed[i]) : closed[i]);
    // An even depth starts a region and an odd one is a hole in its parent's region. For four
    // nested contours that gives two regions with one hole each.
    if (depths[i] % 2 == 0) {
      auto* region = new GkRegion(c.release());
      regions.Add(region);
      regionOf[i] = region;
      placed[i] = true;
    } else if (GkRegion* region = regionOf[std::size_t(parents[i])]; region && region->AddHole(c.get())) {
      c.release();
      placed[i] = true;
    }
    // Without copying, the contour still belongs to the caller's array here, so the pointer must
    // let go of it or it would be deleted twice. A copy that found no place is freed.
    if (!copy)
      c.release();
  }
  if (!copy) {
    // The contours that went into regions leave the caller's array.
    for (std::size_t i = 0; i < closed.size(); ++i)
      if (placed[i])
        contours.DetachAt(std::size_t(contours.IndexOf(closed[i])));
  }
  // Starts at `before`, so regions the caller already had are not touched.
  if (correct)
    for (std::size_t i = before; i < regions.Count(); ++i)
      regions[i]->SetCorrect();
  return regions.Count() > before;
}

// Chains copies of the curves into closed loops and leaves the given curves alone. Null and
// degenerate curves are dropped first, and the result is the number of loops added.
int OuterContoursBuilder(const PArray<GkCurve>& curves, PArray<GkContour>& loops, double eps, bool withInner,
                         uint32_t, IProgressIndicator*) {
  std::vector<const GkCurve*> pool;
  for (const GkCurve* c : curves)
    if (c && !c->IsDegenerate(eps))
      pool.push_back(c);
  std::vector<bool> used(pool.size(), false);
  PArray<GkContour> found;
  for (std::size_t start = 0; start < pool.size(); ++start) {
    if (used[start])
      continue;
    auto loop = std::make_unique<GkContour>(pool[start]->Duplicate());
    std::vector<std::size_t> taken{start};
    used[start] = true;
    // Closed curves are loops of their own.
    bool closed = pool[start]->IsClosed() || loop->EndPoint().IsEqual(loop->StartPoint(), eps);
    while (!closed) {
      // One curve is joined per round and the search then starts again from the front, because the
      // new end may fit a curve that was refused before.
      bool grown = false;
      for (std::size_t k = 0; k < pool.size() && !grown; ++k)
        if (!used[k] && !pool[k]->IsClosed() && loop->AddCurveWithRuledCheck(*pool[k], eps, false, true)) {
          used[k] = true;
          taken.push_back(k);
          grown = true;
        }
      if (!grown)
        break;
      closed = loop->EndPoint().IsEqual(loop->StartPoint(), eps);
    }
    if (!closed) {
      // A chain that does not close bounds nothing; its curves may close another.
      for (std::size_t k : taken)
        used[k] = false;
      used[start] = true;
      continue;
    }
    loop->SetClosed(true);
    found.Add(loop.release());
  }
  std::vector<Polygon> polygons;
  for (const GkContour* c : found)
    polygons.push_back(polygonOf(*c, 0));
  const std::vector<int> parents = parentsOf(polygons, eps);
  const std::vector<int> depths = depthsOf(parents);
  int count = 0;
  // An outer loop, then the loops right inside it, by the loops' order.
  for (std::size_t i = 0; i < found.Count(); ++i) {
    // For three nested loops, `withInner` gives the outer one, its hole and then the innermost as
    // an outer loop again, 3 in all; without it only the outermost comes back. Odd depths are
    // skipped here because their parent adds them below.
    if (depths[i] % 2 != 0 || (!withInner && depths[i] != 0))
      continue;
    // `found` keeps its own loops, so the caller gets copies.
    loops.Add(new GkContour(*found[i]));
    ++count;
    if (!withInner)
      continue;
    for (std::size_t k = 0; k < found.Count(); ++k)
      if (parents[k] == int(i)) {
        loops.Add(new GkContour(*found[k]));
        ++count;
      }
  }
  return count;
}

// The grid is cleared first, so it is empty whenever the result is false.
bool TriangulateRegion(const GkRegion& region, GkPlanarGrid& grid, double sag) {
  grid.Clear();
  const GkContour* outer = region.GetOuter();
  if (!outer)
    return false;
  std::vector<Polygon> holes;
  for (std::size_t i = 1; i < region.GetContoursCount(); ++i)
    holes.push_back(polygonOf(*region.GetContour(i), sag));
  std::vector<GkCartPoint> points;
  std::vector<std::array<std::size_t, 3>> triangles;
  if (!triangulate(polygonOf(*outer, sag), holes, points, triangles))
    return false;
  // The points go in first and in their own order, because the triangles refer to them by index
  // and AddTriangle checks against the points present.
  for (const GkCartPoint& p : points)
    grid.AddPoint(p);
  for (const auto& t : triangles)
    grid.AddTriangle(t[0], t[1], t[2]);
  return true;
}

/*
 * Evaluates, edits, converts and stores two plane curves that are held as point arrays: a chain of
 * straight edges and a Bézier curve. The chain gives every edge one unit of parameter, so a
 * parameter splits into an edge index and a fraction, and its evaluation, trimming and projection
 * all rest on that split. The Bézier curve gets its point and both derivatives from one shared
 * evaluation. Both convert to a NURBS whose degree can be raised on request, and both write their
 * points in the order they read them. The closing functions turn a list of points into
 * interpolation parameters.
 */
#include "CurveAlgo.h"
#include "NurbsCore.h"
#include "Persist.h"

#include <gmk/GkPolyCurve.h>

#include <algorithm>
#include <cmath>

using namespace gmk::detail;

namespace {

const KernelClass<GkPolyline> kPolylineClass;
const KernelClass<GkBezier> kBezierClass;

// Stops as soon as the stream goes bad, so after a failed read the array may hold fewer points
// than the stored count.
void readPoints(reader& in, SArray<GkCartPoint>& points) {
  points.Clear();
  const uint64_t count = in.readCount(16);
  points.Reserve(std::size_t(count));
  for (uint64_t i = 0; i < count && in.good(); ++i)
    points.Add(readPoint(in));
}

}  // namespace

// --------------------------------------------------------------- poly-curves

void GkPolyCurve::GetLineSegments(PArray<GkLineSegment>& segments, double tolerance) const {
  // A step is skipped when it is under the tolerance on both axes. The comparison is strict, so
  // with a tolerance of 0 even coincident neighbours yield a segment.
  for (std::size_t i = 1; i < m_points.Count(); ++i) {
    const GkCartPoint& a = m_points[i - 1];
    const GkCartPoint& b = m_points[i];
    if (std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance)
      continue;
    segments.Add(new GkLineSegment(a, b));
  }
}

// --------------------------------------------------------------- polyline

GkPolyline::GkPolyline(const SArray<GkCartPoint>& points, bool closed) { Init(points, closed); }

void GkPolyline::Init(const SArray<GkCartPoint>& points, bool closed) {
  m_points = points;
  m_closed = closed;
}

// The closed flag adds the edge from the last point back to the first: four points make 4 segments
// closed and 3 open.
std::size_t GkPolyline::SegmentsCount() const {
  const std::size_t n = m_points.Count();
  if (n < 2)
    return 0;
  return m_closed ? n : n - 1;
}

std::size_t GkPolyline::Piece(double t, double& local) const {
  const std::size_t count = SegmentsCount();
  if (count == 0) {
    local = 0;
    return 0;
  }
  t = std::clamp(t, 0.0, double(count));
  std::size_t i = std::min(count - 1, std::size_t(std::floor(t)));
  local = t - double(i);
  return i;
}

GkCartPoint GkPolyline::PointOn(double t) const {
  if (m_points.IsEmpty())
    return {};
  if (SegmentsCount() == 0)
    return m_points[0];
  double local;
  const std::size_t i = Piece(t, local);
  const GkCartPoint& a = m_points[i];
  // The modulo brings the closing segment back to the first point; on an open polyline it changes
  // nothing.
  const GkCartPoint& b = m_points[(i + 1) % m_points.Count()];
  return a + (b - a) * local;
}

// The whole edge vector, because an edge spans one unit of parameter. At an inner vertex it is the
// edge that leaves it, at the end parameter the last edge.
GkVector GkPolyline::FirstDer(double t) const {
  if (SegmentsCount() == 0)
    return {};
  double local;
  const std::size_t i = Piece(t, local);
  return m_points[(i + 1) % m_points.Count()] - m_points[i];
}

// An open polyline whose ends pass the base test also counts as closed, but SegmentsCount goes by
// the flag alone and adds no segment for it.
bool GkPolyline::IsClosed() const { return m_closed || (m_points.Count() > 2 && GkCurve::IsClosed()); }

bool GkPolyline::GetLength(double& length) const {
  length = 0;
  for (std::size_t i = 0; i < SegmentsCount(); ++i)
    length += m_points[i].DistanceTo(m_points[(i + 1) % m_points.Count()]);
  return true;
}

double GkPolyline::NextBreak(double t) const {
  const double tMax = GetTMax();
  // The next vertex strictly after t: 1.5 gives 2, and 2 gives 3, capped at the end.
  return std::min(tMax, std::floor(t) + 1);
}

void GkPolyline::Inverse() {
  // In both cases the point at t moves to SegmentsCount() - t.
  if (m_closed && m_points.Count() > 1) {
    // Closed: the same first point, the vertices the other way round.
    std::reverse(m_points.begin() + 1, m_points.end());
    return;
  }
  m_points.Reverse();
}

void GkPolyline::Transform(const GkMatrix& matrix) {
  for (GkCartPoint& p : m_points)
    p.Transform(matrix);
}

void GkPolyline::Trimm(SArray<GkCartPoint>& points, double t1, double t2, double eps) const {
  points.Clear();
  if (SegmentsCount() == 0 || !(t1 < t2))
    return;
  const auto add = [&points, eps](const GkCartPoint& p) {
    if (points.IsEmpty() || !points.Last().IsEqual(p, eps))
      points.Add(p);
  };
  add(PointOn(t1));
  // Vertices strictly between the ends: from 0.5 to 2 the loop adds vertex 1, and vertex 2 comes
  // from the final add.
  for (double t = std::floor(t1) + 1; t < t2; t += 1)
    add(PointOn(t));
  add(PointOn(t2));
}

// The result is open even when cut from a closed polyline, and its parameters start again at 0: a
// part of an edge at either end takes a full unit.
GkCurve* GkPolyline::Trimmed(double t1, double t2) const {
  if (!(t1 < t2))
    return nullptr;
  SArray<GkCartPoint> points;
  Trimm(points, t1, t2, 0);
  return new GkPolyline(points, false);
}

bool GkPolyline::ChangeFirstPoint(const GkCartPoint& point) {
  if (m_points.IsEmpty())
    return false;
  m_points[0] = point;
  return true;
}

double GkPolyline::PointProjection(const GkCartPoint& p) const {
  double best = 0, bestDistance = -1;
  for (std::size_t i = 0; i < SegmentsCount(); ++i) {
    const GkLineSegment piece(m_points[i], m_points[(i + 1) % m_points.Count()]);
    const double local = piece.PointProjection(p);
    const double d = piece.PointOn(local).DistanceTo(p);
    // The negative start marks that nothing is found yet. The strict comparison keeps the earlier
    // segment on a tie, such as at a shared vertex.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = double(i) + local;
    }
  }
  return best;
}

void GkPolyline::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  for (const GkCartPoint& p : m_points)
    rect.Include(p);
}

GkNurbs* GkPolyline::NurbsCurve(const GkNurbsParameters* parameters) const {
  if (SegmentsCount() == 0)
    return nullptr;
  SArray<GkCartPoint> points = m_points;
  if (m_closed)
    points.Add(m_points[0]);
  // Order 2 with a knot at every vertex: the parameters stay those of the polyline.
  SArray<double> knots;
  // A closed triangle has 4 points here, the first one repeated, and knots 0 0 1 2 3 3: point
  // count plus order.
  knots.Add(0);
  for (std::size_t i = 0; i < points.Count(); ++i)
    knots.Add(double(i));
  knots.Add(double(points.Count() - 1));
  auto* nurbs = new GkNurbs();
  if (!nurbs->Init(2, false, points, SArray<double>(), knots)) {
    delete nurbs;
    return nullptr;
  }
  if (parameters)
    nurbs->RaiseDegree(parameters->degree);
  return nurbs;
}

void GkPolyline::Read(reader& in, void* object) {
  auto* p = static_cast<GkPolyline*>(object);
  // The flag comes before the points, as in Write; the two must change together.
  p->m_closed = in.readBool();
  readPoints(in, p->m_points);
}

void GkPolyline::Write(writer& out, const void* object) {
  const auto* p = static_cast<const GkPolyline*>(object);
  out.writeBool(p->m_closed);
  writePoints(out, p->m_points);
}

// --------------------------------------------------------------- Bézier

GkBezier* GkBezier::Create(const SArray<GkCartPoint>& points) {
  return points.Count() < 2 ? nullptr : new GkBezier(points);
}

namespace {

// The point and derivatives of a Bézier curve by de Casteljau.
void bezierAt(const SArray<GkCartPoint>& points, double t, GkCartPoint& p, GkVector& d1, GkVector& d2) {
  const std::size_t n = points.Count();
  if (n == 0) {
    p = {};
    d1 = d2 = {};
    return;
  }
  std::vector<GkCartPoint> q(points.begin(), points.end());
  d1 = d2 = {};
  // Before a pass, q holds level + 1 live points. The differences must be taken before the pass
  // overwrites them: three points give the second derivative, two the first. A cubic scales them
  // by 6 and 3; with two points the second derivative stays zero.
  for (std::size_t level = n - 1; level > 0; --level) {
    if (level == 2) {
      d2 = (q[2] - q[1]) - (q[1] - q[0]);
      d2 *= double((n - 1) * (n - 2));
    }
    if (level == 1)
      d1 = (q[1] - q[0]) * double(n - 1);
    // Rising i lets the pass work in place, as q[i + 1] still holds the value of the previous
    // level.
    for (std::size_t i = 0; i < level; ++i)
      q[i] = q[i] + (q[i + 1] - q[i]) * t;
  }
  p = q[0];
}

}  // namespace

// t is not clamped, so a value outside 0 to 1 extrapolates the curve.
GkCartPoint GkBezier::PointOn(double t) const {
  GkCartPoint p;
  GkVector d1, d2;
  bezierAt(m_points, t, p, d1, d2);
  return p;
}

GkVector GkBezier::FirstDer(double t) const {
  GkCartPoint p;
  GkVector d1, d2;
  bezierAt(m_points, t, p, d1, d2);
  return d1;
}

GkVector GkBezier::SecondDer(double t) const {
  GkCartPoint p;
  GkVector d1, d2;
  bezierAt(m_points, t, p, d1, d2);
  return d2;
}

void GkBezier::Transform(const GkMatrix& matrix) {
  for (GkCartPoint& p : m_points)
    p.Transform(matrix);
}

GkNurbs* GkBezier::NurbsCurve(const GkNurbsParameters* parameters) const {
  if (m_points.Count() < 2)
    return nullptr;
  // An order equal to the number of control points makes a single span, the Bézier curve itself.
  GkNurbs* nurbs = GkNurbs::Create(int(m_points.Count()), m_points, false);
  if (nurbs && parameters)
    nurbs->RaiseDegree(parameters->degree);
  return nurbs;
}

void GkBezier::Read(reader& in, void* object) { readPoints(in, static_cast<GkBezier*>(object)->m_points); }

void GkBezier::Write(writer& out, const void* object) {
  writePoints(out, static_cast<const GkBezier*>(object)->m_points);
}

// --------------------------------------------------------------- parameters

void CreateChordParams(const SArray<GkCartPoint>& points, bool closed, SArray<double>& parameters) {
  // Running chord lengths: (0,0), (3,4), (3,0) give 0, 5, 9, and closed also 12, one value more
  // than there are points. Coincident neighbours get equal parameters.
  parameters.Clear();
  if (points.IsEmpty())
    return;
  double sum = 0;
  parameters.Add(0);
  for (std::size_t i = 1; i < points.Count(); ++i) {
    sum += points[i].DistanceTo(points[i - 1]);
    parameters.Add(sum);
  }
  if (closed && points.Count() > 1)
    parameters.Add(sum + points.Last().DistanceTo(points[0]));
}

void DefineThroughPointsParams(const SArray<GkCartPoint>& points, GkeSplineParamType type, bool closed,
                               SArray<double>& parameters) {
  paramsThrough(points, type, closed, parameters);
}

// Curve fitting (two arcs between each pair of vertices), spline fitting
// (samples of a B-spline over the vertices as its control frame) and
// straightening of the 2D polyline.
#include "Curves/Db2dPolylineImpl.h"

#include <QV/Db/Db2dVertex.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GePoint2dArray.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Curves/Db2dVertexImpl.h"
#include "Curves/PolylineTemplates.h"
#include "Database/DatabaseImpl.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// An absolute tolerance shared by lengths, sines and the difference of two angles, so it does not
// scale with the size of the drawing.
constexpr double kZero = 1e-10;
// Tangents this close to the chord's direction give no arc.
constexpr double kAngleZero = 1e-6;
// What a polyline outside a database fits with.
constexpr short kDefaultSegments = 8;
constexpr double kKnotTolerance = 1e-9;

using Points = std::vector<QVGePoint2d>;
using Vectors = std::vector<QVGeVector2d>;

// Null for a null entity and for anything that is not a 2D vertex; the loops below rely on this to
// skip foreign entries of the list.
QVDb2dVertexImpl* vertexImplOf(QVDbEntity* entity) {
  auto* vertex = dynamic_cast<QVDb2dVertex*>(entity);
  return vertex != nullptr ? QVDb2dVertexImpl::getImpl(vertex) : nullptr;
}

QVGePoint2d flat(const QVDb2dVertexImpl* vertex) { return QVGePoint2d(vertex->position().x, vertex->position().y); }

// A NaN fails both comparisons and so counts as not near zero; curveFitImpl catches such values
// later with isFiniteValue.
bool nearZero(double value) { return value <= kZero && value >= -kZero; }

QVGeVector2d rotated(QVGeVector2d v, double angle) { return v.rotateBy(angle); }

// The unit vector and its length; the zero vector for a zero length.
QVGeVector2d unit(const QVGeVector2d& v, double& length) {
  QVGeVector2d u(v);
  length = u.normalizeGetLength(1e-300);
  return u;
}

// The counter-clockwise angle from a to b in [0, 2pi).
double ccwAngle(const QVGeVector2d& a, const QVGeVector2d& b) {
  // Cross and dot product carry the same length factor, so neither vector has to be a unit vector.
  // From (1, 0) to (0, -1) atan2 gives -pi/2, which becomes 3pi/2.
  double angle = std::atan2(a.crossProduct(b), a.dotProduct(b));
  if (angle < 0.0)
    angle += 2.0 * kPi;
  return angle;
}

// The tangent at one of three consecutive points of the circle through
// them: at the first (chord 0) or the middle one (chord 1), walking in
// `dir`. T stays as it is where the points give no circle.
void threePointTangent(const Points& points, bool closed, int b, int dir, QVGeVector2d& tangent, int chord) {
  const int d = static_cast<int>(points.size());
  if (d <= 2)
    return;
  // An open polyline has no points beyond its ends: walking back needs b >= 2, walking forward b
  // <= d - 3. A closed one wraps around instead.
  if (!closed && ((dir == -1 && (b < 2 || b > d - 1)) || (dir == 1 && b > d - 3)))
    return;
  const QVGePoint2d& p0 = points[static_cast<std::size_t>(b)];
  // Adding d before the modulo keeps the index non-negative when dir is -1.
  const QVGePoint2d& p1 = points[static_cast<std::size_t>((b + d + dir) % d)];
  const QVGePoint2d& p2 = points[static_cast<std::size_t>((b + d + 2 * dir) % d)];
  if (p0.isEqualTo(p1) || p1.isEqualTo(p2))
    return;
  const QVGeVector2d e = p1 - p0;
  const QVGeVector2d v = p2 - p1;
  const QVGeVector2d f = p2 - p0;
  // The sign tells on which side of the first chord the third point lies, hence which way the
  // circle turns.
  const double s = e.x * f.y - e.y * f.x;
  const double sine = std::sin(e.angleTo(f));
  if (nearZero(sine))
    return;
  // Law of sines: the chord p1-p2 is seen from p0 under the angle between e and f, so its length
  // is 2 * radius * sine.
  const double radius = v.length() / (2.0 * sine);
  const QVGeVector2d& along = chord == 0 ? e : v;
  const double ratio = along.length() / (2.0 * radius);
  // The angle between a chord and the tangent at its start is half the chord's arc, whose sine is
  // the ratio. The clamp keeps rounding from pushing acos out of its domain.
  const double phi = kPi / 2.0 - std::acos(ratio > 1.0 ? 1.0 : (ratio < -1.0 ? -1.0 : ratio));
  // For (1, 0), (0, 1), (-1, 0) with chord 0 the radius is 1 and phi 45 degrees; s is positive, so
  // the chord (-1, 1) turns clockwise to point along (0, 1). The result keeps the chord's length
  // and is not a unit vector.
  QVGeVector2d result = rotated(along, s > 0.0 ? -phi : phi);
  // Walking backwards yields a tangent against the vertex order; the negation makes it point along
  // the polyline again.
  if (dir == -1)
    result = -result;
  tangent = result;
}

// The turning at the vertex before i: the sine of the angle between the
// segments meeting there; 0 where one of them has no length.
double turning(const Points& p, int from, int at, int to) {
  double l1 = 0.0;
  double l2 = 0.0;
  const QVGeVector2d d1 = unit(p[static_cast<std::size_t>(at)] - p[static_cast<std::size_t>(from)], l1);
  const QVGeVector2d d2 = unit(p[static_cast<std::size_t>(to)] - p[static_cast<std::size_t>(at)], l2);
  if (nearZero(l1) || nearZero(l2))
    return 0.0;
  // The absolute value drops left or right. A straight continuation and an exact reversal both
  // give 0.
  return std::fabs(d1.crossProduct(d2));
}

// The two arcs of one segment: the junction, the sweeps and the radii.
struct Biarc {
  // Sweeps are unsigned angles in radians; the direction of each arc is decided by the caller,
  // through the sign of the bulge.
  QVGePoint2d junction;
  double sweep1 = 0.0;
  double sweep2 = 0.0;
  double radius1 = 0.0;
  double radius2 = 0.0;
};

// alpha and beta are the unsigned angles from the chord to t1 and t2, sA and sB the signs of their
// sides, positive for left. The caller has to rule out a zero chord and angles near 0 or pi, since
// L and the sines of both angles are divisors here.
Biarc biarcOf(const QVGePoint2d& from, const QVGePoint2d& to, const QVGeVector2d& t1, const QVGeVector2d& t2,
              double alpha, double beta, double sA, double sB) {
  const QVGeVector2d c = to - from;
  const double L = c.length();
  Biarc arcs;
  if ((sA > 0.0) != (sB > 0.0)) {
    // C shape: the junction lies on the triangle of chord and tangents.
    const double a = alpha / 2.0;
    const double b = beta / 2.0;
    const double g = kPi - a - b;
    // Law of sines in the triangle from, junction, to. With L = 2 and both angles 90 degrees, a =
    // b = 45 degrees, side is 1.414 and both radii come to 1: two quarter circles forming a half
    // circle.
    const double side = L * std::sin(b) / std::sin(g);
    arcs.junction = from + rotated(c / L, sA > 0.0 ? a : -a) * side;
    arcs.sweep1 = alpha;
    arcs.sweep2 = beta;
    arcs.radius1 = side * std::cos(a) / std::sin(alpha);
    arcs.radius2 = (L * std::sin(a) / std::sin(g)) * std::cos(b) / std::sin(beta);
    return arcs;
  }
  // Equal angles make the tangents parallel, and g below would be 0 and a divisor. By symmetry the
  // junction is then the chord's midpoint: L = 4 and 30 degrees give two arcs of 60 degrees with
  // radius 2.
  if (std::fabs(alpha - beta) <= kZero) {
    arcs.junction = from + c / 2.0;
    arcs.sweep1 = arcs.sweep2 = 2.0 * alpha;
    arcs.radius1 = arcs.radius2 = (L / 4.0) / std::sin(alpha);
    return arcs;
  }
  // General S shape: the junction divides the line of the centres.
  double a1 = alpha;
  double b1 = kPi - beta;
  // The two tangent lines and the chord form a triangle. When alpha exceeds beta, they meet on the
  // other side of the chord and both angles turn into their supplements: 60 and 30 degrees give a1
  // = 120, b1 = 30 and g = 30.
  if (alpha + b1 > kPi) {
    a1 = kPi - alpha;
    b1 = beta;
  }
  const double g = kPi - a1 - b1;
  const double e1 = L * std::sin(b1) / std::sin(g);
  const double e0 = L * std::sin(a1) / std::sin(g);
  // The junction sits on the bisector of the angle g, at the geometric mean of the distances e1
  // and e0 from the apex to the two end points.
  const double h = std::sqrt(e0 * e1);
  const double half = g / 2.0;
  // A circle touching a line at P and passing through Q has the radius |PQ|^2 / (2 * distance of Q
  // from the line). The law of cosines supplies |PQ|^2, and h * sin(half) is the distance.
  arcs.radius1 = (e1 * e1 + h * h - 2.0 * e1 * h * std::cos(half)) / (2.0 * h * std::sin(half));
  arcs.radius2 = (e0 * e0 + h * h - 2.0 * e0 * h * std::cos(half)) / (2.0 * h * std::sin(half));
  double ignored = 0.0;
  // Each centre lies at a right angle to its tangent, on the side to which the arc turns; in an S
  // shape the two arcs turn opposite ways, hence the opposite signs.
  const QVGeVector2d q1 = unit(rotated(t1, sA > 0.0 ? -kPi / 2.0 : kPi / 2.0), ignored);
  const QVGeVector2d q2 = unit(rotated(t2, sB > 0.0 ? kPi / 2.0 : -kPi / 2.0), ignored);
  const QVGePoint2d c1 = from + q1 * arcs.radius1;
  const QVGePoint2d c2 = to + q2 * arcs.radius2;
  const QVGeVector2d d = c2 - c1;
  arcs.junction = c1 + d * (arcs.radius1 / (arcs.radius1 + arcs.radius2));
  // Seen from c1 the start lies along -q1 and the junction along d; seen from c2 the junction lies
  // along -d and the end along -q2, which is the same angle as from d to q2. A positive sA means
  // clockwise first, then counter-clockwise; otherwise each sweep is the rest of the full turn.
  const double phi1 = ccwAngle(d, -q1);
  const double phi2 = ccwAngle(d, q2);
  arcs.sweep1 = sA > 0.0 ? phi1 : 2.0 * kPi - phi1;
  arcs.sweep2 = sA > 0.0 ? phi2 : 2.0 * kPi - phi2;
  return arcs;
}

bool isFiniteValue(double value) { return std::isfinite(value); }

}  // namespace

// ============================================================ straightening

QVDB::ErrorStatus QVDb2dPolylineImpl::straighten(QVDb2dPolyline*, bool resetBulges) {
  std::vector<QVDbEntity*> kept;
  std::vector<QVDbEntity*> dropped;
  QVDb2dVertexImpl* lastKept = nullptr;
  {
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    for (; !it->done(); it->step()) {
      QVDbEntity* entity = it->entity(QVDB::kForWrite);
      QVDb2dVertexImpl* vertex = vertexImplOf(entity);
      if (vertex == nullptr)
        continue;
      const QVDB::Vertex2dType kind = vertex->vertexType();
      if (kind == QVDB::kVertex2dSimple || kind == QVDB::kVertex2dSplineControl) {
        if (resetBulges)
          vertex->m_bulge = 0.0;
        vertex->setVertexType(QVDB::kVertex2dSimple);
        lastKept = vertex;
        kept.push_back(entity);
      } else {
        // A fit vertex carries the end of the width taper that was split for it. A segment from 0
        // to 4 split at width 2 ends at 2, and its junction ends at 4; handing the 4 back restores
        // the whole taper.
        if (lastKept != nullptr)
          lastKept->m_endWidth = vertex->m_endWidth;
        dropped.push_back(entity);
      }
    }
  }
  // The iterator is gone by now, so the list can change. Resident vertices are erased, not
  // deleted.
  if (isDatabaseResident()) {
    for (QVDbEntity* vertex : dropped)
      vertex->erase(true);
  } else {
    // Outside a database the list holds the vertices themselves.
    clearEntityList();
    for (QVDbEntity* vertex : kept)
      append(vertex);
    // Deleted last, when the rebuilt list no longer refers to them.
    for (QVDbEntity* vertex : dropped)
      delete vertex;
  }
  setPolyType(QVDB::kPoly2dSimple);
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDb2dPolylineImpl::convertToPolyType(QVDB::Poly2dType type) {
  switch (type) {
    case QVDB::kPoly2dQuadSpline:
    case QVDB::kPoly2dCubicSpline: {
      const QVDbDatabase* db = database();
      const short segments = db != nullptr ? db->splinesegs() : kDefaultSegments;
      // A refused fit leaves the polyline as it was.
      if (db == nullptr || segments == 0)
        return splineFit(type, segments);
      straighten(nullptr, true);
      return splineFit(type, segments);
    }
    case QVDB::kPoly2dFitCurve:
      straighten(nullptr, true);
      return curveFitImpl(nullptr, false);
    case QVDB::kPoly2dSimple:
      // Bulges stay, so a polyline with plain arcs keeps them.
      straighten(nullptr, false);
      return QVDB::eOk;
    default:
      return QVDB::eInvalidInput;
  }
}

// ============================================================ spline fitting

QVDB::ErrorStatus QVDb2dPolylineImpl::splineFit() {
  return PolylineTemplates::splineFitByHeader(*this, QVDB::kPoly2dQuadSpline, QVDB::kPoly2dCubicSpline);
}

QVDB::ErrorStatus QVDb2dPolylineImpl::splineFit(QVDB::Poly2dType type, short segments) {
  int degree = 0;
  if (type == QVDB::kPoly2dQuadSpline)
    degree = 2;
  else if (type == QVDB::kPoly2dCubicSpline)
    degree = 3;
  else
    return QVDB::eInvalidInput;
  // The count may come from a file; none gives no curve.
  if (segments == 0)
    return QVDB::eInvalidInput;
  // The new vertices need the database that holds the polyline.
  QVDbDatabase* db = database();
  if (db == nullptr || !isDatabaseResident())
    return QVDB::eNoDatabase;
  // Widened to int first, so that even -32768 has a positive counterpart.
  const int perSpan = std::abs(static_cast<int>(segments));

  QVGePoint2dArray control;
  double ws = 0.0;
  double we = 0.0;
  {
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    for (; !it->done(); it->step()) {
      QVDbEntity* entity = it->entity(QVDB::kForWrite);
      QVDb2dVertexImpl* vertex = vertexImplOf(entity);
      if (vertex == nullptr)
        continue;
      // Samples and junctions of an earlier fit go; every other vertex becomes part of the control
      // frame.
      if (vertex->m_flags & (QVDb2dVertexImpl::kCurveFitVertex | QVDb2dVertexImpl::kSplineFitVertex)) {
        entity->erase(true);
        continue;
      }
      // The taper of the whole curve runs from the first control vertex's start width to the last
      // one's end width; the widths between are not used.
      if (control.isEmpty())
        ws = vertex->m_startWidth;
      else
        we = vertex->m_endWidth;
      vertex->m_bulge = 0.0;
      vertex->m_flags = static_cast<std::uint8_t>(vertex->m_flags | QVDb2dVertexImpl::kSplineControlVertex);
      control.push_back(flat(vertex));
    }
  }
  const int n = static_cast<int>(control.size());
  if (n < 3) {
    // The loop has already marked the vertices as control vertices; straightening makes them
    // simple again. Their bulges are zero by now.
    straighten(nullptr, true);
    return QVDB::eNotApplicable;
  }
  const bool frameCloses = control[0].isEqualTo(control[static_cast<unsigned>(n - 1)]);

  QVGeDoubleArray knots;
  const int samples = PolylineTemplates::splineFitFrame(control, degree, isClosed(), perSpan, knots);
  setPolyType(type);

  const QVGeNurbCurve2d spline(degree, QVGeKnotVector(knots, kKnotTolerance), control, isClosed());
  QVGePoint2dArray points;
  spline.getSamplePoints(samples, points);
  if (points.isEmpty())
    return QVDB::eOk;
  // The sampling of a periodic curve leaves out its end, which is its start.
  if (isClosed() && static_cast<int>(points.size()) + 1 == samples)
    points.push_back(QVGePoint2d(points[0]));
  if (frameCloses)
    points.push_back(QVGePoint2d(points[0]));

  // Widths grow with the length along the samples.
  std::vector<double> along(points.size(), 0.0);
  for (unsigned i = 1; i < points.size(); ++i)
    along[i] = along[i - 1] + points[i - 1].distanceTo(points[i]);
  const double total = along.back();
  // Widths 1 to 3 over lengths 0, 4, 8 give a slope of 0.25 and vertices tapering 1 to 2, 2 to 3
  // and 3 to 3. Without length all samples keep the first width.
  double slope = total > 0.0 ? (we - ws) / total : 0.0;
  if (!isFiniteValue(slope))
    slope = 0.0;

  QVDbDatabaseImpl* dbImpl = QVDbDatabaseImpl::getImpl(db);
  QVArray<QVDbEntity*> made;
  for (unsigned i = 0; i < points.size(); ++i) {
    auto* vertex = new QVDb2dVertex;
    dbImpl->takeOwnership(vertex);
    QVDb2dVertexImpl* impl = QVDb2dVertexImpl::getImpl(vertex);
    impl->position() = QVGePoint3d(points[i].x, points[i].y, m_elevation);
    impl->m_startWidth = ws + slope * along[i];
    impl->m_endWidth = i + 1 < points.size() ? ws + slope * along[i + 1] : impl->m_startWidth;
    // Set outright, not added: this mark is what lets curveFitImpl and a later refit tell samples
    // from control vertices.
    impl->m_flags = QVDb2dVertexImpl::kSplineFitVertex;
    made.push_back(vertex);
  }
  const QVDbEntity* first = nullptr;
  {
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    if (!it->done())
      first = it->entity(QVDB::kForRead);
  }
  // The samples follow the first listed vertex as one block, ahead of the remaining control
  // vertices.
  insertVertexAt(first, made);
  if (segments < 0)
    curveFitImpl(nullptr, true);
  return QVDB::eOk;
}

// ============================================================ curve fitting

QVDB::ErrorStatus QVDb2dPolylineImpl::curveFitImpl(QVDb2dPolyline*, bool onlySplineFitVertices) {
  // Earlier junctions must go first, or they would be fitted as vertices. After a spline fit the
  // control frame has to stay, so only the filter below applies.
  if (!onlySplineFitVertices)
    straighten(nullptr, true);
  const QVDB::Vertex2dType taking = onlySplineFitVertices ? QVDB::kVertex2dSplineFit : QVDB::kVertex2dSimple;

  Points p;
  Vectors t;
  std::vector<bool> given;
  int distinct = 0;
  {
    std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
    for (; !it->done(); it->step()) {
      const QVDb2dVertexImpl* vertex = vertexImplOf(it->entity(QVDB::kForWrite));
      if (vertex == nullptr || (onlySplineFitVertices && vertex->vertexType() != QVDB::kVertex2dSplineFit))
        continue;
      const QVGePoint2d point = flat(vertex);
      // Only a point that differs from its predecessor counts: A, A, B gives 2, too few for a
      // circle.
      if (p.empty() || !point.isEqualTo(p.back()))
        ++distinct;
      p.push_back(point);
      const bool hasTangent = (vertex->m_flags & QVDb2dVertexImpl::kTangentGiven) != 0;
      // The stored tangent is an angle from the x axis. A zero vector marks a tangent still to be
      // computed.
      t.push_back(hasTangent ? rotated(QVGeVector2d(1.0, 0.0), vertex->m_tangent) : QVGeVector2d());
      given.push_back(hasTangent);
    }
  }
  // Set before the count is checked, so a polyline with too few points is also marked as
  // curve-fit, without arcs.
  m_polyFlags = static_cast<short>(m_polyFlags | kCurveFit);
  if (distinct < 3)
    return QVDB::eOk;

  const bool closed = isClosed();
  const int m = static_cast<int>(p.size());
  auto at = [m](int i) { return ((i % m) + m) % m; };
  // Shifted by one: w[i] holds the turning at vertex i - 1. For an open polyline w[0] and w[1]
  // stay 0, as its end vertices have no turning.
  std::vector<double> w(static_cast<std::size_t>(m), 0.0);
  if (closed)
    w[0] = turning(p, m - 2 >= 0 ? m - 2 : 0, m - 1, 0);
  for (int i = 1; i < m; ++i) {
    if (i == 1 && !closed)
      continue;
    w[static_cast<std::size_t>(i)] = turning(p, at(i - 2), i - 1, i);
  }

  for (int k = 0; k < m; ++k) {
    if (given[static_cast<std::size_t>(k)])
      continue;
    QVGeVector2d a;
    QVGeVector2d b;
    if (k > 0 || closed)
      a = p[static_cast<std::size_t>(k)] - p[static_cast<std::size_t>(at(k - 1))];
    if (k < m - 1 || closed)
      b = p[static_cast<std::size_t>(at(k + 1))] - p[static_cast<std::size_t>(k)];
    double la = 0.0;
    double lb = 0.0;
    a = unit(a, la);
    b = unit(b, lb);
    QVGeVector2d& tangent = t[static_cast<std::size_t>(k)];
    const bool hasA = !nearZero(la);
    const bool hasB = !nearZero(lb);
    if (hasA && hasB) {
      // By the shift of w these are the turnings at the previous and the next vertex. For the last
      // but one vertex of an open polyline, k + 2 wraps to w[0], which is 0 there.
      double wp = w[static_cast<std::size_t>(k)];
      double wn = w[static_cast<std::size_t>(at(k + 2))];
      const bool bothStraight = nearZero(wp) && nearZero(wn);
      if (nearZero(wp))
        wp = 1.0;
      if (nearZero(wn))
        wn = 1.0;
      // Neighbours without turning give no weights, so the circle through the previous, this and
      // the next point decides. Collinear points leave the tangent zero and the segments straight.
      if (bothStraight)
        threePointTangent(p, closed, at(k - 1), 1, tangent, 1);
      else
        tangent = a * (lb * wn) + b * (la * wp);
    } else if (hasA) {
      // The end of an open polyline, or a point repeated by its successor: the circle is taken
      // from the two points before it, and below from the two after it.
      threePointTangent(p, closed, k, -1, tangent, 0);
    } else if (hasB) {
      threePointTangent(p, closed, k, 1, tangent, 0);
    }
  }
  if (closed) {
    // The first point repeated at the end turns the closing segment into an ordinary pair.
    p.push_back(p[0]);
    t.push_back(t[0]);
  }

  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    // The vertex that starts segment i, counting only the vertices taking
    // part: the ones inserted so far have another kind.
    QVDbEntity* start = nullptr;
    {
      std::size_t seen = 0;
      // Searched from the front for each segment, because the junction inserted for the previous
      // one has changed the list.
      std::unique_ptr<QVDbObjectIterator> it(newIterator(true, true));
      for (; !it->done(); it->step()) {
        QVDbEntity* entity = it->entity(QVDB::kForWrite);
        const QVDb2dVertexImpl* vertex = vertexImplOf(entity);
        if (vertex == nullptr || vertex->vertexType() != taking)
          continue;
        if (seen++ == i) {
          start = entity;
          break;
        }
      }
    }
    QVDb2dVertexImpl* v = vertexImplOf(start);
    if (v == nullptr)
      break;
    const QVGeVector2d c = p[i + 1] - p[i];
    const double L = c.length();
    const QVGeVector2d& t1 = t[i];
    const QVGeVector2d& t2 = t[i + 1];
    // A segment without length or without a tangent at either end stays straight and keeps its
    // widths.
    if (nearZero(L) || t1.length() == 0.0 || t2.length() == 0.0)
      continue;
    const double alpha = c.angleTo(t1);
    const double beta = c.angleTo(t2);
    if (alpha <= kAngleZero || std::fabs(alpha - kPi) <= kAngleZero || beta <= kAngleZero ||
        std::fabs(beta - kPi) <= kAngleZero)
      continue;
    const double sA = c.x * t1.y - c.y * t1.x;
    const double sB = c.x * t2.y - c.y * t2.x;
    const Biarc arcs = biarcOf(p[i], p[i + 1], t1, t2, alpha, beta, sA, sB);
    // A bulge is the tangent of a quarter of the sweep; a quarter circle gives tan(22.5 degrees) =
    // 0.414.
    const double b1 = std::tan(arcs.sweep1 / 4.0);
    const double b2 = std::tan(arcs.sweep2 / 4.0);
    const double l1 = arcs.radius1 * arcs.sweep1;
    const double l2 = arcs.radius2 * arcs.sweep2;
    const double ws = v->m_startWidth;
    const double we = v->m_endWidth;
    // The width at the junction divides the taper by arc length: from 0 to 4 with lengths 3 and 1
    // it is 3.
    const double wJ = ws + (we - ws) * l1 / (l1 + l2);
    // Checked before anything is written, so a segment whose arcs cannot be computed remains as it
    // was.
    if (!isFiniteValue(b1) || !isFiniteValue(b2) || !isFiniteValue(wJ) || !isFiniteValue(arcs.junction.x) || !isFiniteValue(arcs.junction.y))
      continue;
    v->m_endWidth = wJ;
    // A tangent left of the chord at the start means the arc turns clockwise, a negative bulge; at
    // the end it means counter-clockwise, hence the opposite signs for the junction.
    v->m_bulge = sA > 0.0 ? -b1 : b1;

    auto* junction = new QVDb2dVertex;
    // Copied for the properties of the start vertex; flags, widths, bulge, tangent and identifier
    // belong to that vertex alone and are all overwritten below.
    junction->copyFrom(start);
    QVDb2dVertexImpl* impl = QVDb2dVertexImpl::getImpl(junction);
    impl->position() = QVGePoint3d(arcs.junction.x, arcs.junction.y, m_elevation);
    impl->m_flags = QVDb2dVertexImpl::kCurveFitVertex;
    impl->m_startWidth = wJ;
    impl->m_endWidth = we;
    impl->m_bulge = sB > 0.0 ? b2 : -b2;
    impl->m_tangent = 0.0;
    impl->m_vertexId = 0;
    insertVertexAt(start, junction);
  }
  return QVDB::eOk;
}

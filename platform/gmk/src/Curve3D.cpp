/*
 * Gives space curves their default behaviour and implements the segment, line, polyline, Hermite
 * cubic, trimmed curve and contour. The defaults work by sampling or numeric search, and a kind
 * overrides them where a direct formula exists. Flat leads from space to plane: a kind maps its
 * own points through the matrix and drops z, or passes the call on to the curves it holds, and
 * GetFlatCurve rejects images that collapse. Read and Write of a kind form a pair and must keep
 * the same field order.
 */
#include <gmk/GkFloatPolygon3D.h>
#include <gmk/GkSurfaces.h>
#include "ChainAlgo.h"
#include "CurveAlgo.h"
#include "NurbsCore.h"
#include "Persist.h"

#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkTrimmedCurve.h>

#include <algorithm>
#include <cmath>

using namespace gmk::detail;

namespace {

const KernelClass<GkLineSegment3D> kSegment3DClass;
const KernelClass<GkLine3D> kLine3DClass;
const KernelClass<GkPolyline3D> kPolyline3DClass;
const KernelClass<GkHermit3D> kHermiteClass;
const KernelClass<GkTrimmedCurve3D> kTrimmed3DClass;
const KernelClass<GkContour3D> kContour3DClass;

// The point is taken by value because Transform changes it in place.
GkCartPoint flatPoint(GkCartPoint3D p, const GkMatrix3D& matrix) {
  matrix.Transform(p);
  return p.XY();
}

// Reads an object of type T that the record owns; damage otherwise.
template <class T>
T* readOwned(reader& in) {
  TapeBase* read = in.readOwnedObject();
  T* object = dynamic_cast<T*>(read);
  // A null object counts as damage just like one of the wrong class. The caller gets null and the
  // stream is already marked.
  if (!object) {
    delete read;
    in.setState(io::damagedbit | io::failbit);
  }
  return object;
}

}  // namespace

// --------------------------------------------------------------- base

GkVector3D GkCurve3D::SecondDer(double t) const { return numericSecondDer(*this, t); }

bool GkCurve3D::GetSurfaceCurve(std::unique_ptr<GkCurve>&, std::unique_ptr<GkSurface>&, uint32_t) const {
  return false;
}

// Gives the parameter step that moves the point by about LengthEps: at speed 100 it is a hundredth
// of LengthEps. Where the curve stands still the division is avoided and LengthEps itself is used.
double GkCurve3D::GetTRegion(double t) const {
  const double speed = FirstDer(t).Length();
  return speed > 1e-30 ? Math::LengthEps / speed : Math::LengthEps;
}

bool GkCurve3D::IsClosed() const { return StartPoint().IsEqual(EndPoint(), Math::LengthEps); }

bool GkCurve3D::IsDegenerate(double eps) const {
  const GkCartPoint3D start = StartPoint();
  for (double t : stepParameters(*this, 0))
    if (!PointOn(t).IsEqual(start, eps))
      return false;
  return true;
}

bool GkCurve3D::GetLength(double& length) const {
  // A numeric length over the whole range; kinds with straight pieces override it with exact sums.
  length = LengthBetween(GetTMin(), GetTMax());
  return true;
}

double GkCurve3D::LengthBetween(double t1, double t2) const { return lengthBetween(*this, t1, t2); }

double GkCurve3D::Step(double t, double sag) const { return stepBySag(*this, t, sag); }

void GkCurve3D::GetPoints(SArray<GkCartPoint3D>& points, double sag) const {
  points.Clear();
  for (double t : stepParameters(*this, sag))
    points.Add(PointOn(t));
}

double GkCurve3D::NextBreak(double) const { return GetTMax(); }

GkCurve3D* GkCurve3D::Trimmed(double t1, double t2) const {
  // The negated comparison also refuses NaN limits. Limits outside the range are refused, not
  // clamped, so callers have to clamp them first.
  if (!(t1 < t2) || t1 < GetTMin() || t2 > GetTMax())
    return nullptr;
  return new GkTrimmedCurve3D(*this, t1, t2, 1);
}

double GkCurve3D::PointProjection(const GkCartPoint3D& p) const { return nearestParameter(*this, p); }

// As good as the projection it rests on: a search that settles on a farther point gives a larger
// distance.
double GkCurve3D::DistanceToPoint(const GkCartPoint3D& p) const {
  return PointOn(PointProjection(p)).DistanceTo(p);
}

void GkCurve3D::GetGabarit(GkCube& cube) const {
  cube.SetEmpty();
  for (double t : stepParameters(*this, Math::visualSag * 0.1))
    cube.Include(PointOn(t));
}

GkCurve* GetFlatCurve(const GkCurve3D& curve, const GkMatrix3D& matrix, double eps) {
  GkCurve* flat = curve.Flat(matrix);
  // Lines are let through because GkLine3D::Flat has already refused one seen end on. A curve that
  // is a point in space as well keeps its point-like image.
  if (flat && flat->Type() != pt_Line && flat->IsDegenerate(eps) && !curve.IsDegenerate(eps)) {
    // A curve seen edge on has no plane image worth the name.
    delete flat;
    return nullptr;
  }
  return flat;
}

// --------------------------------------------------------------- segment, line

bool GkLineSegment3D::GetLength(double& length) const {
  length = m_p1.DistanceTo(m_p2);
  return true;
}

void GkLineSegment3D::Transform(const GkMatrix3D& matrix) {
  m_p1.Transform(matrix);
  m_p2.Transform(matrix);
}

// Gives a plain segment with a parameter of its own, not a trimmed wrapper, so t1 and t2 do not
// carry over to the result.
GkCurve3D* GkLineSegment3D::Trimmed(double t1, double t2) const {
  return t1 < t2 ? new GkLineSegment3D(PointOn(t1), PointOn(t2)) : nullptr;
}

double GkLineSegment3D::PointProjection(const GkCartPoint3D& p) const {
  const GkVector3D d = m_p2 - m_p1;
  const double l = d.LengthSquared();
  // The foot is held between the ends, and a segment of zero length answers 0 instead of dividing
  // by zero.
  return l > 0 ? std::clamp((p - m_p1).Dot(d) / l, 0.0, 1.0) : 0;
}

GkCurve* GkLineSegment3D::Flat(const GkMatrix3D& matrix) const {
  return new GkLineSegment(flatPoint(m_p1, matrix), flatPoint(m_p2, matrix));
}

void GkLineSegment3D::Read(reader& in, void* object) {
  auto* s = static_cast<GkLineSegment3D*>(object);
  s->m_p1 = readPoint3D(in);
  s->m_p2 = readPoint3D(in);
}

void GkLineSegment3D::Write(writer& out, const void* object) {
  const auto* s = static_cast<const GkLineSegment3D*>(object);
  writePoint(out, s->m_p1);
  writePoint(out, s->m_p2);
}

void GkLine3D::Transform(const GkMatrix3D& matrix) {
  // A second point is moved along with the origin, and their difference gives the new direction.
  // That cancels the matrix's shift, which must not affect a direction. It has to be taken before
  // the origin changes.
  GkCartPoint3D ahead = m_origin + m_direction.Vector();
  m_origin.Transform(matrix);
  ahead.Transform(matrix);
  m_direction = GkDirection3D(ahead - m_origin);
}

// The cut piece is a finite segment, so its parameter is no longer the distance along the line.
GkCurve3D* GkLine3D::Trimmed(double t1, double t2) const {
  return t1 < t2 ? new GkLineSegment3D(PointOn(t1), PointOn(t2)) : nullptr;
}

double GkLine3D::PointProjection(const GkCartPoint3D& p) const {
  // The dot product is the parameter only because the direction has unit length.
  return std::clamp((p - m_origin).Dot(m_direction.Vector()), GetTMin(), GetTMax());
}

GkCurve* GkLine3D::Flat(const GkMatrix3D& matrix) const {
  const GkCartPoint origin = flatPoint(m_origin, matrix);
  const GkVector along = flatPoint(m_origin + m_direction.Vector(), matrix) - origin;
  // A line seen end on maps to a single point and has no plane line, so the result is null.
  if (!(along.Length() > Math::lengthEpsilon))
    return nullptr;
  return new GkLine(origin, along);
}

void GkLine3D::Read(reader& in, void* object) {
  auto* l = static_cast<GkLine3D*>(object);
  l->m_origin = readPoint3D(in);
  l->m_direction = GkDirection3D(readVector3D(in));
}

void GkLine3D::Write(writer& out, const void* object) {
  const auto* l = static_cast<const GkLine3D*>(object);
  writePoint(out, l->m_origin);
  writeVector(out, l->m_direction.Vector());
}

// --------------------------------------------------------------- polyline

GkPolyline3D::GkPolyline3D(const SArray<GkCartPoint3D>& points, bool closed) { Init(points, closed); }

// A closed polyline gets its last edge from the flag, running from the last point back to the
// first, so the first point need not be repeated at the end.
void GkPolyline3D::Init(const SArray<GkCartPoint3D>& points, bool closed) {
  m_points = points;
  m_closed = closed;
}

// Four points make four edges when closed and three when open; fewer than two make none.
std::size_t GkPolyline3D::SegmentsCount() const {
  const std::size_t n = m_points.Count();
  if (n < 2)
    return 0;
  return m_closed ? n : n - 1;
}

GkCartPoint3D GkPolyline3D::PointOn(double t) const {
  if (m_points.IsEmpty())
    return {};
  const std::size_t count = SegmentsCount();
  if (count == 0)
    return m_points[0];
  t = std::clamp(t, 0.0, double(count));
  // The upper end belongs to the last edge. With three open points, t = 2 gives edge 1 at share 1,
  // which is the third point; without the limit the index would run past the edges.
  const std::size_t i = std::min(count - 1, std::size_t(std::floor(t)));
  const GkCartPoint3D& a = m_points[i];
  // The remainder wraps the closing edge round to point 0.
  const GkCartPoint3D& b = m_points[(i + 1) % m_points.Count()];
  return a + (b - a) * (t - double(i));
}

// Each edge takes 1 of the parameter, so the derivative is the edge vector itself. At a corner it
// is that of the edge ahead, and at the very end that of the last edge.
GkVector3D GkPolyline3D::FirstDer(double t) const {
  const std::size_t count = SegmentsCount();
  if (count == 0)
    return {};
  const std::size_t i = std::min(count - 1, std::size_t(std::floor(std::clamp(t, 0.0, double(count)))));
  return m_points[(i + 1) % m_points.Count()] - m_points[i];
}

// Ends that meet also count as closed without the flag, but only with more than two points, so a
// there-and-back or point-like pair does not.
bool GkPolyline3D::IsClosed() const { return m_closed || (m_points.Count() > 2 && GkCurve3D::IsClosed()); }

bool GkPolyline3D::GetLength(double& length) const {
  length = 0;
  for (std::size_t i = 0; i < SegmentsCount(); ++i)
    length += m_points[i].DistanceTo(m_points[(i + 1) % m_points.Count()]);
  return true;
}

double GkPolyline3D::NextBreak(double t) const { return std::min(GetTMax(), std::floor(t) + 1); }

// A closed polyline keeps its start: 0, 1, 2, 3 becomes 0, 3, 2, 1. An open one is turned end for
// end.
void GkPolyline3D::Inverse() {
  if (m_closed && m_points.Count() > 1)
    std::reverse(m_points.begin() + 1, m_points.end());
  else
    m_points.Reverse();
}

void GkPolyline3D::Transform(const GkMatrix3D& matrix) {
  for (GkCartPoint3D& p : m_points)
    p.Transform(matrix);
}

GkCurve* GkPolyline3D::Flat(const GkMatrix3D& matrix) const {
  SArray<GkCartPoint> points;
  for (const GkCartPoint3D& p : m_points)
    points.Add(flatPoint(p, matrix));
  return new GkPolyline(points, m_closed);
}

void GkPolyline3D::Read(reader& in, void* object) {
  auto* p = static_cast<GkPolyline3D*>(object);
  p->m_closed = in.readBool();
  // The object may already hold points, and reading must replace them, not add to them.
  p->m_points.Clear();
  const uint64_t count = in.readCount(24);
  for (uint64_t i = 0; i < count && in.good(); ++i)
    p->m_points.Add(readPoint3D(in));
}

void GkPolyline3D::Write(writer& out, const void* object) {
  const auto* p = static_cast<const GkPolyline3D*>(object);
  out.writeBool(p->m_closed);
  writePoints(out, p->m_points);
}

// --------------------------------------------------------------- Hermite

GkHermit3D* GkHermit3D::Create(const GkCartPoint3D& p0, double t0, const GkVector3D& d0, const GkCartPoint3D& p1,
                               double t1, const GkVector3D& d1) {
  // A positive span is required because the evaluators divide by it.
  if (!(t1 > t0))
    return nullptr;
  auto* h = new GkHermit3D();
  const double span = t1 - t0;
  // The same cubic as a Bézier curve over [t0, t1].
  h->m_b[0] = p0;
  // A cubic Bézier curve leaves its first point with derivative 3 (b1 - b0) / span, so a third of
  // the span times d0 gives the wanted tangent. For a span of 3, b1 is simply p0 + d0.
  h->m_b[1] = p0 + d0 * (span / 3);
  h->m_b[2] = p1 - d1 * (span / 3);
  h->m_b[3] = p1;
  h->m_t0 = t0;
  h->m_t1 = t1;
  return h;
}

GkCartPoint3D GkHermit3D::PointOn(double t) const {
  const double s = std::clamp((t - m_t0) / (m_t1 - m_t0), 0.0, 1.0), r = 1 - s;
  const GkCartPoint3D o;
  // Points cannot be scaled, so they are taken as vectors from o. The four weights add up to 1,
  // which makes the result independent of o.
  return o + (m_b[0] - o) * (r * r * r) + (m_b[1] - o) * (3 * r * r * s) + (m_b[2] - o) * (3 * r * s * s) +
         (m_b[3] - o) * (s * s * s);
}

GkVector3D GkHermit3D::FirstDer(double t) const {
  const double s = std::clamp((t - m_t0) / (m_t1 - m_t0), 0.0, 1.0), r = 1 - s;
  const GkVector3D d = (m_b[1] - m_b[0]) * (3 * r * r) + (m_b[2] - m_b[1]) * (6 * r * s) + (m_b[3] - m_b[2]) * (3 * s * s);
  // The sum is the derivative by s, which runs from 0 to 1; dividing by the span turns it into the
  // derivative by t.
  return d / (m_t1 - m_t0);
}

GkVector3D GkHermit3D::SecondDer(double t) const {
  const double s = std::clamp((t - m_t0) / (m_t1 - m_t0), 0.0, 1.0), r = 1 - s;
  // These are the second differences of the control points. The second derivative runs linearly
  // from 6a at the start to 6b at the end, before scaling by the span squared.
  const GkVector3D a = (m_b[2] - m_b[1]) - (m_b[1] - m_b[0]);
  const GkVector3D b = (m_b[3] - m_b[2]) - (m_b[2] - m_b[1]);
  const double span = m_t1 - m_t0;
  return (a * (6 * r) + b * (6 * s)) / (span * span);
}

// Reversing the control points turns the curve round while its range stays [t0, t1].
void GkHermit3D::Inverse() { std::reverse(m_b, m_b + 4); }

void GkHermit3D::Transform(const GkMatrix3D& matrix) {
  for (GkCartPoint3D& p : m_b)
    p.Transform(matrix);
}

GkCurve* GkHermit3D::Flat(const GkMatrix3D& matrix) const {
  SArray<GkCartPoint> points;
  for (const GkCartPoint3D& p : m_b)
    points.Add(flatPoint(p, matrix));
  // Four equal knots at each end make a single clamped cubic span, whose poles are the Bézier
  // points. The image is therefore exact and keeps the parameter.
  const SArray<double> knots{m_t0, m_t0, m_t0, m_t0, m_t1, m_t1, m_t1, m_t1};
  auto* nurbs = new GkNurbs();
  if (!nurbs->Init(4, false, points, SArray<double>(), knots)) {
    delete nurbs;
    return nullptr;
  }
  return nurbs;
}

void GkHermit3D::Read(reader& in, void* object) {
  auto* h = static_cast<GkHermit3D*>(object);
  for (GkCartPoint3D& p : h->m_b)
    p = readPoint3D(in);
  h->m_t0 = in.readDouble();
  h->m_t1 = in.readDouble();
  // A range that is empty, reversed or NaN gets a length of 1 as well as the damage mark, so
  // evaluating the object later does not divide by zero.
  if (!(h->m_t1 > h->m_t0)) {
    h->m_t1 = h->m_t0 + 1;
    in.setState(io::damagedbit | io::failbit);
  }
}

void GkHermit3D::Write(writer& out, const void* object) {
  const auto* h = static_cast<const GkHermit3D*>(object);
  for (const GkCartPoint3D& p : h->m_b)
    writePoint(out, p);
  out.writeDouble(h->m_t0);
  out.writeDouble(h->m_t1);
}

// --------------------------------------------------------------- trimmed

GkTrimmedCurve3D::GkTrimmedCurve3D(const GkCurve3D& basis, double t1, double t2, int sense, bool extend,
                                   GkDimAccuracy)
    : m_basis(basis.Duplicate()), m_sense(sense > 0 ? 1 : -1) {
  // The two limits are reduced to a start on the basis and a length, m_t1 and m_span, and from
  // then on m_sense alone holds the direction. The basis is a private copy, so the caller's curve
  // may change or go away.
  trimRange(basis.GetTMin(), basis.GetTMax(), basis.IsClosed(), t1, t2, m_sense, extend, m_t1, m_span);
}

// The points need not lie on the basis: their projections set the limits, and the direction is
// that of the basis.
GkTrimmedCurve3D::GkTrimmedCurve3D(const GkCurve3D& basis, const GkCartPoint3D& p1, const GkCartPoint3D& p2)
    : GkTrimmedCurve3D(basis, basis.PointProjection(p1), basis.PointProjection(p2), 1) {}

GkTrimmedCurve3D::GkTrimmedCurve3D(const GkTrimmedCurve3D& other)
    : TapeBase(other), GkCurve3D(other), m_basis(other.m_basis ? other.m_basis->Duplicate() : nullptr), m_t1(other.m_t1),
      m_span(other.m_span), m_sense(other.m_sense) {}

GkTrimmedCurve3D& GkTrimmedCurve3D::operator=(const GkTrimmedCurve3D& other) {
  if (this != &other) {
    // The duplicate is made before the old basis is released.
    m_basis.reset(other.m_basis ? other.m_basis->Duplicate() : nullptr);
    m_t1 = other.m_t1;
    m_span = other.m_span;
    m_sense = other.m_sense;
  }
  return *this;
}

// Translates the curve's own parameter, which starts at 0, into the basis's. The evaluators go
// through here, so they agree on how a reversed curve runs.
double GkTrimmedCurve3D::BasisParameter(double t) const {
  if (!m_basis)
    return 0;
  return trimmedParameter(m_basis->GetTMin(), m_basis->GetTMax(), m_basis->IsClosed(), m_t1, m_span, m_sense, t);
}

GkCartPoint3D GkTrimmedCurve3D::PointOn(double t) const {
  return m_basis ? m_basis->PointOn(BasisParameter(t)) : GkCartPoint3D();
}

GkVector3D GkTrimmedCurve3D::FirstDer(double t) const {
  return m_basis ? m_basis->FirstDer(BasisParameter(t)) * double(m_sense) : GkVector3D();
}

// Running backwards flips the sign twice in a second derivative, so no factor is needed here,
// unlike in FirstDer.
GkVector3D GkTrimmedCurve3D::SecondDer(double t) const {
  return m_basis ? m_basis->SecondDer(BasisParameter(t)) : GkVector3D();
}

double GkTrimmedCurve3D::NextBreak(double t) const {
  return m_basis ? trimmedNextBreak(*m_basis, m_t1, m_span, m_sense, t) : m_span;
}

// A part of a closed basis is open even if it nearly goes round: the span must cover the whole
// range, less 1e-12 for rounding.
bool GkTrimmedCurve3D::IsClosed() const {
  return m_basis && m_basis->IsClosed() && m_span >= m_basis->GetTMax() - m_basis->GetTMin() - 1e-12;
}

void GkTrimmedCurve3D::Inverse() {
  // The start moves to the old end before the sense flips. Start 2, span 3, sense 1 becomes start
  // 5, sense -1, running from 5 back to 2; with the lines swapped it would start at -1.
  m_t1 = m_t1 + m_sense * m_span;
  m_sense = -m_sense;
}

void GkTrimmedCurve3D::Transform(const GkMatrix3D& matrix) {
  if (m_basis)
    m_basis->Transform(matrix);
}

GkCurve* GkTrimmedCurve3D::Flat(const GkMatrix3D& matrix) const {
  if (!m_basis)
    return nullptr;
  if (dynamic_cast<const GkArc3D*>(m_basis.get())) {
    // An arc's image has a parameter of its own: trim the arc itself first.
    const double lo = m_sense > 0 ? m_t1 : m_t1 - m_span;
    // The trim is made in rising order and turned afterwards. Start 5, span 3, sense -1 gives the
    // part from 2 to 5, which is then reversed to begin at 5.
    std::unique_ptr<GkCurve3D> part(m_basis->Trimmed(lo, lo + m_span));
    if (!part)
      return nullptr;
    if (m_sense < 0)
      part->Inverse();
    return part->Flat(matrix);
  }
  // Other images keep their basis's parameter.
  std::unique_ptr<GkCurve> basis(m_basis->Flat(matrix));
  if (!basis)
    return nullptr;
  // The second limit lies m_span away in the direction of travel, so for sense -1 it is the
  // smaller of the two.
  return new GkTrimmedCurve(*basis, m_t1, m_t1 + m_sense * m_span, m_sense, true);
}

void GkTrimmedCurve3D::Read(reader& in, void* object) {
  auto* c = static_cast<GkTrimmedCurve3D*>(object);
  // A damaged record leaves the basis null, which is why the methods test m_basis before using it.
  c->m_basis.reset(readOwned<GkCurve3D>(in));
  c->m_t1 = in.readDouble();
  // A negative or NaN span becomes 0, and whatever the sense byte holds is brought to 1 or -1.
  c->m_span = std::max(0.0, in.readDouble());
  c->m_sense = in.readInt8() > 0 ? 1 : -1;
}

void GkTrimmedCurve3D::Write(writer& out, const void* object) {
  const auto* c = static_cast<const GkTrimmedCurve3D*>(object);
  out.writeObjectPointer(c->m_basis.get());
  out.writeDouble(c->m_t1);
  out.writeDouble(c->m_span);
  out.writeInt8(int8_t(c->m_sense));
}

// --------------------------------------------------------------- contour

GkContour3D::GkContour3D(const GkContour3D& other) : TapeBase(other), GkCurve3D(other), m_closed(other.m_closed) {
  // Segments are copied one by one, as a shared pointer would be deleted by both contours.
  for (const GkCurve3D* s : other.m_segments)
    m_segments.Add(s->Duplicate());
}

GkContour3D& GkContour3D::operator=(const GkContour3D& other) {
  if (this != &other) {
    // Copying first and swapping afterwards leaves this contour whole if the copying fails.
    GkContour3D copy(other);
    std::swap(m_segments, copy.m_segments);
    m_closed = other.m_closed;
  }
  return *this;
}

// The contour takes over the curve itself, not a copy, so with sameSense false it is the caller's
// own object that gets turned.
bool GkContour3D::AddSegment(GkCurve3D* curve, bool sameSense, uint32_t) {
  if (!curve)
    return false;
  if (!sameSense)
    curve->Inverse();
  return m_segments.Add(curve);
}

// An empty contour is not closed. The flag goes stale when segments change, so this is called once
// the chain is complete.
bool GkContour3D::CheckClosed(double eps) {
  m_closed = !m_segments.IsEmpty() && EndPoint().IsEqual(StartPoint(), eps);
  return m_closed;
}

GkCartPoint3D GkContour3D::PointOn(double t) const { return chainPoint<GkCartPoint3D>(m_segments, t); }

GkVector3D GkContour3D::FirstDer(double t) const { return chainDerivative<GkVector3D>(m_segments, t, 1); }

GkVector3D GkContour3D::SecondDer(double t) const { return chainDerivative<GkVector3D>(m_segments, t, 2); }

bool GkContour3D::IsDegenerate(double eps) const { return chainDegenerate(m_segments, StartPoint(), eps); }

bool GkContour3D::GetLength(double& length) const { return chainLength(m_segments, length); }

double GkContour3D::Step(double t, double sag) const { return chainStep(m_segments, t, sag); }

// Reports the joints between segments, not breaks inside a segment.
double GkContour3D::NextBreak(double t) const { return std::min(GetTMax(), std::floor(t) + 1); }

// Turning the order and each segment together keeps every end on the start of its new neighbour.
void GkContour3D::Inverse() {
  m_segments.Reverse();
  for (GkCurve3D* s : m_segments)
    s->Inverse();
}

void GkContour3D::Transform(const GkMatrix3D& matrix) {
  for (GkCurve3D* s : m_segments)
    s->Transform(matrix);
}

GkCurve* GkContour3D::Flat(const GkMatrix3D& matrix) const {
  auto contour = std::make_unique<GkContour>();
  for (const GkCurve3D* s : m_segments) {
    GkCurve* flat = s->Flat(matrix);
    // One segment without an image fails the whole contour, and the images added so far are freed
    // with it.
    if (!flat)
      return nullptr;
    contour->AddSegment(flat);
  }
  // The flag is carried over from space and not tested again on the plane ends.
  contour->SetClosed(m_closed);
  return contour.release();
}

void GkContour3D::Read(reader& in, void* object) {
  auto* c = static_cast<GkContour3D*>(object);
  c->m_closed = in.readBool();
  const uint64_t count = in.readCount(1);
  // readOwned marks the stream when it returns null, so a damaged segment ends the loop and the
  // earlier ones stay.
  for (uint64_t i = 0; i < count && in.good(); ++i)
    if (GkCurve3D* s = readOwned<GkCurve3D>(in))
      c->m_segments.Add(s);
}

void GkContour3D::Write(writer& out, const void* object) {
  const auto* c = static_cast<const GkContour3D*>(object);
  out.writeBool(c->m_closed);
  out.writeCount(c->m_segments.Count());
  for (const GkCurve3D* s : c->m_segments)
    out.writeObjectPointer(s);
}

void DefineThroughPointsParams(const SArray<GkCartPoint3D>& points, GkeSplineParamType type, bool closed,
                               SArray<double>& parameters) {
  paramsThrough(points, type, closed, parameters);
}

void CalculatePolygon(const GkCurve3D& curve, GkFloatPolygon3D& polygon, const GkStepData& step) {
  // Whatever the polygon held is dropped first. A sag of zero or less selects the visual default.
  polygon.Flush();
  SArray<GkCartPoint3D> points;
  curve.GetPoints(points, step.sag > 0 ? step.sag : Math::visualSag);
  for (const GkCartPoint3D& p : points)
    polygon.Add(p);
}

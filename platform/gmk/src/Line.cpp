/*
 * Implements two straight 2D curves: a segment held as two end points and a line held as an origin
 * and a direction. Segment parameters run from 0 to 1 between the ends, while line parameters are
 * distances from the origin, limited by GetTMin and GetTMax. Trimming either one gives a new
 * segment.
 */
#include "Persist.h"

#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>

#include <algorithm>

using namespace gmk::detail;

namespace {

const KernelClass<GkLineSegment> kSegmentClass;
const KernelClass<GkLine> kLineClass;

}  // namespace

// --------------------------------------------------------------- segment

bool GkLineSegment::GetLength(double& length) const {
  length = m_p1.DistanceTo(m_p2);
  return true;
}

double GkLineSegment::Step(double, double) const { return 1; }

void GkLineSegment::Inverse() { std::swap(m_p1, m_p2); }

void GkLineSegment::Transform(const GkMatrix& matrix) {
  m_p1.Transform(matrix);
  m_p2.Transform(matrix);
}

// The negated test turns away equal, reversed and NaN parameters alike. The result is newly
// allocated and belongs to the caller.
GkCurve* GkLineSegment::Trimmed(double t1, double t2) const {
  if (!(t1 < t2))
    return nullptr;
  return new GkLineSegment(PointOn(t1), PointOn(t2));
}

// A segment whose ends coincide has no perpendicular, so the result is null.
GkCurve* GkLineSegment::Offset(double distance) const {
  GkVector n = (m_p2 - m_p1).Perpendicular();
  if (!n.Normalize())
    return nullptr;
  return new GkLineSegment(m_p1 + n * distance, m_p2 + n * distance);
}

bool GkLineSegment::ChangeFirstPoint(const GkCartPoint& point) {
  m_p1 = point;
  return true;
}

// From (0,0) to (10,0), the point (3,4) gives 30 / 100 = 0.3, and points beyond an end clamp to 0
// or 1. A segment of zero length gives 0 instead of dividing by it.
double GkLineSegment::PointProjection(const GkCartPoint& p) const {
  const GkVector d = m_p2 - m_p1;
  const double l = d.LengthSquared();
  return l > 0 ? std::clamp((p - m_p1).Dot(d) / l, 0.0, 1.0) : 0;
}

void GkLineSegment::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  rect.Include(m_p1);
  rect.Include(m_p2);
}

GkNurbs* GkLineSegment::NurbsCurve(const GkNurbsParameters* parameters) const {
  SArray<GkCartPoint> points{m_p1, m_p2};
  GkNurbs* nurbs = GkNurbs::Create(2, points, false);
  if (nurbs && parameters)
    nurbs->RaiseDegree(parameters->degree);
  return nurbs;
}

// The reading order must match Write, and object must point to a GkLineSegment, as the cast does
// not check it.
void GkLineSegment::Read(reader& in, void* object) {
  auto* s = static_cast<GkLineSegment*>(object);
  s->m_p1 = readPoint(in);
  s->m_p2 = readPoint(in);
}

void GkLineSegment::Write(writer& out, const void* object) {
  const auto* s = static_cast<const GkLineSegment*>(object);
  writePoint(out, s->m_p1);
  writePoint(out, s->m_p2);
}

// --------------------------------------------------------------- line

void GkLine::Inverse() { m_direction = GkDirection(-m_direction.Vector()); }

// The second point must be taken before m_origin changes. Subtracting the two transformed points
// cancels the translation and leaves only the turned direction.
void GkLine::Transform(const GkMatrix& matrix) {
  GkCartPoint ahead = m_origin + m_direction.Vector();
  m_origin.Transform(matrix);
  ahead.Transform(matrix);
  m_direction = GkDirection(ahead - m_origin);
}

GkCurve* GkLine::Trimmed(double t1, double t2) const {
  if (!(t1 < t2))
    return nullptr;
  return new GkLineSegment(PointOn(t1), PointOn(t2));
}

GkCurve* GkLine::Offset(double distance) const {
  return new GkLine(m_origin + m_direction.Vector().Perpendicular() * distance, m_direction);
}

// There is no division by the squared length as in the segment's version, so the direction must
// have unit length.
double GkLine::PointProjection(const GkCartPoint& p) const {
  return std::clamp((p - m_origin).Dot(m_direction.Vector()), GetTMin(), GetTMax());
}

void GkLine::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  rect.Include(PointOn(GetTMin()));
  rect.Include(PointOn(GetTMax()));
}

void GkLine::Read(reader& in, void* object) {
  auto* l = static_cast<GkLine*>(object);
  l->m_origin = readPoint(in);
  l->m_direction = GkDirection(readVector(in));
}

void GkLine::Write(writer& out, const void* object) {
  const auto* l = static_cast<const GkLine*>(object);
  writePoint(out, l->m_origin);
  writeVector(out, l->m_direction.Vector());
}

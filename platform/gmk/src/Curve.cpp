/*
 * Gives plane curves their default behaviour, worked out from points and derivatives, so that a
 * curve class need override only what it can do more directly. Lengths, steps, sampling and
 * projection go to the shared algorithms, and the remaining defaults build on those. The reference
 * counting of kernel items and the comparison of two curves are also here.
 */
#include "CurveAlgo.h"

#include <gmk/GkCurve.h>
#include <gmk/GkTrimmedCurve.h>

using namespace gmk::detail;

// A counter local to the function is made on first use, so it is ready even for items created
// during static initialisation.
std::atomic<long>& GkRefItem::liveItems() {
  static std::atomic<long> count{0};
  return count;
}

// An item whose count is already 0 is left alone. The call that brings the count to 0 deletes the
// item, so it must not be touched afterwards.
uint32_t GkRefItem::Release() const {
  if (m_uses == 0)
    return 0;
  const uint32_t left = --m_uses;
  if (left == 0)
    delete this;
  return left;
}

GkItem::~GkItem() = default;

GkVector GkCurve::SecondDer(double t) const { return numericSecondDer(*this, t); }

bool GkCurve::IsClosed() const { return StartPoint().IsEqual(EndPoint(), Math::LengthEps); }

bool GkCurve::IsDegenerate(double eps) const {
  const GkCartPoint start = StartPoint();
  for (double t : stepParameters(*this, 0))
    if (!PointOn(t).IsEqual(start, eps))
      return false;
  return true;
}

bool GkCurve::GetLength(double& length) const {
  length = LengthBetween(GetTMin(), GetTMax());
  return true;
}

double GkCurve::LengthBetween(double t1, double t2) const { return lengthBetween(*this, t1, t2); }

double GkCurve::Step(double t, double sag) const { return stepBySag(*this, t, sag); }

void GkCurve::GetPoints(SArray<GkCartPoint>& points, double sag) const {
  points.Clear();
  for (double t : stepParameters(*this, sag))
    points.Add(PointOn(t));
}

double GkCurve::NextBreak(double) const { return GetTMax(); }

GkCurve* GkCurve::Trimmed(double t1, double t2) const {
  // Written as a negated comparison so that a NaN limit is refused too.
  if (!(t1 < t2) || t1 < GetTMin() || t2 > GetTMax())
    return nullptr;
  return new GkTrimmedCurve(*this, t1, t2, 1);
}

GkCurve* GkCurve::Offset(double) const { return nullptr; }

bool GkCurve::ChangeFirstPoint(const GkCartPoint&) { return false; }

double GkCurve::PointProjection(const GkCartPoint& p) const { return nearestParameter(*this, p); }

double GkCurve::DistanceToPoint(const GkCartPoint& p) const { return PointOn(PointProjection(p)).DistanceTo(p); }

void GkCurve::GetGabarit(GkRect& rect) const {
  rect.SetEmpty();
  for (double t : stepParameters(*this, Math::visualSag * 0.1))
    rect.Include(PointOn(t));
}

GkNurbs* GkCurve::NurbsCurve(const GkNurbsParameters*) const { return nullptr; }

// Direction counts: a curve and its reversal differ. The cheap tests on ends and length come
// first.
bool IsSameCurves(const GkCurve& a, const GkCurve& b, double eps) {
  if (!a.StartPoint().IsEqual(b.StartPoint(), eps) || !a.EndPoint().IsEqual(b.EndPoint(), eps))
    return false;
  double la = 0, lb = 0;
  const bool measured = a.GetLength(la) && b.GetLength(lb);
  if (!measured || std::fabs(la - lb) > eps)
    return false;
  // A closed curve and its reversal share their seam: the tangents tell them apart.
  if (a.FirstDer(a.GetTMin()).Dot(b.FirstDer(b.GetTMin())) < 0)
    return false;
  // Points at the same share of the length lie together; closed curves were
  // compared by their seam above.
  SArray<GkCartPoint> points;
  a.GetPoints(points, Math::visualSag);
  for (const GkCartPoint& p : points)
    if (b.DistanceToPoint(p) > eps)
      return false;
  // Sampling one curve alone would miss parts of the other that stray, so the test is run both
  // ways.
  b.GetPoints(points, Math::visualSag);
  for (const GkCartPoint& p : points)
    if (a.DistanceToPoint(p) > eps)
      return false;
  return true;
}

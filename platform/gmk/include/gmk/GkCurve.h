// GkCurve: the base of plane curves. A curve runs over a parameter range
// [GetTMin(), GetTMax()]; it gives its point and derivatives at a parameter,
// measures itself, steps itself by a sag, and copies, reverses, trims, moves
// and offsets itself. Operations a kind of curve cannot do answer null or false.
#pragma once

#include <gmk/GkArrays.h>
#include <gmk/GkItem.h>
#include <gmk/GkMatrix.h>
#include <gmk/GkRect.h>
#include <gmk/Math.h>

class GkNurbs;

// What a conversion to NURBS may work to. Exact conversions keep the curve;
// a degree above the curve's own raises it.
struct GkNurbsParameters {
  double precision = 1e-6;
  double deviation = 1e-6;
  int degree = 0;
  int pointCount = 0;
  double regionStart = 0;
  double regionEnd = 1;
  const SArray<double>* knots = nullptr;
  bool approximate = false;
};

class GkCurve : public GkItem {
 public:
  GkCurve() = default;
  GkCurve(const GkCurve&) = default;
  GkCurve& operator=(const GkCurve&) = default;

  virtual double GetTMin() const = 0;
  virtual double GetTMax() const = 0;
  void GetRange(double& tMin, double& tMax) const {
    tMin = GetTMin();
    tMax = GetTMax();
  }
  virtual GkCartPoint PointOn(double t) const = 0;
  virtual GkVector FirstDer(double t) const = 0;
  virtual GkVector SecondDer(double t) const;
  GkCartPoint StartPoint() const { return PointOn(GetTMin()); }
  GkCartPoint EndPoint() const { return PointOn(GetTMax()); }

  // Its end meets its start (within Math::LengthEps).
  virtual bool IsClosed() const;
  // Closed and smooth over the seam, so that its parameter may run on.
  virtual bool IsPeriodic() const { return false; }
  // All of it lies within `eps` of one point.
  virtual bool IsDegenerate(double eps) const;
  // False when the curve cannot be measured (an unbounded line).
  virtual bool GetLength(double& length) const;
  double LengthBetween(double t1, double t2) const;
  // The next parameter at which a chord stays within `sag` of the curve
  // (Math::visualSag for 0); GetTMax() at the end.
  virtual double Step(double t, double sag) const;
  // The points of Step from the start to the end, both included.
  void GetPoints(SArray<GkCartPoint>& points, double sag) const;
  // The parameter after `t` where the curve changes its piece (a vertex, a
  // knot, a segment), GetTMax() when none is left.
  virtual double NextBreak(double t) const;

  // The same points run the other way over the same range.
  virtual void Inverse() = 0;
  virtual GkCurve* Duplicate() const = 0;
  virtual void Transform(const GkMatrix& matrix) = 0;
  // The part from `t1` to `t2` (t1 < t2) as a new curve; null outside the range.
  virtual GkCurve* Trimmed(double t1, double t2) const;
  // The curve at `distance` to its left (the tangent turned by +90°); null
  // when the kind has no exact offset or the offset swallows the curve.
  virtual GkCurve* Offset(double distance) const;
  // Moves the start to `point`; false when the start cannot move.
  virtual bool ChangeFirstPoint(const GkCartPoint& point);
  // The parameter of the point nearest to `p` within the range.
  virtual double PointProjection(const GkCartPoint& p) const;
  double DistanceToPoint(const GkCartPoint& p) const;
  virtual void GetGabarit(GkRect& rect) const;
  // The curve as NURBS; null when the kind has no exact form.
  virtual GkNurbs* NurbsCurve(const GkNurbsParameters* parameters = nullptr) const;
};

// Both run through the same points the same way, within `eps`.
bool IsSameCurves(const GkCurve& a, const GkCurve& b, double eps);

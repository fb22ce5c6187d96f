// QVGePolyline3dImpl: the space polyline through its fit points, parameterised
// by chord length: knot i is the length from the first fit point to fit point
// i, the interval [0, total length].
#pragma once

#include "GeSplineEnt3dImpl.h"

class QVGeMatrix3d;

class QVGePolyline3dImpl : public QVGeSplineEnt3dImpl {
 public:
  explicit QVGePolyline3dImpl(const QVGePoint3dArray& points);
  QVGePolyline3dImpl(int count, const QVGePoint3d* points);
  QVGePolyline3dImpl(const QVGePolyline3dImpl&) = default;
  // Unfinished: each logs and throws.
  QVGePolyline3dImpl();
  QVGePolyline3dImpl(const QVGeKnotVector& knots, const QVGePoint3dArray& points);
  QVGePolyline3dImpl(const QVGeCurve3dImpl& curve, double approxEps);
  QVGePolyline3dImpl& operator=(const QVGePolyline3dImpl&) = default;

  QVGe::EntityId type() const override;
  void evaluate(double param, int derivCount, QVGeVector3d* out) const override;
  using QVGeSplineEnt3dImpl::getInterval;
  void getInterval(QVGeInterval& range) const override;
  // The fit points lie in one plane; a straight or single-point polyline
  // gets a plane through its first point.
  bool isPlanar(QVGePlane& plane, const QVGeTol& tol) const override;
  double paramAtLength(double from, double length, bool forward, double tol) const override;
  using QVGeSplineEnt3dImpl::appendSamplePoints;
  // The fit points within the range and the points at its ends; approxEps
  // takes no part.
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                          QVGeDoubleArray* params) const override;
  using QVGeSplineEnt3dImpl::length;
  // to - from; logic_error "eInvalidInput" when from lies beyond to + tol.
  double length(double from, double to, double tol) const override;

  virtual int numFitPoints() const;
  // logic_error "eInvalidInput" outside the fit points.
  virtual QVGePoint3d fitPointAt(int index) const;
  // Knots and interval stay until updateLengths.
  virtual QVGePolyline3dImpl& setFitPointAt(int index, const QVGePoint3d& point);
  // Unfinished: logs and throws.
  virtual void getGeomExtentsImpl(const QVGeInterval& range, const QVGeMatrix3d* frame, bool exact) const;
  // Evaluates on the segment that holds param (extrapolating past the ends)
  // and reports its index.
  virtual void evaluateWithNumSeg(double param, int derivCount, QVGeVector3d* out, int& segment) const;

  // Knots and interval from the current fit points.
  void updateLengths();

 private:
  QVGePoint3dArray m_fitPoints;
};

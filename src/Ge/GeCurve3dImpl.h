// QVGeCurve3dImpl: the implementation base of space curves. Its defaults are
// built from getInterval, evaluate and the adaptive tessellation below.
#pragma once

#include "GeEntity3dImpl.h"

#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Ge/GeVector3dArray.h>

class QVGeCurve3d;
class QVGePlane;

class QVGeCurve3dImpl : public QVGeEntity3dImpl {
 public:
  QVGeCurve3dImpl() = default;
  QVGeCurve3dImpl(const QVGeCurve3dImpl&) = default;
  QVGeCurve3dImpl& operator=(const QVGeCurve3dImpl&) = default;

  QVGe::EntityId type() const override;

  virtual QVGePoint3d evalPoint(double param) const;
  // Empties derivs and appends at most three derivatives.
  virtual QVGePoint3d evalPoint(double param, int derivCount, QVGeVector3dArray& derivs) const;
  // out[0] the point (as a vector from the origin), out[1..n] the derivatives.
  virtual void evaluate(double param, int derivCount, QVGeVector3d* out) const;
  virtual bool area(const QVGeCurve3d& curve, double from, double to, double& value, const QVGeTol& tol) const;
  virtual void getInterval(QVGeInterval& range) const;
  virtual void getInterval(QVGeInterval& range, QVGePoint3d& start, QVGePoint3d& end) const;
  virtual void setInterval();
  virtual void getSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                               QVGeDoubleArray* params) const;
  virtual void getSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                               QVGeDoubleArray& params, bool resample) const;
  virtual void getSamplePoints(int count, QVGePoint3dArray& points) const;
  virtual void getSamplePoints(const QVGeInterval* range, double approxEps, QVGePoint3dArray& points,
                               QVGeDoubleArray* params) const;
  virtual bool isPeriodic(double& period) const;
  virtual bool isPlanar(QVGePlane& plane, const QVGeTol& tol) const;
  using QVGeEntity3dImpl::isOn;
  virtual bool isOn(double param, const QVGeTol& tol) const;
  virtual bool isCoplanarWith(const QVGeCurve3d& other, QVGePlane& plane, const QVGeTol& tol) const;
  virtual QVGePoint3d curveClosestPointTo(const QVGePoint3d& point, const QVGeTol& tol) const;
  virtual QVGePoint3d curveClosestPointTo(const QVGePoint3d& point, double& param, const QVGeInterval* range,
                                          const QVGeTol& tol) const;
  virtual double distanceTo(const QVGePoint3d& point, const QVGeTol& tol) const;
  virtual bool hasStartPoint(QVGePoint3d& point) const;
  virtual bool hasEndPoint(QVGePoint3d& point) const;
  virtual double paramAtLength(double from, double length, bool forward, double tol) const;
  virtual bool isClosed(const QVGeTol& tol) const;
  virtual void appendSamplePoints(int count, QVGePoint3dArray& points, QVGeDoubleArray* params) const;
  virtual void appendSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                                  QVGeDoubleArray* params) const;
  virtual double length(double from, double to, double tol) const;
  virtual double length(double tol) const;
  virtual double paramOf(const QVGeCurve3d& curve, const QVGePoint3d& point, const QVGeTol& tol) const;

  static QVGeCurve3dImpl* getImpl(QVGeCurve3d* curve);
  static const QVGeCurve3dImpl* getImpl(const QVGeCurve3d* curve);
};

// Appends the points (and parameters) of the curve from `from` to `to`,
// halving every span whose chord leaves the curve by more than approxEps (0
// stands for 1e-15), at most 21 levels deep.
void tesselateCurve3d(const QVGeCurve3dImpl* curve, double from, double to, double approxEps,
                      QVGePoint3dArray& points, QVGeDoubleArray* params);

// QVGeCurve2dImpl: the implementation base of planar curves. Its defaults are
// built from getInterval, evaluate and the sampling by tolerance that every
// concrete curve provides.
#pragma once

#include "GeEntity2dImpl.h"

#include <QV/Ge/GeContext.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeVector2d.h>

class QVGeCurve2d;

class QVGeCurve2dImpl : public QVGeEntity2dImpl {
 public:
  QVGeCurve2dImpl() = default;
  QVGeCurve2dImpl(const QVGeCurve2dImpl&) = default;
  QVGeCurve2dImpl& operator=(const QVGeCurve2dImpl&) = default;

  QVGe::EntityId type() const override;

  // Silent 'this' failure unless the curve knows its range.
  virtual void getInterval(QVGeInterval& range) const;
  virtual bool isClosed(const QVGeTol& tol) const;
  virtual bool hasStartPoint(QVGePoint2d& point) const;
  virtual bool hasEndPoint(QVGePoint2d& point) const;
  virtual bool isPeriodic(double& period) const;
  // count points evenly spaced in parameter; a closed curve leaves out its end.
  virtual void appendSamplePoints(int count, QVGePoint2dArray& points) const;
  virtual void getSamplePoints(int count, QVGePoint2dArray& points) const;
  virtual void getSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                               QVGeDoubleArray* params) const;
  virtual void appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                                  QVGeDoubleArray* params) const;
  virtual QVGeExtents2d getGeomExtents(const QVGeInterval& range, const QVGeMatrix2d* frame) const;
  // out[0] the point (as a vector from the origin), out[1..n] the derivatives.
  virtual void evaluate(double param, int derivCount, QVGeVector2d* out) const;
  virtual bool area(const QVGeCurve2d& curve, double from, double to, double& value, const QVGeTol& tol) const;
  virtual double length(double from, double to, double tol) const;
  virtual double length(double tol) const;
  virtual QVGePoint2d evalPoint(double param) const;
  virtual void setInterval();
  virtual double paramOf(const QVGeCurve2d& curve, const QVGePoint2d& point, const QVGeTol& tol) const;

  static QVGeCurve2dImpl* getImpl(QVGeCurve2d* curve);
  static const QVGeCurve2dImpl* getImpl(const QVGeCurve2d* curve);
};

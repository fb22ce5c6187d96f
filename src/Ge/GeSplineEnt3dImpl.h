// QVGeSplineEnt3dImpl: the implementation base of space curves defined by
// knots: the knot vector, the parameter interval and the periodic flag. The
// control-point model belongs to the derived curves.
#pragma once

#include "GeCurve3dImpl.h"

#include <QV/Ge/GeKnotVector.h>

class QVGeSplineEnt3dImpl : public QVGeCurve3dImpl {
 public:
  QVGeSplineEnt3dImpl() = default;
  QVGeSplineEnt3dImpl(const QVGeSplineEnt3dImpl&) = default;
  QVGeSplineEnt3dImpl& operator=(const QVGeSplineEnt3dImpl&) = default;

  QVGe::EntityId type() const override;
  // The span of the interval when the periodic flag is set.
  bool isPeriodic(double& period) const override;
  double length(double from, double to, double tol) const override;
  using QVGeCurve3dImpl::length;

  // Silent 'this' failures unless a derived curve answers.
  virtual int numControlPoints() const;
  virtual int numKnots() const;
  virtual const QVGeKnotVector& knots() const;
  virtual int degree() const;
  virtual bool isRational() const;
  virtual double startParam() const;
  virtual double endParam() const;
  virtual bool hasFitData() const;
  virtual QVGePoint3d controlPointAt(int index) const;
  // logic_error "Error_InvalidIndex" outside [0, numKnots()).
  virtual double knotAt(int index) const;
  virtual QVGeSplineEnt3dImpl& setKnotAt(int index, double value);
  virtual QVGePoint3d startPoint() const;
  virtual QVGePoint3d endPoint() const;
  // degree() + 1.
  virtual int order() const;
  virtual int continuityAtKnot(int index, const QVGeTol& tol) const;
  virtual QVGeSplineEnt3dImpl& setControlPointAt(int index, const QVGePoint3d& point);

 protected:
  QVGeKnotVector m_knots{1e-9};
  QVGeInterval m_interval;
  bool m_periodic = false;
};

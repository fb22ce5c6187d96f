// QVGeSplineEnt2dImpl: the implementation base of planar curves defined by
// knots: the knot vector and the parameter interval. The control-point model
// belongs to the derived curves.
#pragma once

#include "GeCurve2dImpl.h"

#include <QV/Ge/GeKnotVector.h>

class QVGeSplineEnt2dImpl : public QVGeCurve2dImpl {
 public:
  QVGeSplineEnt2dImpl() = default;
  QVGeSplineEnt2dImpl(const QVGeSplineEnt2dImpl&) = default;
  QVGeSplineEnt2dImpl& operator=(const QVGeSplineEnt2dImpl&) = default;

  QVGe::EntityId type() const override;

  // Silent 'this' failures unless a derived curve answers.
  virtual int degree() const;
  virtual bool isRational() const;
  virtual int numKnots() const;
  virtual int numControlPoints() const;
  // runtime_error "Error_InvalidIndex" outside [0, numKnots()).
  virtual double knotAt(int index) const;
  virtual QVGePoint2d controlPointAt(int index) const;
  // degree() + 1.
  virtual int order() const;
  virtual const QVGeKnotVector& knots() const;
  virtual int continuityAtKnot(int index, const QVGeTol& tol) const;
  virtual double startParam() const;
  virtual double endParam() const;
  virtual QVGePoint2d startPoint() const;
  virtual QVGePoint2d endPoint() const;
  virtual bool hasFitData() const;
  virtual QVGeSplineEnt2dImpl& setKnotAt(int index, double value);
  virtual QVGeSplineEnt2dImpl& setControlPointAt(int index, const QVGePoint2d& point);

 protected:
  QVGeKnotVector m_knots{1e-9};
  QVGeInterval m_interval;
};

// QVGeNurbCurve2dImpl: the planar NURBS curve. It holds a NURBS curve of
// dimension 2 and converts on the way: points in get z = 0, points out lose z.
#pragma once

#include "GeSplineEnt2dImpl.h"

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeVector2d.h>

class QVGeNurbCurve2d;
class QVGeNurbCurve3dImpl;
class QVGePolyline2d;

class QVGeNurbCurve2dImpl : public QVGeSplineEnt2dImpl {
 public:
  QVGeNurbCurve2dImpl();
  // The vertices become the fit points; the degree takes no part.
  QVGeNurbCurve2dImpl(int degree, const QVGePolyline2d& polyline, bool isPeriodic);
  QVGeNurbCurve2dImpl(int degree, const QVGeKnotVector& knots, const QVGePoint2dArray& controlPoints,
                      bool isPeriodic);
  QVGeNurbCurve2dImpl(const QVGeNurbCurve2dImpl& other);
  QVGeNurbCurve2dImpl& operator=(const QVGeNurbCurve2dImpl& other);
  ~QVGeNurbCurve2dImpl() override;

  QVGe::EntityId type() const override;
  void getInterval(QVGeInterval& range) const override;
  bool isPeriodic(double& period) const override;
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint2dArray& points,
                          QVGeDoubleArray* params) const override;
  using QVGeSplineEnt2dImpl::appendSamplePoints;
  QVGePoint2d evalPoint(double param) const override;

  int degree() const override;
  bool isRational() const override;
  int numKnots() const override;
  int numControlPoints() const override;
  double knotAt(int index) const override;
  QVGePoint2d controlPointAt(int index) const override;
  int order() const override;
  const QVGeKnotVector& knots() const override;
  int continuityAtKnot(int index, const QVGeTol& tol) const override;
  double startParam() const override;
  double endParam() const override;
  QVGePoint2d startPoint() const override;
  QVGePoint2d endPoint() const override;
  bool hasFitData() const override;
  QVGeSplineEnt2dImpl& setKnotAt(int index, double value) override;
  QVGeSplineEnt2dImpl& setControlPointAt(int index, const QVGePoint2d& point) override;

  virtual double weightAt(int index) const;
  virtual int numWeights() const;
  virtual int numFitPoints() const;
  virtual bool getFitPointAt(int index, QVGePoint2d& point) const;
  virtual bool getFitTangents(QVGeVector2d& startTangent, QVGeVector2d& endTangent) const;
  virtual void getDefinitionData(int& degree, bool& rational, bool& periodic, QVGeKnotVector& knots,
                                 QVGePoint2dArray& controlPoints, QVGeDoubleArray& weights) const;

  // The inner curve's set with the points at z = 0.
  bool set(int degree, const QVGeKnotVector& knots, const QVGePoint2dArray& controlPoints,
           const QVGeDoubleArray& weights, bool isPeriodic);
  // set, then the fit points and tangents as they come: both representations.
  // False, nothing changed, when the definition is refused.
  bool setData(int degree, const QVGeKnotVector& knots, const QVGePoint2dArray& controlPoints,
               const QVGeDoubleArray& weights, bool isPeriodic, const QVGePoint2dArray& fitPoints,
               const QVGeVector2d& startTangent, const QVGeVector2d& endTangent);

  QVGeNurbCurve3dImpl* getImpl3d();
  const QVGeNurbCurve3dImpl* getImpl3d() const;

  static QVGeNurbCurve2dImpl* getImpl(QVGeNurbCurve2d* curve);
  static const QVGeNurbCurve2dImpl* getImpl(const QVGeNurbCurve2d* curve);

 private:
  QVGeNurbCurve3dImpl& inner();
  const QVGeNurbCurve3dImpl& inner() const;

  QVGeNurbCurve3d m_curve;
};

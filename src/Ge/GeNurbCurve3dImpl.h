// QVGeNurbCurve3dImpl: the NURBS curve. It keeps two representations apart:
// the NURBS data (degree, knots, control points, weights) and the fit data
// (fit points, end tangents, fit tolerance, knot parameterization). A curve
// with fit points but no control points computes its NURBS data by cubic
// interpolation the first time it is asked for it. With dimension 2 it serves
// the planar NURBS curve.
#pragma once

#include "GeSplineEnt3dImpl.h"

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeNurbCurve3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeTol.h>
#include <QV/Ge/GeVector3d.h>

class QVGeMatrix3d;

class QVGeNurbCurve3dImpl : public QVGeSplineEnt3dImpl {
 public:
  QVGeNurbCurve3dImpl();
  QVGeNurbCurve3dImpl(const QVGeNurbCurve3dImpl&) = default;
  QVGeNurbCurve3dImpl& operator=(const QVGeNurbCurve3dImpl&) = default;
  ~QVGeNurbCurve3dImpl() override;

  // --- entity and curve
  QVGe::EntityId type() const override;
  void transformBy(const QVGeMatrix3d& m) override;
  // The parameter is first put in bounds (a closed curve's is kept).
  QVGePoint3d evalPoint(double param) const override;
  QVGePoint3d evalPoint(double param, int derivCount, QVGeVector3dArray& derivs) const override;
  // Writes nothing without knots or control points; a closed curve wraps
  // parameters outside its domain.
  void evaluate(double param, int derivCount, QVGeVector3d* out) const override;
  void getInterval(QVGeInterval& range) const override;
  bool isClosed(const QVGeTol& tol) const override;
  void appendSamplePoints(double from, double to, double approxEps, QVGePoint3dArray& points,
                          QVGeDoubleArray* params) const override;
  using QVGeSplineEnt3dImpl::appendSamplePoints;

  // --- spline
  int numControlPoints() const override;
  int numKnots() const override;
  const QVGeKnotVector& knots() const override;
  int degree() const override;
  bool isRational() const override;
  double startParam() const override;
  double endParam() const override;
  bool hasFitData() const override;
  // runtime_error "Error_InvalidIndex" outside the control points.
  QVGePoint3d controlPointAt(int index) const override;
  // runtime_error "Error_InvalidIndex" outside the knots.
  double knotAt(int index) const override;
  // Checked before anything changes: runtime_error "Error_InvalidIndex"
  // outside the knots, runtime_error "eInvalidInput" for a value that would
  // break the order of the knots. Then the fit data goes and the interval
  // follows the knots.
  QVGeSplineEnt3dImpl& setKnotAt(int index, double value) override;
  QVGePoint3d startPoint() const override;
  QVGePoint3d endPoint() const override;
  int order() const override;
  // runtime_error "Error_InvalidIndex" outside the control points; the fit
  // data goes.
  QVGeSplineEnt3dImpl& setControlPointAt(int index, const QVGePoint3d& point) override;

  // --- NURBS
  // out_of_range "Out of range" without weights or outside them.
  virtual double weightAt(int index) const;
  virtual int numWeights() const;
  virtual void setFitKnotParameterization(QVGe::GeKnotParameterization knotParam);
  virtual bool getFitPointAt(int index, QVGePoint3d& point) const;
  virtual bool setFitPointAt(int index, const QVGePoint3d& point);
  // True when either tangent is defined.
  virtual bool getFitTangents(QVGeVector3d& startTangent, QVGeVector3d& endTangent) const;
  virtual bool getFitTangents(QVGeVector3d& startTangent, QVGeVector3d& endTangent, bool& startDefined,
                              bool& endDefined) const;
  virtual bool getFitData(QVGePoint3dArray& fitPoints, QVGeTol& fitTol, bool& tangentsExist,
                          QVGeVector3d& startTangent, QVGeVector3d& endTangent,
                          QVGe::GeKnotParameterization& knotParam) const;
  // Not implemented: logs and throws.
  virtual void elevateDegree(int plusDegree);
  virtual void purgeFitData();
  virtual void makeClosed();
  virtual void setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                          const QVGeVector3d& endTangent, QVGe::GeKnotParameterization knotParam,
                          const QVGeTol& fitTol);
  virtual void getDefinitionData(int& degree, bool& rational, bool& periodic, QVGeKnotVector& knots,
                                 QVGePoint3dArray& controlPoints, QVGeDoubleArray& weights) const;

  // Stores a definition. Everything is checked first: counts that do not
  // fit, knots out of order or not finite, or a negative degree leave the
  // curve as it was and give false. An exception while closing a periodic
  // definition leaves it as it was too.
  bool set(int degree, const QVGeKnotVector& knots, const QVGePoint3dArray& controlPoints,
           const QVGeDoubleArray& weights, bool isPeriodic);
  // Both representations at once: the definition by set (false and nothing
  // changed when it is refused), then the fit data as given.
  bool setData(int degree, const QVGePoint3dArray& controlPoints, const QVGeKnotVector& knots,
               const QVGeDoubleArray& weights, const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
               const QVGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined, bool isPeriodic,
               const QVGeTol& fitTol);

  void setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                  const QVGeVector3d& endTangent, const QVGeTol& fitTol);
  // The degree takes no part; the tangents stay.
  void setFitData(int degree, const QVGePoint3dArray& fitPoints, const QVGeTol& fitTol);
  bool setFitTangents(const QVGeVector3d& startTangent, const QVGeVector3d& endTangent, bool startDefined,
                      bool endDefined);
  // Copies whatever there is; tangentsExist is always true.
  bool getFitData(QVGePoint3dArray& fitPoints, QVGeTol& fitTol, bool& tangentsExist, QVGeVector3d& startTangent,
                  QVGeVector3d& endTangent) const;
  bool getFitTolerance(QVGeTol& fitTol) const;
  int numFitPoints() const;
  // The first and the last control point within the point tolerance.
  bool isClosedInGeneral(const QVGeTol& tol) const;
  // The largest side of the box of the control points; -2e20 without, NaN
  // when a control point has no value.
  double getExtentsSize() const;
  // Interpolates the fit points as a closed periodic cubic. False, the curve
  // unchanged, when the closing system cannot be solved.
  bool makeClosedFit();

  // Empties the NURBS data (the knots survive under kCustomParam).
  void purgeNurbsData();
  // The lazy interpolation of the fit data, when there are fit points but no
  // control points.
  void updateNurbsData() const;

  int dimension() const { return m_dimension; }
  // What the planar curve holds inside: dimension 2, degree 0, chord
  // parameterization, not periodic.
  void resetAs2d();
  // Fit points and tangents as they come, for the planar curve's setData.
  void setRawFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                     const QVGeVector3d& endTangent);
  const QVGePoint3dArray& fitPoints() const { return m_fitPoints; }
  const QVGeDoubleArray& weights() const { return m_weights; }
  bool periodicFlag() const { return m_periodic; }
  void setPeriodicFlag(bool periodic) { m_periodic = periodic; }

  QVGeNurbCurve3d::State state() const;
  void setState(const QVGeNurbCurve3d::State& state);

  static QVGeNurbCurve3dImpl* getImpl(QVGeNurbCurve3d* curve);
  static const QVGeNurbCurve3dImpl* getImpl(const QVGeNurbCurve3d* curve);

 private:
  // Stores a definition that passed the checks; dropFit as every public path.
  bool store(int degree, const QVGeKnotVector& knots, const QVGePoint3dArray& controlPoints,
             const QVGeDoubleArray& weights, bool isPeriodic, bool dropFit);
  void storeFitPoints(const QVGePoint3dArray& fitPoints);
  void dropFitData();
  // The interpolation of the fit data, steps without relaxation.
  bool interpolate();
  void relax();
  // The first and the last control point lie within the fit tolerance.
  bool closedForWrap() const;
  double knotChecked(int index) const;
  double domainStart() const;
  double domainEnd() const;
  double wrapParam(double param) const;
  double boundParam(double param) const;
  QVGeNurbCurve3dImpl& self() const { return const_cast<QVGeNurbCurve3dImpl&>(*this); }

  int m_dimension = 3;
  bool m_startTangentDefined = false;
  bool m_endTangentDefined = false;
  QVGeDoubleArray m_weights;
  int m_degree = 0;
  QVGePoint3dArray m_controlPoints;
  QVGePoint3dArray m_fitPoints;
  QVGeVector3d m_startTangent;
  QVGeVector3d m_endTangent;
  QVGeTol m_fitTol{1e-10, 1e-10};
  QVGe::GeKnotParameterization m_knotParam = QVGe::kChordParam;
};

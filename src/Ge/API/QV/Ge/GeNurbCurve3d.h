// QVGeNurbCurve3d: the NURBS curve of the engine, built from control points
// (a definition) or from fit points, which it interpolates by a cubic the
// first time its definition is needed.
#pragma once

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeInterval.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeSplineEnt3d.h>
#include <QV/Ge/GeTol.h>
#include <QV/Ge/GeVector3d.h>

class QVGeNurbCurve3dImpl;

class QVGeNurbCurve3d : public QVGeSplineEnt3d {
 public:
  QVGeNurbCurve3d();
  QVGeNurbCurve3d(const QVGeNurbCurve3d& other);
  // A tangent is defined by its flag, whatever its length.
  QVGeNurbCurve3d(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent, const QVGeVector3d& endTangent,
                  bool startTangentDefined, bool endTangentDefined,
                  QVGe::GeKnotParameterization knotParam = QVGe::kChordParam,
                  const QVGeTol& fitTol = QVGeContext::gTol);
  // A definition that setData refuses makes an empty curve.
  QVGeNurbCurve3d(int degree, const QVGeKnotVector& knots, const QVGePoint3dArray& controlPoints,
                  bool isPeriodic = false);
  QVGeNurbCurve3d(int degree, const QVGeKnotVector& knots, const QVGePoint3dArray& controlPoints,
                  const QVGeDoubleArray& weights, bool isPeriodic = false);
  QVGeNurbCurve3d& operator=(const QVGeNurbCurve3d& other);

  // --- definition
  // Accepted for n control points with knots - degree - 1 = n, n knots, or
  // (periodic) n + 1 knots, no weights or n, knots in order. False, the curve
  // unchanged, otherwise. The fit data goes.
  bool setData(int degree, const QVGeKnotVector& knots, const QVGePoint3dArray& controlPoints,
               const QVGeDoubleArray& weights, bool isPeriodic = false);
  // Definition and fit data at once; false, nothing changed, when the
  // definition is refused.
  bool setData(int degree, const QVGePoint3dArray& controlPoints, const QVGeKnotVector& knots,
               const QVGeDoubleArray& weights, const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
               const QVGeVector3d& endTangent, bool startTangentDefined, bool endTangentDefined, bool isPeriodic,
               const QVGeTol& fitTol);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, QVGeKnotVector& knots,
                         QVGePoint3dArray& controlPoints, QVGeDoubleArray& weights) const;

  // --- fit data
  // Consecutive points within gTol of each other count once; a tangent is
  // defined when it is not of zero length.
  QVGeNurbCurve3d& setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                              const QVGeVector3d& endTangent, const QVGeTol& fitTol = QVGeContext::gTol);
  QVGeNurbCurve3d& setFitData(const QVGePoint3dArray& fitPoints, const QVGeVector3d& startTangent,
                              const QVGeVector3d& endTangent, QVGe::GeKnotParameterization knotParam,
                              const QVGeTol& fitTol = QVGeContext::gTol);
  // The degree takes no part.
  QVGeNurbCurve3d& setFitData(int degree, const QVGePoint3dArray& fitPoints,
                              const QVGeTol& fitTol = QVGeContext::gTol);
  bool setFitTangents(const QVGeVector3d& startTangent, const QVGeVector3d& endTangent, bool startDefined,
                      bool endDefined);
  bool setFitPointAt(int index, const QVGePoint3d& point);
  bool getFitPointAt(int index, QVGePoint3d& point) const;
  QVGeNurbCurve3d& setFitKnotParameterization(QVGe::GeKnotParameterization knotParam);
  bool getFitData(QVGePoint3dArray& fitPoints, QVGeTol& fitTol, bool& tangentsExist, QVGeVector3d& startTangent,
                  QVGeVector3d& endTangent, QVGe::GeKnotParameterization& knotParam) const;
  // Copies whatever there is; tangentsExist is always true.
  bool getFitData(QVGePoint3dArray& fitPoints, QVGeTol& fitTol, bool& tangentsExist, QVGeVector3d& startTangent,
                  QVGeVector3d& endTangent) const;
  bool getFitTolerance(QVGeTol& fitTol) const;
  bool getFitTangents(QVGeVector3d& startTangent, QVGeVector3d& endTangent) const;
  bool getFitTangents(QVGeVector3d& startTangent, QVGeVector3d& endTangent, bool& startDefined,
                      bool& endDefined) const;
  int numFitPoints() const;
  bool hasFitData() const;
  // Computes the definition first when there is none.
  QVGeNurbCurve3d& purgeFitData();
  // Logs on channel "ge" that it is not implemented; false.
  bool buildFitData(QVGe::GeKnotParameterization knotParam = QVGe::kChordParam);

  // --- definition queries and edits
  int order() const;
  int numWeights() const;
  // out_of_range "Out of range" without weights or outside them.
  double weightAt(int index) const;
  double startParam() const;
  double endParam() const;
  // runtime_error "Error_InvalidIndex" outside the control points.
  QVGeNurbCurve3d& setControlPointAt(int index, const QVGePoint3d& point);
  // runtime_error "Error_InvalidIndex" outside the knots, "eInvalidInput" for
  // a value out of the knots' order; nothing changes then.
  QVGeNurbCurve3d& setKnotAt(int index, double value);
  bool isClosedInGeneral(const QVGeTol& tol = QVGeContext::gTol) const;
  // With the periodic flag: the length of the domain.
  bool isPeriodic(double& period) const;
  // Unfinished: logic_error without logging.
  int continuityAtKnot(int index, const QVGeTol& tol = QVGeContext::gTol) const;
  double getExtentsSize() const;
  // derivs[0] the point, derivs[1 .. numDerivs] the derivatives; false when
  // the curve has no definition.
  bool evaluate(double param, int numDerivs, QVGeVector3d* derivs) const;

  // --- closing
  QVGeNurbCurve3d& makeClosed();
  // Fit data: a closed periodic interpolation; a bare definition: stored
  // again as a periodic one. False, the curve unchanged, when the closing
  // system has no solution.
  bool makeClosedFit();
  // Not implemented: logs and throws.
  QVGeNurbCurve3d& elevateDegree(int plusDegree);

  // --- the curve as it holds itself
  // Both representations and what they are read with, as held: a
  // definition the fit data have not given yet stays ungiven. For a copy
  // kept as values (a save's memory image) that gives the curve back whole.
  struct State {
    int degree = 0;
    QVGeKnotVector knots;
    QVGeInterval interval;
    bool periodic = false;
    QVGePoint3dArray controlPoints;
    QVGeDoubleArray weights;
    QVGePoint3dArray fitPoints;
    QVGeVector3d startTangent;
    QVGeVector3d endTangent;
    bool startTangentDefined = false;
    bool endTangentDefined = false;
    QVGeTol fitTol;
    QVGe::GeKnotParameterization knotParam = QVGe::kChordParam;
  };
  State state() const;
  // The state taken as it is: nothing is checked or derived.
  void setState(const State& state);

 private:
  QVGeNurbCurve3dImpl& nurbs();
  const QVGeNurbCurve3dImpl& nurbs() const;
};

// QVGeNurbCurve2d: the planar NURBS curve (spline edges of hatch boundaries).
// It works as the NURBS curve of space with z = 0.
#pragma once

#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GePoint2dArray.h>
#include <QV/Ge/GeSplineEnt2d.h>
#include <QV/Ge/GeVector2d.h>

class QVGeNurbCurve2dImpl;
class QVGePolyline2d;

class QVGeNurbCurve2d : public QVGeSplineEnt2d {
 public:
  QVGeNurbCurve2d();
  QVGeNurbCurve2d(const QVGeNurbCurve2d& other);
  // A definition that the curve refuses makes an empty curve.
  QVGeNurbCurve2d(int degree, const QVGeKnotVector& knots, const QVGePoint2dArray& controlPoints,
                  bool isPeriodic = false);
  // The vertices of the polyline become the fit points.
  QVGeNurbCurve2d(int degree, const QVGePolyline2d& polyline, bool isPeriodic = false);
  QVGeNurbCurve2d& operator=(const QVGeNurbCurve2d& other);

  // The definition, then the fit points and tangents as they come (no
  // duplicate removal): both representations. False, nothing changed, when
  // the definition is refused.
  bool setData(int degree, const QVGeKnotVector& knots, const QVGePoint2dArray& controlPoints,
               const QVGeDoubleArray& weights, bool isPeriodic, const QVGePoint2dArray& fitPoints,
               const QVGeVector2d& startTangent, const QVGeVector2d& endTangent);

  // out_of_range "Out of range" without weights or outside them.
  double weightAt(int index) const;
  int numWeights() const;
  int numFitPoints() const;
  bool getFitPointAt(int index, QVGePoint2d& point) const;
  // True when either tangent is defined.
  bool getFitTangents(QVGeVector2d& startTangent, QVGeVector2d& endTangent) const;
  void getDefinitionData(int& degree, bool& rational, bool& periodic, QVGeKnotVector& knots,
                         QVGePoint2dArray& controlPoints, QVGeDoubleArray& weights) const;

 private:
  QVGeNurbCurve2dImpl& nurbs();
  const QVGeNurbCurve2dImpl& nurbs() const;
};

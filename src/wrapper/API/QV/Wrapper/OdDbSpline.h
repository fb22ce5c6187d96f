// OdDbSpline: the facade's wrapper of the engine's QVDbSpline.
#pragma once

#include <QV/Db/DbSpline.h>
#include <QV/Ge/Ge.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeTol.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbCurve.h>

class OdDbSpline : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbSpline, OdDbCurve)

 public:
  using SplineType = QVDbSpline::SplineType;

  SplineType type() const;
  bool hasFitData() const;
  // The engine's status number.
  int setType(SplineType type);
  // Must succeed: a failure throws.
  OdResult getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, QVGePoint3dArray& controlPoints,
                        QVGeDoubleArray& knots, QVGeDoubleArray& weights, double& controlPointTolerance,
                        double& knotTolerance) const;
  // What the engine refuses leaves the spline as it is, unreported.
  void setNurbsData(int degree, bool rational, bool closed, bool periodic, const QVGePoint3dArray& controlPoints,
                    const QVGeDoubleArray& knots, const QVGeDoubleArray& weights, double controlPointTolerance,
                    double knotTolerance);
  // Converted; `fitTolerance` comes back as the engine's.
  OdResult getFitData(QVGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                      QVGeVector3d& startTangent, QVGeVector3d& endTangent,
                      QVGe::GeKnotParameterization& knotParam) const;
  // The engine's status number.
  int setFitData(const QVGePoint3dArray& fitPoints, int degree, double fitTolerance, const QVGeVector3d& startTangent,
                 const QVGeVector3d& endTangent, QVGe::GeKnotParameterization knotParam);
};

using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;

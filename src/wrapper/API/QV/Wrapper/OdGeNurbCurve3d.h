// OdGeNurbCurve3d: the SDK's NURBS curve, offered for code that names it;
// nothing of it is implemented.
#pragma once

#include <QV/Ge/Ge.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeDoubleArray.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeTol.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdGeSplineEnt3d.h>

class OdGeNurbCurve3d : public OdGeSplineEnt3d {
 public:
  bool getFitData(QVGePoint3dArray& fitPoints, QVGeTol& fitTolerance, bool& tangentsExist,
                  QVGeVector3d& startTangent, QVGeVector3d& endTangent,
                  QVGe::GeKnotParameterization& knotParam) const;
  void getDefinitionData(int& degree, bool& rational, bool& periodic, QVGeKnotVector& knots,
                         QVGePoint3dArray& controlPoints, QVGeDoubleArray& weights) const;
};

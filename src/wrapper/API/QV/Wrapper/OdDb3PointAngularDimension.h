// OdDb3PointAngularDimension: the facade's wrapper of the engine's QVDb3PointAngularDimension.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbDimension.h>

class OdDb3PointAngularDimension : public OdDbDimension {
  OD_WRAPPER_CLASS(OdDb3PointAngularDimension, OdDbDimension)

 public:
  // The engine's status numbers.
  int setCenterPoint(const QVGePoint3d& point);
  int setXLine1Point(const QVGePoint3d& point);
  int setXLine2Point(const QVGePoint3d& point);
  int setArcPoint(const QVGePoint3d& point);
  QVGePoint3d centerPoint() const;
  QVGePoint3d xLine1Point() const;
  QVGePoint3d xLine2Point() const;
  QVGePoint3d arcPoint() const;
};

using OdDb3PointAngularDimensionPtr = OdSmartPtr<OdDb3PointAngularDimension>;

// OdDb2LineAngularDimension: the facade's wrapper of the engine's QVDb2LineAngularDimension.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbDimension.h>

class OdDb2LineAngularDimension : public OdDbDimension {
  OD_WRAPPER_CLASS(OdDb2LineAngularDimension, OdDbDimension)

 public:
  // The engine's status numbers.
  int setXLine1Start(const QVGePoint3d& point);
  int setXLine1End(const QVGePoint3d& point);
  int setXLine2Start(const QVGePoint3d& point);
  int setXLine2End(const QVGePoint3d& point);
  int setArcPoint(const QVGePoint3d& point);
  QVGePoint3d xLine1Start() const;
  QVGePoint3d xLine1End() const;
  QVGePoint3d xLine2Start() const;
  QVGePoint3d xLine2End() const;
  QVGePoint3d arcPoint() const;
};

using OdDb2LineAngularDimensionPtr = OdSmartPtr<OdDb2LineAngularDimension>;

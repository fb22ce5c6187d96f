// OdDbXline: the facade's wrapper of the engine's QVDbXline.
#pragma once

#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbCurve.h>

class OdDbXline : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbXline, OdDbCurve)

 public:
  QVGePoint3d basePoint() const;
  QVGeVector3d unitDir() const;
  void setBasePoint(const QVGePoint3d& point);
  void setUnitDir(const QVGeVector3d& direction);
};

using OdDbXlinePtr = OdSmartPtr<OdDbXline>;

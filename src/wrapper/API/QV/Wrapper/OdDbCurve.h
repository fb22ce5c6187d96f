// OdDbCurve: the facade's wrapper of the engine's QVDbCurve.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbCurve : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbCurve, OdDbEntity)

 public:
  // Converted.
  virtual OdResult getStartPoint(QVGePoint3d& point) const;
  virtual OdResult getEndPoint(QVGePoint3d& point) const;
  virtual bool isClosed() const;
};

using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;

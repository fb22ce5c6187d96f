// OdDbPoint: the facade's wrapper of the engine's QVDbPoint.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbPoint : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbPoint, OdDbEntity)

 public:
  QVGePoint3d position() const;
  // The engine's status number.
  int setPosition(const QVGePoint3d& position);
  double thickness() const;
};

using OdDbPointPtr = OdSmartPtr<OdDbPoint>;

// OdDbCircle: the facade's wrapper of the engine's QVDbCircle.
#pragma once

#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbCurve.h>

class OdDbCircle : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbCircle, OdDbCurve)

 public:
  virtual bool isPlanar() const;

  QVGePoint3d center() const;
  QVGeVector3d normal() const;
  double radius() const;
  double thickness() const;
  // The engine's status numbers.
  int setCenter(const QVGePoint3d& center);
  int setRadius(double radius);
};

using OdDbCirclePtr = OdSmartPtr<OdDbCircle>;

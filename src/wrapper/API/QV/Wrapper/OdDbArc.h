// OdDbArc: the facade's wrapper of the engine's QVDbArc.
#pragma once

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbCurve.h>

class OdDbArc : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbArc, OdDbCurve)

 public:
  // Converted.
  virtual OdResult getEndParam(double& param) const;
  virtual OdResult getDistAtParam(double param, double& dist) const;
  virtual bool isPlanar() const;

  QVGePoint3d center() const;
  QVGeVector3d normal() const;
  double radius() const;
  double thickness() const;
  // The identity unless the engine fills it.
  QVGeMatrix3d getEcs() const;
  // The engine's status numbers.
  int setCenter(const QVGePoint3d& center);
  int setRadius(double radius);
  int setStartAngle(double angle);
  int setEndAngle(double angle);
};

using OdDbArcPtr = OdSmartPtr<OdDbArc>;

// OdDbLine: the facade's wrapper of the engine's QVDbLine.
#pragma once

#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbCurve.h>

class OdDbLine : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbLine, OdDbCurve)

 public:
  virtual double thickness() const;
  virtual bool isPlanar() const;
  virtual QVGePoint3d startPoint() const;
  virtual QVGePoint3d endPoint() const;
  virtual QVGeVector3d normal() const;

  // The engine's status numbers.
  int setStartPoint(const QVGePoint3d& point);
  int setEndPoint(const QVGePoint3d& point);
};

using OdDbLinePtr = OdSmartPtr<OdDbLine>;

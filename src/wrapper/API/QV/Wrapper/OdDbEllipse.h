// OdDbEllipse: the facade's wrapper of the engine's QVDbEllipse.
#pragma once

#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbCurve.h>

// Reads and changes an ellipse or elliptical arc: set defines the whole shape at once, while
// setStartParam and setEndParam each change one end of the sweep.
class OdDbEllipse : public OdDbCurve {
  OD_WRAPPER_CLASS(OdDbEllipse, OdDbCurve)

 public:
  bool isClosed() const override;
  // Converted.
  virtual OdResult getStartParam(double& param) const;
  virtual OdResult getEndParam(double& param) const;
  virtual bool isPlanar() const;

  QVGePoint3d center() const;
  QVGeVector3d normal() const;
  QVGeVector3d majorAxis() const;
  // The set method has no argument for it: a major axis of length 10 with ratio 0.5 means a length
  // of 5 here.
  QVGeVector3d minorAxis() const;
  double radiusRatio() const;
  // The engine's status number.
  int set(const QVGePoint3d& center, const QVGeVector3d& unitNormal, const QVGeVector3d& majorAxis,
          double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  // Converted.
  OdResult setStartParam(double param);
  OdResult setEndParam(double param);
};

using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;

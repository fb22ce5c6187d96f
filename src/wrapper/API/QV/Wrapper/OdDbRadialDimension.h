// OdDbRadialDimension: the facade's wrapper of the engine's QVDbRadialDimension.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbDimension.h>

class OdDbRadialDimension : public OdDbDimension {
  OD_WRAPPER_CLASS(OdDbRadialDimension, OdDbDimension)

 public:
  // The engine's status numbers.
  int setCenter(const QVGePoint3d& point);
  int setChordPoint(const QVGePoint3d& point);
  QVGePoint3d center() const;
  QVGePoint3d chordPoint() const;
  bool extArcOn() const;
  double extArcStartAngle() const;
  double extArcEndAngle() const;
};

using OdDbRadialDimensionPtr = OdSmartPtr<OdDbRadialDimension>;

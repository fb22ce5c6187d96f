// OdDbDiametricDimension: the facade's wrapper of the engine's QVDbDiametricDimension.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbDimension.h>

class OdDbDiametricDimension : public OdDbDimension {
  OD_WRAPPER_CLASS(OdDbDiametricDimension, OdDbDimension)

 public:
  // The engine's status numbers.
  int setChordPoint(const QVGePoint3d& point);
  int setFarChordPoint(const QVGePoint3d& point);
  QVGePoint3d chordPoint() const;
  QVGePoint3d farChordPoint() const;
};

using OdDbDiametricDimensionPtr = OdSmartPtr<OdDbDiametricDimension>;

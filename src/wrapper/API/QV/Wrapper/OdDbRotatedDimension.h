// OdDbRotatedDimension: the facade's wrapper of the engine's QVDbRotatedDimension.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Wrapper/OdDbDimension.h>

// Reads and writes a dimension's points and rotation; the setters answer with a status, while the
// getters return plain values and carry none.
class OdDbRotatedDimension : public OdDbDimension {
  OD_WRAPPER_CLASS(OdDbRotatedDimension, OdDbDimension)

 public:
  // The engine's status numbers.
  int setXLine1Point(const QVGePoint3d& point);
  int setXLine2Point(const QVGePoint3d& point);
  int setDimLinePoint(const QVGePoint3d& point);
  int setRotation(double angle);
  QVGePoint3d xLine1Point() const;
  QVGePoint3d xLine2Point() const;
  QVGePoint3d dimLinePoint() const;
  double rotation() const;
  // Read only at this level: unlike the rotation, it has no setter in this class.
  double oblique() const;
};

using OdDbRotatedDimensionPtr = OdSmartPtr<OdDbRotatedDimension>;

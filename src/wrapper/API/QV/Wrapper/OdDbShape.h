// OdDbShape: the facade's wrapper of the engine's QVDbShape.
#pragma once

#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>

// Gives read access to a placed shape; the accessors are const and the class itself declares no
// setter.
class OdDbShape : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbShape, OdDbEntity)

 public:
  QVGeVector3d normal() const;
  short shapeNumber() const;
  QVGePoint3d position() const;
  double size() const;
  double rotation() const;
  // An id, so the style must be opened before it can be read.
  OdDbObjectId styleId() const;
};

using OdDbShapePtr = OdSmartPtr<OdDbShape>;

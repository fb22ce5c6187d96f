// OdDbBlockReference: the facade's wrapper of the engine's QVDbBlockReference.
#pragma once

#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>
#include <QV/Wrapper/OdDbEntity.h>

class OdDbAttribute;
class OdDbObjectIterator;

class OdDbBlockReference : public OdDbEntity {
  OD_WRAPPER_CLASS(OdDbBlockReference, OdDbEntity)

 public:
  // The engine's status number.
  int getPlane(QVGePlane& plane, OdDb::Planarity& planarity) const override;
  // The engine's status numbers.
  virtual int setBlockTableRecord(OdDbObjectId block);
  virtual int setPosition(const QVGePoint3d& position);
  virtual int setRotation(double rotation);
  virtual int setScaleFactors(const QVGeScale3d& scale);
  virtual QVGePoint3d position() const;

  OdDbObjectId blockTableRecord() const;
  double rotation() const;
  QVGeScale3d scaleFactors() const;
  QVGeVector3d normal() const;
  QVGeMatrix3d blockTransform() const;
  // Over the reference's attributes, in the engine's order.
  OdSmartPtr<OdDbObjectIterator> attributeIterator() const;
  // Null when the attribute does not open; an open mode outside the table
  // throws before the engine is asked.
  OdSmartPtr<OdDbAttribute> openAttribute(OdDbObjectId id, OdDb::OpenMode mode, bool openErased = false);
  // The appended attribute's id; null when the engine refuses it.
  OdDbObjectId appendAttribute(OdDbAttribute* attribute);
};

using OdDbBlockReferencePtr = OdSmartPtr<OdDbBlockReference>;

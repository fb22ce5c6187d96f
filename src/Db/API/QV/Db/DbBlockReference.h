// QVDbBlockReference: the placement of a block definition in a drawing
// (INSERT): a position, a rotation about the normal and three scale factors
// in the plane of the normal. It owns the attributes made from the block's
// attribute definitions, closed by a SEQEND. The multiple insert, the table
// and other entities that place blocks build on it.
#pragma once

#include <QV/Db/DbEntity.h>
#include <QV/Db/Planarity.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>

class QVDbAttribute;
class QVDbObjectIterator;
class QVGePlane;

class QVDbBlockReference : public QVDbEntity {
 public:
  QVDbBlockReference();
  // Not implemented.
  QVDbBlockReference(const QVGePoint3d& position, QVDbObjectId blockId);
  // Adopts `impl`, which derived entities make of their own kind.
  explicit QVDbBlockReference(QVDbObjectImpl* impl);
  ~QVDbBlockReference() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The entity's flags with those of a compound object.
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The INSERT record, then for a file filer its ATTRIB and SEQEND records.
  // A reference whose block does not open is left out with a warning.
  QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer) override;
  // Not implemented.
  QVDB::ErrorStatus subGetClassID(void* classId) const override;
  // eNotApplicable when the block does not open.
  QVDB::ErrorStatus getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const override;

  // Not implemented.
  virtual QVDB::ErrorStatus explodeToOwnerSpace() const;
  virtual QVGePoint3d position() const;
  // Always eOk; the reference moves from the old block's list of
  // references to the new one's.
  virtual QVDB::ErrorStatus setBlockTableRecord(QVDbObjectId blockId);
  // eInvalidInput unless the matrix is scaled orthogonal;
  // eCannotScaleNonUniformly for a non-uniform one on a block that scales
  // uniformly only.
  virtual QVDB::ErrorStatus setBlockTransform(const QVGeMatrix3d& transform);
  // The position keeps its coordinates in the plane.
  virtual QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  virtual QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  // Brought into [0, 2pi]; eInvalidInput (and 0) beyond 1e15 in magnitude.
  virtual QVDB::ErrorStatus setRotation(double rotation);
  // eInvalidInput for a factor of magnitude up to 1e-15 or from 1e99;
  // eCannotScaleNonUniformly as setBlockTransform's.
  virtual QVDB::ErrorStatus setScaleFactors(const QVGeScale3d& scale);
  // Not implemented.
  virtual bool treatAsQVDbBlockRefForExplode() const;

  QVDbObjectId blockTableRecord() const;
  double rotation() const;
  QVGeScale3d scaleFactors() const;
  QVGeVector3d normal() const;
  // From block coordinates to world coordinates.
  QVGeMatrix3d blockTransform() const;
  // Not implemented.
  QVGeMatrix3d nonAnnotationBlockTransform() const;
  QVGeScale3d nonAnnotationScaleFactors() const;

  QVDB::ErrorStatus appendAttribute(QVDbAttribute* attribute);
  // Not implemented.
  QVDB::ErrorStatus appendAttribute(QVDbObjectId& id, QVDbAttribute* attribute);
  // From the first attribute, skipping erased ones; the caller deletes it.
  QVDbObjectIterator* attributeIterator() const;
  // The object of `id` when it is an attribute, else null; always eOk.
  QVDB::ErrorStatus openAttribute(QVDbAttribute*& attribute, QVDbObjectId id, QVDB::OpenMode mode,
                                  bool openErased = false);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

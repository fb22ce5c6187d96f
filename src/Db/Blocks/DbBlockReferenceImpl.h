// QVDbBlockReferenceImpl: the data of a block reference (position, scale
// factors, rotation, normal, block), its transform, its attributes closed by
// a SEQEND (the second base), its DWG, DXF and XML forms, its conversions,
// drawing and extents. The implementations of the entities that place
// blocks build on it. Also the annotation-scale lookups of block references
// and layers: an object that carries annotation scaling names its scale in
// the xrecord "ASDK_XREC_ANNO_SCALE_INFO" of its extension dictionary.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/OpenMode.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3d.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Ge/GeVector3d.h>

#include "Entity/EntityImpl.h"
#include "Entity/EntitySeqEndContainer.h"

class QVDbAnnotationScale;
class QVDbAttribute;
class QVDbBlkRefObjectContextData;
class QVDbBlockRepresentationContext;
class QVDbBlockTableRecord;
class QVDbDwgFiler;

class QVDbBlockReferenceImpl : public QVDbEntityImpl, public QVDbEntitySeqEndContainer {
 public:
  QVDbBlockReferenceImpl();
  // Deletes the representation context: the reference is its one owner.
  ~QVDbBlockReferenceImpl() override;

  static QVDbBlockReferenceImpl* getImpl(const QVDbBlockReference* reference);

  // --- the attribute list
  QVDbObjectImpl* dbObjectImpl() const override;
  // Attributes only.
  bool isValidSubentityClass(QVRxClass* cls) const override;
  // A colour given with the sub-entities does not reach the attributes.
  void setSubentsColor(const QVCmColor& color) override;
  // Only for a reference with attributes or a SEQEND already.
  QVDB::ErrorStatus addSeqEndIfNotPresent() override;
  // Whether the list has a first entry.
  bool seqendShouldPresent() const override;

  // --- the entity's operations
  // Then a SEQEND when the reference has attributes and none.
  QVDB::ErrorStatus subClose() override;
  // The block's extents under the block transform, with the visible
  // attributes'; only ever extends `extents`.
  QVDB::ErrorStatus subGetGeomExtents(QVGeExtents3d& extents) const override;
  // The INSERT record, then the ATTRIB records and the SEQEND that follow
  // it; a record that is no attribute ends the list and is read next by the
  // caller.
  QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  // A block name the drawing does not hold leaves the block null, with a
  // warning.
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  // logic_error "Record name is empty" with a file filer for a block that
  // does not open; a bag filer is not implemented.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  // The entity's and the attributes' conversions, then the registration
  // with the block.
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // A reference whose block was set before it had an id registers with the
  // block once it is added to the database.
  QVDB::ErrorStatus setOwnerId(const QVDbObjectId& ownerId) override;
  void deepCopy(const QVDbObjectImpl* source) override;
  // The block record under the block transform and the clip boundary, then
  // the attributes; always true.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The block's answer; false when it does not open.
  bool isAnnotative() const override;
  // The plane through the position with the normal; eNotApplicable when the
  // block does not open.
  QVDB::ErrorStatus getPlane(QVGePlane& plane, QVDB::Planarity& planarity) const override;
  // With `restore`, the entity's step, after which the sequence end takes
  // the reference's layer; nothing without.
  using QVDbEntityImpl::restoreAnnotativeLayer;
  void restoreAnnotativeLayer(QVDbObject* object, bool restore) override;
  const QVDbEntityContainer* entityContainer() const override { return this; }
  QVDbEntityContainer* entityContainer() override { return this; }

  // --- data. The effective position, rotation and scale factors are those
  // of the current scale's data unless it is the default; the setters of
  // position and rotation write that data too, and the stored fields only
  // without data or with the default's.
  virtual QVDB::ErrorStatus setScaleFactors(const QVGeScale3d& scale);
  virtual QVGePoint3d position() const;
  double rotation() const;
  QVGeScale3d scaleFactors() const;
  // The current scale's block-reference data; null without.
  QVDbBlkRefObjectContextData* currentBlkRefContextData() const;
  // The data's placement becomes the stored one.
  void copyFromContextData(QVDbObject* object, QVDbObjectContextData* data, QVDbObjectContextData* previous) override;
  const QVGeVector3d& normal() const { return m_normal; }
  const QVDbObjectId& blockRecordId() const { return m_blockRecordId; }
  bool isRegisteredWithBlock() const { return m_isRegisteredWithBlock; }
  QVDB::ErrorStatus setPosition(const QVGePoint3d& position);
  QVDB::ErrorStatus setRotation(double rotation);
  QVDB::ErrorStatus setNormal(const QVGeVector3d& normal);
  // The old block drops the reference, the new one lists it when the
  // reference has an id.
  QVDB::ErrorStatus setBlockRecordId(const QVDbObjectId& id);
  QVGeMatrix3d blockTransform() const;
  QVDB::ErrorStatus setBlockTransform(const QVGeMatrix3d& transform);
  // The referenced block opened for read, null when it does not open.
  QVDbBlockTableRecord* getBlock() const;
  QVDB::ErrorStatus appendAttribute(QVDbAttribute* attribute);
  QVDB::ErrorStatus openAttribute(QVDbAttribute*& attribute, QVDbObjectId id, QVDB::OpenMode mode,
                                  bool openErased) const;
  // The drawable flags of a compound object, the block's kind added.
  unsigned compoundFlags(unsigned entityFlags) const;

  // --- the dynamic-block representation context, which alone keeps it
  QVDbBlockRepresentationContext* representationContext() const { return m_representationContext; }
  // The reference takes the context over; a former one is deleted.
  void setRepresentationContext(QVDbBlockRepresentationContext* context);

  // Fields set as read, without the setters' checks.
  void setStoredFields(const QVGePoint3d& position, const QVGeScale3d& scale, double rotation,
                       const QVGeVector3d& normal) {
    m_position = position;
    m_scaleFactors = scale;
    m_rotation = rotation;
    m_normal = normal;
  }
  // The block as a file names it, the block's list untouched; the load
  // registers the reference once every block is read (registerAfterLoad).
  void setBlockRecordIdAsRead(const QVDbObjectId& id) {
    m_blockRecordId = id;
    m_isRegisteredWithBlock = false;
  }
  // After a load that read the block's list and its references in any
  // order: the reference is in its block's list once, and knows it.
  void registerAfterLoad();

 protected:
  // The position in the plane of the normal and back.
  QVGePoint3d toPlane(const QVGePoint3d& world) const;
  QVGePoint3d toWorld(const QVGePoint3d& plane) const;
  // True when the attribute list has a first entry or a SEQEND is recorded.
  bool hasAttributeList() const;
  // The block of DXF group 2 read from the filer; a name the drawing does
  // not hold leaves the block null, with a warning.
  void readDxfBlockName(QVDbDxfFiler* filer);
  // The placement as the DXF groups give it, the position in the plane of
  // the normal.
  struct DxfPlacement {
    QVGePoint3d position;
    QVGeScale3d scale;
    double rotation = 0.0;
    QVGeVector3d normal;
  };
  // Takes a DXF group that every kind of insert reads alike: the block (2),
  // and the position (10), scale (41 to 43), rotation (50) and normal (210,
  // made valid) into `placement`. False for any other group.
  bool readDxfPlacementGroup(QVDbDxfFiler* filer, int code, DxfPlacement& placement);
  // The placement stored as read, the position taken into the world with
  // the normal, whichever group came last.
  void setDxfPlacement(const DxfPlacement& placement);

 private:
  // Whether the filer leaves the registration as it is, or what it makes
  // of it, once a read gave another block.
  void registrationAfterRead(QVDbDwgFiler* filer);
  // Registers with the block when the reference has an id and is not yet.
  void registerWithBlock();
  // What dxfIn takes after the INSERT record, given up with a log line.
  void dropLoaded(QVDbObject* object, const QVDB::String& record, const char* reason) const;

  QVGePoint3d m_position;
  QVGeScale3d m_scaleFactors;
  double m_rotation = 0.0;
  QVGeVector3d m_normal = QVGeVector3d::kZAxis;
  QVDbBlockRepresentationContext* m_representationContext = nullptr;
  QVDbObjectId m_blockRecordId;
  bool m_isRegisteredWithBlock = false;
};

// The compact scale of R2000 and later DWG files' own bit streams; every
// other filer files the three factors plainly.
namespace QVDbIO {
QVGeScale3d readScale3dOpt(QVDbDwgFiler* filer);
void writeScale3dOpt(QVDbDwgFiler* filer, const QVGeScale3d& scale);
}  // namespace QVDbIO

// The scale id the object's scale xrecord names first, or null; `second`,
// when given, receives the id that follows it. Only reads the object.
QVDbObjectId qvdbGetScaleFromLayer(QVDbObjectId object, QVDbObjectId* second);
// A new annotation scale of the layer's scale object, not temporary, which
// the caller owns; null when the layer records none. `second` as above.
QVDbAnnotationScale* qvdbGetAnnotationScaleFromLayer(QVDbObjectId object, QVDbObjectId* second);
QVDbObjectId qvDbGetScaleFromLayer(QVDbObjectId object, QVDbObjectId* second);

// QVDbBlockTableRecord: a block definition, the container of a drawing's
// entities: model space, the block of each paper-space layout and every
// named, anonymous or external-reference block. It owns its entities in
// drawing order between a block begin and a block end entity, and keeps the
// definition's base point, description, preview, layout, insert units,
// scaling and explodability, the block references that insert it and, for
// an external reference, its path and the drawing loaded from it.
//
// Anonymous blocks have two names: the plain name ("*U") that DWG files
// keep, and the name with index ("*U12") that getName answers and the block
// table files the record under.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/String.h>
#include <QV/Db/DbSymbolTableRecord.h>
#include <QV/Db/UnitsValue.h>
#include <QV/Db/XrefStatus.h>
#include <QV/Ge/GePoint3d.h>

class QVDbBlockBegin;
class QVDbBlockEnd;
class QVDbBlockReferenceIdIterator;
class QVDbBlockTableRecordIterator;
class QVDbEntity;
class QVDbSortentsTable;

class QVDbBlockTableRecord : public QVDbSymbolTableRecord {
 public:
  // How references may scale the block: any way, or uniformly only.
  enum BlockScaling : int {
    kAny = 0,
    kUniform = 1,
  };

  QVDbBlockTableRecord();
  ~QVDbBlockTableRecord() override;

  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The object's attribute flags with 2 added.
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;
  // Draws the entities (an external reference: those of the drawing it
  // loads); an entity that fails is logged and passed over. True.
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  // The record's check, unless the object flag 0x2000 waives it, then the
  // path's dependency learns of the erase.
  QVDB::ErrorStatus subErase(bool erasing) override;
  // Renames by the rules of block names (see the implementation).
  QVDB::ErrorStatus setName(const QVDB::String& name) override;
  using QVDbSymbolTableRecord::setName;

  // Not implemented.
  QVGsNode* gsNode() const override;
  void setGsNode(QVGsNode* node) override;
  QVDB::ErrorStatus decomposeForSave(QVDB::AcDbDwgVersion version, QVDbObject*& replaceObject,
                                     QVDbObjectId& replaceId, bool& exchangeXData) override;
  virtual QVDB::ErrorStatus assumeOwnershipOf(QVArray<QVDbObjectId> entities);

  // Appends the entity at the end of the list, the record becoming its
  // owner (in a database, the entity joins it). eNullObjectPointer for a
  // null entity; eNullObjectId when the record is not in a database (the
  // entity stays listed). An attribute definition switches
  // hasAttributeDefinitions on.
  QVDB::ErrorStatus appendAcDbEntity(QVDbEntity* entity);
  // The same; `id` receives the new id, and the answer is eOk also when it
  // is null. eNullObjectPointer for a null entity.
  QVDB::ErrorStatus appendAcDbEntity(QVDbObjectId& id, QVDbEntity* entity);
  // Deletes the iterator `it` holds and makes one started as `start` says;
  // the caller deletes it. An external reference with a loaded drawing
  // iterates that drawing's model space.
  QVDB::ErrorStatus newIterator(QVDbBlockTableRecordIterator*& it, bool fromStart = true,
                                bool skipDeleted = true) const;
  // Open the block begin or end, made first when missing (in a database).
  QVDB::ErrorStatus openBlockBegin(QVDbBlockBegin*& begin, QVDB::OpenMode mode);
  QVDB::ErrorStatus openBlockEnd(QVDbBlockEnd*& end, QVDB::OpenMode mode);

  QVGePoint3d origin() const;
  QVDbObjectId getLayoutId() const;
  // eOk; the null id makes the record no layout block.
  QVDB::ErrorStatus setLayoutId(QVDbObjectId id);
  bool isLayout() const;
  bool hasAttributeDefinitions() const;
  bool isAnonymous() const;
  bool isFromExternalReference() const;
  bool isFromOverlayReference() const;
  BlockScaling blockScaling() const;
  // The external-reference path; eOk.
  QVDB::ErrorStatus pathName(QVDB::String& path) const;
  // The drawing loaded for an external reference, null when none is.
  QVDbDatabase* xrefDatabase(bool unused = false) const;
  QVDB::XrefStatus xrefStatus() const;
  // The references that insert this block; with `directOnly` false also
  // those of the blocks that contain them, outward. eOk.
  QVDB::ErrorStatus getBlockReferenceIds(QVDbObjectIdArray& ids, bool directOnly = true,
                                         bool forceValidity = false) const;

  // Not implemented: the description, units, scaling, explodability, base
  // point and path change only through filing and the conversions.
  QVDB::ErrorStatus pathName(wchar_t*& path) const;
  QVDB::UnitsValue blockInsertUnits() const;
  QVDB::ErrorStatus addAnnoScalestoBlkRefs(bool scale = false);
  bool explodable() const;
  QVDB::ErrorStatus getErasedBlockReferenceIds(QVDbObjectIdArray& ids);
  QVDB::ErrorStatus getPreviewIcon(QVArray<unsigned char>& icon) const;
  QVDB::ErrorStatus getSortentsTable(QVDbSortentsTable*& table, QVDB::OpenMode mode, bool create = false);
  bool hasPreviewIcon() const;
  bool isUnloaded() const;
  QVDB::ErrorStatus newBlockReferenceIdIterator(QVDbBlockReferenceIdIterator*& it) const;
  QVDB::ErrorStatus postProcessAnnotativeBTR(int& stripped, bool queryOnly = false, bool scale = true);
  QVDB::ErrorStatus setComments(const QVDB::String& comments);
  QVDB::ErrorStatus setBlockInsertUnits(QVDB::UnitsValue units);
  QVDB::ErrorStatus setBlockScaling(BlockScaling scaling);
  QVDB::ErrorStatus setIsFromOverlayReference(bool overlaid);
  QVDB::ErrorStatus setExplodable(bool explodable);
  QVDB::ErrorStatus setIsUnloaded(bool unloaded);
  QVDB::ErrorStatus setOrigin(const QVGePoint3d& origin);
  QVDB::ErrorStatus setPathName(const QVDB::String& path);
  QVDB::ErrorStatus setPreviewIcon(const QVArray<unsigned char>& icon);

  static QVRxClass* desc();
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  static void rxUninit();
};

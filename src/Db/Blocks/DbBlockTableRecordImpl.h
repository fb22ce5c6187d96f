// QVDbBlockTableRecordImpl: the data of a block definition and its entity
// list (the second base). The record's sources: this one for the data, the
// entity list, the names and the iterator's creation;
// DbBlockTableRecordImplFiling.cpp for the DWG, DXF and XML forms;
// DbBlockTableRecordImplConversion.cpp for the references, the load and save
// conversions, the extents and the drawing.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHardOwnershipId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/String.h>
#include <QV/Db/DbFileDependency.h>
#include <QV/Db/XrefStatus.h>
#include <QV/Ge/GePoint3d.h>

#include "Entity/EntityContainer.h"
#include "SymbolTables/DbSymbolTableRecordImpl.h"

#include <cstdint>
#include <memory>

class QVDbBlockBegin;
class QVDbBlockEnd;
class QVDbBlockTableImpl;
class QVDbBlockTableRecord;
class QVDbBlockTableRecordIterator;
class QVDbEntity;
class QVGeExtents3d;

class QVDbBlockTableRecordImpl : public QVDbSymbolTableRecordImpl, public QVDbEntityContainer {
 public:
  // The status word: its low ten bits are the record's status flags.
  using StatusBits = std::uint16_t;
  enum : StatusBits {
    // Cleared when a file is read; only a whole status word read sets it.
    kStatusLoadedBit = 0x1,
    // The unloaded flag of an R2000 and later DWG record, as read.
    kStatusUnloadedRead = 0x2,
    kStatusNeedsCorrection = 0x8,
    kStatusReferenceAdded = 0x10,
    kStatusXrefBit5 = 0x20,
    // An extents computation of this record is under way.
    kStatusExtentsBusy = 0x40,
    kStatusXrefBit7 = 0x80,
    kStatusMask = 0x3FF,
    kStatusInitial = 0x8,
  };
  // Bits of the record flag byte.
  enum : std::uint8_t {
    kAnonymous = 0x1,
    kHasAttributes = 0x2,
    kXref = 0x4,
    kOverlaid = 0x8,
  };
  // Bits of the object flag word.
  enum : std::uint32_t {
    kXrefUnloaded = 0x2,
    kXrefFileNotFound = 0x4,
    // The external-reference loader's mark of a failed load.
    kXrefLoadFailed = 0x1,
    // Waives the record's check when the block is erased.
    kEraseUnchecked = 0x2000,
  };
  // "The record's index in the table" for getNameWithIndex.
  static constexpr unsigned kIndexInTable = 0xFFFFFFFFu;

  QVDbBlockTableRecordImpl();
  // Deletes the loaded external drawing.
  ~QVDbBlockTableRecordImpl() override;

  static QVDbBlockTableRecordImpl* getImpl(const QVDbBlockTableRecord* record);

  // --- object operations
  // Then the missing block begin and end are made (in a database).
  QVDB::ErrorStatus subClose() override;
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;
  QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer) override;
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const override;
  void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;
  bool isAnnotative() const override;
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVDB::String getName() const override;
  QVDB::ErrorStatus setName(const QVDB::String& name) override;
  // The name with index a rename files the record under; the table
  // refuses it when another block has it, the layout blocks aside.
  bool filedUnder(const QVDB::String& name, QVDB::String& key) const override;
  QVDB::String dxfClassName() const override;

  // --- the entity list
  QVDbObjectImpl* dbObjectImpl() const override;
  // Entities other than block begins and ends, sequence ends, vertices,
  // face records and attributes.
  bool isValidSubentityClass(QVRxClass* cls) const override;
  // The chain's first entity is handed to the filer as an owned reference;
  // the chain itself is resolved once the whole file is read.
  void loadAc15Content(QVDbDwgFiler* filer, bool detach) override;
  QVDB::ErrorStatus appendAcDbEntity(QVDbEntity* entity);
  QVDB::ErrorStatus appendAcDbEntity(QVDbObjectId& id, QVDbEntity* entity);
  QVDB::ErrorStatus newIterator(QVDbBlockTableRecordIterator*& it, bool fromStart, bool skipDeleted) const;
  QVDB::ErrorStatus openBlockBegin(QVDbBlockBegin*& begin, QVDB::OpenMode mode);
  QVDB::ErrorStatus openBlockEnd(QVDbBlockEnd*& end, QVDB::OpenMode mode);

  // --- names
  // The plain name and the name with index both become `name`.
  void setNameFromDXF(const QVDB::String& name, QVDB::AcDbDwgVersion version);
  bool isNeedCorrection() const { return (m_status & kStatusNeedsCorrection) != 0; }
  // `name` with the record's index in `table` (the owning table when null;
  // logic_error "Null object Id QVDbBlockTable" when the owner is none), or
  // `index` when given; the layout blocks and records the table does not
  // index keep `name`.
  void getNameWithIndex(const QVDB::String& name, QVDB::String& nameWithIndex, QVDbBlockTableImpl* table,
                        unsigned index) const;
  // Reduces an old anonymous name to its stem ("*U12" to "*U",
  // "*Paper_Space5" to "*Paper_Space"); false when the version's rules do
  // not know the name.
  static bool verifyNameWithIndex(QVDB::String& name, QVDB::String& nameWithIndex, QVDB::AcDbDwgVersion version);
  // Repairs the plain name when it needs correction and forms the name with
  // index anew.
  void adjustNameWithIndex(QVDbBlockTableImpl* table, unsigned index);
  static void adjustNameWithIndex(QVDbBlockTableRecord* record, QVDbBlockTableImpl* table, unsigned index);
  const QVDB::String& nameWithIndex() const { return m_NameWithIndex; }
  void setNameWithIndex(const QVDB::String& name) { m_NameWithIndex = name; }
  const QVDB::String& plainName() const { return storedName(); }
  // Whether the record is the table's model or paper space block.
  bool isLayoutBlockOf(const QVDbBlockTableImpl& table) const;
  // `name` as the table files it for this record: with the record's index
  // when it begins with "*".
  QVDB::String keyIn(QVDbBlockTableImpl& table, const QVDB::String& name) const;

  // --- flags
  bool isAnonymous() const { return (flags() & kAnonymous) != 0; }
  void setAnonymous(bool on) { setRecordFlag(kAnonymous, on); }
  bool hasAttributes() const { return (flags() & kHasAttributes) != 0; }
  // Whether a live entity of the block is an attribute definition.
  bool holdsAttributeDefinition() const;
  void setHasAttributes(bool on) { setRecordFlag(kHasAttributes, on); }
  bool isXRef() const { return (flags() & kXref) != 0; }
  bool isFromExternalReference() const { return isXRef(); }
  void setXRef(bool on) { setRecordFlag(kXref, on); }
  bool isOverlaid() const { return (flags() & kOverlaid) != 0; }
  void setOverlaid(bool on) { setRecordFlag(kOverlaid, on); }
  bool isUnloaded() const { return flag(kXrefUnloaded); }
  void setUnloaded(bool on) { setFlag(kXrefUnloaded, on); }
  StatusBits statusBits() const { return m_status; }
  void setStatusBits(StatusBits bits) { m_status = bits; }

  // --- data
  QVDB::String Description() const { return m_Description; }
  void setDescription(const QVDB::String& text) { m_Description = text; }
  const QVGePoint3d& origin() const { return m_Origin; }
  void setOrigin(const QVGePoint3d& origin) { m_Origin = origin; }
  std::uint8_t blockScaling() const { return m_BlockScaling; }
  void setBlockScaling(std::uint8_t scaling) { m_BlockScaling = scaling; }
  bool explodable() const { return m_Explodable; }
  void setExplodable(bool on) { m_Explodable = on; }
  short insertUnits() const { return m_InsertUnits; }
  void setInsertUnits(short units) { m_InsertUnits = units; }
  const QVDbObjectId& layoutId() const { return m_LayoutId; }
  void setLayoutId(const QVDbObjectId& id) { m_LayoutId = id; }
  const QVDB::BinaryData& previewData() const { return m_PreviewData; }
  void setPreviewData(const QVDB::BinaryData& data) { m_PreviewData = data; }
  const QVDbObjectIdArray& blockRefIds() const { return m_BlockRefIds; }
  const QVDbObjectIdArray& nestedXrefIds() const { return m_NestedXrefIds; }
  void setNestedXrefIds(const QVDbObjectIdArray& ids) { m_NestedXrefIds = ids; }
  const QVDbObjectId& blockBeginId() const { return m_BlockBeginId; }
  const QVDbObjectId& blockEndId() const { return m_BlockEndId; }
  // The DXF loader sets them as it meets BLOCK and ENDBLK.
  void setBlockBeginId(const QVDbObjectId& id) { m_BlockBeginId = id; }
  void setBlockEndId(const QVDbObjectId& id) { m_BlockEndId = id; }
  QVDbFileDependency& fileDependency() { return m_FileDependency; }
  const QVDbFileDependency& fileDependency() const { return m_FileDependency; }
  QVDbDatabase* xrefDatabase() const { return m_pXrefDatabase.get(); }
  // The record takes the drawing and deletes it with itself.
  void setXrefDatabase(QVDbDatabase* database);
  // A read of the external drawing failed in this session: it is not tried
  // again (not filed).
  bool xrefReadFailed() const { return m_bXrefReadFailed; }
  void setXrefReadFailed(bool failed) { m_bXrefReadFailed = failed; }

  // --- references of block references
  // False for the null id; an id already listed is listed again.
  bool addReferenceId(const QVDbObjectId& id);
  // An entry of a record outside a database becomes null (the list keeps
  // its length); a record in a database drops it.
  void removeReferenceId(const QVDbObjectId& id);
  bool containsReferenceId(const QVDbObjectId& id) const;
  void getBlockReferenceIds(QVDbObjectIdArray& ids, bool directOnly, bool forceValidity) const;
  QVDB::XrefStatus xrefStatus() const;

  // --- extents: the live entities' extents less the base point; flags 1
  // and 2 leave out entities on frozen and on off layers. eInvalidExtents
  // without any, and while the record's extents are computed already (a
  // block that holds a reference to itself).
  virtual QVDB::ErrorStatus getGeomExtents(QVGeExtents3d& extents, unsigned flags);

  // --- older versions' block data
  // The insert units of the "DesignCenter Data" section of the "ACAD"
  // extended data, 0 without one.
  short getBlockInsertUnits(QVDbObject* unused) const;
  // The insert units into that section of `object`; setXData's status.
  QVDB::ErrorStatus setBlockInsertUnits(QVDbObject* object);
  // Takes that section out of `object`'s extended data: the units are the
  // record's once read.
  void takeBlockInsertUnitsSection(QVDbObject* object);
  // The xrecord "Edit" of the dictionary "AcDbBlockTableRecordData" of the
  // extension dictionary: read once (and removed), or written for a block
  // that is not explodable or scales uniformly only.
  void readBlockTableRecordData();
  void saveBlockTableRecordData();
  // A dynamic-block definition that a save to a file up to R2007 made
  // anonymous takes back the true name it keeps in its extended data,
  // unless another record of the table has that name; true when renamed.
  // `object` is the record, open for write.
  bool restoreDynamicBlockName(QVDbObject* object);

 protected:
  // Both names take the long name.
  void restoreLongName(const QVDB::String& name, QVDB::AcDbDwgVersion version) override;

 private:
  void setRecordFlag(std::uint8_t bit, bool on) {
    setFlags(static_cast<std::uint8_t>(on ? (flags() | bit) : (flags() & ~bit)));
  }
  // The block begin or end: opened, or made when missing.
  template <class T>
  QVDB::ErrorStatus openMarker(QVDbHardOwnershipId& id, T*& marker, QVDB::OpenMode mode);
  // Makes what is missing of the two, opened for read.
  void makeMissingMarkers();
  void dwgInReferences(QVDbDwgFiler* filer, QVDB::ErrorStatus& status);
  // A memory image's part after the file's record.
  void dwgOutKeptState(QVDbDwgFiler* filer) const;
  void dwgInKeptState(QVDbDwgFiler* filer);
  void dwgOutReferences(QVDbDwgFiler* filer) const;
  void dxfInReferences(QVDbDxfFiler* filer);
  // Whether a DXF file holds the reference: a live entity of a block whose
  // entities the file writes (those of an external reference it does not).
  static bool inDxfBlock(const QVDbObjectId& id);
  void writeXmlEntities(IQVXmlDBFiler& filer);
  // The dynamic block of an older save becomes an anonymous one, its name
  // before the save (`named`) kept as its true name.
  void makeDynamicBlockAnonymous(QVDbObject* object, const QVDB::String& named);
  // A dynamic block's definition that a save up to R2007 makes anonymous
  // keeps its true name beside, which the read gives back.
  bool dxfKeepsNameOtherwise() const override;

  StatusBits m_status = kStatusInitial;
  QVDbObjectId m_LayoutId;
  QVDB::String m_NameWithIndex;
  QVDB::BinaryData m_PreviewData;
  QVDbObjectIdArray m_BlockRefIds;
  QVDbObjectIdArray m_NestedXrefIds;
  QVDB::String m_Description;
  std::unique_ptr<QVDbDatabase> m_pXrefDatabase;
  bool m_bXrefReadFailed = false;
  QVDbHardOwnershipId m_BlockBeginId;
  QVDbHardOwnershipId m_BlockEndId;
  short m_InsertUnits = 0;
  std::uint8_t m_BlockScaling = 0;
  bool m_Explodable = true;
  QVGePoint3d m_Origin;
  QVDbFileDependency m_FileDependency;
  // Set while the record draws its entities, to refuse drawing it inside
  // itself; not filed.
  bool m_drawing = false;
  // The load conversion removed an entry of the extension dictionary.
  bool m_removedOnLoad = false;

  friend class QVDbBlockTableRecordIteratorImpl;
};

// The first characters of `name`, as many as the paper-space block name of
// the version has, are that name without regard to case ("*Paper_Space7").
bool isKindOfBlockPaperSpaceName(const QVDB::String& name, QVDB::AcDbDwgVersion version);

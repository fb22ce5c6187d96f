// QVDbObjectImpl: the data every database object shares, and the base of every
// other implementation class. Each derived class's filing begins with this
// class's, so the common part heads every object's DWG, DXF and XML record.
#pragma once

#include <QV/Base/AnsiString.h>
#include <QV/Base/BinaryData.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/SharedPtr.h>
#include <QV/Db/DuplicateRecordCloning.h>
#include <QV/Db/FilerType.h>
#include <QV/Db/SaveFileType.h>

#include <cstdint>
#include <memory>
#include <vector>

class IQVXmlDBFiler;
class QVDbAuditInfo;
class QVDbDatabase;
class QVDbDwgFiler;
class QVDbDxfFiler;
class QVDbEntityContainer;
class QVDbField;
class QVDbFiler;
class FieldContainer;
class QVRxDictionary;
class QVDbObject;
class QVDbObjectContextData;
class QVDbObjectContextDataManager;
class QVDbStub;
class QVDbXrecord;
class QVGiViewportDraw;
class QVGiWorldDraw;
class QVProxyStuff;
class QVGeExtents3d;
class QVGeMatrix3d;
class QVGiDrawable;
class QVRxClass;
class QVXDataImpl;
struct resbuf;

class QVDbObjectImpl {
 public:
  // Bits of the flags word.
  enum : std::uint32_t {
    kProxy = 0x1,
    kHasDsData = 0x20,
    kSaveVersionBoundToClass = 0x40,
    kGraphicsModified = 0x80,
    kXDataModified = 0x100,
    kNewObject = 0x200,
    kHandOverKept = 0x2000,
    kOpenForWrite = 0x4000,
    kEraseStatusToggled = 0x8000,
    kHandOverCleared = 0x10000,
    kModified = 0x20000,
    kInitialFlags = 0x25208,
    // The bits that a permanent erase sets back to kInitialFlags.
    kResetOnEraseMask = 0x7FFFF,
  };

  QVDbObjectImpl();
  QVDbObjectImpl(const QVDbObjectImpl&) = delete;
  QVDbObjectImpl& operator=(const QVDbObjectImpl&) = delete;

  // The implementation of an object, for the classes of this library.
  static QVDbObjectImpl* getImpl(const QVDbObject* object);

  virtual void setModified(bool modified);
  virtual ~QVDbObjectImpl();
  virtual QVDB::ErrorStatus subClose();
  virtual QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  virtual QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  virtual QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  virtual QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  virtual void convertOnSave(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  virtual void convertOnLoad(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  virtual void copyFromContextData(QVDbObject* object, QVDbObjectContextData* from, QVDbObjectContextData* to);
  // Copies the reactors and the data-storage mark; nothing else.
  virtual void deepCopy(const QVDbObjectImpl* source);
  // The object's own store of context data; null here.
  virtual QVDbObjectContextDataManager* contextDataManager();
  virtual void subHandOverTo(QVDbObjectImpl* other);
  virtual void convertOnLoadImpl(QVDbObject* object, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  virtual bool subWorldDraw(QVGiWorldDraw* draw);
  virtual void subViewportDraw(QVGiViewportDraw* draw);
  virtual QVRxClass* saveAsClass(QVRxClass* cls) const;
  // logic_error "eNotInDatabase" without an id.
  virtual QVDB::ErrorStatus setOwnerId(const QVDbObjectId& ownerId);
  // Whether the object files extended data: from version 14 on, when it has
  // a store.
  virtual bool hasXData(QVDB::AcDbDwgVersion version, QVDB::FilerType type) const;
  // The public object writes DXF itself: reaching this is an inconsistency.
  virtual QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer);
  virtual QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer);
  virtual void convertToSysCodePage();
  virtual bool isAnnotative() const;
  // The common properties of every object.
  virtual void WriteXmlDump(IQVXmlDBFiler& filer);
  virtual QVDB::AcDbDwgVersion getObjectSaveVersion(const QVDbFiler* filer,
                                                    QVDB::MaintenanceReleaseVersion& maintenance) const;
  virtual QVProxyStuff* getProxyStuff() const;
  virtual void adjustProxyForSave(QVDbFiler* filer);
  virtual QVDB::ErrorStatus audit(QVDbAuditInfo* info);
  // For a drawing read from an AC1032 file, writes the object once more as
  // such a record into a scratch stream, which leaves that record as its
  // round-trip data matching its state now; nothing else of the write stays.
  virtual void tmpUpdateRoundtrip();
  virtual const QVDbEntityContainer* entityContainer() const;
  virtual QVDbEntityContainer* entityContainer();

  QVDbDatabase* database() const { return m_pDatabase; }
  void setDatabase(QVDbDatabase* database) { m_pDatabase = database; }
  QVDbObjectId objectId() const { return m_id; }
  // The id itself, for the stub that binds the object.
  QVDbObjectId* objectIdPtr() { return &m_id; }
  QVDbStub* stub() const { return static_cast<QVDbStub*>(m_id); }
  QVDbObject* publicObject() const { return m_pPublic; }
  QVDbObjectId ownerId() const;
  // The public object's class; logic_error "Something goes wrong" without one.
  QVRxClass* isA() const;
  // The object the stub holds; null without an id or object.
  QVDbObject* getObject() const;
  bool isErased() const;
  void setErased(bool erased);
  bool isEraseStatusToggled() const;
  bool isModified() const;
  bool isLoading() const;
  QVDB::ErrorStatus close();
  // Null without an id or when the dictionary is erased.
  QVDbObjectId extensionDictionary() const;
  // As stored, erased or not, without making the side block.
  QVDbObjectId storedExtensionDictionary() const {
    return m_pExtras != nullptr ? m_pExtras->extensionDictionary : QVDbObjectId();
  }
  void setExtensionDictionaryId(const QVDbObjectId& id);
  QVDB::ErrorStatus addPersistentReactor(const QVDbObjectId& id);
  // A live extension dictionary stays; an erased one is revived empty; else
  // a new hard-owning dictionary is added to the database with this object
  // as owner. eNoDatabase without an id, eNotOpenForWrite when a new one
  // would be needed while the object is not open for write.
  QVDB::ErrorStatus createExtensionDictionary();
  // Erases an extension dictionary without live entries (the id stays);
  // eContainerNotEmpty otherwise.
  QVDB::ErrorStatus releaseExtensionDictionary();
  // The xrecord under `name` in the extension dictionary, made when missing;
  // logic_error "File needs recovery." when there is no dictionary to hold it.
  QVDbXrecord* createXrecord(const QVDB::String& name, QVDB::DuplicateRecordCloning cloning);
  // The reference part of the common DWG data.
  QVDB::ErrorStatus dwgInRefs(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOutRefs(QVDbDwgFiler* filer) const;
  QVDB::ErrorStatus dxfReadData(QVDbDxfFiler* filer, int code, QVDB::BinaryData* data);
  // `other` takes over the identity of the resident `self`.
  QVDB::ErrorStatus handOverTo(QVDbObject* self, QVDbObject* other, bool keepXData, bool keepExtensionDictionary,
                               bool updateSubObjectIds);

  std::uint32_t flags() const { return m_flags; }
  void setFlags(std::uint32_t flags) { m_flags = flags; }
  bool flag(std::uint32_t mask) const { return (m_flags & mask) != 0; }
  void setFlag(std::uint32_t mask, bool on) { m_flags = on ? (m_flags | mask) : (m_flags & ~mask); }

  QVDbObjectIdArray& reactors() { return extras().reactors; }
  const QVDbObjectIdArray& reactors() const;
  QVDB::BinaryData& roundTripData() { return m_roundTripData; }
  const QVDB::BinaryData& roundTripData() const { return m_roundTripData; }
  std::uint64_t fileOffset() const { return m_fileOffset; }
  void setFileOffset(std::uint64_t offset) { m_fileOffset = offset; }
  std::uint64_t objectDataSize() const { return m_objectDataSize; }
  // A record's size is a byte array's: it fits 32 bits.
  void setObjectDataSize(std::uint64_t size) { m_objectDataSize = static_cast<std::uint32_t>(size); }

  // --- extended data. The store is shared with copies and replacements,
  // and copied before this object changes it.
  bool hasXDataStore() const { return m_pExtras != nullptr && m_pExtras->xData; }
  const QVXDataImpl* xDataStore() const { return m_pExtras != nullptr ? m_pExtras->xData.get() : nullptr; }
  // A copy of the store (null without one), and a store set back, for the
  // save that leaves an object as it was.
  QVSharedPtr<QVXDataImpl> xDataCopy() const;
  // Extended data a file reader kept by application name keyed by the
  // applications' records (QVXDataImpl::keyByRecords); the names of the
  // applications left out.
  std::vector<QVDB::String> keyXDataByRecords(QVDbDatabase* db);
  void restoreXData(const QVSharedPtr<QVXDataImpl>& store);
  // The store as shared, null without one.
  const QVSharedPtr<QVXDataImpl>& sharedXData() const;
  // The chain of one application (a 1001 item with its name, then its
  // items), or of all of them for a null name; null without data. The
  // caller releases it.
  resbuf* xData(const wchar_t* appName) const;
  // The name the object's data of an application go by, found without
  // regard to case (an R14 DXF file gives the names in capitals); the name
  // itself when the object holds none.
  QVDB::String xDataApplicationName(const wchar_t* application) const;
  // Each 1001 item starts an application's data, which replaces its earlier
  // data (no items: removes it). logic_error "Not valid Xdata for set" for a
  // chain that does not start with a 1001 item; eXdataSizeExceeded for an
  // application over 16,383 bytes, whose data then stays as it was, as do
  // the applications after it.
  QVDB::ErrorStatus setXData(const resbuf* chain);
  // The extended-data section of a DWG record. A length beyond the bits the
  // filer has left ends the read with eDwgObjectImproperlyRead (the blocks
  // read before stay); a block of an application that does not resolve is
  // skipped and logged.
  QVDB::ErrorStatus dwgInXData(QVDbDwgFiler* filer);
  void dwgOutXData(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dxfInXData(QVDbDxfFiler* filer, bool clearFirst);
  void dxfOutXData(QVDbDxfFiler* filer);
  // The "XData" child of the XML dump, blocks in the R2007 format.
  void xmlOutXData(IQVXmlDBFiler& filer);
  // Moves world positions, displacements and directions, and scales
  // distances and scale factors.
  QVDB::ErrorStatus xDataTransformBy(const QVGeMatrix3d& transform);
  bool isAnnotativeByXData() const;
  // --- fields of an object outside a database: the in-memory field
  // dictionary, whose entry "ACAD_FIELD" maps field names to holders.
  // Null for a name that is not there.
  FieldContainer* memoryField(const QVDB::String& name) const;
  // Adds or replaces the name's holder; a field outside a database is then
  // this object's, freed with it.
  void setMemoryField(const QVDB::String& name, QVDbField* field);
  // False when there is no "ACAD_FIELD" entry.
  bool removeMemoryField(const QVDB::String& name);
  bool hasMemoryFields() const;
  // Drops the "ACAD_FIELD" entry with every holder in it.
  void removeMemoryFieldEntry();
  // Once the object has a database identity: its fields kept in memory go
  // to the "ACAD_FIELD" dictionary of its extension dictionary (and to the
  // database, which then owns them), and the in-memory dictionary goes.
  void makeDBROFieldDictionary();
  // Deletes the in-memory dictionary with its holders.
  void deleteMemoryFieldDictionary();
  // Round-trip bytes: `data`, `extra`, then `version` low byte first.
  void setRoundTripData(const QVDB::BinaryData& data, const QVDB::BinaryData& extra, unsigned short version);
  // The box of what `object` draws into an extents calculator of type Calc
  // (defined in Entity/ObjectExtents.h) bound to a drawing context of this
  // object's database; true when something was drawn.
  template <class Calc>
  bool getObjectExtents(QVGiDrawable* object, QVGeExtents3d& extents) const;

 private:
  friend class QVDbObject;
  friend class QVDbDatabaseImpl;

  // What most objects never have, made on first use.
  struct Extras {
    QVDbObjectIdArray reactors;
    QVDbObjectId extensionDictionary;
    QVSharedPtr<QVXDataImpl> xData;
    QVRxDictionary* fieldDictionary = nullptr;
    // Fields outside a database that this object was given.
    std::vector<QVDbField*> ownedFields;
  };

  QVDB::BinaryData m_roundTripData;
  std::uint64_t m_fileOffset = 0;
  QVDbObjectId m_id;
  QVDbDatabase* m_pDatabase = nullptr;
  QVDbObject* m_pPublic = nullptr;
  std::uint32_t m_flags = kInitialFlags;
  std::uint32_t m_objectDataSize = 0;
  // The database that frees this object (set once, by takeOwnership).
  const void* m_pOwningDatabase = nullptr;
  std::unique_ptr<Extras> m_pExtras;

  Extras& extras();
  // Takes a copy of `ids`; an empty array makes no side block.
  void assignReactors(const QVDbObjectIdArray& ids);
  // The stored values, without making the side block.
  QVRxDictionary* fieldDictionary() const { return m_pExtras != nullptr ? m_pExtras->fieldDictionary : nullptr; }
  QVXDataImpl* xDataPtr() const { return m_pExtras != nullptr ? m_pExtras->xData.get() : nullptr; }
  // The database that resolves application names and ids in filing.
  QVDbDatabase* filingDatabase(const QVDbFiler* filer) const;
  // The store for a change: made when missing, copied when shared.
  QVXDataImpl& writableXData();
};

// RFC 4648 Base64 (section 4 with "=" padding, or section 5 with "." as the
// padding), without line breaks.
AnsiString base64_encode(const unsigned char* data, size_t length, bool urlSafe);

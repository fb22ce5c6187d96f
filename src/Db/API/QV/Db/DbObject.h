// QVDbObject: the public base of every database object. It holds only its
// implementation object (QVDbObjectImpl), to which almost every operation
// forwards; derived classes pass a derived implementation to the constructor.
//
// Objects have no open state: every object counts as open for write from its
// construction on, and nothing counts opens.
#pragma once

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DbObjectIdArray.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/GiDrawable.h>
#include <QV/Base/OpenMode.h>
#include <QV/Db/DuplicateRecordCloning.h>
#include <QV/Db/SaveFileType.h>

class QVDbAuditInfo;
class QVDbDatabase;
class QVDbDictionary;
class QVDbDwgFiler;
class QVDbDxfFiler;
class QVDbFiler;
class QVDbIdMapping;
class QVDbObjectImpl;
class QVDbObjectReactor;
class QVDbField;
class QVDbXrecord;
class QVGeMatrix3d;
struct resbuf;

class QVDbObject : public QVGiDrawable {
 public:
  QVDbObject();
  // Adopts `impl` and makes this its public object.
  explicit QVDbObject(QVDbObjectImpl* impl);
  QVDbObject(const QVDbObject&) = delete;
  QVDbObject& operator=(const QVDbObject&) = delete;
  ~QVDbObject() override;

  // The common properties, then the round-trip data when the dump asks for
  // it; marks the object dumped.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  QVRxObject* queryX(const QVRxClass* protocol) const override;
  QVRxClass* isA() const override;
  // The implementation's deep copy from another object: eNullObjectPointer
  // for a null source or one that is no database object.
  QVDB::ErrorStatus copyFrom(const QVRxObject* source) override;

  QVGsNode* gsNode() const override;
  // The handle of the object's id; 0 while it is not in a database.
  std::uint64_t id() const override;
  bool isPersistent() const override;
  // Not implemented.
  void setGsNode(QVGsNode* node) override;
  unsigned subSetAttributes(QVGiDrawableTraits* traits) override;
  void subViewportDraw(QVGiViewportDraw* draw) override;
  bool subWorldDraw(QVGiWorldDraw* draw) override;

  // The whole object as DXF: group 0 with the class's DXF name, the fields.
  // A file filer writes an object once per pass (stub mark 0x20).
  virtual QVDB::ErrorStatus dxfOut(QVDbDxfFiler* filer);
  virtual QVDB::ErrorStatus dxfIn(QVDbDxfFiler* filer);
  // Once per load (stub mark 0x800).
  virtual void convertOnLoad(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // No replacement: the id becomes null and the result is null.
  virtual QVDbObject* decomposeForSave(QVDB::SaveFileType type, QVDB::AcDbDwgVersion version,
                                       QVDbObjectId& replaceId, bool& exchangeXData);
  // These need the implementation: runtime_error "Object is not initialized."
  // without one.
  virtual QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  virtual QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const;
  virtual QVDB::ErrorStatus dxfInFields(QVDbDxfFiler* filer);
  virtual QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer) const;
  virtual QVRxClass* saveAsClass(QVRxClass* cls) const;
  virtual QVDB::ErrorStatus subErase(bool erasing);
  virtual QVDB::ErrorStatus subClose();
  // True: an erased object leaves its stub at once.
  virtual bool subErasePermanently();
  // A new chain of the application's extended data (its 1001 item, then its
  // items; of every application for a null name), which the caller
  // releases; null without data.
  virtual resbuf* xData(const wchar_t* appName = nullptr) const;
  virtual bool isEntity() const;
  // Stores the field under the name: in the "ACAD_FIELD" dictionary of the
  // extension dictionary, or in memory while the object is not in a
  // database (the object then owns a field that is not in one either). An
  // object in a database first posts the field to it, which is not
  // implemented. eInvalidInput for a null field; with a database, a field
  // in it joins the drawing's field list.
  virtual QVDB::ErrorStatus setField(const wchar_t* name, QVDbField* field, QVDbObjectId& fieldId);
  // Out of the field dictionary, which goes when it is left empty, and out
  // of the drawing's field list. eInvalidInput for the null id.
  virtual QVDB::ErrorStatus removeField(QVDbObjectId fieldId);
  // eInvalidObjectId for a name that holds no field; an object in a
  // database answers eInvalidInput for a field that is in none.
  virtual QVDB::ErrorStatus removeField(const QVDB::String& name, QVDbObjectId& fieldId);
  // Not implemented.
  virtual QVDB::ErrorStatus removeField(const wchar_t* name);
  virtual QVDB::ErrorStatus removeField(const wchar_t* name, QVDbObjectId& fieldId);
  // Not implemented: copying an object's whole data needs the copy filers.
  virtual QVDbObject* clone() const;
  virtual void subHandOverTo(QVDbObject* newObject);
  virtual QVDB::ErrorStatus audit(QVDbAuditInfo* info);

  // Not implemented.
  virtual void applyPartialUndo(QVDbDwgFiler* undoFiler, QVRxClass* cls);
  virtual void cancelled(const QVDbObject* object);
  virtual void copied(const QVDbObject* object, const QVDbObject* newObject);
  virtual QVDB::ErrorStatus deepClone(QVDbObject* owner, QVDbObject*& clone, QVDbIdMapping& mapping,
                                      bool isPrimary = true) const;
  virtual QVDB::ErrorStatus decomposeForSave(QVDB::AcDbDwgVersion version, QVDbObject*& replaceObject,
                                             QVDbObjectId& replaceId, bool& exchangeXData);
  virtual QVGiDrawable* drawable();
  virtual void erased(const QVDbObject* object, bool erasing = true);
  virtual QVDB::ErrorStatus getClassID(void* classId) const;
  virtual QVDB::ErrorStatus getObjectSaveVersion(const QVDbDwgFiler* filer, QVDB::AcDbDwgVersion& version,
                                                 QVDB::MaintenanceReleaseVersion& maintenance);
  virtual QVDB::ErrorStatus getObjectSaveVersion(const QVDbDxfFiler* filer, QVDB::AcDbDwgVersion& version,
                                                 QVDB::MaintenanceReleaseVersion& maintenance);
  virtual void goodbye(const QVDbObject* object);
  virtual int mergeStyle() const;
  virtual void modifiedGraphics(const QVDbObject* object);
  virtual void modifiedXData(const QVDbObject* object);
  virtual void modifyUndone(const QVDbObject* object);
  virtual void objectClosed(const QVDbObjectId id);
  virtual void openedForModify(const QVDbObject* object);
  virtual void reappended(const QVDbObject* object);
  virtual void recvPropagateModify(const QVDbObject* subObject);
  virtual QVDB::ErrorStatus subCancel();
  virtual void subObjModified(const QVDbObject* object, const QVDbObject* subObject);
  virtual QVDB::ErrorStatus subOpen(QVDB::OpenMode mode);
  virtual QVDB::ErrorStatus subSwapIdWith(QVDbObjectId otherId, bool swapXData = false, bool swapExtDict = false);
  virtual QVDB::ErrorStatus swapReferences(const QVDbIdMapping& mapping);
  virtual void unappended(const QVDbObject* object);
  virtual void xmitPropagateModify() const;
  virtual void modified(const QVDbObject* object);
  virtual QVDB::ErrorStatus subGetClassID(void* classId) const;
  virtual QVDB::ErrorStatus subDeepClone(QVDbObject* owner, QVDbObject*& clone, QVDbIdMapping& mapping,
                                         bool isPrimary = true) const;
  virtual QVDB::ErrorStatus subWblockClone(QVRxObject* owner, QVDbObject*& clone, QVDbIdMapping& mapping,
                                           bool isPrimary = true) const;

  // The implementation's owner, keeping the graphics-modified mark.
  virtual QVDB::ErrorStatus setOwnerId(const QVDbObjectId& ownerId);

  // Identity and state.
  QVDbObjectId objectId() const;
  // Database-resident: the object has an id.
  bool isDBRO() const;
  QVDbHandle GetDbHandle() const;
  QVDbObjectId ownerId() const;
  QVDbDatabase* database() const;
  bool isErased() const;
  bool isWriteEnabled() const;
  bool isAProxy() const;
  bool isNewObject() const;
  const QVDbObjectIdArray& reactors() const;
  bool hasPersistentReactor(const QVDbObjectId& id) const;
  // Appends the id when it is not there; keeps the graphics-modified mark.
  QVDB::ErrorStatus addPersistentReactor(const QVDbObjectId& id);
  // Changes nothing: eNotImplementedYet.
  QVDB::ErrorStatus removePersistentReactor(const QVDbObjectId& id);
  // Null when there is none or it is erased.
  QVDbObjectId extensionDictionary() const;
  // The extension dictionary: kept when live, revived empty when erased,
  // else made (eNoDatabase without an id).
  QVDB::ErrorStatus createExtensionDictionary();
  // Erases an extension dictionary that holds no live entries;
  // eContainerNotEmpty otherwise.
  QVDB::ErrorStatus releaseExtensionDictionary();
  // The "ACAD_FIELD" dictionary of the extension dictionary; null for an
  // object outside a database or without one.
  QVDbObjectId getFieldDictionary() const;
  // eInvalidObjectId without a live extension dictionary, else the status
  // of the look-up.
  QVDB::ErrorStatus getFieldDictionary(QVDbObjectId& id) const;
  QVDB::ErrorStatus getFieldDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode) const;
  bool hasFields() const;
  // In a database: whether the look-up of the field dictionary found an
  // extension dictionary (`id` gets the dictionary, null when it has none).
  bool hasFields(QVDbObjectId& id) const;
  // The id of the field stored under the name; null when there is none or
  // the field is in no database.
  QVDbObjectId getField(const QVDB::String& name) const;
  QVDbField* getField(const QVDB::String& name, QVDB::OpenMode mode) const;
  // The xrecord `name` of the extension dictionary, made when missing.
  QVDbXrecord* createXrecord(const QVDB::String& name, QVDB::DuplicateRecordCloning cloning);

  // eWasOpenForWrite: every object is open for write.
  QVDB::ErrorStatus upgradeOpen();
  QVDB::ErrorStatus downgradeOpen();
  QVDB::ErrorStatus close();
  // eNoDatabase without an id. Erasing with the default subErasePermanently
  // detaches the object from its stub for good.
  QVDB::ErrorStatus erase(bool erasing = true);
  // `newObject` takes over this object's identity; the hand-over's status
  // (eIllegalReplacement when this object is not resident or `newObject` is).
  QVDB::ErrorStatus handOverTo(QVDbObject* newObject, bool keepXData = true, bool keepExtensionDictionary = true);

  // Sets the extended data of each application the chain names (a 1001
  // item, then its items; a 1001 item alone removes that application's
  // data). eXdataSizeExceeded for an application over 16,383 bytes, whose
  // data then stays as it was; logic_error "Not valid Xdata for set" for a
  // chain that does not start with a 1001 item.
  QVDB::ErrorStatus setXData(const resbuf* chain);
  // The extended-data section of a DWG record.
  QVDB::ErrorStatus dwgInXData(QVDbDwgFiler* filer);
  void dwgOutXData(QVDbDwgFiler* filer) const;

  // The object's DWG record bytes as last read or written.
  void setRoundTripData(const QVDB::BinaryData& data);
  // `data`, then `extra`, then `version` low byte first, as the DWG reader
  // hands them over.
  void setRoundTripData(const QVDB::BinaryData& data, const QVDB::BinaryData& extra, unsigned short version);
  void setRoundTripData(QVDB::BinaryData&& data);
  const QVDB::BinaryData& getCombinedRoundTripData() const;
  QVDB::BinaryData& getCombinedRoundTripData();
  // Keeps the capacity.
  void clearRoundTripData();

  // Set by WriteXmlDump; the database's dump writes the proxies not dumped.
  bool xmlDumped() const { return m_xmlDumped; }
  // A new dump of the database starts with no object dumped.
  void clearXmlDumped() { m_xmlDumped = false; }

  // Not implemented.
  void assertNotifyEnabled() const;
  void assertReadEnabled() const;
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  QVDB::ErrorStatus cancel();
  QVDB::ErrorStatus closeAndPage(bool onlyWhenClean = true);
  QVDbDatabase* databaseToUse() const;
  bool hasReactor(const QVDbObjectReactor* reactor) const;
  void disableUndoRecording(bool disable);
  QVDB::ErrorStatus downgradeToNotify(bool wasWritable);
  QVDB::ErrorStatus dwgIn(QVDbDwgFiler* filer);
  QVDB::ErrorStatus dwgOut(QVDbDwgFiler* filer) const;
  void getQVDbHandle(QVDbHandle& handle) const;
  QVDB::ErrorStatus getBinaryData(const wchar_t* key, long& size, char*& data) const;
  QVDB::ErrorStatus getField(const wchar_t* name, QVDbField*& field, QVDB::OpenMode mode) const;
  QVDB::ErrorStatus getField(const wchar_t* name, QVDbObjectId& fieldId) const;
  QVDB::AcDbDwgVersion getObjectBirthVersion(QVDB::MaintenanceReleaseVersion& maintenance);
  QVDbDatabase* intendedDatabase() const;
  bool isQVDbObjectIdsInFlux() const;
  bool isCancelling() const;
  bool isEraseStatusToggled() const;
  bool isModified() const;
  bool isModifiedGraphics() const;
  bool isModifiedXData() const;
  bool isNotifyEnabled() const;
  bool isNotifying() const;
  bool isReadEnabled() const;
  bool isReallyClosing() const;
  bool isTransactionResident() const;
  bool isUndoing() const;
  bool isUndoRecordingDisabled() const;
  void addReactor(QVDbObjectReactor* reactor) const;
  void removeReactor(QVDbObjectReactor* reactor) const;
  QVDB::ErrorStatus setBinaryData(const wchar_t* key, long size, const char* data);
  void setQVDbObjectIdsInFlux();
  QVDB::ErrorStatus setHasSaveVersionOverride(bool hasOverride);
  QVDB::ErrorStatus setIntendedDatabase(QVDbDatabase* database);
  QVDB::ErrorStatus swapIdWith(QVDbObjectId otherId, bool swapXData = false, bool swapExtDict = false);
  QVDbDwgFiler* undoFiler();
  QVDB::ErrorStatus upgradeFromNotify(bool& wasWritable);
  QVDB::ErrorStatus xDataTransformBy(const QVGeMatrix3d& transform);

  static QVRxClass* desc();
  // Throws: the class is abstract.
  static QVRxObject* pseudoConstructor();
  static void rxInit();
  // The callback is not called.
  static void rxInit(void (*callback)());
  static void rxUninit();

 private:
  friend class QVDbObjectImpl;
  // Throws runtime_error "Object is not initialized." when there is none.
  QVDbObjectImpl* checkedImpl() const;

  QVDbObjectImpl* m_pImpl;
  bool m_xmlDumped = false;
};

// The object that opening `id` gives: eOk with it, eNullObjectId for a null id
// or a stub without object, eNotThatKindOfClass for an object that is no
// database object (`object` is then null). `cls` is not checked.
QVDB::ErrorStatus acdbOpenObject(QVDbObject*& object, QVDbObjectId id, QVDB::OpenMode mode,
                                 bool openErased = false, const QVRxClass* cls = nullptr);
QVDB::ErrorStatus acdbOpenAcDbObject(QVDbObject*& object, QVDbObjectId id, QVDB::OpenMode mode,
                                     bool openErased = false);

// Not implemented.
void acdbFree(void* block);
void acutRelRb(resbuf* chain);

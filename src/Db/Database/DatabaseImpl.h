// QVDbDatabaseImpl: the state of a database. It is also the implementation
// object of the database as a database object and carries its id.
#pragma once

#include <QV/Base/AppInfo.h>
#include <QV/Base/Array.h>
#include <QV/Base/CodePageId.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbHardOwnershipId.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/OpenMode.h>
#include <QV/Base/SecurityParams.h>
#include <QV/Base/String.h>
#include <QV/Base/ThumbnailImage.h>
#include <QV/Db/DbDatabaseSummaryInfoImpl.h>
#include <QV/Db/DbDxfLoader.h>
#include <QV/Db/DbTraceStorage.h>
#include <QV/Db/DsRecordsSet.h>

#include "Database/DatabaseHeader.h"
#include "Objects/DbObjectImpl.h"
#include "XmlLoader/XmlLoadCounts.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <functional>
#include <vector>

class FileRWManager;
class IQVXmlDBFiler;
class QVDbAnnotationScale;
class QVDbDatabase;
class QVDbBlockTableRecord;
class QVDbDictionary;
class QVDbObjectContextManager;
class QVDbFilerController;
class QVDwgXmlDump;
class QVRxClass;
class QVDbHostApplicationServices;
class QVDbObject;
class QVDbRegAppTable;
class IQVDbRWFileBuf;
class QVDbRWFileBuf;
class QVDbStubFactory;
class QVHandleTree;
class QVProxyClass;
class SaveSnapshot;
struct QVDbEntityStub;

// The header record is part of the implementation: its members are the
// database's own, and header() hands it to those who file it by name.
class QVDbDatabaseImpl : public QVDbObjectImpl, private QVDbDatabaseHeader {
 public:
  // The version numbers of a database that holds no file yet.
  static constexpr QVDB::AcDbDwgVersion kUnknownVersion = static_cast<QVDB::AcDbDwgVersion>(32766);
  static constexpr QVDB::MaintenanceReleaseVersion kUnknownMaintenance =
      static_cast<QVDB::MaintenanceReleaseVersion>(126);

  QVDbDatabaseImpl();
  // Deletes the owned objects, then the class records, the text-metrics
  // engine and the stub factory.
  ~QVDbDatabaseImpl() override;

  // Walks every object of the handle tree, in handle order, and hands the
  // information to each object's audit; eNullPtr without information.
  QVDB::ErrorStatus audit(QVDbAuditInfo* info) override;

  // The header section of a DWG file, in the filer's version. Reading
  // leaves the values a version does not carry as they are; a stream error
  // ends it at the field where it occurs. Writing resolves the group
  // dictionary and the two layout blocks as it goes.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer) override;
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer) const override;

  QVDbDatabaseHeader& header() { return *this; }
  const QVDbDatabaseHeader& header() const { return *this; }
  // The variables that replaced DIMFIT (DIMTMOVE, then DIMATFIT) and DIMUNIT
  // (DIMFRAC, then DIMLUNIT).
  void setDimfit(int dimfit);
  void setDimunit(int dimunit);
  // A reference set here replaces the block name an R14 file gave.
  void setDIMBLK(const QVDbObjectId& id);
  void setDIMBLK1(const QVDbObjectId& id);
  void setDIMBLK2(const QVDbObjectId& id);

  static QVDbDatabaseImpl* getImpl(const QVDbDatabase* database);

  // Gives the object a stub in the handle tree (the next available handle
  // for a null one), its id, database and owner, and takes ownership.
  // eAmbiguousInput for a null object or one already in this database,
  // eInvalidInput for an object of another database; a handle already in the
  // tree throws logic_error "Handle already exists.".
  QVDB::ErrorStatus addAcDbObject(QVDbObjectId& id, QVDbObject* object, QVDbObjectId owner, QVDbHandle handle,
                                  QVDbDatabase* database);
  // The stub of a non-null handle, made empty when it is missing and
  // `create` is set; a null handle with `create` is eInvalidInput.
  QVDB::ErrorStatus getAcDbObjectId(QVDbDatabase* database, QVDbObjectId& id, bool create, const QVDbHandle& handle,
                                    unsigned xrefId);
  // The larger of HANDSEED and the handle tree's next handle.
  QVDbHandle getNextAvailableHandle() const;
  const QVDbHandle& handseed() const { return m_HANDSEED; }
  void setHANDSEED(const QVDbHandle& handle) { m_HANDSEED = handle; }
  QVHandleTree* handleTree() const { return m_pHandleTree; }
  // Clears the marks 0x20 and 0x40 on every stub of the handle tree.
  void clearOwnershipCheckFlags();

  // Adds the object to those the database deletes with itself, once.
  void takeOwnership(QVDbObject* object);
  bool ownsObject(const QVDbObject* object) const;

  QVDbStubFactory* stubFactory() const { return m_pStubFactory; }
  // The database's own text-metrics engine (the flat interface's handle),
  // made on the first question: most reads measure no text.
  void* textMetricsEngine() const;
  void setStubFactory(QVDbStubFactory* factory) { m_pStubFactory = factory; }

  // The class list, by signed 16-bit number.
  QVProxyClass* addClass(QVProxyClass* cls, int number);
  QVProxyClass* classAt(int number) const;
  // The first listed class of that name, in number order.
  QVProxyClass* classAt(const QVDB::String& name) const;
  unsigned short classId(const QVDB::String& name) const;
  // Names compare exactly.
  bool hasClass(const QVDB::String& name) const;
  // Lists a copy of `cls` under the next free number (500 for an empty
  // list); a class of that name already listed is copied again only with
  // `evenIfListed`, and then the listed record is the source.
  void qvDbAppendClass(QVDbDatabase* database, QVRxClass* cls, bool evenIfListed);
  const std::map<short, QVProxyClass*>& classes() const { return m_classes; }
  // Drops (and deletes) the listed classes whose numbers `kept` lacks.
  void dropClassesBut(const std::set<short>& kept);

  // The ids that the save conversion split for an older version and the
  // load conversion puts back together.
  void addToRecompose(const QVDbObjectId& id) { m_RecomposeSet.insert(id); }
  bool isRecomposed(const QVDbObjectId& id) const { return m_RecomposeSet.count(id) != 0; }
  void clearRecomposeSet() { m_RecomposeSet.clear(); }
  const std::set<QVDbObjectId>& recomposeSet() const { return m_RecomposeSet; }
  // Stores the set as the xrecord "ACDB_RECOMPOSE_DATA" of the named-objects
  // dictionary, or removes that entry for an empty set; logic_error "File
  // needs recovery." without the dictionary.
  void saveRecomposeSet();
  // Adds the ids of "ACDB_RECOMPOSE_DATA" that name objects of this
  // database to the set and removes the entry from the drawing.
  void loadRecomposeSet();
  // The chain links of a record of a file up to R2000 that made no object,
  // so that the owner's entity chain goes on past it. They are kept as
  // handles, as the record gives them, and looked up (not made) when asked
  // for: false for an id without such links.
  void setLinksOfRecord(const QVDbObjectId& id, const QVDbHandle& previous, const QVDbHandle& next);
  bool linksOfRecord(const QVDbObjectId& id, QVDbEntityStub& links) const;
  // While a save of the current version runs, the snapshot that is told
  // when its conversion adds to the drawing what stays for good; null
  // otherwise.
  void setLastingAdditionsWatch(SaveSnapshot* snapshot) { m_pLastingAdditionsWatch = snapshot; }
  SaveSnapshot* lastingAdditionsWatch() const { return m_pLastingAdditionsWatch; }
  // While the load conversion of a file read runs over the drawing, an
  // object whose conversion fails stays as read and the others go on: the
  // failures are logged and counted here.
  bool isolatesConversions() const { return m_isolateConversions; }
  void setIsolatesConversions(bool on) { m_isolateConversions = on; }
  // While set, the standard materials are not made on a first question
  // (a walk over what objects refer to asks without needing them).
  bool holdsBackDefaults() const { return m_holdsBackDefaults; }
  void setHoldsBackDefaults(bool on) { m_holdsBackDefaults = on; }
  unsigned failedConversions() const { return m_failedConversions; }
  void conversionFailed(const QVDbObject* object, const char* why);

  // Ids of tables and dictionaries. They are set where a table or
  // dictionary is made or read.
  const QVDbHardOwnershipId& getBlockTableId() const { return m_BlockTableId; }
  void setBlockTableId(const QVDbObjectId& id) { m_BlockTableId = id; }
  const QVDbHardOwnershipId& getRegAppTableId() const { return m_RegAppTableId; }
  void setRegAppTableId(const QVDbObjectId& id) { m_RegAppTableId = id; }
  const QVDbHardOwnershipId& getNamedObjectsDictionaryId() const { return m_NamedObjectsDictId; }
  void setNamedObjectsDictionaryId(const QVDbObjectId& id) { m_NamedObjectsDictId = id; }
  // The cached "ACAD_GROUP" dictionary while it is not erased, else looked
  // up again in the named-objects dictionary; a failed lookup keeps the
  // cache.
  QVDbObjectId getGroupDictionaryId();
  // The database holds a drawing: its block table id is set.
  bool isInitialized() const { return !m_BlockTableId.isNull(); }

  // The registered-application table opened in `mode`: eNotInitializedYet,
  // `table` left alone, when the id is not valid; eNotInitializedYet with
  // null when it opens as something else.
  QVDB::ErrorStatus getRegAppTable(QVDbRegAppTable*& table, QVDB::OpenMode mode) const;
  // Registers the application name in the registered-application table:
  // eNullExtents for a null name, the opener's status when the table does not
  // open; a name already there adds nothing.
  QVDB::ErrorStatus registerApp(const wchar_t* name);

  QVDbHostApplicationServices* appServices(QVDbDatabase* database);
  // The services kept, without obtaining any.
  QVDbHostApplicationServices* cachedAppServices() const { return m_pAppServices; }

  const QVDB::String& fileName() const { return m_fileName; }
  // Set by the file readers before a read and the writers after a save.
  void setFileName(const QVDB::String& name) { m_fileName = name; }

  QVDbFilerController* filerController() const { return m_pFilerController; }
  void setFilerController(QVDbFilerController* controller) { m_pFilerController = controller; }
  // Objects are converted one by one while a filer controller is attached.
  bool isPerObjectConverting() const { return m_pFilerController != nullptr; }
  bool isDatabaseLoading() const { return m_bDatabaseLoading; }
  void setDatabaseLoading() { m_bDatabaseLoading = true; }

  QVDB::AcDbDwgVersion lastSavedAsVersion() const { return m_lastSavedAsVersion; }
  QVDB::MaintenanceReleaseVersion lastSavedAsMaintenanceVersion() const { return m_lastSavedAsMaintenance; }
  QVDB::AcDbDwgVersion originalFileVersion() const { return m_originalFileVersion; }
  QVDB::MaintenanceReleaseVersion originalFileMaintenanceVersion() const { return m_originalFileMaintenance; }
  // The version of the content in memory, and the maintenance release kept
  // beside it.
  QVDB::AcDbDwgVersion fileVersion() const { return m_fileVersion; }
  QVDB::MaintenanceReleaseVersion fileMaintenanceVersion() const { return m_originalFileMaintenance; }
  // Not implemented.
  QVDB::AcDbDwgVersion originalFileSavedByVersion() const;
  QVDB::MaintenanceReleaseVersion originalFileSavedByMaintenanceVersion() const;
  // Set by the file reading from the version string, and by the DWG file
  // managers from a file header.
  void setLastSavedAsVersion(QVDB::AcDbDwgVersion version) { m_lastSavedAsVersion = version; }
  void setLastSavedAsMaintenanceVersion(QVDB::MaintenanceReleaseVersion maintenance) {
    m_lastSavedAsMaintenance = maintenance;
  }
  void setOriginalFileVersion(QVDB::AcDbDwgVersion version) { m_originalFileVersion = version; }
  void setOriginalFileMaintenanceVersion(QVDB::MaintenanceReleaseVersion maintenance) {
    m_originalFileMaintenance = maintenance;
  }
  void setFileVersion(QVDB::AcDbDwgVersion version) { m_fileVersion = version; }
  // The maintenance release a file of the version carries: the drawing's
  // when it was last saved as that version, the file's it was read from for
  // that file's version, the version's own otherwise.
  QVDB::MaintenanceReleaseVersion maintenanceReleaseFor(QVDB::AcDbDwgVersion version) const;
  // The release of the application that writes a DWG file of the version,
  // in the low byte, its maintenance in the high one: this program's
  // (none for AC1014). A drawing read from a file of that version keeps its
  // file's: the records of classes a reader may lack (proxies) take their
  // release from there, and they hold what that release wrote.
  std::uint16_t writingApplication(int version) const;
  // The version and maintenance release the drawing was read with, for a
  // save of that version after one of another.
  void keepReadVersion() {
    m_readVersion = m_lastSavedAsVersion;
    m_readMaintenance = m_lastSavedAsMaintenance;
  }

  // The handles of the records a DWG read held in its file but could not
  // read (a damaged record): what they owned was read without them, and a
  // save writes it so rather than as belonging to nothing.
  void noteRecordNotRead(std::uint64_t handle) { m_recordsNotRead.insert(handle); }
  bool recordNotRead(std::uint64_t handle) const { return m_recordsNotRead.count(handle) != 0; }
  // The handles of the records the repairs after a read completed with what
  // the read lost of them: a block given a new begin or end for one that
  // does not open. Every save names them kept with less.
  const std::vector<std::uint64_t>& remadeOnLoad() const { return m_remadeOnLoad; }

  // The DWG file manager of the last read or write; the database owns it,
  // and one set replaces (and deletes) the one before.
  FileRWManager* fileManager() const { return m_pFileManager; }
  void setFileManager(FileRWManager* manager);
  // The file manager handed to the caller, the database left without one.
  FileRWManager* releaseFileManager() {
    FileRWManager* manager = m_pFileManager;
    m_pFileManager = nullptr;
    return manager;
  }
  // The end of a read: the entity chains of R13 to R2000 blocks are
  // resolved, and the anonymous blocks numbered anew; for a DWG file newer
  // than R12 whose every record was read with a class of its own (a record
  // read without one may be what refers to them), those no hard pointer
  // refers to are erased first. A DXF read erases none. The records left to
  // erase after the load go, unless an object refers to them. The ownership
  // marks of the stubs are cleared.
  void closeInput(QVDB::AcDbDwgVersion version, bool everyRecordHasClass);
  // A record the load takes out of the drawing (one of an external
  // reference, without VISRETAIN): the end of the load erases it unless an
  // object refers to it by a hard pointer then, as an entity to its layer.
  void eraseAfterLoadUnlessReferred(const QVDbObjectId& id) { m_erasedAfterLoad.push_back(id); }
  // Entities the load left on a layer it erased get a live layer.
  void restoreErasedLayersOfEntities();
  // What a conversion can only do once every object of the file is read;
  // the end of the load runs it.
  void afterObjectsRead(std::function<void()> action) { m_afterObjectsRead.push_back(std::move(action)); }
  // The layout dictionary opened in `mode`, made when missing with
  // `createIfNotFound` (also in place of an entry that is no dictionary);
  // `created` tells whether it was made. eOk, or eNotInitializedYet with a
  // null dictionary. logic_error "File needs recovery." without a
  // named-objects dictionary.
  QVDB::ErrorStatus getLayoutDictionary(QVDbDictionary*& dictionary, QVDB::OpenMode mode, bool createIfNotFound,
                                        bool* created);
  // Adds the symbol tables and standard records a read drawing lacks, with
  // the defaults of MEASUREMENT. A table of a class not built yet that the
  // file holds stays as it is.
  void fixDefaultSymbolTables();
  // A dimension style of the defaults of the drawing's measurement
  // ("Standard", or "ISO-25" for metric), its text style `textStyle`, into
  // the drawing's table, as the repairs after a read make for a table
  // without a record; null when the table does not open.
  QVDbObjectId addStandardDimStyle(const QVDbObjectId& textStyle);
  // Binds every layout's block to it, adds "Model" and "Layout1" when no
  // layout names the model or the paper space block, and numbers the tab
  // orders from 0 in their order.
  void initializeLayoutsIfNeeded();
  // "ACAD_MLINESTYLE", with `createIfNotFound` made holding the default
  // style "Standard" (CMLSTYLE is not changed).
  QVDbObjectId getMLStyleDictionaryId(bool createIfNotFound);
  // Reads a drawing file into `database`.
  QVDB::ErrorStatus ReadFile(QVDbDatabase* database, const wchar_t* fileName, int mode, bool flag,
                             const wchar_t* password);
  // Loads the drawing of an external-reference block into a new database
  // (see QVDbDatabase::loadXref).
  QVDB::ErrorStatus loadXref(QVDbDatabase* database, QVDbBlockTableRecord* record, bool force);
  // The DXF branch of ReadFile, over the file opened there.
  QVDB::ErrorStatus ReadDxf(QVDbDatabase* database, QVDbRWFileBuf& file);
  // The status of a DXF read that threw `text`: eCantOpenFile,
  // eUnknownDxfFileFormat and eUnsupportedFileFormat for those texts,
  // eBadDxfFile for a failing header or contents, else eInvalidOpenState.
  static QVDB::ErrorStatus dxfFailureStatus(const char* text);
  // The extension of the last component of `fileName`, dot included, in
  // lower case (ASCII letters only); empty without one.
  static std::wstring lowerCaseExtension(const wchar_t* fileName);
  // What the last DXF read made of the file's records.
  const QVDbDxfLoader::LoadCounts& dxfLoadCounts() const { return m_dxfLoadCounts; }
  // The XML branch of ReadFile: the engine's XML form of a drawing.
  QVDB::ErrorStatus ReadXml(QVDbDatabase* database, const wchar_t* fileName);
  // What the last XML read made of its file.
  const QVDbXmlLoadCounts& xmlLoadCounts() const { return m_xmlLoadCounts; }
  // What the last save (DWG or DXF) left out of its file or wrote with less
  // than it holds; empty after a save that kept everything.
  const QVDbSaveLosses& saveLosses() const { return m_saveLosses; }
  // Why the last save failed, as its log line says it ("the file could not
  // be written: No space left on device"); empty after one that wrote.
  const std::string& saveFailure() const { return m_saveFailure; }
  void setSaveFailure(std::string why) { m_saveFailure = std::move(why); }
  bool freedAfterSave() const { return m_freedAfterSave; }
  void setFreedAfterSave(bool freed) { m_freedAfterSave = freed; }
  // What the last save could not give back as it found it: the report
  // names it.
  void notGivenBack(std::uint64_t handle, const std::string& className) {
    m_saveLosses.addNotGivenBack(handle, className);
  }
  // An object the save's conversion leaves out of the file because the
  // file's version cannot hold it: the drawing keeps it, and the save's
  // report names it with what the save could not keep (not a failure).
  void leftOutByVersion(const QVDbObject* object);
  // The same for the database of `object`, when it has one.
  static void leftOutByVersionOf(const QVDbObject* object);
  // Logs the last save's losses, which stay readable through saveLosses().
  void logLosses() const;
  // Whether an R14 save would give a record of a table a name another
  // record holds (not made unique yet): asked before such a save changes
  // anything; the names are logged.
  static bool r14NameTaken(QVDbDatabase* database);
  // The version code of a DWG file's version text; 32766 for any other.
  static QVDB::AcDbDwgVersion FileVersionFromString(const char* text);
  // Writes `database` as DWG (see QVDbDatabase::WriteFile).
  QVDB::ErrorStatus WriteFile(QVDbDatabase* database, const wchar_t* fileName, int saveType, int version,
                              const wchar_t* password);
  QVDB::ErrorStatus saveAs(QVDbDatabase* database, const wchar_t* fileName, bool flag, QVDB::AcDbDwgVersion version,
                           const QVDB::SecurityParams* security);

  // Writes `database` as DXF (see QVDbDatabase::dxfOut).
  using QVDbObjectImpl::dxfOut;
  QVDB::ErrorStatus dxfOut(QVDbDatabase* database, const wchar_t* fileName, int precision,
                           QVDB::AcDbDwgVersion version);
  // Writes `database` as an AC1032 DXF file with 16 decimal places, without
  // an audit; the conversion records AC1032 as the last-saved-as version.
  QVDB::ErrorStatus WriteDxf(QVDbDatabase* database, const wchar_t* fileName);

  // The dump folder tree a reader or writer dumps into; not owned.
  QVDwgXmlDump* GetXmlDump() const { return m_pXmlDump; }
  void SetXmlDump(QVDwgXmlDump* dump) { m_pXmlDump = dump; }
  // Whether a read keeps the copies of file sections that only an XML dump
  // writes out, for a dump attached after the read. A read with a dump
  // attached keeps them always; a program that knows no dump will follow
  // spares the memory.
  bool keepsDumpSections() const { return m_keepsDumpSections || m_pXmlDump != nullptr; }
  void setKeepsDumpSections(bool keep) { m_keepsDumpSections = keep; }

  // The XML form of the drawing (see QVDbDatabase::WriteXmlDump).
  void WriteXml();
  // What the last XML dump left out: the objects of the records the read
  // could not read, as not read on load (as every save leaves them out).
  const QVDbSaveLosses& dumpLeftOut() const { return m_dumpLeftOut; }
  // While a dump is written: whether it leaves out the object of `id` so,
  // which the entries of dictionaries then do not list.
  bool leftOutOfDump(const QVDbObjectId& id) const {
    return !m_leftOutOfDump.empty() && m_leftOutOfDump.count(static_cast<const QVDbStub*>(id)) != 0;
  }
  std::unordered_set<const QVDbStub*>& leftOutOfDumpSet() { return m_leftOutOfDump; }
  // Appends "QvHeader" with every header variable under `parent`; its node,
  // or null (nothing written) when it cannot be made or there is no parent.
  IQVXmlDBFiler* WriteXmlHeader(IQVXmlDBFiler* parent);
  // Appends "QvDsPrototype_1b": the data-storage schemas (the built-in ones
  // made when the set has none) and a record per ACIS and thumbnail entry.
  void WriteXmlDsData(IQVXmlDBFiler& parent);
  // Appends "QvDbOtherObjects": the objects of `objects` that the root form
  // has not written (`written`) yet.
  void writeOtherObjects(IQVXmlDBFiler& tables, const std::vector<QVDbObject*>& objects,
                         const std::unordered_set<const QVDbObjectImpl*>& written);
  // The objects the database owns that a stub of its handle tree leads to,
  // in handle order; delayed objects are loaded on the way.
  std::vector<QVDbObject*> ownedObjectsInHandleOrder() const;
  // While the root form of a dump is written, each object that writes its
  // element there notes itself, so that the objects nothing else in the
  // root form holds can follow in a list of their own.
  void noteRootFormObject(const QVDbObjectImpl* object) {
    if (m_pRootFormObjects != nullptr)
      m_pRootFormObjects->insert(object);
  }

  // File positions that the DWG file managers record and write.
  std::uint32_t previewOffset() const { return m_previewOffset; }
  void setPreviewOffset(std::uint32_t offset) { m_previewOffset = offset; }
  std::uint32_t summaryInfoAddress() const { return m_summaryInfoAddress; }
  void setSummaryInfoAddress(std::uint32_t address) { m_summaryInfoAddress = address; }
  std::uint32_t vbaProjectAddress() const { return m_vbaProjectAddress; }
  void setVbaProjectAddress(std::uint32_t address) { m_vbaProjectAddress = address; }
  std::uint32_t appInfoAddress() const { return m_appInfoAddress; }
  void setAppInfoAddress(std::uint32_t address) { m_appInfoAddress = address; }
  // The flag byte at 0x0C of a paged file's first bytes, as read.
  std::uint8_t firstBytesFlag() const { return m_firstBytesFlag; }
  void setFirstBytesFlag(std::uint8_t flag) { m_firstBytesFlag = flag; }

  QVDB::SecurityParams& securityParams() { return m_securityParams; }
  QVDB::AppInfo& appInfo() { return m_appInfo; }
  const QVDB::QVThumbnailImage& thumbnailImage() const { return m_thumbnail; }
  // Always eOk.
  QVDB::ErrorStatus setThumbnailImage(const QVDB::QVThumbnailImage& image);
  // Takes the pictures' buffers as they are, capacities too; `image` is left
  // with the old ones. Always eOk.
  QVDB::ErrorStatus setThumbnailImage(QVDB::QVThumbnailImage&& image);

  // -1 for a database not read from a file, 0 after a DWG read, 1 after a
  // DXF read.
  int sourceFileType() const { return m_sourceFileType; }
  void setSourceFileType(int type) { m_sourceFileType = type; }
  // Set on a database just read as an external reference.
  bool isLoadedAsXref() const { return m_bLoadedAsXref; }
  void setLoadedAsXref(bool loaded) { m_bLoadedAsXref = loaded; }
  // A database loaded as an external reference: the drawing that refers to
  // it and that drawing's block record of the reference; null otherwise.
  QVDbDatabase* xrefHostDatabase() const { return m_pXrefHostDatabase; }
  const QVDbObjectId& xrefHostBlockId() const { return m_xrefHostBlockId; }
  void setXrefHost(QVDbDatabase* host, const QVDbObjectId& block) {
    m_pXrefHostDatabase = host;
    m_xrefHostBlockId = block;
  }

  // The first annotative object sets ANNOTATIVEDWG to 1, the last one gone
  // sets it to 0; the count stays at 0 when there is nothing to take away.
  void increaseAnnotativeObjectCount();
  void decreaseAnnotativeObjectCount();
  std::uint32_t annotativeObjectCount() const { return m_annotativeObjectCount; }
  // For a save that puts the drawing back as it found it.
  void setAnnotativeObjectCount(std::uint32_t count) { m_annotativeObjectCount = count; }

  // Draws every layout of the layout dictionary, in its order, into a file
  // of the attached dump's drawing folder named by the layout and the
  // handle of its block. Entries that are no layout, layouts whose block
  // does not open and drawings that fail are left out; without a dump or a
  // drawing folder nothing is written. A file that cannot be created throws
  // invalid_argument "xmlWriter is NULL.".
  void DrawAllLayouts();
  // The same for the model-space block alone, its file named by the block's
  // class.
  void DrawModelSpace();

  // Every object as a DXF file of its own in `folder`, in handle order,
  // named by its class and handle. Objects that cannot be loaded are left
  // out; a file that cannot be created throws logic_error "Can't create an
  // output file." and its name, the objects before it written.
  void WriteDxfDump(const QVDB::String& folder);
  // The DXF of the object of `handle` into the buffer; nothing for a handle
  // without an object.
  void WriteObjectsDumpTest(const QVDbHandle& handle, IQVDbRWFileBuf* buffer);
  // Every object that can be loaded, in handle order.
  QVArray<QVDbObject*> GetObjects();
  // folder + "/" + the name in a form every file system takes, which never
  // leaves the folder, + "_0x" + the handle in lower-case hexadecimal +
  // the extension.
  static std::wstring dumpFileName(const std::wstring& folder, const std::wstring& name, const QVDbHandle& handle,
                                   const wchar_t* extension);

  // Values of the quasi variables PDFFRAME and FRAME; neither is filed.
  short pdfFrame() const { return m_PDFFRAME; }
  void setPdfFrame(short value) { m_PDFFRAME = value; }
  short frame() const { return m_FRAME; }
  void setFrame(short value) { m_FRAME = value; }

  // The drawing properties, one record per database.
  QVDbDatabaseSummaryInfoImpl& summaryInfo() { return m_summaryInfo; }

  // The records of the data-storage section: ACIS data and thumbnails by
  // object handle.
  QVDataStorage::QvDsRecordsSet& dsRecordsSet() { return m_dsRecordsSet; }
  const QVDataStorage::QvDsRecordsSet& dsRecordsSet() const { return m_dsRecordsSet; }

  // The drawing's trace data: null until a file or a caller gives some.
  QvDbTraceStorage* traceStorage() const { return m_pTraceStorage.get(); }
  QvDbTraceStorage& createTraceStorage();

  // Header values, with the defaults of a new drawing; the header reader and
  // the system variables set them.
  short lunits() const { return m_LUNITS; }
  void setLUNITS(short value) { m_LUNITS = value; }
  short luprec() const { return m_LUPREC; }
  void setLUPREC(short value) { m_LUPREC = value; }
  short aunits() const { return m_AUNITS; }
  void setAUNITS(short value) { m_AUNITS = value; }
  short auprec() const { return m_AUPREC; }
  void setAUPREC(short value) { m_AUPREC = value; }
  double angbase() const { return m_ANGBASE; }
  void setANGBASE(double value) { m_ANGBASE = value; }
  bool angdir() const { return m_ANGDIR; }
  void setANGDIR(bool value) { m_ANGDIR = value; }
  QVDB::code_page_id dwgCodePage() const { return m_DWGCODEPAGE; }
  void setDWGCODEPAGE(QVDB::code_page_id page) { m_DWGCODEPAGE = page; }

  // The scale list "ACAD_SCALELIST" of the named-objects dictionary, looked
  // up again while the id kept is null or erased; never created here.
  QVDbObjectId getScaleListDictionaryId();
  // The colour dictionary "ACAD_COLOR", looked up again while the cached id
  // is null or erased, and with `create` added when still missing. A drawing
  // without a named-objects dictionary throws "File needs recovery.".
  QVDbObjectId colorDictionaryId(bool create);
  // The plot-style name dictionary "ACAD_PLOTSTYLENAME" likewise; with
  // `create` a missing one is added as a dictionary with default holding a
  // placeholder "Normal", its default. Null when the named-objects
  // dictionary does not open.
  QVDbObjectId plotStyleNameDictionaryId(bool create);

  // The standard records of the tables, cached in the header and looked up
  // again while the cached id is null or erased.
  QVDbObjectId getLayerZeroId();
  QVDbObjectId getLinetypeByLayerId();
  QVDbObjectId getLinetypeByBlockId();
  QVDbObjectId getLinetypeContinuousId();
  QVDbObjectId getLayerDefpointsId(bool create);
  // The cached ByBlock and ByLayer linetypes (and "Continuous") taken from
  // the linetype table again.
  void refreshLinetypes(bool continuous);
  // The registry of context collections, made with the database.
  QVDbObjectContextManager* contextManager() const { return m_pContextManager.get(); }
  void setContextManager(std::unique_ptr<QVDbObjectContextManager> manager);
  // See QVDbDatabase::cannoscale and setCannoscale.
  QVDbAnnotationScale* cannoscale(QVDbDatabase* database);
  // A scale list that holds no scale (a damaged file's) gets the default
  // scales, so that cannoscale has one to give; a save calls it first.
  void fillScaleListIfWithoutScale(QVDbDatabase* database);
  QVDB::ErrorStatus setCannoscale(QVDbDatabase* database, QVDbAnnotationScale* scale);

 private:
  friend class QVDbHostApplicationServices;
  // The services object that this database keeps is being destroyed.
  void appServicesGone(const QVDbHostApplicationServices* services);
  // Erases the records left to erase after the load that no object refers
  // to; a record kept keeps what it refers to.
  void eraseUnreferencedAfterLoad();
  // WriteFile without its guard, which turns what this throws into a status.
  QVDB::ErrorStatus writeDwgFile(QVDbDatabase* database, const wchar_t* fileName, int saveType, int version,
                                 const wchar_t* password);
  // dxfOut and WriteDxf after the audit: the decomposition for `version`,
  // or with `recordVersion` the whole conversion that records it.
  QVDB::ErrorStatus writeDxfFile(QVDbDatabase* database, const wchar_t* fileName, int precision,
                                 QVDB::AcDbDwgVersion version, bool recordVersion);

  // In the order taken; each object marks its owner, so no look-up structure
  // is needed per object.
  std::vector<QVDbObject*> m_ownedObjects;
  QVDbStubFactory* m_pStubFactory = nullptr;
  QVHandleTree* m_pHandleTree;
  mutable void* m_pTextMetrics = nullptr;
  std::map<short, QVProxyClass*> m_classes;
  bool m_bDatabaseLoading = false;
  QVDB::AcDbDwgVersion m_lastSavedAsVersion = kUnknownVersion;
  QVDB::MaintenanceReleaseVersion m_lastSavedAsMaintenance = kUnknownMaintenance;
  QVDB::AcDbDwgVersion m_originalFileVersion = kUnknownVersion;
  QVDB::AcDbDwgVersion m_fileVersion = kUnknownVersion;
  QVDB::MaintenanceReleaseVersion m_originalFileMaintenance = kUnknownMaintenance;
  QVDB::AcDbDwgVersion m_readVersion = kUnknownVersion;
  QVDB::MaintenanceReleaseVersion m_readMaintenance = kUnknownMaintenance;
  QVDB::String m_fileName;
  QVDbDxfLoader::LoadCounts m_dxfLoadCounts;
  QVDbXmlLoadCounts m_xmlLoadCounts;
  QVDbSaveLosses m_saveLosses;
  std::string m_saveFailure;
  bool m_freedAfterSave = false;
  QVDbSaveLosses m_dumpLeftOut;
  std::unordered_set<const QVDbStub*> m_leftOutOfDump;
  QVDbSaveLosses m_leftOutByVersion;
  FileRWManager* m_pFileManager = nullptr;
  std::unordered_set<std::uint64_t> m_recordsNotRead;
  std::vector<std::uint64_t> m_remadeOnLoad;
  QVDbHostApplicationServices* m_pAppServices = nullptr;
  QVDbFilerController* m_pFilerController = nullptr;
  QVDwgXmlDump* m_pXmlDump = nullptr;
  bool m_keepsDumpSections = true;
  std::unordered_set<const QVDbObjectImpl*>* m_pRootFormObjects = nullptr;
  std::set<QVDbObjectId> m_RecomposeSet;
  std::map<QVDbObjectId, std::pair<QVDbHandle, QVDbHandle>> m_recordLinks;
  std::vector<QVDbObjectId> m_erasedAfterLoad;
  bool m_holdsBackDefaults = false;
  std::vector<std::function<void()>> m_afterObjectsRead;
  SaveSnapshot* m_pLastingAdditionsWatch = nullptr;
  bool m_isolateConversions = false;
  unsigned m_failedConversions = 0;
  std::uint32_t m_previewOffset = 0;
  std::uint32_t m_summaryInfoAddress = 0;
  std::uint32_t m_vbaProjectAddress = 0;
  std::uint32_t m_appInfoAddress = 0;
  std::uint8_t m_firstBytesFlag = 0;
  QVDB::SecurityParams m_securityParams;
  QVDB::AppInfo m_appInfo;
  QVDB::QVThumbnailImage m_thumbnail;
  int m_sourceFileType = -1;
  bool m_bLoadedAsXref = false;
  QVDbDatabase* m_pXrefHostDatabase = nullptr;
  QVDbObjectId m_xrefHostBlockId;
  std::uint32_t m_annotativeObjectCount = 0;
  short m_FRAME = 3;
  QVDbDatabaseSummaryInfoImpl m_summaryInfo;
  QVDataStorage::QvDsRecordsSet m_dsRecordsSet;
  std::unique_ptr<QvDbTraceStorage> m_pTraceStorage;
  std::unique_ptr<QVDbObjectContextManager> m_pContextManager;
};

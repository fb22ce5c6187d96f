// QVDbDxfLoader: reads an ASCII DXF file into a database. It is the
// controller of its filer: it walks the sections, creates every record's
// object by its DXF name, binds it to the id of its handle, lets it read its
// own groups and hangs it into its container. Readers of records call back
// into it (tables for their records, block references for their attributes,
// polylines for their vertices) and park a DelayedLoader with it for what
// can only be resolved once the whole file is read.
#pragma once

#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/String.h>
#include <QV/Db/DbAsciiDxfFiler.h>
#include <QV/Db/DbFilerController.h>
#include <QV/Ge/GePoint2d.h>
#include <QV/Ge/GePoint3d.h>

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <vector>

class QVDbBlockTable;
class QVDbObject;
class QVDbStub;
class QVProxyClass;
class QVRxClass;
class QvDsObject;

// A deferred assignment, such as a layer's linetype given by name.
class DelayedLoader {
 public:
  virtual ~DelayedLoader() = default;
  // True when the assignment was made.
  virtual bool run() = 0;
};

class QVDbDxfLoader : public QVDbFilerController {
 public:
  // The loader's result for a file it could not read.
  static constexpr QVDB::AcDbDwgVersion kFailed = static_cast<QVDB::AcDbDwgVersion>(32766);
  // How many failed records a load describes; the rest are counted.
  static constexpr std::size_t kFailedRecordsKept = 100;

  // What a load made of the file's records, for the callers' summaries.
  struct LoadCounts {
    // Records met in TABLES, BLOCKS, ENTITIES and OBJECTS.
    unsigned records = 0;
    // Objects made and read.
    unsigned objects = 0;
    // Of those, proxies of classes the engine does not build.
    unsigned proxies = 0;
    // Records of names without a class, skipped.
    unsigned withoutClass = 0;
    // Records whose object failed to read, skipped from there.
    unsigned failed = 0;
    // A record that failed: its name, handle and why, as the log says.
    struct FailedRecord {
      std::string name;
      std::uint64_t handle = 0;
      std::string reason;
    };
    // The first of them (up to kFailedRecordsKept), in the file's order;
    // the handles of all of them, whose objects stay with what they read.
    std::vector<FailedRecord> failedRecords;
    std::vector<std::uint64_t> failedHandles;
    // Of those, the records read into an object the database held already
    // (a standard record of its own), which stays whole but for what the
    // file gave it.
    std::vector<std::uint64_t> failedIntoHeld;
    // The first `shown` failed records, "LINE 1A (reason)" joined by "; ",
    // with "; ..." when more failed.
    std::string failedText(std::size_t shown) const;
    // Records read with their fields whose extended data of an application
    // failed to read: the record is kept, that application's data left out.
    // Each record counts once, under the first application that failed.
    unsigned withoutXData = 0;
    // The first of them (up to kFailedRecordsKept), the reason led by the
    // application's name ("ACAD: no number in the value (group ...)").
    std::vector<FailedRecord> withoutXDataRecords;
    // The same for them as failedText.
    std::string withoutXDataText(std::size_t shown) const;
    // Records whose handle was taken already, read under a new handle.
    unsigned handlesRenewed = 0;
    // Records made that hold fields before any subclass marker (no marker
    // at all, or the class's without the entity's before it): their classes
    // read the fields after the markers, so the objects keep none of those.
    // Symbol table records are not among them: they read without markers.
    unsigned withoutMarkers = 0;
    // The names without a class, with their record counts.
    std::map<std::string, unsigned> namesWithoutClass;
  };

  // Version AC1032, no classes read yet, the class map of the registry.
  QVDbDxfLoader();
  // Deletes the loaders it holds.
  ~QVDbDxfLoader() override;

  // Not owned.
  void openR(QVDbRWStream* stream) { setStream(stream); }
  void startDbLoading(QVDbDatabase* database) { SetDatabase(database); }
  // Not owned; the filer gets the loader as its controller.
  void setFiler(QVDbAsciiDxfFiler* filer);
  QVDbAsciiDxfFiler* filer() const { return m_pFiler; }

  // The whole file: its version, kFailed when it cannot be read. A file
  // older than AC1013 read into a new database is not read past its header
  // information. What was read before a failure stays in the database.
  QVDB::AcDbDwgVersion loadDrawing();
  // The version code of an $ACADVER value, kFailed for an unknown one.
  static QVDB::AcDbDwgVersion DwgVersionFromStr(const char* text);

  // --- the steps of loadDrawing
  // From the start of the file: $ACADVER (16 without one), $HANDSEED and
  // where the HEADER section starts (0 without one).
  void getFileInfo(QVDB::AcDbDwgVersion& version, QVDbHandle& seed, long& headerPos, std::uint64_t& headerLine);
  void loadContents();
  // False, with an empty name, at EOF.
  bool findSectionStart(QVDB::String& name);
  void loadClasses();
  // One group of a CLASS entry into the class; invalid_argument for a
  // number group that holds no number.
  void readClassGroup(QVProxyClass& cls, int code);
  void loadTables();
  void loadBlocks();
  void loadEntities();
  void loadObjects();
  // What a file read gives a drawing it did not make: the named-objects
  // dictionary, empty, and without an ENTITIES section the block records
  // of the two spaces, as that section makes them. Every other missing
  // piece comes from the repairs after reading.
  void giveDrawingWhatTheFileDidNotMake();
  void loadDsData();
  QvDsObject* loadDsObject(long position);
  // The header variables into the database (DbDxfLoaderHeader.cpp).
  void loadHeader();
  // The variables that name records, resolved once the contents are read.
  void resolveHeader();
  // The current layer and linetype that an empty table left unresolved,
  // once the repairs after reading have made the standard records: the
  // records the header names, else layer "0" and linetype "Continuous".
  void resolveCurrentRecords(QVDbDatabase* database);

  // --- objects (DbDxfLoaderObjects.cpp)
  // The record at the filer's position (callers pass 0), opened for write;
  // null when it was skipped.
  QVDbObject* loadObject(unsigned long position) override;
  // An object of the class the name maps to, null (logged) for none.
  QVDbObject* createObject(const QVDB::String& dxfName);
  // Registers a class that has no fixed DWG type with the database, once
  // per database.
  void addProxyClass(const QVRxClass* cls);
  // False for the render classes that load as proxies only.
  static bool isSupportedClass(const QVDB::String& dxfName);
  // The handle of the record whose group 0 was just read.
  QVDbHandle getObjectHandle();
  // The first non-empty group 2 of the record, read ahead.
  QVDB::String getObjectName();
  QVDbStub* objectBeingLoading() const { return m_pObjectBeingLoaded; }
  // Null when the map has no class of that name.
  const QVRxClass* getRxClass(const QVDB::String& dxfName) const;
  QvDsObject* createDsObject(const QVDB::String& name);

  // The object whose extended data names its applications only (the file
  // had not listed them yet): keyXDataByRecords keys it by their records.
  void keyXDataLater(const QVDbObjectId& id);
  // Once the tables are complete (the repairs after reading included): the
  // extended data of those objects keyed by the records of the applications
  // they name, the records the file lacks added.
  void keyXDataByRecords(QVDbDatabase* database);

  // Takes ownership; null is ignored.
  void addDelayedLoader(DelayedLoader* loader);
  // Runs every loader once, in the order they were added.
  void applyDelayedActions();
  // The loaders whose run failed (what they set a value from was missing,
  // as a linetype table a file leaves out) run once more, after the
  // repairs after reading have made it.
  void applyFailedDelayedActionsAgain();
  size_t delayedLoaderCount() const { return m_delayedLoaders.size(); }

  // The object whose groups are being read, null between objects; the
  // objects its ownership ids name become its own.
  void setObjectBeingLoading(QVDbObject* object);

  const LoadCounts& loadCounts() const { return m_counts; }
  // What was wrong in the record being read, as its reader, about to fail,
  // tells it: the reason its failure is told by.
  void noteFault(std::string why) { m_fault = std::move(why); }
  // The extended data of the application `app` in the record being read
  // failed for `why`, at the group the filer is at: the record keeps its
  // fields without that data, logged and counted.
  void noteXDataLeftOut(const QVDB::String& app, const std::string& why);
  // After a loadObject that gave null because the record failed: the object
  // it made, kept as far as read; null otherwise.
  QVDbObject* objectOfFailedRecord() const;
  // The version the file names, kFailed when its $ACADVER is unknown or
  // the file information could not be read.
  QVDB::AcDbDwgVersion fileVersionRead() const { return m_fileVersion; }

 private:
  // The record's groups up to the next group 0, which stays pending.
  void skipRecord();
  // A record whose handle the database knows an object of already gets a
  // handle of its own: the first record of a handle keeps it.
  QVDbObjectId idForRecord(const QVDbHandle& handle, const QVDB::String& name);
  void skipTable();
  void loadTable(const QVDB::String& name);
  // The block table's model and paper space records, made when missing;
  // the block table, null when it cannot be had.
  QVDbBlockTable* giveSpaces();
  void giveNamedObjectsDictionary();
  // Into a database that held a drawing before the read: the records the
  // table `id` holds, by upper-cased name (the first of a name).
  void noteHeldRecords(const QVDbObjectId& id);
  // The held record of the name the record to come gives (letter case
  // aside) and of its kind, null for none; it is not held for another
  // record of the file.
  QVDbObjectId takeHeldRecord(const QVDB::String& dxfName);
  // The record to come read into the held record `id`, which stays where
  // it is filed; null when its reading failed.
  QVDbObject* loadIntoHeldRecord(const QVDbObjectId& id, const QVDB::String& name);
  // The record `name` of `id` failed to read for `reason`: logged, counted,
  // skipped to its end; null.
  QVDbObject* failRecord(const QVDbObjectId& id, const QVDB::String& name, const std::string& reason);
  void noteFailure(const QVDB::String& name, const QVDbHandle& handle, const std::string& reason);
  // After the failed record `name` of `id`: the records that are its parts
  // (an INSERT's attributes, a POLYLINE's vertices, and their SEQEND) are
  // read as its parts, into its object when it made one, and fail with it:
  // none of them goes loose into a block.
  void takePartsOfFailed(const QVDbObjectId& id, const QVDB::String& name);
  // Why the read of a record failed, from what was noted wrong in it or
  // else what it threw or answered, with the group it stopped at.
  std::string failureReason(const std::exception& error) const;
  std::string failureReason(QVDB::ErrorStatus status) const;
  // The record read again, from `fields` on, by a proxy of its class; a
  // failed read as failRecord says.
  QVDbObject* keepAsProxy(const QVDbObjectId& id, const QVDB::String& name, const QVDbAsciiDxfFiler::Mark& fields);
  // The database's class record of the DXF name, registered first for a
  // class without a fixed DWG type; null for the others.
  QVProxyClass* classRecordOf(const QVDB::String& name);
  // Unbinds whatever object the id holds: the database still frees it.
  static void unbind(const QVDbObjectId& id);

  // Header reading (DbDxfLoaderHeader.cpp).
  void readHeaderVariable(const QVDB::String& name);
  void skipHeaderValue();

  std::vector<DelayedLoader*> m_delayedLoaders;
  std::vector<DelayedLoader*> m_failedDelayedLoaders;
  std::vector<QVDbObjectId> m_xdataByName;
  QVDbAsciiDxfFiler* m_pFiler = nullptr;
  bool m_noClasses = true;
  bool m_entitiesRead = false;

  // Header names resolved once the tables are read.
  QVDB::String m_CLAYER;
  QVDB::String m_CELTYPE;
  QVDB::String m_CMLSTYLE;
  QVDB::String m_DIMBLK;
  QVDB::String m_DIMBLK1;
  QVDB::String m_DIMBLK2;
  QVDB::String m_DIMLDRBLK;
  QVDB::String m_DIMSTYLE;
  QVDB::String m_DIMTXSTY;
  QVDB::String m_TEXTSTYLE;
  QVDB::String m_UCSNAME;
  QVDB::String m_UCSBASE;
  QVDB::String m_UCSORTHOREF;
  QVDB::String m_PUCSNAME;
  QVDB::String m_PUCSBASE;
  QVDB::String m_PUCSORTHOREF;
  QVDB::String m_DIMLTYPE;
  QVDB::String m_DIMLTEX1;
  QVDB::String m_DIMLTEX2;
  // View, snap and grid values, kept and not applied.
  QVGePoint2d m_VIEWCTR{0.0, 0.0};
  QVGePoint3d m_VIEWDIR{0.0, 0.0, 0.0};
  double m_VIEWSIZE = 0.0;
  double m_SNAPANG = 0.0;
  QVGePoint2d m_SNAPBASE{0.0, 0.0};
  QVGePoint2d m_GRIDUNIT{0.0, 0.0};
  short m_SNAPMODE = 0;
  short m_SNAPSTYLE = 0;
  short m_GRIDMODE = 0;
  short m_FASTZOOM = 0;
  QVDbHandle m_CMATERIAL;
  QVDB::String m_customPropertyTag;

  QVDbStub* m_pObjectBeingLoaded = nullptr;
  // The database held a drawing before the read (its defaults, or an
  // earlier file): the file's standard records go into those it holds.
  bool m_intoHeldDrawing = false;
  std::map<QVDB::String, QVDbObjectId> m_heldRecords;
  QVDbObjectId m_heldTableId;
  // Case-sensitive, as the file's names are.
  std::map<QVDB::String, const QVRxClass*> m_classMap;
  std::map<QVDB::String, const QVRxClass*> m_dsClassMap;
  // Classes registered for a file without a CLASSES section.
  std::vector<const QVRxClass*> m_registered;
  LoadCounts m_counts;
  // Noted by the record being read; cleared with each record.
  std::string m_fault;
  // The name and handle of the record being read, for what its readers note.
  QVDB::String m_recordName;
  QVDbHandle m_recordHandle;
  QVDbObjectId m_lastFailed;
  // The last record whose extended data was left out, counted once.
  std::uint64_t m_xdataLeftOutOf = 0;
  QVDB::AcDbDwgVersion m_fileVersion = kFailed;
  // Whether the file named its version ($ACADVER) at all, and how.
  bool m_versionGiven = false;
  std::string m_versionText;
};

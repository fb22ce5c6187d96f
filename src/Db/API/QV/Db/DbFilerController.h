// QVDbFilerController: what the filers of one filing pass share: the database
// read or written, the DWG version of the file, the byte stream of a DXF pass
// and the file's class numbers (kept in the database's class map). It also
// loads the records of a DWG classes section and marks the objects that
// filers report as referenced.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/RxObject.h>
#include <QV/Db/ReferenceType.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class QVDbDatabase;
class QVDbDwgFiler;
class QVDbRWStream;
class QVProxyClass;
class QVRxClass;

class QVDbObject;

// What a save could not keep: the objects it left out of the file or wrote
// with less than they hold, counted by class. One report serves every save
// form (DWG, DXF) and every part of a save that loses something.
struct QVDbSaveLosses {
  unsigned count = 0;
  // The status of the first loss; eOk when nothing was lost.
  QVDB::ErrorStatus status = QVDB::eOk;
  // Losses by class name; "" for those reported without an object.
  std::map<std::string, unsigned> byClass;
  // The handles of the objects named, each of which counts once.
  std::set<std::uint64_t> objects;
  // What the save could not give back as it found it, by handle with its
  // class name (0 for the drawing's own state): the open drawing keeps the
  // save's state of those. Not a loss of the file.
  std::map<std::uint64_t, std::string> notGivenBack;
  // Of the proxies named, the classes they stand for, by the proxy's class.
  std::map<std::string, std::map<std::string, unsigned>> proxiedClasses;
  // The objects the file leaves out because the read of the drawing could
  // not read their records (they hold what it read), by class name. Not
  // counted among the losses above.
  std::map<std::string, unsigned> notReadOnLoad;

  void add(QVDB::ErrorStatus lossStatus, const std::string& className, unsigned n = 1);
  // By the object's class; nothing for an object named already.
  void add(QVDB::ErrorStatus lossStatus, const QVDbObject* object);
  // The same under the handle of its stub: an object erased for good no
  // longer has its id.
  void add(QVDB::ErrorStatus lossStatus, const QVDbObject* object, std::uint64_t handle);
  void add(const QVDbSaveLosses& other);
  bool names(std::uint64_t handle) const { return objects.count(handle) != 0; }
  void clear() { *this = QVDbSaveLosses(); }
  bool empty() const { return count == 0; }
  // "AcDbXrecord 3, AcDbProxyObject 3 (AcDbGeoData 2, AcDbDataTable 1)":
  // the classes by name, a proxy's with the classes it stands for, the
  // most first.
  std::string summary() const;
  // The same in short: "AcDbXrecord 3, AcDbProxyObject 3, drawing
  // properties 2", the proxies without what they stand for and the
  // drawing properties counted as one entry at the end.
  std::string classSummary() const;
  // "AcDbGeoData 2, AcDbDataTable 1": what the proxies of the class named
  // stand for, the most first; "" for a class of no proxy named.
  std::string proxiedSummary(const std::string& proxyClass) const;
  // The drawing properties named, by name ("Title").
  std::vector<std::string> drawingProperties() const;
  // By the object's class; nothing for an object named already.
  void addNotReadOnLoad(const QVDbObject* object, std::uint64_t handle);
  unsigned notReadOnLoadCount() const;
  // "AcDbLine 12, AcDbCircle 1", the classes by name.
  std::string notReadOnLoadSummary() const;
  void addNotGivenBack(std::uint64_t handle, const std::string& className);
  // "AcDbLine 2A, AcDbCircle 2B": each by class and handle, "the drawing"
  // for its own state.
  std::string notGivenBackSummary() const;
};

class QVDbFilerController : public QVRxObject {
 public:
  // No database, no stream, version 33.
  QVDbFilerController();
  // A controller still registered with its database unregisters itself, so
  // that no database keeps a controller whose pass has ended.
  ~QVDbFilerController() override;
  QVDbFilerController(const QVDbFilerController&) = delete;
  QVDbFilerController& operator=(const QVDbFilerController&) = delete;

  // Files the class in the database's class map under the 16-bit number;
  // true when the map took it (and owns it), false when the number was taken
  // already, lies outside 500..32767 or there is no database.
  virtual bool addClass(QVProxyClass* cls, int number);
  // The controller's version; `maintenance`, when given, receives the
  // database's maintenance release (0 without a database).
  virtual QVDB::AcDbDwgVersion GetDwgVer(QVDB::MaintenanceReleaseVersion* maintenance) const;
  // Throws runtime_error: only the DXF loader and writer load objects. The
  // object loaded, null when none could be made.
  virtual QVDbObject* loadObject(unsigned long handle);

  // Registers the controller with a non-null database, and unregisters it
  // from the database it had before.
  void SetDatabase(QVDbDatabase* database);
  QVDbDatabase* database() const { return m_pDb; }
  void setDwgVersion(QVDB::AcDbDwgVersion version) { m_dwgVersion = version; }
  // Not owned.
  QVDbRWStream* stream() const { return m_pStream; }
  void setStream(QVDbRWStream* stream) { m_pStream = stream; }

  // Ownership references to live objects of the controller's database mark
  // their stubs visited (0x20), hard pointers mark them 0x40; a pass that
  // keeps memory images marks nothing.
  void addReference(QVDbObjectId id, QVDB::ReferenceType type);
  // Null for a number the map does not hold.
  QVProxyClass* getClass(unsigned short number) const;
  // The lowest number of a class of that name; 0 when there is none.
  unsigned short getClassId(const QVRxClass* cls);
  // Reads class records until the stream's position reaches `endBit`; from
  // version 24 on the section starts with its highest number, whose record
  // ends the section. Records numbered below 500 are read and dropped, as
  // are those of a number filed already. Read errors of the stream
  // propagate.
  QVDB::ErrorStatus LoadClasses(QVDbDwgFiler* stream, unsigned long endBit);

  // An object that a save writes with less than it holds, or cannot write
  // at all: the pass counts them by the object's class (none when it is
  // null), and its caller answers the first status.
  void reportLoss(QVDB::ErrorStatus status, const QVDbObject* object = nullptr);
  // The same for what a pass knows by its class name only.
  void reportLoss(QVDB::ErrorStatus status, const std::string& className, unsigned count = 1);
  // Takes over what another pass (one record's own controller) counted.
  void reportLosses(const QVDbSaveLosses& losses) { m_losses.add(losses); }
  unsigned losses() const { return m_losses.count; }
  // eOk when nothing was lost.
  QVDB::ErrorStatus lossStatus() const { return m_losses.status; }
  const QVDbSaveLosses& lossReport() const { return m_losses; }

  // A pass that keeps objects' states in memory rather than writing a file:
  // a record then also holds what a file leaves out, and reading it back
  // gives the object as it was (see QVDbFiler::isMemoryImage).
  bool keepsMemoryImages() const { return m_memoryImages; }
  void setKeepsMemoryImages(bool on) { m_memoryImages = on; }

 protected:
  QVDbDatabase* m_pDb = nullptr;
  QVDbRWStream* m_pStream = nullptr;
  QVDB::AcDbDwgVersion m_dwgVersion = QVDB::kDHL_1032;

 private:
  QVDbSaveLosses m_losses;
  bool m_memoryImages = false;
};

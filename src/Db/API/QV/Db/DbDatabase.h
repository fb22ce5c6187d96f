// QVDbDatabase: the drawing database, itself a database object. It keeps its
// state in its implementation object (QVDbDatabaseImpl), which also carries
// the database's own id, a stub with handle 0 made by the database's stub
// factory. The database owns every object added to it, their stubs and its
// class records.
#pragma once

#include <QV/Base/CodePageId.h>
#include <QV/Base/DbHandle.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/DbObject.h>

class QVDbAuditInfo;
class QVDbFilerController;
class QVDbHostApplicationServices;
class QVDwgXmlDump;
class QVProxyClass;

class QVDbDatabase : public QVDbObject {
 public:
  // The default drawing is not built yet: both switches are kept for the
  // callers' sake.
  explicit QVDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  // Frees the database's own stub, then everything the database owns.
  ~QVDbDatabase() override;

  // Writes nothing: a whole database is dumped by the document dump.
  void WriteXmlDump(IQVXmlDBFiler& filer) override;
  // Hands the information to the audit of every object in the database, in
  // handle order; eNullPtr without information. The objects keep the counts.
  QVDB::ErrorStatus audit(QVDbAuditInfo* info) override;

  // The dump folder tree that the file readers and writers dump into; not
  // owned.
  void SetXmlDump(QVDwgXmlDump* dump);
  QVDwgXmlDump* GetXmlDump() const;

  // The host services this database first obtained: the installed ones, or
  // the default ones (installed then, with this database as their working
  // database) when none are installed. Forgotten when that object goes, so
  // that the next call obtains them again.
  QVDbHostApplicationServices* appServices() const;

  // Adds `object` to the database under `handle` (the next free handle when
  // it is null) with `owner`; the database then owns it. eAmbiguousInput for
  // a null object or one already in this database, eInvalidInput for one of
  // another database; a handle in use throws logic_error "Handle already
  // exists.".
  QVDB::ErrorStatus addAcDbObject(QVDbObjectId& id, QVDbObject* object, QVDbObjectId owner = QVDbObjectId(),
                                  QVDbHandle handle = QVDbHandle());
  // Not implemented.
  void addAcDbObject(QVDbObject* object);
  // The id of a non-null handle (null when the database has none for it,
  // unless `create` adds an empty stub); eOk. A null handle leaves the id
  // and, with `create`, answers eInvalidInput. The last number is not used.
  QVDB::ErrorStatus getAcDbObjectId(QVDbObjectId& id, bool create, const QVDbHandle& handle, unsigned xrefId = 0);

  // The file the database was last read from or saved to: eInvalidOpenState
  // while it has none.
  QVDB::ErrorStatus getFilename(const wchar_t*& name) const;

  // Adds a record of the name to the registered-application table unless
  // one is there: eNullExtents for a null name, and the status of the
  // failed open when the table cannot be opened for write.
  QVDB::ErrorStatus registerApp(const wchar_t* name);

  // The ids of the root dictionary and the registered-application table,
  // null while the database holds no drawing.
  QVDbObjectId getNamedObjectsDictionaryId() const;
  QVDbObjectId namedObjectsDictionaryId() const;
  QVDbObjectId regAppTableId() const;

  // Files `cls` under the 16-bit `number` (-1: the next number, the map's
  // size); the database then owns it. A number taken already keeps its class,
  // which is returned; otherwise the result is null.
  QVProxyClass* addClass(QVProxyClass* cls, int number);

  // The filer controller of a pass under way, or null.
  void setFilerController(QVDbFilerController* controller);
  QVDbFilerController* filerController() const;

  // --- header values: the drawing units and the code page of 8-bit text
  short lunits() const;
  short luprec() const;
  short aunits() const;
  short auprec() const;
  // Radians.
  double angbase() const;
  bool angdir() const;
  QVDB::code_page_id getDWGCODEPAGE() const;

  // The scale-list dictionary "ACAD_SCALELIST" of the named-objects
  // dictionary, null when there is none. Making one (`create` true) is not
  // implemented yet.
  QVDbObjectId getScaleListDictionaryId(bool create = true);
};

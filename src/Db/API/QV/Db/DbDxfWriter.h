// QVDbDxfWriter: writes a whole database as an ASCII DXF file through its
// filer: HEADER, CLASSES, TABLES, BLOCKS, ENTITIES and OBJECTS, the data
// storage of AC1027 and later drawings, then EOF. It is the controller of
// its filer while it writes: it gives the filer the stream, the database and
// the file version, and keeps the queue of objects that OBJECTS writes,
// which every id written under an ownership code joins.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Db/DbFilerController.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class QVDbDxfFiler;
class QVDbEntity;

class QVDbDxfWriter : public QVDbFilerController {
 public:
  // Version AC1032, no database, no filer, an empty queue.
  QVDbDxfWriter();
  ~QVDbDxfWriter() override;

  // Loads nothing: null.
  QVDbObject* loadObject(unsigned long handle) override;
  // Not owned; a filer given gets the writer as its controller.
  virtual void setFiler(QVDbDxfFiler* filer);
  QVDbDxfFiler* filer() const { return m_pFiler; }

  // The whole file, in the filer's version; the stream is set before.
  void writeDatabase(QVDbDatabase* database);
  void writeHeader();
  void writeClasses();
  void writeTables();
  void writeBlocks();
  void writeEntities();
  void writeObjects();
  void writeDsData();

  // An object for OBJECTS to write: null ids and ids queued before are not
  // queued again, so that no object is written twice.
  void queueObject(const QVDbObjectId& id);
  const QVArray<QVDbObjectId>& objectQueue() const { return m_objects; }

  // The live records a symbol table owns but does not list, as real
  // drawings hold them, in handle order: the file writes them in their
  // table after the listed ones, as a read of the file lists them.
  const std::vector<QVDbObjectId>& unlistedRecordsOf(const QVDbObjectId& table);
  // The same for the live entities a block record owns but does not list
  // (an entity whose read failed stays so): the file writes them in their
  // block after the listed ones. Its begin and end are none of them.
  const std::vector<QVDbObjectId>& unlistedEntitiesOf(const QVDbObjectId& block);

 private:
  void beginSection(const wchar_t* name);
  void endSection();
  void writeDsRecords(int kind);
  // Objects not written yet that an object written owns although it names
  // them in none of its groups; symbol tables and their records own just
  // what they list.
  std::vector<QVDbObjectId> ownedUnnamed() const;
  // Objects not written yet that the drawing holds without an owner the
  // file holds: their owners end at one the drawing lacks, at an entity in
  // no block (that entity too), at an entity the save left out, or come
  // back to themselves. None of them is erased, nor is an owner of theirs.
  std::vector<QVDbObjectId> heldWithoutOwner() const;
  // The entity goes to memory first and then to the file whole: one that
  // fails half-way, by a status or a throw, leaves none of its groups
  // there. False (and logged) when it failed.
  bool writeEntityWhole(const QVDbObjectId& id, QVDbEntity* entity);
  // The entities the block owns but does not list, each whole.
  void writeUnlistedEntities(const QVDbObjectId& block);
  // The header variables of one part of the HEADER section.
  void writeHeaderDrawing();
  void writeHeaderDimensions();
  void writeHeaderSettings();
  void writeHeaderCoordinates();
  void writeHeaderLater();

  QVDbDxfFiler* m_pFiler = nullptr;
  QVArray<QVDbObjectId> m_objects;
  std::unordered_set<const QVDbStub*> m_queued;
  // The entities whose groups are not in the file (reported as lost).
  std::unordered_set<const QVDbStub*> m_leftOut;
  // By table, found once a pass.
  std::unordered_map<const QVDbStub*, std::vector<QVDbObjectId>> m_unlisted;
  bool m_unlistedFound = false;
  std::unordered_map<const QVDbStub*, std::vector<QVDbObjectId>> m_unlistedEntities;
  bool m_unlistedEntitiesFound = false;
};

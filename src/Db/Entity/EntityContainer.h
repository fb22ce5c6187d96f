// QVDbEntityContainer: the owned entity list of block table records and
// complex entities, the second base of the owner's implementation. It
// appends entities (making the owner their owner), hands out iterators over
// them, files the list in DWG (the linked form of R13 to R2000 files, the
// counted form of later ones) and passes the load and save conversions on to
// every entity. Old files chain the entities through links each entity keeps
// (QVDbEntityStub); the chain waits in the first and last linked ids until it
// is resolved into the list.
#pragma once

#include <QV/Base/DwgVersion.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/Array.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/LineWeight.h>
#include <QV/Db/SaveFileType.h>

#include "Objects/DbObjectContainer.h"

#include <functional>

class IQVXmlDBFiler;
class QVCmColor;
class QVCmTransparency;
class QVDbDatabase;
class QVDbDwgFiler;
class QVDbDxfFiler;
class QVDbEntity;
class QVDbObject;
class QVDbObjectIterator;
class QVGiMapper;
class QVRxClass;

class QVDbEntityContainer : public QVDbObjectContainer {
 public:
  // Empty, database resident, no chain; the number has no effect.
  explicit QVDbEntityContainer(unsigned int unused = 0);
  ~QVDbEntityContainer() override;

  // Which classes the list takes: each owner decides; not implemented here.
  virtual bool isValidSubentityClass(QVRxClass* cls) const;
  // logic_error "QVDbEntityContainer::appendEntity: eNullObjectPointer" for
  // a null entity, else appendObject.
  virtual QVDbObjectId appendEntity(QVDbEntity* entity);
  // A pending chain is resolved now (closeInput); an owner that resolves
  // it later overrides this.
  virtual void loadAc15Content(QVDbDwgFiler* filer, bool detach);
  // Each live entity's load conversion; ids of objects that are no entity
  // (a damaged file's) leave the list first.
  virtual void convertSubents(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);
  // Each live entity's save conversion; the entities are collected first,
  // so that conversions that change the list do not disturb the walk.
  virtual void deconvertSubents(QVDbObject* owner, QVDB::SaveFileType type, QVDB::AcDbDwgVersion version);

  // The owner is in a database.
  bool ownerHasId() const;
  bool isDatabaseResident() const { return m_databaseResident; }
  void setDatabaseResident(bool resident) { m_databaseResident = resident; }
  // The list as it stands (for an owner outside a database: the entities'
  // own pointers in place of ids).
  const QVArray<QVDbObjectId>& entityIds() const { return m_ids; }
  bool hasPendingChain() const { return !m_firstLinkedId.isNull(); }

  // Makes the object a sub-object of the owner without listing it: an
  // object of no database is added to the owner's database, one with
  // another or no owner takes the owner. For an owner outside a database
  // the object's own pointer stands for its id, and the content stops
  // being database resident. logic_error
  // "QVDbEntityContainer::appendObject: eOwnerNotInDatabase" for a resident
  // object given to an owner outside a database, "... eAlreadyInDb" for one
  // of another database.
  QVDbObjectId appendObject(QVDbObject* object);
  // appendEntity, then the id at the end of the list; the null id for an
  // owner outside a database. logic_error
  // "QVDbEntityContainer::append: eNotInDatabase" when the owner has left its
  // database while the list holds database ids.
  QVDbObjectId append(QVDbEntity* entity);
  // Inserts the entity right after `after` (at the front for null; an
  // `after` not in the list counts as the first entry); the answer as
  // append's. A pending chain is resolved first. logic_error
  // "QVDbEntityContainer::insertAt: eNotInDatabase" as append's, or for an
  // `after` outside the owner's database, "... eOwnerNotInDatabase" for an
  // `after` in a database while the owner is not.
  QVDbObjectId insertAt(const QVDbEntity* after, QVDbEntity* entity);
  // The entities in their order after `after`; the id of the last one.
  QVDbObjectId insertAt(const QVDbEntity* after, QVArray<QVDbEntity*>& entities);

  // The owner's new value passed to every entity of the list, erased ones
  // included, without passing it further down; an owner may keep its
  // colour from its entities.
  virtual void setSubentsColor(const QVCmColor& color);
  void setSubentsColorIndex(unsigned short index);
  void setSubentsLayer(QVDbObjectId layer);
  void setSubentsLineWeight(QVDB::LineWeight weight);
  void setSubentsTransparency(const QVCmTransparency& transparency);
  void setSubentsMaterialMapper(const QVGiMapper& mapper);
  void setSubentsMaterial(QVDbObjectId material);
  void setSubentsPlotStyleName(QVDB::PlotStyleNameType type, QVDbObjectId id);
  void setSubentsVisualStyle(QVDbObjectId style, QVDbEntity::VisualStyleType type);
  // With their own sub-entities.
  void setSubentsDatabaseDefaults(QVDbDatabase* db);

  // The first id of a pending chain, else the first live id of the list of
  // a resident owner; null otherwise.
  QVDbObjectId firstSubEntId() const;
  // A new iterator for the content's state, started with the two flags; the
  // caller deletes it.
  QVDbObjectIterator* newIterator(bool atBeginning = true, bool skipErased = true) const;

  // The two ends of the chain of an R13 to R2000 record, then
  // loadAc15Content.
  void loadAc15List(QVDbDwgFiler* filer);
  // What this class's loadAc15Content does, whatever the owner's does: the
  // chain is resolved now.
  void verifyContent(bool detach);
  // Turns a pending chain into the list. A damaged chain ends at the last
  // linked id, at an id met before, after as many entities as the database
  // holds, at an entity that does not open or has no links; the ids taken
  // so far stay; an object that is no entity leaves the list.
  void closeInput(bool detach);
  // Forgets the chain without walking it.
  void clearAc15List();

  // The owned part of the owner's DWG record: the linked form with the file
  // filer up to R2000, else a count and that many ids. A count beyond the
  // data is eDwgObjectImproperlyRead. The copy and undo filers are not
  // implemented.
  QVDB::ErrorStatus dwgInFields(QVDbDwgFiler* filer);
  // The live entities that have an object (an id without one has no record
  // in the file): their count and ids, up to R2000 the first and the last
  // of them (a chain never resolved as it was read). Other filers are not
  // implemented.
  QVDB::ErrorStatus dwgOutFields(QVDbDwgFiler* filer);
  // Every live entity as a whole DXF record, in list order, after its
  // owner's; nothing for a filer that is not a file's.
  QVDB::ErrorStatus dxfOutFields(QVDbDxfFiler* filer);
  // Every live entity's dump: in the structured form each in a child named
  // by its class's XML name, in the flat form into the filer itself.
  void WriteXmlDump(IQVXmlDBFiler& filer);

 private:
  // Each entity of the list, opened for write with erased ones, to `set`.
  void forEachForWrite(const std::function<void(QVDbEntity*)>& set);
  // The insertion of one entity at `position`, which moves on by one.
  QVDbObjectId insertOne(QVDbEntity* entity, unsigned& position);
  // The index after `after`, once the owner's state allows inserting.
  unsigned insertPosition(const QVDbEntity* after);
  void dropForeignIds();
};

// One entity's dump as an owner writes what it owns.
void writeOwnedXmlDump(IQVXmlDBFiler& filer, QVDbEntity* entity);

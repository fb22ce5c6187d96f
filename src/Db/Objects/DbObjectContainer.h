// QVDbObjectContainer: the ids of the sub-objects another object owns, with
// the two ends of a linked list that old files give instead (the entity
// container resolves it) and whether the ids are database ids at all: for
// an owner outside a database each slot holds the sub-object itself.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>

class QVDbObjectImpl;

class QVDbObjectContainer {
 public:
  // The number has no effect.
  explicit QVDbObjectContainer(unsigned int unused = 0);
  QVDbObjectContainer(const QVDbObjectContainer&) = delete;
  QVDbObjectContainer& operator=(const QVDbObjectContainer&) = delete;
  // Frees the list only, never the objects listed.
  virtual ~QVDbObjectContainer();

  // The implementation of the object that owns the container.
  virtual QVDbObjectImpl* dbObjectImpl() const = 0;

  unsigned numEntries() const { return m_ids.size(); }
  // Empties the list (the capacity stays) and marks what follows as
  // database ids; the sub-objects are not touched.
  void clearEntityList();

 protected:
  QVArray<QVDbObjectId> m_ids;
  QVDbObjectId m_firstLinkedId;
  QVDbObjectId m_lastLinkedId;
  bool m_databaseResident = false;
};

// QVDbBlockTableRecordIterator: walks a block's entities in drawing order,
// forwards or backwards, passing over erased ones when asked. Before the
// first and after the last entity it is done; read there, it gives the block
// begin (before the first) or the block end (after the last). It must not
// outlive its block; entities added while it walks are not seen in order.
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/OpenMode.h>

class QVDbBlockTableRecord;
class QVDbBlockTableRecordIteratorImpl;
class QVDbEntity;

class QVDbBlockTableRecordIterator {
 public:
  // Bound to no block: done, and its moves and reads do nothing.
  QVDbBlockTableRecordIterator();
  // Adopts `impl`.
  explicit QVDbBlockTableRecordIterator(QVDbBlockTableRecordIteratorImpl* impl);
  QVDbBlockTableRecordIterator(const QVDbBlockTableRecordIterator&) = delete;
  QVDbBlockTableRecordIterator& operator=(const QVDbBlockTableRecordIterator&) = delete;
  virtual ~QVDbBlockTableRecordIterator();

  // At the first (or the last) entity, passing erased ones when skipping.
  void start(bool fromStart = true, bool skipDeleted = true);
  bool done() const;
  // eOk.
  QVDB::ErrorStatus getEntityId(QVDbObjectId& id) const;
  // eInvalidObjectId, `entity` null and a line on channel "core", when the
  // position holds nothing that opens as an entity.
  QVDB::ErrorStatus getEntity(QVDbEntity*& entity, QVDB::OpenMode mode = QVDB::kForRead,
                              bool openErased = false) const;
  QVDbBlockTableRecord* blockTableRecord() const;
  void step(bool forward = true, bool skipDeleted = true);
  // eRecordNotInTable, the position kept, when the entity is not reached.
  QVDB::ErrorStatus seek(QVDbObjectId id);
  QVDB::ErrorStatus seek(const QVDbEntity* entity);

  QVDbBlockTableRecordIteratorImpl* impl() const { return m_pImpl; }

 private:
  QVDbBlockTableRecordIteratorImpl* m_pImpl;
};

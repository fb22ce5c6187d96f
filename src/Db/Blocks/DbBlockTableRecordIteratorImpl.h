// QVDbBlockTableRecordIteratorImpl: a position in a block's entity list:
// an entry, one before the first (-1) or one after the last (the count).
#pragma once

#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Base/OpenMode.h>

class QVDbBlockTableRecord;
class QVDbBlockTableRecordImpl;
class QVDbEntity;

class QVDbBlockTableRecordIteratorImpl {
 public:
  // Bound to no record.
  QVDbBlockTableRecordIteratorImpl() = default;
  // Started as `start` says.
  QVDbBlockTableRecordIteratorImpl(const QVDbBlockTableRecordImpl* record, bool fromStart, bool skipDeleted);
  QVDbBlockTableRecordIteratorImpl(const QVDbBlockTableRecordIteratorImpl&) = delete;
  QVDbBlockTableRecordIteratorImpl& operator=(const QVDbBlockTableRecordIteratorImpl&) = delete;
  virtual ~QVDbBlockTableRecordIteratorImpl();

  void start(bool fromStart, bool skipDeleted);
  bool done() const;
  // Before the first entry the block begin's id, after the last the block
  // end's.
  QVDB::ErrorStatus getEntityId(QVDbObjectId& id) const;
  QVDB::ErrorStatus getEntity(QVDbEntity*& entity, QVDB::OpenMode mode, bool openErased) const;
  QVDbBlockTableRecord* blockTableRecord() const { return m_pRecord; }
  void step(bool forward, bool skipDeleted);
  QVDB::ErrorStatus seek(QVDbObjectId id);
  QVDB::ErrorStatus seek(const QVDbEntity* entity);

 private:
  long count() const;
  // Entities held outside a database are never erased.
  bool erasedAt(long position) const;
  void skipErased(bool forward);

  const QVDbBlockTableRecordImpl* m_pRecordImpl = nullptr;
  long m_position = -1;
  bool m_skipDeleted = true;
  QVDbBlockTableRecord* m_pRecord = nullptr;
};

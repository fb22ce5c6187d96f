#include "Objects/DbAc15ListObjectIteratorImpl.h"

#include <QV/Db/DbEntity.h>
#include <QV/Db/HandleTree.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"

namespace {

// The objects of the id's database: no sound chain is longer.
long objectCount(const QVDbObjectId& id) {
  QVDbDatabase* db = id.database();
  if (db == nullptr)
    return 0;
  return QVDbDatabaseImpl::getImpl(db)->handleTree()->count();
}

}  // namespace

QVDbAc15ListObjectIteratorImpl* QVDbAc15ListObjectIteratorImpl::createObject(QVDbObjectId first,
                                                                             QVDbObjectId last) {
  return new QVDbAc15ListObjectIteratorImpl(first, last);
}

bool QVDbAc15ListObjectIteratorImpl::done() const { return m_current.isNull(); }

QVDbObjectId QVDbAc15ListObjectIteratorImpl::objectId() const { return m_current; }

QVDbEntity* QVDbAc15ListObjectIteratorImpl::entity(QVDB::OpenMode mode, bool openErasedEntity) {
  return dynamic_cast<QVDbEntity*>(m_current.openObject(mode, openErasedEntity));
}

bool QVDbAc15ListObjectIteratorImpl::seek(QVDbObjectId id) {
  start(true, true);
  while (!m_current.isNull() && m_current != id)
    next();
  return !m_current.isNull();
}

bool QVDbAc15ListObjectIteratorImpl::seek(const QVDbEntity* entity) {
  if (entity == nullptr) {
    m_current = QVDbObjectId();
    return false;
  }
  return seek(entity->objectId());
}

void QVDbAc15ListObjectIteratorImpl::step(bool forward, bool skipErased) {
  if (m_current.isNull())
    return;
  move(forward);
  if (skipErased)
    skipDeleted(forward);
}

void QVDbAc15ListObjectIteratorImpl::start(bool atBeginning, bool skipErased) {
  m_current = atBeginning ? m_first : m_last;
  m_moves = 0;
  m_moveLimit = objectCount(m_current);
  if (skipErased)
    skipDeleted(atBeginning);
}

void QVDbAc15ListObjectIteratorImpl::next() { move(true); }

void QVDbAc15ListObjectIteratorImpl::prev() { move(false); }

void QVDbAc15ListObjectIteratorImpl::skipDeleted(bool forward) {
  while (!m_current.isNull() && m_current.isErased())
    move(forward);
}

void QVDbAc15ListObjectIteratorImpl::move(bool forward) {
  if (m_current.isNull())
    return;
  if (++m_moves > m_moveLimit) {
    m_current = QVDbObjectId();
    return;
  }
  QVRxObject* object = m_current.openObject(QVDB::kForRead, true);
  auto* current = dynamic_cast<QVDbEntity*>(object);
  const QVDbEntityImpl* impl = current ? QVDbEntityImpl::getImpl(current) : nullptr;
  const QVDbEntityStub* links = impl ? impl->entityStub() : nullptr;
  // A record that made no object may have kept its links.
  QVDbEntityStub passed;
  if (object == nullptr && m_current.database() != nullptr &&
      QVDbDatabaseImpl::getImpl(m_current.database())->linksOfRecord(m_current, passed))
    links = &passed;
  m_current = links ? (forward ? links->next : links->previous) : QVDbObjectId();
}

/*
 * Walks an array of object ids in either direction, optionally passing over erased ones. The ids
 * are read in place from the caller's array, not copied. A position equal to the array's size
 * means done, and a new iterator begins there, so start() or a successful seek() must come first.
 */
#include "Objects/DbObjectIteratorImpl.h"

#include <QV/Base/Hooks.h>
#include <QV/Base/KindCast.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMessages.h>

#include <stdexcept>

QVDbObjectIteratorImpl::QVDbObjectIteratorImpl(const QVArray<QVDbObjectId>* ids)
    : m_pIds(checked(ids)), m_position(ids->size()) {}

const QVArray<QVDbObjectId>* QVDbObjectIteratorImpl::checked(const QVArray<QVDbObjectId>* ids) {
  if (ids == nullptr)
    throw std::invalid_argument(QVDB::DbMessages::kNullObjectPointerError);
  return ids;
}

QVDbObjectIteratorImpl* QVDbObjectIteratorImpl::createObject(const QVArray<QVDbObjectId>* ids) {
  return new QVDbObjectIteratorImpl(checked(ids));
}

bool QVDbObjectIteratorImpl::done() const { return m_position >= m_pIds->size(); }

QVDbObjectId QVDbObjectIteratorImpl::objectId() const { return done() ? QVDbObjectId() : (*m_pIds)[m_position]; }

QVDbEntity* QVDbObjectIteratorImpl::entity(QVDB::OpenMode mode, bool openErasedEntity) {
  if (done())
    return nullptr;
  return QVDB::kindCast<QVDbEntity>((*m_pIds)[m_position].openObject(mode, openErasedEntity));
}

bool QVDbObjectIteratorImpl::seek(QVDbObjectId id) {
  // The member itself is the loop counter, so a failed search leaves the iterator done.
  for (m_position = 0; m_position < m_pIds->size(); ++m_position)
    if ((*m_pIds)[m_position] == id)
      return true;
  return false;
}

bool QVDbObjectIteratorImpl::seek(const QVDbEntity* entity) {
  if (entity == nullptr) {
    m_position = m_pIds->size();
    return false;
  }
  return seek(entity->objectId());
}

// Stepping back from 0 gives the size, the same end state as running off the far end: with three
// ids, backward goes 2, 1, 0, 3.
void QVDbObjectIteratorImpl::move(bool forward) {
  if (forward)
    ++m_position;
  else
    m_position = m_position == 0 ? m_pIds->size() : m_position - 1;
}

void QVDbObjectIteratorImpl::step(bool forward, bool skipErased) {
  // Otherwise a backward step from the end would re-enter the array at its last id.
  if (done())
    return;
  move(forward);
  if (skipErased)
    skipDeleted(forward);
}

void QVDbObjectIteratorImpl::start(bool atBeginning, bool skipErased) {
  if (m_pIds->empty())
    return;
  m_position = atBeginning ? 0u : m_pIds->size() - 1;
  if (skipErased)
    skipDeleted(atBeginning);
}

QVDbObjectIterator* QVDbObjectIteratorImpl::clone() const { QV_NOT_IMPLEMENTED("clone"); }

void QVDbObjectIteratorImpl::skipDeleted(bool forward) {
  // done() is tested first to keep the index in range, and it ends the loop when only erased ids
  // remain.
  while (!done() && (*m_pIds)[m_position].isErased())
    move(forward);
}

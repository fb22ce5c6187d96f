/*
 * Walks an id buffer by index over its live array, so changes to the buffer show during the walk.
 */
#include "Objects/DbIdBufferIteratorImpl.h"

#include "Objects/DbIdBufferImpl.h"

QVDbIdBufferIteratorImpl::~QVDbIdBufferIteratorImpl() = default;

void QVDbIdBufferIteratorImpl::start() { m_position = 0; }

bool QVDbIdBufferIteratorImpl::done() const { return m_position >= m_pBuffer->ids().size(); }

void QVDbIdBufferIteratorImpl::next() {
  if (!done())
    ++m_position;
}

// Past the end this is a default-constructed id, not an error.
QVDbObjectId QVDbIdBufferIteratorImpl::id() const { return done() ? QVDbObjectId() : m_pBuffer->ids()[m_position]; }

bool QVDbIdBufferIteratorImpl::seek(QVDbObjectId id) {
  const QVDbObjectIdArray& ids = m_pBuffer->ids();
  for (m_position = 0; m_position < ids.size() && ids[m_position] != id; ++m_position) {
  }
  return done();
}

void QVDbIdBufferIteratorImpl::removeCurrentId() {
  // A finished walk, or an empty buffer, has no current id to remove.
  if (done())
    return;
  QVDbObjectIdArray& ids = m_pBuffer->ids();
  // The position stays put and the next id moves into it: removing B from A, B, C leaves C
  // current, so a following next() would skip C.
  ids.erase(ids.begin() + m_position, ids.begin() + m_position + 1);
}

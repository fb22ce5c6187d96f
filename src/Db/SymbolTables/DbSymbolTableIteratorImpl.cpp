/*
 * Walks a table's slots by index, with -1 and the slot count as the two finished positions. start
 * and step move the index and then pass over erased slots in the same direction, while seek sets
 * it directly. The slots are borrowed, so they must outlive the iterator, and their number is
 * asked for afresh at each call.
 */
#include "SymbolTables/DbSymbolTableIteratorImpl.h"

#include <QV/Db/DbSymbolTableRecord.h>

#include "SymbolTables/DbSymbolTableImpl.h"
#include <QV/Db/DbTypedOpen.h>

long QVDbSymbolTableIteratorImpl::slotCount() const {
  return m_pItems ? static_cast<long>(m_pItems->slots().size()) : 0;
}

void QVDbSymbolTableIteratorImpl::skipErasedSlots(bool forward) {
  if (!m_skipErased)
    return;
  // A null slot counts as erased; isErased loads a record left on disk.
  while (!done() && m_pItems->slots()[static_cast<unsigned>(m_position)].isErased())
    m_position += forward ? 1 : -1;
}

void QVDbSymbolTableIteratorImpl::start(bool atBeginning, bool skipErased) {
  m_skipErased = skipErased;
  // With 3 slots a backward walk starts at 2; with none it starts at -1, which is already done.
  m_position = atBeginning ? 0 : slotCount() - 1;
  skipErasedSlots(atBeginning);
}

bool QVDbSymbolTableIteratorImpl::done() const { return m_position < 0 || m_position >= slotCount(); }

QVDB::ErrorStatus QVDbSymbolTableIteratorImpl::getRecordId(QVDbObjectId& id) const {
  if (done())
    return QVDB::eOutOfRange;
  id = m_pItems->slots()[static_cast<unsigned>(m_position)];
  return QVDB::eOk;
}

void QVDbSymbolTableIteratorImpl::step(bool forward, bool skipErased) {
  m_skipErased = skipErased;
  // A finished walk moves no further out but can turn back: with 3 slots, a forward step at 3
  // stays there and a backward step goes to 2.
  if ((forward && m_position >= slotCount()) || (!forward && m_position < 0))
    return;
  m_position += forward ? 1 : -1;
  skipErasedSlots(forward);
}

QVDB::ErrorStatus QVDbSymbolTableIteratorImpl::seek(const QVDbSymbolTableRecord* record) {
  return seek(record ? record->objectId() : QVDbObjectId());
}

QVDB::ErrorStatus QVDbSymbolTableIteratorImpl::seek(QVDbObjectId id) {
  const long count = slotCount();
  for (long i = 0; i < count; ++i) {
    // A null id must not match, as empty slots would equal it. Erased slots do match, whatever
    // m_skipErased says, and a failed search leaves the position alone.
    if (m_pItems->slots()[static_cast<unsigned>(i)] == id && !id.isNull()) {
      m_position = i;
      return QVDB::eOk;
    }
  }
  return QVDB::eRecordNotInTable;
}

// When the position is out of range, record is left untouched.
QVDB::ErrorStatus QVDbSymbolTableIteratorImpl::getRecord(QVDbSymbolTableRecord*& record, QVDB::OpenMode mode,
                                                         bool openErased) const {
  QVDbObjectId id;
  const QVDB::ErrorStatus status = getRecordId(id);
  if (status != QVDB::eOk)
    return status;
  record = id.openObject<QVDbSymbolTableRecord>(mode, openErased);
  return QVDB::eOk;
}

/*
 * Walks a block's entity list in either direction by keeping an index into it and comparing that
 * index with the list's current size at each call. Starting and stepping move the index and may
 * run on over erased entries; the getters only read it and, at the two resting places outside the
 * list, refer to the block's begin and end objects. Each start or step also records whether erased
 * entries are skipped, and a later seek uses that choice. The public iterator owns one such
 * position and forwards its calls to it.
 */
#include "Blocks/DbBlockTableRecordIteratorImpl.h"

#include <QV/Base/DbStub.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbMessages.h>
#include <QV/Logger/Log.h>

#include "Blocks/DbBlockTableRecordImpl.h"

QVDbBlockTableRecordIteratorImpl::QVDbBlockTableRecordIteratorImpl(const QVDbBlockTableRecordImpl* record,
                                                                   bool fromStart, bool skipDeleted)
    : m_pRecordImpl(record),
      m_pRecord(record != nullptr ? static_cast<QVDbBlockTableRecord*>(record->publicObject()) : nullptr) {
  start(fromStart, skipDeleted);
}

QVDbBlockTableRecordIteratorImpl::~QVDbBlockTableRecordIteratorImpl() = default;

long QVDbBlockTableRecordIteratorImpl::count() const {
  return m_pRecordImpl != nullptr ? static_cast<long>(m_pRecordImpl->entityIds().size()) : 0;
}

// The position must lie within the list and the record must not be null; the callers see to both.
// Residency is tested first because outside a database the entries are entity pointers in the form
// of ids, which must not be asked for an erased state.
bool QVDbBlockTableRecordIteratorImpl::erasedAt(long position) const {
  return m_pRecordImpl->isDatabaseResident() && m_pRecordImpl->entityIds()[static_cast<unsigned>(position)].isErased();
}

// Stops at the first live entry or just outside the list. With entries 1 and 2 of three erased,
// going forward from 1 ends at 3 and going back from 2 ends at 0.
void QVDbBlockTableRecordIteratorImpl::skipErased(bool forward) {
  const long n = count();
  while (m_position >= 0 && m_position < n && erasedAt(m_position))
    m_position += forward ? 1 : -1;
}

void QVDbBlockTableRecordIteratorImpl::start(bool fromStart, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  if (m_pRecordImpl == nullptr)
    return;
  // For an empty list this gives 0 or -1, and done() is true for both.
  m_position = fromStart ? 0 : count() - 1;
  if (skipDeleted)
    skipErased(fromStart);
}

bool QVDbBlockTableRecordIteratorImpl::done() const { return m_position < 0 || m_position >= count(); }

QVDB::ErrorStatus QVDbBlockTableRecordIteratorImpl::getEntityId(QVDbObjectId& id) const {
  // Without a record the caller's id stays untouched, although the result is eOk.
  if (m_pRecordImpl == nullptr)
    return QVDB::eOk;
  if (m_position < 0)
    id = m_pRecordImpl->blockBeginId();
  else if (m_position >= count())
    id = m_pRecordImpl->blockEndId();
  else
    id = m_pRecordImpl->entityIds()[static_cast<unsigned>(m_position)];
  return QVDB::eOk;
}

QVDB::ErrorStatus QVDbBlockTableRecordIteratorImpl::getEntity(QVDbEntity*& entity, QVDB::OpenMode mode,
                                                              bool openErased) const {
  if (m_pRecordImpl == nullptr)
    return QVDB::eOk;
  QVDbObjectId id;
  getEntityId(id);
  const bool atEntry = !done();
  if (atEntry && !m_pRecordImpl->isDatabaseResident()) {
    // The list of a record outside a database holds the entities themselves.
    entity = reinterpret_cast<QVDbEntity*>(static_cast<QVDbStub*>(id));
    return QVDB::eOk;
  }
  entity = nullptr;
  // An erased entity leaves the pointer null unless openErased is set, and the call then logs the
  // handle and returns eInvalidObjectId.
  if (!id.isNull() && (openErased || !id.isErased()))
    entity = dynamic_cast<QVDbEntity*>(id.openObject(mode, openErased));
  if (entity != nullptr)
    return QVDB::eOk;
  Log::Get("core")->error(QVDB::DbMessages::kEntityNotExistedLog,
                          static_cast<unsigned long long>(static_cast<std::uint64_t>(id.handle())));
  return QVDB::eInvalidObjectId;
}

void QVDbBlockTableRecordIteratorImpl::step(bool forward, bool skipDeleted) {
  m_skipDeleted = skipDeleted;
  if (m_pRecordImpl == nullptr)
    return;
  const long n = count();
  if (forward) {
    // The index never goes beyond the count, however often the end is stepped over, so with three
    // entries a single step back from 3 reaches entry 2.
    if (m_position >= n)
      return;
    ++m_position;
  } else {
    if (m_position < 0)
      return;
    --m_position;
  }
  if (skipDeleted)
    skipErased(forward);
}

// Searches from the first entry, whatever the current position, and moves only on success. Erased
// entries after the first candidate are passed over regardless of m_skipDeleted, so an erased id
// can be found only as entry 0 and only while that flag is false.
QVDB::ErrorStatus QVDbBlockTableRecordIteratorImpl::seek(QVDbObjectId id) {
  if (m_pRecordImpl == nullptr)
    return QVDB::eRecordNotInTable;
  const long n = count();
  const QVArray<QVDbObjectId>& ids = m_pRecordImpl->entityIds();
  long position = 0;
  if (m_skipDeleted)
    while (position < n && erasedAt(position))
      ++position;
  bool first = true;
  while (position < n) {
    if (ids[static_cast<unsigned>(position)] == id) {
      m_position = position;
      if (!first)
        m_skipDeleted = true;
      return QVDB::eOk;
    }
    first = false;
    ++position;
    while (position < n && erasedAt(position))
      ++position;
  }
  return QVDB::eRecordNotInTable;
}

QVDB::ErrorStatus QVDbBlockTableRecordIteratorImpl::seek(const QVDbEntity* entity) {
  if (entity == nullptr)
    return seek(QVDbObjectId());
  // The entries are pointers here, so the entity's address is what has to be compared, not its
  // object id.
  if (m_pRecordImpl != nullptr && !m_pRecordImpl->isDatabaseResident())
    return seek(QVDbObjectId(reinterpret_cast<QVDbStub*>(const_cast<QVDbEntity*>(entity))));
  return seek(entity->objectId());
}

// ============================================================ public iterator

QVDbBlockTableRecordIterator::QVDbBlockTableRecordIterator() : m_pImpl(new QVDbBlockTableRecordIteratorImpl) {}

// Takes ownership of the pointer, which the destructor deletes. It must not be null, as the
// forwarding methods use it unchecked.
QVDbBlockTableRecordIterator::QVDbBlockTableRecordIterator(QVDbBlockTableRecordIteratorImpl* impl) : m_pImpl(impl) {}

QVDbBlockTableRecordIterator::~QVDbBlockTableRecordIterator() { delete m_pImpl; }

void QVDbBlockTableRecordIterator::start(bool fromStart, bool skipDeleted) { m_pImpl->start(fromStart, skipDeleted); }

bool QVDbBlockTableRecordIterator::done() const { return m_pImpl->done(); }

QVDB::ErrorStatus QVDbBlockTableRecordIterator::getEntityId(QVDbObjectId& id) const {
  return m_pImpl->getEntityId(id);
}

QVDB::ErrorStatus QVDbBlockTableRecordIterator::getEntity(QVDbEntity*& entity, QVDB::OpenMode mode,
                                                          bool openErased) const {
  return m_pImpl->getEntity(entity, mode, openErased);
}

QVDbBlockTableRecord* QVDbBlockTableRecordIterator::blockTableRecord() const { return m_pImpl->blockTableRecord(); }

void QVDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) { m_pImpl->step(forward, skipDeleted); }

QVDB::ErrorStatus QVDbBlockTableRecordIterator::seek(QVDbObjectId id) { return m_pImpl->seek(id); }

QVDB::ErrorStatus QVDbBlockTableRecordIterator::seek(const QVDbEntity* entity) { return m_pImpl->seek(entity); }

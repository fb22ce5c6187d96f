/*
 * Walks the slots of a dictionary's body by number, stepping over emptied ones. It reads the live
 * body each time, so entries appended during a walk are still reached, and the accessors need a
 * position where done() is false.
 */
#include "Dictionaries/DbDictionaryIteratorImpl.h"

#include <QV/Db/DbObject.h>
#include <QV/Db/DbTypedOpen.h>

const wchar_t* QVDbDictionaryIteratorImpl::name() const { return m_pBody->items().at(m_slot).getKey().c_str(); }

bool QVDbDictionaryIteratorImpl::name(QVDB::String& name) const {
  const QVDB::String& key = m_pBody->items().at(m_slot).getKey();
  if (key.isEmpty())
    return false;
  name = key;
  return true;
}

QVDB::ErrorStatus QVDbDictionaryIteratorImpl::getObject(QVDbObject*& object, QVDB::OpenMode mode) {
  const QVDbObjectId id = objectId();
  if (id.isNull())
    return QVDB::eNullHandle;
  object = id.safeOpenObject<QVDbObject>(mode);
  return QVDB::eOk;
}

QVDbObjectId QVDbDictionaryIteratorImpl::objectId() const { return m_pBody->items().at(m_slot).getVal(); }

bool QVDbDictionaryIteratorImpl::done() const { return m_slot >= m_pBody->items().size(); }

// Returns true at the end, not when there is a next entry; a loop on the result must stop on true.
bool QVDbDictionaryIteratorImpl::next() {
  if (!done())
    ++m_slot;
  skipRemoved();
  return done();
}

void QVDbDictionaryIteratorImpl::skipRemoved() {
  const auto& items = m_pBody->items();
  while (m_slot < items.size() && items[m_slot].getKey().isEmpty() && items[m_slot].getVal().isNull())
    ++m_slot;
}

// When the id is not found, the position stays where it was.
bool QVDbDictionaryIteratorImpl::setPosition(QVDbObjectId id) {
  const auto& items = m_pBody->items();
  for (unsigned i = 0; i < items.size(); ++i) {
    if (items[i].getVal() == id) {
      m_slot = i;
      return true;
    }
  }
  return false;
}

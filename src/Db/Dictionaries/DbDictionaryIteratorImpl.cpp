#include "Dictionaries/DbDictionaryIteratorImpl.h"

#include <QV/Db/DbObject.h>

#include "Dictionaries/DbDictionaryImpl.h"

#include <stdexcept>

const wchar_t* QVDbDictionaryIteratorImpl::name() const { return m_pDictionary->slots().at(m_slot).key.c_str(); }

bool QVDbDictionaryIteratorImpl::name(QVDB::String& name) const {
  const QVDB::String& key = m_pDictionary->slots().at(m_slot).key;
  if (key.isEmpty())
    return false;
  name = key;
  return true;
}

QVDB::ErrorStatus QVDbDictionaryIteratorImpl::getObject(QVDbObject*& object, QVDB::OpenMode mode) {
  const QVDbObjectId id = objectId();
  if (id.isNull())
    return QVDB::eNullHandle;
  object = dynamic_cast<QVDbObject*>(id.safeOpenObject(mode));
  return QVDB::eOk;
}

QVDbObjectId QVDbDictionaryIteratorImpl::objectId() const { return m_pDictionary->slots().at(m_slot).id; }

bool QVDbDictionaryIteratorImpl::done() const { return m_slot >= m_pDictionary->slots().size(); }

bool QVDbDictionaryIteratorImpl::next() {
  if (!done())
    ++m_slot;
  return done();
}

bool QVDbDictionaryIteratorImpl::setPosition(QVDbObjectId id) {
  const auto& slots = m_pDictionary->slots();
  for (unsigned i = 0; i < slots.size(); ++i) {
    if (slots[i].id == id) {
      m_slot = i;
      return true;
    }
  }
  return false;
}

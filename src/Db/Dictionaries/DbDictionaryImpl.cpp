#include "Dictionaries/DbDictionaryImpl.h"

#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbObject.h>

#include <stdexcept>

QVDbDictionaryImpl* QVDbDictionaryImpl::getImpl(const QVDbObject* dictionary) {
  return static_cast<QVDbDictionaryImpl*>(QVDbObjectImpl::getImpl(dictionary));
}

unsigned QVDbDictionaryImpl::lowerBound(const QVDB::String& key) const {
  unsigned low = 0;
  unsigned high = m_index.size();
  while (low < high) {
    const unsigned middle = low + (high - low) / 2;
    if (m_items.at(m_index[middle]).key < key)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

int QVDbDictionaryImpl::find(const QVDB::String& key) const {
  const unsigned position = lowerBound(key);
  if (position < m_index.size() && m_items.at(m_index[position]).key == key)
    return static_cast<int>(m_index[position]);
  return -1;
}

int QVDbDictionaryImpl::find(const QVDbObjectId& id) const {
  for (unsigned slot : m_index)
    if (m_items.at(slot).id == id)
      return static_cast<int>(slot);
  return -1;
}

QVDB::String QVDbDictionaryImpl::checkAnonym(const QVDB::String& key) {
  if (key.isEmpty() || key[0] != L'*')
    return key;
  ++m_anonymousCounter;
  return QVDB::String(L"*A") + QVDB::String::to_string(static_cast<unsigned long>(m_anonymousCounter));
}

QVDbObjectId QVDbDictionaryImpl::setAt(const QVDB::String& key, QVDbObject* object) {
  if (object->isDBRO()) {
    object->setOwnerId(objectId());
  } else {
    if (database() == nullptr)
      throw std::logic_error(QVDB::DbMessages::kDatabaseIsNull);
    QVDbObjectId added;
    if (database()->addAcDbObject(added, object, objectId(), QVDbHandle()) != QVDB::eOk)
      return QVDbObjectId();
  }
  const QVDB::String name = checkAnonym(key.isEmpty() ? QVDB::String(L"*") : key);
  const QVDbObjectId id = object->objectId();
  const int existing = find(name);
  if (existing >= 0) {
    m_items[static_cast<unsigned>(existing)].id = id;
    return id;
  }
  const unsigned position = lowerBound(name);
  m_items.push_back(Slot{name, id});
  m_index.insert(m_index.begin() + position, m_items.size() - 1);
  return id;
}

bool QVDbDictionaryImpl::removeSlot(int slot) {
  if (slot < 0)
    return false;
  for (unsigned i = 0; i < m_index.size(); ++i) {
    if (m_index[i] == static_cast<unsigned>(slot)) {
      m_index.erase(m_index.begin() + i);
      break;
    }
  }
  m_items[static_cast<unsigned>(slot)] = Slot{};
  return true;
}

unsigned QVDbDictionaryImpl::numNotErasedEntries() const {
  unsigned count = 0;
  for (const Slot& slot : m_items)
    if (!slot.id.isErased())
      ++count;
  return count;
}

void QVDbDictionaryImpl::setTreatElementsAsHard(bool hard) {
  m_flags = hard ? (m_flags | kTreatElementsAsHard) : (m_flags & ~kTreatElementsAsHard);
}

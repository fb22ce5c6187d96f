// QVDbDictionaryIteratorImpl: the iterator over a dictionary's slots, in
// insertion order, cleared slots included. It keeps no copy of the slots.
#pragma once

#include <QV/Db/DbDictionaryIterator.h>

#include "Dictionaries/DbDictionaryImpl.h"

class QVDbDictionaryIteratorImpl : public QVDbDictionaryIterator {
 public:
  explicit QVDbDictionaryIteratorImpl(const QVDbDictionaryImpl::Body* body) : m_pBody(body) { skipRemoved(); }

  const wchar_t* name() const override;
  bool name(QVDB::String& name) const override;
  QVDB::ErrorStatus getObject(QVDbObject*& object, QVDB::OpenMode mode) override;
  QVDbObjectId objectId() const override;
  bool done() const override;
  bool next() override;
  bool setPosition(QVDbObjectId id) override;

 private:
  // A removed entry leaves its slot, emptied: no entry for the walk.
  void skipRemoved();

  const QVDbDictionaryImpl::Body* m_pBody;
  unsigned m_slot = 0;
};

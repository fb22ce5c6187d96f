// QVDbDictionaryIteratorImpl: the iterator over a dictionary's slots.
#pragma once

#include <QV/Db/DbDictionaryIterator.h>

class QVDbDictionaryImpl;

class QVDbDictionaryIteratorImpl : public QVDbDictionaryIterator {
 public:
  explicit QVDbDictionaryIteratorImpl(const QVDbDictionaryImpl* dictionary) : m_pDictionary(dictionary) {}

  const wchar_t* name() const override;
  bool name(QVDB::String& name) const override;
  QVDB::ErrorStatus getObject(QVDbObject*& object, QVDB::OpenMode mode) override;
  QVDbObjectId objectId() const override;
  bool done() const override;
  bool next() override;
  bool setPosition(QVDbObjectId id) override;

 private:
  const QVDbDictionaryImpl* m_pDictionary;
  unsigned m_slot = 0;
};

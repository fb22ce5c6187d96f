// QVDbDictionaryImpl: the entries of a dictionary. Slots keep insertion order
// and are never reused: a removed entry leaves its slot with an empty key and
// the null id. The index holds the slot numbers of the live entries in key
// order, for binary search.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/DuplicateRecordCloning.h>

#include "Objects/DbObjectImpl.h"

#include <cstdint>

class QVDbObject;

class QVDbDictionaryImpl : public QVDbObjectImpl {
 public:
  struct Slot {
    QVDB::String key;
    QVDbObjectId id;
  };
  // Bit of the flags byte: the entries are hard-owned.
  static constexpr std::uint8_t kTreatElementsAsHard = 0x1;

  QVDbDictionaryImpl() = default;
  ~QVDbDictionaryImpl() override = default;

  static QVDbDictionaryImpl* getImpl(const QVDbObject* dictionary);

  // Lookups by key or id: the slot number, or -1.
  int find(const QVDB::String& key) const;
  int find(const QVDbObjectId& id) const;
  // The object's id under the key; null when the database refused the
  // object (or there is none: logic_error "database() is null").
  QVDbObjectId setAt(const QVDB::String& key, QVDbObject* object);
  bool removeSlot(int slot);
  unsigned numEntries() const { return m_index.size(); }
  // Slots whose id is not erased; removed slots never count.
  unsigned numNotErasedEntries() const;
  const QVArray<Slot>& slots() const { return m_items; }
  // A key beginning with "*" becomes the next "*A" name.
  QVDB::String checkAnonym(const QVDB::String& key);

  bool treatElementsAsHard() const { return (m_flags & kTreatElementsAsHard) != 0; }
  void setTreatElementsAsHard(bool hard);

 private:
  // The index position where `key` is or would go.
  unsigned lowerBound(const QVDB::String& key) const;

  QVDB::DuplicateRecordCloning m_mergeStyle = QVDB::kDrcIgnore;
  unsigned m_anonymousCounter = 0;
  std::uint8_t m_flags = 0;
  QVArray<Slot> m_items;
  QVArray<unsigned> m_index;
};

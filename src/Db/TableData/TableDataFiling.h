// What the filing of the table records shares: counts read from DWG checked
// against the data left, lists read in place, and the count of a DXF list
// held against its items.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/ErrorStatus.h>

#include <cstdint>

class QVDbDwgFiler;

namespace QVTableDataFiling {

// The count that leads a DWG list: false for a negative count or one that
// the bits left cannot hold at `leastBits` an item.
bool readDwgCount(QVDbDwgFiler* filer, unsigned leastBits, unsigned& count);

// Reads `count` items into the list in place, as a list resized to the count
// would be read: items it holds already keep what the reads leave alone, new
// ones are appended one by one as they are read. The first status that is
// not eOk ends the reading.
template <class T, class Read>
QVDB::ErrorStatus readInPlace(QVArray<T>& list, unsigned count, Read read) {
  if (list.size() > count)
    list.resize(count);
  for (unsigned i = 0; i < count; ++i) {
    if (i == list.size())
      list.push_back(T());
    const QVDB::ErrorStatus status = read(list[i]);
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

// The items of a DXF list that a count group announces. The count cuts a
// longer list; the items then fill it from the start and grow it one by
// one. A negative count, an item before the count or beyond it, and a count
// that the items do not reach are damage: the list's status turns to
// eBadDxfSequence.
class DxfListCount {
 public:
  template <class T>
  void announce(QVArray<T>& list, int count) {
    if (count < 0) {
      m_failed = true;
      return;
    }
    m_count = static_cast<unsigned>(count);
    m_announced = true;
    if (list.size() > m_count)
      list.resize(m_count);
  }

  // Null where the item has no place.
  template <class T>
  T* item(QVArray<T>& list, unsigned index) {
    if (!m_announced || index >= m_count) {
      m_failed = true;
      return nullptr;
    }
    while (list.size() <= index)
      list.push_back(T());
    return &list[index];
  }

  bool failed() const { return m_failed; }

  template <class T>
  QVDB::ErrorStatus status(const QVArray<T>& list) const {
    return m_failed || (m_announced && list.size() < m_count) ? QVDB::eBadDxfSequence : QVDB::eOk;
  }

 private:
  unsigned m_count = 0;
  bool m_announced = false;
  bool m_failed = false;
};

}  // namespace QVTableDataFiling

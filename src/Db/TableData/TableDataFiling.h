// What the filing of the table records shares: counts read from DWG checked
// against the data left, lists read in place, the count of a DXF list held
// against its items, the marked blocks of DXF and the XML properties.
#pragma once

#include <QV/Base/Array.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/ErrorStatus.h>
#include <QV/Db/CellStyle.h>
#include <QV/Db/DbDxfFiler.h>

#include <cstdint>
#include <functional>
#include <initializer_list>

class IQVXmlDBFiler;
class QVDbDwgFiler;

namespace QVTableDataFiling {

// The groups of the begin marker ("..._BEGIN") and the end marker
// ("..._END") of a block.
constexpr int kMarkerCode = 1;
constexpr int kEndCode = 309;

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

  // eBadDxfSequence once an item had no place, eOk before.
  QVDB::ErrorStatus damage() const { return m_failed ? QVDB::eBadDxfSequence : QVDB::eOk; }

  template <class T>
  QVDB::ErrorStatus status(const QVArray<T>& list) const {
    return m_failed || (m_announced && list.size() < m_count) ? QVDB::eBadDxfSequence : QVDB::eOk;
  }

 private:
  unsigned m_count = 0;
  bool m_announced = false;
  bool m_failed = false;
};

// Whether the text of the group just taken is `expected`.
bool isText(QVDbDxfFiler* filer, const wchar_t* expected);

// A block whose first group must open it (`code` with `marker`): a group of
// another code is left to the caller, another text is taken; false for both.
bool opensBlock(QVDbDxfFiler* filer, int code, const wchar_t* marker);

// The groups of a block, up to the end of the object's data or the 309 that
// ends the block: the one of the text `end`, or without `end` any 309 (its
// text is not looked at). Every other group goes to `take(code)`, which
// reads its value or passes over it; a status other than eOk that it
// returns ends the block with that status.
template <class Take>
QVDB::ErrorStatus readBlock(QVDbDxfFiler* filer, const wchar_t* end, Take take) {
  while (!filer->atEOF()) {
    const int code = filer->nextItem();
    if (code == kEndCode) {
      if (end == nullptr) {
        filer->ReadString();
        return QVDB::eOk;
      }
      if (isText(filer, end))
        return QVDB::eOk;
      continue;
    }
    const QVDB::ErrorStatus status = take(code);
    if (status != QVDB::eOk)
      return status;
  }
  return QVDB::eOk;
}

// A block of a record by its begin marker, and its reader.
struct MarkedBlock {
  const wchar_t* begin;
  std::function<QVDB::ErrorStatus()> read;
};

// The blocks of a record, each found by its begin marker and read by its
// reader; the record ends after the reader of the last block given. Other
// groups are passed over.
QVDB::ErrorStatus readMarkedBlocks(QVDbDxfFiler* filer, std::initializer_list<MarkedBlock> blocks);

// The block that carries the format of a cell, row or column: its begin
// marker, 300 with `name`, the format's TABLEFORMAT block, its end marker.
// The reader starts after the begin marker.
void writeFormatBlock(QVDbDxfFiler* filer, const wchar_t* begin, const wchar_t* name, const wchar_t* end,
                      const QVCellStyle& format);
QVDB::ErrorStatus readFormatBlock(QVDbDxfFiler* filer, const wchar_t* name, const wchar_t* end, QVCellStyle& format);

// A property of a record's XML form: no group code, its own element.
void xmlInt32(IQVXmlDBFiler& filer, std::int32_t value, const wchar_t* name);
void xmlUInt32(IQVXmlDBFiler& filer, std::uint32_t value, const wchar_t* name);
void xmlDouble(IQVXmlDBFiler& filer, double value, const wchar_t* name);
// The id's handle; nothing is written for a null id unless default values
// are dumped.
void xmlHandle(IQVXmlDBFiler& filer, const QVDbObjectId& id, const wchar_t* name);

}  // namespace QVTableDataFiling

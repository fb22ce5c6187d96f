/*
 * Keeps one object's extended data in a single byte buffer of items and edits it in place. Every
 * walk goes through nextItem, which decodes the item at an offset into an Item view; the searches
 * and the two re-keying passes are loops over it. setNextItem writes items back, after itemResize
 * has made room. convertToFormat and keyByRecords build a second store and swap buffers at the
 * end, so an exception midway leaves the items as they were. Offsets and views taken before a
 * resize must not be used after it.
 */
#include "Objects/XDataImpl.h"

#include <QV/Base/AnsiString.h>
#include <QV/Base/CodePage.h>
#include <QV/Base/DxfCode.h>
#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DbSymbolTable.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Db/XDataIterator.h>

#include "Objects/XDataIteratorImpl.h"
#include "Objects/XDataR21IteratorImpl.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// The key slot keeps this width where pointers are shorter too; setNextItem zeroes the bytes the
// address does not fill.
constexpr unsigned kIdSize = 8;

unsigned readUInt16(const unsigned char* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); }

void writeUInt16(unsigned char* p, unsigned value) {
  p[0] = static_cast<unsigned char>(value & 0xFF);
  p[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

// The name bytes of the name form. UTF-8, so that every name can be held and
// reads back as written.
AnsiString nameBytes(const QVDB::String& name) { return name.isEmpty() ? AnsiString() : name.ToUtf8(); }

QVDB::String nameOfBytes(const unsigned char* p, unsigned length) {
  if (length == 0)
    return QVDB::String();
  return QVDB::BytesToWstring(reinterpret_cast<const char*>(p), length, QVDB::CODE_PAGE_UTF_8);
}

// The held name wins over the id. Only an item without one, such as an item nextItem reads from
// the id form, has its record asked for the name.
QVDB::String completedName(const QVXDataImpl::Item& item) {
  return item.m_appName.isEmpty() ? QVSymbolUtilities::getSymbolName(item.m_appId) : item.m_appName;
}

// Both callers hand the result to a QVXDataIterator, which deletes it.
QVXDataIteratorImpl* newIteratorImpl(bool legacy) {
  return legacy ? new QVXDataIteratorImpl : new QVXDataR21IteratorImpl;
}

// The record of the application in `db`'s table, added when the table
// lacks it and `add` holds; null for a name the table cannot take.
QVDbObjectId registeredApp(const QVDB::String& name, QVDbDatabase* db, bool add) {
  QVDbObjectId id;
  auto* table = dynamic_cast<QVDbSymbolTable*>(db->regAppTableId().openObject(QVDB::kForRead));
  if (table == nullptr || name.isEmpty())
    return id;
  if (table->getAt(name.c_str(), id, false) == QVDB::eOk)
    return id;
  // registerApp gives back only a status here, so the new record's id takes a second lookup. On
  // failure a fresh null id is returned, not whatever the failed lookups left in `id`.
  if (!add || db->registerApp(name.c_str()) != QVDB::eOk || table->getAt(name.c_str(), id, false) != QVDB::eOk)
    return QVDbObjectId();
  return id;
}

}  // namespace

// --- items

QVDbObjectId QVXDataImpl::Item::getAppId(QVRxObject* db) {
  auto* database = dynamic_cast<QVDbDatabase*>(db);
  // A known id is returned without a lookup. Without a database the id stays as it is, possibly
  // null, so callers test it.
  if (!m_appId.isNull() || database == nullptr)
    return m_appId;
  m_appId = QVSymbolUtilities::getRegAppId(m_appName, database);
  return m_appId;
}

QVDB::String QVXDataImpl::Item::getAppName() const { return completedName(*this); }

std::unique_ptr<QVXDataIterator> QVXDataImpl::Item::getReadIterator() const {
  QVXDataIteratorImpl* impl = newIteratorImpl(m_pOwner->m_legacy);
  impl->setFallbackCodepage(m_pOwner->m_fallbackPage);
  auto iterator = std::make_unique<QVXDataIterator>(impl);
  // The iterator works with offsets into the owner's whole buffer, so m_pData must point into that
  // buffer. The owner has to outlive the iterator and stay unchanged while it reads.
  const unsigned start = static_cast<unsigned>(m_pData - m_pOwner->m_data.data());
  impl->init(&m_pOwner->m_data, start, start + m_nSize);
  return iterator;
}

std::unique_ptr<QVXDataIterator> QVXDataImpl::Item::getWriteIterator(QVDB::BinaryData* buffer, bool legacy) const {
  QVXDataIteratorImpl* impl = newIteratorImpl(legacy);
  auto iterator = std::make_unique<QVXDataIterator>(impl);
  // With an end of 0, beforeWriteItem leaves the end alone as the buffer grows. atEndOfApp is then
  // true from the start, so a loop on it cannot walk what was written.
  impl->init(buffer, 0, 0);
  return iterator;
}

// --- the store

unsigned QVXDataImpl::storedItemSize(unsigned pos) const {
  // In the name form, "ACAD" with 10 bytes of values gives a key of 2 + 4 = 6, the data length at
  // pos + 6, and 6 + 2 + 10 = 18 in all.
  const unsigned keySize = m_byId ? kIdSize : 2 + readUInt16(m_data.data() + pos);
  return keySize + 2 + readUInt16(m_data.data() + pos + keySize);
}

bool QVXDataImpl::nextItem(unsigned& pos, Item& item) const {
  if (pos >= m_data.size())
    return false;
  // The view carries non-const pointers for writers, hence the cast; the walk itself changes
  // nothing in the store.
  auto* self = const_cast<QVXDataImpl*>(this);
  unsigned char* p = self->m_data.data() + pos;
  unsigned keySize;
  if (m_byId) {
    std::uintptr_t address = 0;
    // The slot holds the stub's address itself, so it means something only while that stub lives
    // in this process.
    std::memcpy(&address, p, sizeof address);
    item.m_appId = QVDbObjectId(reinterpret_cast<QVDbStub*>(address));
    item.m_appName = QVDB::String();
    keySize = kIdSize;
  } else {
    const unsigned length = readUInt16(p);
    // Both key fields are set in either form, so a view reused in a loop keeps no id or name of
    // the item before.
    item.m_appId = QVDbObjectId();
    item.m_appName = nameOfBytes(p + 2, length);
    keySize = 2 + length;
  }
  item.m_nSize = static_cast<unsigned short>(readUInt16(p + keySize));
  item.m_pData = p + keySize + 2;
  item.m_pOwner = self;
  pos += keySize + 2 + item.m_nSize;
  return true;
}

bool QVXDataImpl::find(const wchar_t* name, Item& item) const {
  const QVDB::String wanted(name ? name : L"");
  unsigned pos = 0;
  while (nextItem(pos, item))
    if (completedName(item) == wanted)
      return true;
  return false;
}

unsigned QVXDataImpl::find(const wchar_t* name) const {
  const QVDB::String wanted(name ? name : L"");
  unsigned pos = 0;
  Item item;
  // nextItem moves pos past the item it returns, so `start` remembers where that item began.
  for (unsigned start = pos; nextItem(pos, item); start = pos)
    if (completedName(item) == wanted)
      return start;
  return m_data.size();
}

unsigned QVXDataImpl::placeOf(const QVDB::String& name, QVDbDatabase* db) const {
  const unsigned exact = find(name.c_str());
  if (exact != m_data.size() || !m_byId || db == nullptr)
    return exact;
  // Looked up without adding, so asking for a place never registers an application. If the store
  // holds the record named "ACAD" and "acad" is asked for, the exact search fails and the
  // comparison of ids below can still find the block.
  const QVDbObjectId record = registeredApp(name, db, false);
  if (record.isNull())
    return exact;
  unsigned pos = 0;
  Item item;
  for (unsigned start = pos; nextItem(pos, item); start = pos)
    if (item.m_appId == record)
      return start;
  return m_data.size();
}

// Counts key, length field and values: 4 bytes of values take 8 + 2 + 4 = 14 in the id form, and 2
// + 4 + 2 + 4 = 12 under the name "ACAD".
unsigned QVXDataImpl::itemSize(Item& item) const {
  if (m_byId)
    return kIdSize + 2 + item.m_nSize;
  return 2 + nameBytes(completedName(item)).size() + 2 + item.m_nSize;
}

unsigned char* QVXDataImpl::itemResize(unsigned start, unsigned short size) {
  if (start > m_data.size())
    start = m_data.size();
  const unsigned old = start < m_data.size() ? storedItemSize(start) : 0;
  // Bytes are taken from or added to the front of the item, so its old key and length do not
  // survive a change of size. The caller has to write the whole item again.
  if (size < old)
    m_data.erase(m_data.begin() + start, m_data.begin() + start + (old - size));
  else if (size > old)
    m_data.insert(m_data.begin() + start, size - old, 0xCD);
  return start < m_data.size() ? m_data.data() + start : nullptr;
}

void QVXDataImpl::setNextItem(unsigned& pos, Item& item, QVRxObject* db) {
  // An empty store takes its key form from this call, and later items follow it whatever `db` they
  // come with.
  if (m_data.empty())
    m_byId = db != nullptr;
  if (pos > m_data.size())
    pos = m_data.size();
  // pos is not moved on removal: it now addresses the item that followed, or the end.
  if (item.m_nSize == 0) {
    itemResize(pos, 0);
    return;
  }
  QVDbObjectId appId;
  AnsiString name;
  // The key is resolved before the buffer is touched, so an application that cannot be resolved
  // leaves the store unchanged.
  if (m_byId) {
    appId = item.getAppId(db);
    if (appId.isNull())
      throw std::logic_error(QVDB::DbMessages::kRegappIdNotFound);
  } else {
    name = nameBytes(completedName(item));
    if (name.isEmpty())
      throw std::logic_error(QVDB::DbMessages::kRegappIdNotFound);
  }
  const unsigned size = itemSize(item);
  // The limit covers key and length field too: in the id form the values can take at most 65535 -
  // 10 = 65525 bytes.
  if (size > kMaxItemSize)
    throw QVError(QVDB::eXdataSizeExceeded);
  // Values that lie in this very buffer would move with the resize.
  std::vector<unsigned char> values;
  if (item.m_pData != nullptr)
    values.assign(item.m_pData, item.m_pData + item.m_nSize);

  // Never null here: the size includes the key, the length field and at least one byte of values,
  // so pos lies below the new end.
  unsigned char* p = itemResize(pos, static_cast<unsigned short>(size));
  if (m_byId) {
    const auto address = reinterpret_cast<std::uintptr_t>(static_cast<QVDbStub*>(appId));
    std::memset(p, 0, kIdSize);
    std::memcpy(p, &address, sizeof address);
    p += kIdSize;
  } else {
    writeUInt16(p, name.size());
    std::memcpy(p + 2, name.data(), name.size());
    p += 2 + name.size();
  }
  writeUInt16(p, item.m_nSize);
  p += 2;
  // Without source bytes the space is only reserved, not cleared. The caller gets its address in
  // m_pData and has to fill it before the buffer changes size again.
  if (!values.empty())
    std::memcpy(p, values.data(), values.size());
  else
    item.m_pData = p;
  item.m_pOwner = this;
  pos += size;
}

void QVXDataImpl::convertToFormat(bool legacy, QVRxObject* db, unsigned* leftOut) {
  if (legacy == m_legacy)
    return;
  // Set ahead of the loop, because getReadIterator copies the page into each reader and legacy
  // strings are decoded with it.
  if (auto* database = dynamic_cast<QVDbDatabase*>(db))
    m_fallbackPage = database->getDWGCODEPAGE();
  QVXDataImpl converted;
  converted.m_legacy = legacy;
  QVDB::BinaryData block;
  unsigned pos = 0;
  Item item;
  while (nextItem(pos, item)) {
    Item result;
    try {
      result.m_appId = item.getAppId(db);
    } catch (const std::logic_error&) {
      // The counter is only added to, never reset, so the caller sets its starting value.
      if (leftOut == nullptr)
        throw;
      ++*leftOut;
      continue;
    }
    block.clear();
    const std::unique_ptr<QVXDataIterator> reader = item.getReadIterator();
    const std::unique_ptr<QVXDataIterator> writer = item.getWriteIterator(&block, legacy);
    QVXDataIteratorImpl* in = QVXDataIteratorImpl::getImpl(reader);
    QVXDataIteratorImpl* out = QVXDataIteratorImpl::getImpl(writer);
    // Only strings differ between the formats; every other value keeps its
    // bytes, so nothing is cleaned or resolved on the way.
    while (!in->atEndOfApp()) {
      const int type = in->type();
      // A code of unknown type has no size to step over, so the copy of this item ends here with
      // the values before it.
      if (type == QVDxfCode::Unknown)
        break;
      if (type == QVDxfCode::String || type == QVDxfCode::Name) {
        out->setString(in->curRestype(), in->getString());
        out->next();
      } else {
        in->copyValueTo(*out);
      }
      in->next();
    }
    if (block.size() > kMaxItemSize)
      throw QVError(QVDB::eXdataSizeExceeded);
    result.m_nSize = static_cast<unsigned short>(block.size());
    result.m_pData = block.data();
    unsigned end = converted.m_data.size();
    // The bytes of `block` are copied in, so the next round may clear and refill it. A block that
    // came out empty adds no item.
    converted.setNextItem(end, result, db);
  }
  m_data.swap(converted.m_data);
  m_byId = converted.m_byId;
  m_legacy = legacy;
}

std::vector<QVDB::String> QVXDataImpl::keyByRecords(QVDbDatabase* db) {
  std::vector<QVDB::String> refused;
  if (m_byId || db == nullptr)
    return refused;
  // The new store gets the same format and fallback page, since the values are copied byte for
  // byte and must still be read the same way.
  QVXDataImpl keyed;
  keyed.m_legacy = m_legacy;
  keyed.m_fallbackPage = m_fallbackPage;
  unsigned pos = 0;
  Item item;
  while (nextItem(pos, item)) {
    const QVDbObjectId appId = registeredApp(item.m_appName, db, true);
    if (appId.isNull()) {
      refused.push_back(item.m_appName);
      continue;
    }
    Item result;
    result.m_appId = appId;
    result.m_nSize = item.m_nSize;
    result.m_pData = item.m_pData;
    // Names that differ in case only name one record: the later block
    // replaces the earlier, as a second block of one name does.
    unsigned at = keyed.find(QVSymbolUtilities::getSymbolName(appId).c_str());
    // The first block written makes `keyed` an id-form store, as `db` is not null. A later block
    // of the same record with no values removes the earlier one.
    keyed.setNextItem(at, result, db);
  }
  m_data.swap(keyed.m_data);
  m_byId = true;
  return refused;
}

// The key form is left as it was; setNextItem chooses it anew for the first item put into an empty
// store.
void QVXDataImpl::clear(bool legacy) {
  m_data.clear();
  m_legacy = legacy;
}

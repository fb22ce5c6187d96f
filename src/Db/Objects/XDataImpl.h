// QVXDataImpl: the binary store of one object's extended data, one item (the
// block of one registered application) after the other. Items are keyed by
// the application's id (the id form, used when the first item came with a
// database) or by its name (the name form); their values are in the
// pre-R2007 or the R2007 string format (see QVXDataIteratorImpl).
//
// Item layout, id form: 8 bytes the id's in-memory value, 2 bytes the data
// length n, n bytes of values. Name form: 2 bytes the name length m, m bytes
// of the name in UTF-8, 2 bytes n, n bytes of values. Numbers little-endian.
// The store never leaves the process as such: only the values reach files.
#pragma once

#include <QV/Base/CodePageId.h>

#include <QV/Base/BinaryData.h>
#include <QV/Base/DbObjectId.h>
#include <QV/Base/String.h>
#include <QV/Db/XDataIterator.h>

#include <memory>
#include <vector>

class QVDbDatabase;
class QVRxObject;

class QVXDataImpl {
 public:
  // The largest item the 16-bit sizes describe.
  static constexpr unsigned kMaxItemSize = 0xFFFF;

  // A view of one item. Read from a store it points into the store's buffer,
  // until the buffer changes size.
  struct Item {
    QVDbObjectId m_appId;
    QVDB::String m_appName;
    QVXDataImpl* m_pOwner = nullptr;
    unsigned short m_nSize = 0;
    // The values: inside the owner's buffer after a read; the bytes to copy
    // in before a write, or null to have the store reserve them.
    unsigned char* m_pData = nullptr;

    // The id; a name form item looks its name up in `db` (a database) once:
    // logic_error "Cannot get RecordId" for a name it does not know.
    QVDbObjectId getAppId(QVRxObject* db);
    // The name; that of the application record when the item holds none.
    QVDB::String getAppName() const;
    // Over the item's values, in the owner's format.
    std::unique_ptr<QVXDataIterator> getReadIterator() const;
    // Appending values to `buffer` from its start, in the given format.
    std::unique_ptr<QVXDataIterator> getWriteIterator(QVDB::BinaryData* buffer, bool legacy) const;
  };

  // Empty, name form, R2007 format.
  QVXDataImpl() = default;

  // The item at `pos`, `pos` then past it; false at the end.
  bool nextItem(unsigned& pos, Item& item) const;
  // The first item of that application (exact comparison).
  bool find(const wchar_t* name, Item& item) const;
  // Its offset, or the end of the buffer when there is none.
  unsigned find(const wchar_t* name) const;
  // Where a block set under the name goes: the item of that name, or in the
  // id form the item of the record `db`'s table finds under the name (names
  // that differ in case name one record, which holds one block); the end of
  // the buffer for none.
  unsigned placeOf(const QVDB::String& name, QVDbDatabase* db) const;
  // Writes `item` at `pos`, replacing the item there or appending at the end,
  // `pos` then past it; an item of data length 0 removes the item at `pos`.
  // logic_error "eRegappIdNotFound" for an application that cannot be named
  // or resolved, the store unchanged.
  void setNextItem(unsigned& pos, Item& item, QVRxObject* db);
  // The size `item` takes in this store's key form.
  unsigned itemSize(Item& item) const;
  // Makes the item at `start` (or nothing, at the end) `size` bytes long; the
  // address of `start`, or null when it lies at or beyond the new end.
  unsigned char* itemResize(unsigned start, unsigned short size);
  // Re-encodes every item in the pre-R2007 (`legacy`) or the R2007 format.
  // A failure leaves the store as it was. With `leftOut`, an item whose
  // application `db` holds no record of (data set before the object joined
  // it) is left out and counted there, where it fails the conversion
  // otherwise.
  void convertToFormat(bool legacy, QVRxObject* db, unsigned* leftOut = nullptr);
  // Keys a store held by name by the records of `db`'s registered
  // applications, adding the records it lacks: the form a file reader gets
  // when a file names an application before its APPID table, or not at all.
  // An application that cannot be registered (it has no name) is left out;
  // their names are returned. A store keyed by id, or no database, is left
  // alone.
  std::vector<QVDB::String> keyByRecords(QVDbDatabase* db);

  const QVDB::BinaryData& data() const { return m_data; }
  bool isEmpty() const { return m_data.empty(); }
  bool byId() const { return m_byId; }
  bool isLegacy() const { return m_legacy; }
  // Empties the store and sets the format of the items to come.
  void clear(bool legacy);
  // The page a pre-R2007 string of an undefined or unlisted code page is
  // read in (the drawing's DWGCODEPAGE); 0 keeps the string's own page.
  void setFallbackCodepage(QVDB::code_page_id page) { m_fallbackPage = page; }
  QVDB::code_page_id fallbackCodepage() const { return m_fallbackPage; }

 private:
  // The size of the item stored at `pos`.
  unsigned storedItemSize(unsigned pos) const;

  QVDB::BinaryData m_data;
  bool m_byId = false;
  bool m_legacy = false;
  QVDB::code_page_id m_fallbackPage = QVDB::CODE_PAGE_UNDEFINED;
};

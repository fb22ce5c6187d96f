// The extended-data store: items by name or id, replacing and resizing in
// place, the key forms and the conversion between the string formats.
#include <QV/Base/Error.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Db/XDataIterator.h>

#include "Database/DatabaseImpl.h"
#include "Objects/XDataImpl.h"
#include "Objects/XDataIteratorImpl.h"
#include "support/FakeSymbolTables.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Item = QVXDataImpl::Item;

// Turns the outcome of a call into text that can be compared: "QVError 125" for a QVError, the
// message of another standard exception, or a fixed text when nothing is thrown. The QVError
// handler stands first so that the general one cannot take its place.
std::string thrownText(const std::function<void()>& run) {
  try {
    run();
  } catch (const QVError& e) {
    return "QVError " + std::to_string(e.code());
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

// Writes `count` bytes of value `fill` as the item of `name` at its place.
void putItem(QVXDataImpl& store, const wchar_t* name, unsigned count, unsigned char fill = 0x11,
             QVRxObject* db = nullptr) {
  // This buffer ends with the function, while the tests read the values from the store afterwards,
  // so they rely on setNextItem copying the bytes.
  std::vector<unsigned char> values(count, fill);
  Item item;
  item.m_appName = QVDB::String(name);
  // The size field is an unsigned short, so a count above 65,535 would wrap here.
  item.m_nSize = static_cast<unsigned short>(count);
  item.m_pData = values.data();
  // find gives the offset of the named item, or the size of the data when there is none. The same
  // write therefore replaces an existing item or appends a new one.
  unsigned pos = store.find(name);
  store.setNextItem(pos, item, db);
}

// Walks the store from offset 0, nextItem moving pos on after each item, and gives entries such as
// "A:7". Names are narrowed one character at a time, so the result is readable for ASCII names
// only.
std::vector<std::string> namesAndSizes(const QVXDataImpl& store) {
  std::vector<std::string> result;
  unsigned pos = 0;
  Item item;
  while (store.nextItem(pos, item)) {
    const QVDB::String name = item.getAppName();
    result.push_back(std::string(name.begin(), name.end()) + ":" + std::to_string(item.m_nSize));
  }
  return result;
}

TEST(XDataStore, EmptyStore) {
  QVXDataImpl store;
  // An absent name gives the end of the data, which is 0 in an empty store.
  EXPECT_EQ(store.find(L"ACAD"), 0u);
  Item item;
  unsigned pos = 0;
  EXPECT_FALSE(store.nextItem(pos, item));
  EXPECT_FALSE(store.find(L"ACAD", item));
  EXPECT_FALSE(store.byId());
  EXPECT_FALSE(store.isLegacy());
}

TEST(XDataStore, NameFormItemLayoutAndSize) {
  QVXDataImpl store;
  putItem(store, L"ACAD", 3, 0x22);
  EXPECT_FALSE(store.byId());
  // 2 bytes of name length, 4 of name, 2 of value size and 3 of values make 11.
  ASSERT_EQ(store.data().size(), 11u);
  // Both lengths are stored low byte first, and the name has no terminator.
  const unsigned char expected[] = {4, 0, 'A', 'C', 'A', 'D', 3, 0, 0x22, 0x22, 0x22};
  EXPECT_EQ(std::memcmp(store.data().data(), expected, sizeof expected), 0);
  Item item;
  ASSERT_TRUE(store.find(L"ACAD", item));
  EXPECT_EQ(item.m_nSize, 3);
  // The item points into the store's own buffer, past 2 + 4 + 2 bytes of header. A later write can
  // move that buffer, so such a pointer should be fetched again after one.
  EXPECT_EQ(item.m_pData, store.data().data() + 8);
  EXPECT_EQ(item.m_pOwner, &store);
  EXPECT_EQ(store.itemSize(item), 11u);
  // Names are compared exactly.
  EXPECT_FALSE(store.find(L"Acad", item));
  // 11 is the end of the data, the offset at which an item of that name would be added.
  EXPECT_EQ(store.find(L"Acad"), 11u);
}

TEST(XDataStore, NonAsciiNamesReadBackAsWritten) {
  QVXDataImpl store;
  putItem(store, L"\u00C4PP\U0001F600", 2);
  Item item;
  ASSERT_TRUE(store.find(L"\u00C4PP\U0001F600", item));
  EXPECT_EQ(item.m_appName, L"\u00C4PP\U0001F600");
  // The second write must recognise the stored name. If it did not read back exactly, find would
  // give the end and a second item would be appended.
  putItem(store, L"\u00C4PP\U0001F600", 4);
  EXPECT_EQ(namesAndSizes(store).size(), 1u);
}

TEST(XDataStore, ReplacingKeepsOrderAndMovesTheFollowingItems) {
  QVXDataImpl store;
  putItem(store, L"A", 20 - 5, 0x0A);  // 2 + 1 + 2 + 15 = 20 bytes
  putItem(store, L"B", 4, 0x0B);
  putItem(store, L"C", 1, 0x0C);
  const unsigned bAt = store.find(L"B");
  EXPECT_EQ(bAt, 20u);
  const unsigned size = store.data().size();

  // A shrinks to 2 + 1 + 2 + 7 = 12 bytes, 8 fewer than before, so B moves from offset 20 to 12.
  putItem(store, L"A", 12 - 5, 0x1A);
  EXPECT_EQ(store.find(L"B"), bAt - 8);
  EXPECT_EQ(store.data().size(), size - 8);
  EXPECT_EQ(namesAndSizes(store), (std::vector<std::string>{"A:7", "B:4", "C:1"}));

  // Now A takes 30 bytes and B starts at 30, ten past its first place.
  putItem(store, L"A", 30 - 5, 0x2A);
  EXPECT_EQ(store.find(L"B"), bAt + 10);
  EXPECT_EQ(namesAndSizes(store), (std::vector<std::string>{"A:25", "B:4", "C:1"}));
  Item b;
  ASSERT_TRUE(store.find(L"B", b));
  // The value byte is checked as well, to show that the contents of B moved along with its header.
  EXPECT_EQ(b.m_pData[0], 0x0B);

  // Writing an application twice at its own place keeps one item there.
  putItem(store, L"B", 4, 0x3B);
  EXPECT_EQ(namesAndSizes(store), (std::vector<std::string>{"A:25", "B:4", "C:1"}));
}

TEST(XDataStore, ZeroLengthRemovesOrChangesNothing) {
  QVXDataImpl store;
  putItem(store, L"A", 3);
  putItem(store, L"B", 3);
  const QVDB::BinaryData before = store.data();
  // The name is absent, so there is nothing to remove, and a size of 0 must not leave an empty
  // item behind.
  putItem(store, L"NotThere", 0);
  EXPECT_EQ(store.data().size(), before.size());
  // For a name that is present, size 0 takes the whole item out, header included, and B becomes
  // the first.
  putItem(store, L"A", 0);
  EXPECT_EQ(namesAndSizes(store), (std::vector<std::string>{"B:3"}));
}

TEST(XDataStore, ReservedValuesAreFilledByTheCaller) {
  QVXDataImpl store;
  Item item;
  item.m_appName = QVDB::String(L"R");
  item.m_nSize = 2;
  unsigned pos = 0;
  // The item has a size but no values. The store then lays out the header, reserves the two bytes
  // and hands their address back in m_pData for the caller to fill.
  store.setNextItem(pos, item, nullptr);
  EXPECT_EQ(pos, store.data().size());
  ASSERT_NE(item.m_pData, nullptr);
  // The values follow 2 bytes of name length, 1 of name and 2 of size.
  EXPECT_EQ(item.m_pData, store.data().data() + 5);
  EXPECT_EQ(item.m_pData[0], 0xCD);
}

TEST(XDataStore, ItemResize) {
  QVXDataImpl store;
  putItem(store, L"A", 3);
  // At the end of the data there is no item to resize, and asking for no bytes gives null.
  EXPECT_EQ(store.itemResize(store.data().size(), 0), nullptr);
  // Works on the raw bytes of an item: the 8 bytes of A become 4 and their start is returned. The
  // header is part of that space, so whoever resizes must write it anew.
  unsigned char* p = store.itemResize(0, 4);
  EXPECT_EQ(p, store.data().data());
  EXPECT_EQ(store.data().size(), 4u);
}

TEST(XDataStore, WritingAnUnnamedItemFailsAndChangesNothing) {
  QVXDataImpl store;
  putItem(store, L"A", 3);
  const unsigned size = store.data().size();
  std::vector<unsigned char> values(2, 0);
  Item item;
  item.m_nSize = 2;
  item.m_pData = values.data();
  unsigned pos = store.data().size();
  // The item has neither a name nor an id, and no database is given to look one up. The failure
  // must come before the buffer grows, as the size check below shows.
  EXPECT_EQ(thrownText([&] { store.setNextItem(pos, item, nullptr); }), "eRegappIdNotFound");
  EXPECT_EQ(store.data().size(), size);
}

// Gives the tests a database with the applications ACAD and OTHER and the layer Walls; UNKNOWN and
// NONE stand for names it does not have. The tables are declared before the database, so they are
// built first and destroyed after it.
class XDataStoreWithDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    acad = tables.addRegApp(db, QVDB::String(L"ACAD"));
    other = tables.addRegApp(db, QVDB::String(L"OTHER"));
    layer = tables.addLayer(db, QVDB::String(L"Walls"));
  }
  qvtest::FakeSymbolTables tables;
  QVDbDatabase db{false, false};
  QVDbObjectId acad;
  QVDbObjectId other;
  QVDbObjectId layer;
};

TEST_F(XDataStoreWithDatabase, IdFormWhenTheFirstItemComesWithADatabase) {
  QVXDataImpl store;
  putItem(store, L"ACAD", 3, 0x11, &db);
  EXPECT_TRUE(store.byId());
  // The id form puts 10 bytes ahead of the 3 values, where the name form of ACAD needs 8.
  EXPECT_EQ(store.data().size(), 13u);
  Item item;
  unsigned pos = 0;
  ASSERT_TRUE(store.nextItem(pos, item));
  EXPECT_EQ(item.m_appId, acad);
  // Reading an item of the id form fills in the id alone; getAppName gets the name from the record
  // behind it.
  EXPECT_TRUE(item.m_appName.isEmpty());
  EXPECT_EQ(item.getAppName(), L"ACAD");
  EXPECT_EQ(store.itemSize(item), 13u);
  // Found by the name of its record.
  EXPECT_EQ(store.find(L"ACAD"), 0u);
  // The comparison is exact in this form too, so the lower-case name gives the end of the data,
  // 13.
  EXPECT_EQ(store.find(L"acad"), 13u);

  putItem(store, L"OTHER", 1, 0x11, &db);
  EXPECT_EQ(namesAndSizes(store), (std::vector<std::string>{"ACAD:3", "OTHER:1"}));
  // The id is looked up before anything is written, so an unregistered name leaves both items as
  // they were.
  EXPECT_EQ(thrownText([&] { putItem(store, L"UNKNOWN", 1, 0x11, &db); }), "Cannot get RecordId");
  EXPECT_EQ(namesAndSizes(store), (std::vector<std::string>{"ACAD:3", "OTHER:1"}));
}

TEST_F(XDataStoreWithDatabase, GetAppIdLooksTheNameUpOnce) {
  Item item;
  item.m_appName = QVDB::String(L"other");
  // Without a database the id stays null and nothing is thrown; the failure for an unknown name
  // needs a database to search.
  EXPECT_TRUE(item.getAppId(nullptr).isNull());
  // Unlike the store's find, the record lookup ignores case: "other" gives the id of OTHER. The
  // item then keeps it in m_appId.
  EXPECT_EQ(item.getAppId(&db), other);
  EXPECT_EQ(item.m_appId, other);
  Item unknown;
  unknown.m_appName = QVDB::String(L"NONE");
  EXPECT_EQ(thrownText([&] { unknown.getAppId(&db); }), "Cannot get RecordId");
}

// Every value type in one item, converted to the other format and back: a
// store of the id form without a database (it then takes the name form, the
// names coming from the records), one of the name form with it.
TEST_F(XDataStoreWithDatabase, ConversionKeepsEveryValue) {
  for (bool idForm : {true, false}) {
    SCOPED_TRACE(idForm);
    // The opposite of what the store is filled with below, so each pass also changes the form of
    // the header.
    QVRxObject* convertWith = idForm ? nullptr : &db;
    QVDB::BinaryData values;
    {
      Item writerItem;
      // The false asks for the R2007 format, in which the values must come back at the end.
      auto writer = writerItem.getWriteIterator(&values, false);
      writer->setString(1000, QVDB::String(L"abc \u00E9 \U0001F600"));
      // A setter leaves the position at the value it wrote, so without next() the following setter
      // would replace that value.
      writer->next();
      writer->setString(1002, QVDB::String(L"{"));
      writer->next();
      writer->setHandle(1003, layer.handle());
      writer->next();
      // 255 bytes is the longest chunk that the one-byte length can hold.
      writer->setBinaryChunk(1004, QVDB::BinaryData(255, 0x5A));
      writer->next();
      writer->setHandle(1005, QVDbHandle(0xABCDEF));
      writer->next();
      writer->setPoint3d(1011, QVGePoint3d(1, 2, 3));
      writer->next();
      // The getter would read this denormal as 0. The byte comparison at the end therefore shows
      // that conversion keeps the stored bits.
      writer->setDouble(1040, std::numeric_limits<double>::denorm_min());
      writer->next();
      writer->setInt16(1070, -1);
      writer->next();
      writer->setInt32(1071, 123456);
      writer->next();
      writer->setString(1002, QVDB::String(L"}"));
      writer->next();
    }
    QVXDataImpl store;
    Item item;
    item.m_appName = QVDB::String(L"ACAD");
    item.m_nSize = static_cast<unsigned short>(values.size());
    item.m_pData = values.data();
    unsigned pos = 0;
    store.setNextItem(pos, item, idForm ? &db : nullptr);
    EXPECT_EQ(store.byId(), idForm);
    const QVDB::BinaryData original = store.data();

    store.convertToFormat(false, convertWith);
    // The values are in the R2007 format already, so asking for it again must change nothing, not
    // even with a null database.
    EXPECT_EQ(store.data().size(), original.size());
    store.convertToFormat(true, convertWith);
    EXPECT_TRUE(store.isLegacy());
    // The string shrinks from 19 bytes (1 + 2 + 8 units of 2) to 15 (1 + 2 + 1 + 11 of UTF-8). The
    // header changes by 2 bytes with the form, which cannot cancel those 4.
    EXPECT_NE(store.data().size(), original.size());
    // Already pre-R2007: nothing changes.
    const QVDB::BinaryData legacy = store.data();
    store.convertToFormat(true, &db);
    EXPECT_EQ(store.data().size(), legacy.size());

    Item legacyItem;
    ASSERT_TRUE(store.find(L"ACAD", legacyItem));
    auto reader = legacyItem.getReadIterator();
    EXPECT_EQ(reader->getString(), L"abc \u00E9 \U0001F600");
    // Steps over the string and then the open brace, to reach the layer handle.
    reader->next();
    reader->next();
    EXPECT_EQ(reader->getHandle(), layer.handle());

    // (A store of the name form needs the database to name its items' ids.)
    store.convertToFormat(false, &db);
    Item back;
    ASSERT_TRUE(store.find(L"ACAD", back));
    EXPECT_EQ(back.m_nSize, values.size());
    EXPECT_EQ(std::memcmp(back.m_pData, values.data(), values.size()), 0);
  }
}

// Pre-R2007 strings carry their code page; some writers leave it 0
// ("undefined"). Such a page, or one without a conversion, is read in the
// drawing's DWGCODEPAGE, when converting for a save and when read.
TEST_F(XDataStoreWithDatabase, StringsOfAnUndefinedPageTakeTheDrawingsPage) {
  const struct {
    unsigned char page;
    QVDB::code_page_id drawing;
    const wchar_t* text;
  } cases[] = {
      {0, QVDB::CODE_PAGE_ANSI_1252, L"caf\u00E9"},
      {0, QVDB::CODE_PAGE_ANSI_1251, L"caf\u0439"},
      {47, QVDB::CODE_PAGE_ANSI_1251, L"caf\u0439"},
      {200, QVDB::CODE_PAGE_ANSI_1252, L"caf\u00E9"},
      // A listed page stays the string's own.
      {QVDB::CODE_PAGE_ANSI_1252, QVDB::CODE_PAGE_ANSI_1251, L"caf\u00E9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.page));
    // The page is set in two places: conversion takes it from the database, reading from the
    // store's own fallback set below.
    QVDbDatabaseImpl::getImpl(&db)->setDWGCODEPAGE(c.drawing);
    // Code 1000, length 4, the page, then the bytes.
    std::vector<unsigned char> values = {0x00, 0x04, 0x00, c.page, 'c', 'a', 'f', 0xE9};
    QVXDataImpl store;
    // Marks the empty store as pre-R2007, so that the raw bytes are taken for that format when
    // they are read.
    store.clear(true);
    store.setFallbackCodepage(c.drawing);
    Item item;
    item.m_appName = QVDB::String(L"ACAD");
    item.m_nSize = static_cast<unsigned short>(values.size());
    item.m_pData = values.data();
    unsigned pos = 0;
    store.setNextItem(pos, item, &db);

    Item read;
    ASSERT_TRUE(store.find(L"ACAD", read));
    EXPECT_EQ(std::wstring(read.getReadIterator()->getString().c_str()), std::wstring(c.text));

    QVXDataImpl converted = store;
    // With the copy's own fallback removed, a conversion that gives the right text must have asked
    // the database for the page.
    converted.setFallbackCodepage(QVDB::CODE_PAGE_UNDEFINED);
    ASSERT_EQ(thrownText([&] { converted.convertToFormat(false, &db); }), "(nothing thrown)");
    Item back;
    ASSERT_TRUE(converted.find(L"ACAD", back));
    EXPECT_EQ(std::wstring(back.getReadIterator()->getString().c_str()), std::wstring(c.text));
  }
  // Without a drawing to take the page from, the string's page stays.
  std::vector<unsigned char> values = {0x00, 0x01, 0x00, 0x00, 'x'};
  QVXDataImpl store;
  store.clear(true);
  Item item;
  item.m_appName = QVDB::String(L"ACAD");
  item.m_nSize = static_cast<unsigned short>(values.size());
  item.m_pData = values.data();
  unsigned pos = 0;
  store.setNextItem(pos, item, &db);
  Item read;
  ASSERT_TRUE(store.find(L"ACAD", read));
  // The database still has page 1251 from the last row, yet this store was given no fallback, and
  // the reader does not turn to the database by itself.
  EXPECT_EQ(thrownText([&] { read.getReadIterator()->getString(); }), "Codepage was not found");
}

TEST_F(XDataStoreWithDatabase, ConversionWithoutNamesFailsAndKeepsTheStore) {
  QVXDataImpl store;
  putItem(store, L"ACAD", 3, 0x46);  // three bytes: a 1070 value
  const QVDB::BinaryData before = store.data();
  // A store of the name form needs ids to convert, and null gives no place to find them. The store
  // must be left whole, so its format and size are checked next.
  EXPECT_EQ(thrownText([&] { store.convertToFormat(true, nullptr); }), "eRegappIdNotFound");
  EXPECT_FALSE(store.isLegacy());
  EXPECT_EQ(store.data().size(), before.size());
  // With the database the name resolves and the store takes the id form.
  store.convertToFormat(true, &db);
  EXPECT_TRUE(store.byId());
  EXPECT_TRUE(store.isLegacy());
  EXPECT_EQ(namesAndSizes(store), (std::vector<std::string>{"ACAD:3"}));
}

TEST_F(XDataStoreWithDatabase, ConversionStopsAtACodeWithoutType) {
  QVXDataImpl store;
  // A 1070 value of three bytes, then 0x06, the code 1006, which has no type and so no known
  // length. Conversion keeps the first value and drops the rest without throwing.
  const unsigned char values[] = {0x46, 1, 0, 0x06, 9};
  Item item;
  item.m_appName = QVDB::String(L"ACAD");
  item.m_nSize = sizeof values;
  item.m_pData = const_cast<unsigned char*>(values);
  unsigned pos = 0;
  store.setNextItem(pos, item, &db);
  store.convertToFormat(true, &db);
  EXPECT_EQ(namesAndSizes(store), (std::vector<std::string>{"ACAD:3"}));
}

TEST_F(XDataStoreWithDatabase, ConversionThatWouldOverflowTheItemIsRefused) {
  // Ten-letter strings take 14 bytes in the pre-R2007 format, 23 in the
  // R2007 format: 4,000 of them fit the one, not the other.
  QVDB::BinaryData values;
  Item writerItem;
  auto writer = writerItem.getWriteIterator(&values, true);
  for (int i = 0; i < 4000; ++i) {
    writer->setString(1000, QVDB::String(L"abcdefghij"));
    writer->next();
  }
  // Guards the cast to unsigned short below: 4,000 * 14 is 56,000, which fits, while the converted
  // 4,000 * 23 is 92,000, which does not.
  ASSERT_LT(values.size(), 0x10000u);
  QVXDataImpl store;
  store.clear(true);
  Item item;
  item.m_appName = QVDB::String(L"ACAD");
  item.m_nSize = static_cast<unsigned short>(values.size());
  item.m_pData = values.data();
  unsigned pos = 0;
  store.setNextItem(pos, item, &db);
  const unsigned size = store.data().size();
  EXPECT_EQ(thrownText([&] { store.convertToFormat(false, &db); }), "QVError 125");
  EXPECT_TRUE(store.isLegacy());
  EXPECT_EQ(store.data().size(), size);
}

}  // namespace

// The record set of the data-storage section (records by object handle,
// schemas, copies) and the record objects with their typed items, as the
// DXF filer and the XML dump see them.
#include <QV/Base/RxClass.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using QVDataStorage::QvDsRecordsSet;
using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Bytes = std::vector<unsigned char>;

QvDsRecordsSet& recordsOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db)->dsRecordsSet(); }

// The size check keeps memcpy from being called with the null pointer that an empty vector may
// give.
QVDB::BinaryData binary(const Bytes& bytes) {
  QVDB::BinaryData data;
  data.resize(static_cast<unsigned>(bytes.size()));
  if (!bytes.empty())
    std::memcpy(data.data(), bytes.data(), bytes.size());
  return data;
}

// Reads from the current position to the end and does not rewind. A stream of 4 bytes at position
// 1 gives 3 bytes.
Bytes readAll(QVDbRWStream& stream) {
  Bytes bytes(static_cast<size_t>(stream.GetSize() - stream.Tell()));
  if (!bytes.empty())
    stream.GetBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
  return bytes;
}

// The two marker bytes stand for "no stream", so a missing record cannot be mistaken for a record
// with no bytes. The result is complete only because the set hands out its stream at position
// zero.
Bytes extract(QvDsRecordsSet& set, QvDsRecordType type, std::uint64_t handle) {
  std::shared_ptr<QVDbRWStream> stream = set.extractDsAcisData(type, QVDbHandle(handle));
  if (!stream)
    return Bytes{0xDE, 0xAD};
  return readAll(*stream);
}

// Returns the text of the exception that f throws, or a fixed text when it returns normally, so
// one string comparison covers both outcomes. Only exceptions derived from std::exception are
// caught.
std::string failureText(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// ------------------------------------------------------------ record set

TEST(DsRecordsSet, ExtractGivesTheFirstInMemoryRecordOfTheHandleAtPositionZero) {
  QvDsRecordsSet set;
  EXPECT_FALSE(set.extractDsAcisData(kDsAcisRecord, QVDbHandle(1)));

  // The overload with two numbers stores a DataInFileAsRecord, which has no bytes in memory. It is
  // added first on purpose, so that extraction has to pass over it to reach the bytes 1 to 4.
  set.addDsRecord(kDsAcisRecord, QVDbHandle(5), 100, 20);
  set.addDsRecord(kDsAcisRecord, QVDbHandle(5), binary({1, 2, 3, 4}));
  set.addDsRecord(kDsAcisRecord, QVDbHandle(5), binary({9}));
  set.addDsRecord(kDsAcisRecord, QVDbHandle(3), binary({7, 7}));
  const QvDsRecordsSet::RecordMap& map = set.dsRecords(kDsAcisRecord);
  ASSERT_EQ(4u, map.size());
  // The map is ordered by handle and not by insertion, so handle 3, added last, comes first. One
  // handle may hold several records, here three for handle 5.
  EXPECT_EQ(3u, static_cast<std::uint64_t>(map.begin()->first));
  EXPECT_EQ(3u, map.count(QVDbHandle(5)));
  // In insertion order within the handle: in-file first, then the two copies.
  auto five = map.equal_range(QVDbHandle(5));
  EXPECT_NE(nullptr, dynamic_cast<QVDataStorage::DataInFileAsRecord*>(five.first->second.get()));

  std::shared_ptr<QVDbRWStream> stream = set.extractDsAcisData(kDsAcisRecord, QVDbHandle(5));
  ASSERT_TRUE(stream);
  EXPECT_EQ(4u, stream->GetSize());
  EXPECT_EQ(1, stream->ReadUInt8());
  EXPECT_EQ(2, stream->ReadUInt8());
  // Extracting again rewinds the one stream of the record.
  std::shared_ptr<QVDbRWStream> again = set.extractDsAcisData(kDsAcisRecord, QVDbHandle(5));
  // Both calls return the same stream object. The two reads above left it at position 2, so a
  // position of 0 shows the rewind, and it also means that everyone holding this stream shares one
  // position.
  EXPECT_EQ(stream, again);
  EXPECT_EQ(0, again->Tell());
  EXPECT_EQ((Bytes{7, 7}), extract(set, kDsAcisRecord, 3));
  // The two record types have separate maps. Handle 5 has ACIS records but no thumbnail, and the
  // answer is a null stream, not an exception.
  EXPECT_FALSE(set.extractDsAcisData(kDsThumbnailRecord, QVDbHandle(5)));
}

// When a handle has nothing but in-file records, extraction throws instead of returning null. A
// caller therefore has to tell three outcomes apart: a stream, null for an unknown handle, and an
// exception for data that is only located in the file.
TEST(DsRecordsSet, RecordsOnlyInTheFileAreNotImplemented) {
  QvDsRecordsSet set;
  set.addDsRecord(kDsThumbnailRecord, QVDbHandle(8), 64, 10);
  EXPECT_EQ("The method or operation 'DataInFileAsRecord::GetData' is not implemented.",
            failureText([&] { set.extractDsAcisData(kDsThumbnailRecord, QVDbHandle(8)); }));
  std::shared_ptr<QVDataStorage::DataLocator> blob = std::make_shared<QVDataStorage::DataInFileAsBlob>();
  set.addDsRecord(kDsThumbnailRecord, QVDbHandle(9), blob);
  EXPECT_EQ("The method or operation 'DataInFileAsBlob::GetData' is not implemented.",
            failureText([&] { set.extractDsAcisData(kDsThumbnailRecord, QVDbHandle(9)); }));
  EXPECT_EQ("The method or operation 'DataInFileAsBlob::AddBlobSeg' is not implemented.",
            failureText([] { QVDataStorage::DataInFileAsBlob().AddBlobSeg(0, 1); }));
}

TEST(DsRecordsSet, EmptyBytesAndOwnedStreamsAreRecordsToo) {
  QvDsRecordsSet set;
  set.addDsRecord(kDsThumbnailRecord, QVDbHandle(1), QVDB::BinaryData());
  // A record of zero bytes still gives a stream, so a null result means that there is no record
  // and never that the record is empty.
  std::shared_ptr<QVDbRWStream> empty = set.extractDsAcisData(kDsThumbnailRecord, QVDbHandle(1));
  ASSERT_TRUE(empty);
  EXPECT_EQ(0u, empty->GetSize());

  // The set takes the stream and its buffer's owner frees it with the set.
  struct OwningStream : QVDbRWStream {
    // The base class is initialized before the member, so *memory is still valid when it is read.
    // Moving the unique_ptr afterwards does not move the buffer object, and the reference held by
    // the base stays good.
    explicit OwningStream(std::unique_ptr<QVDbMemoryStream> memory)
        : QVDbRWStream(*memory), m_memory(std::move(memory)) {}
    std::unique_ptr<QVDbMemoryStream> m_memory;
  };
  auto memory = std::make_unique<QVDbMemoryStream>(3);
  memory->GetData()[0] = 0x41;
  QVDbRWStream* stream = new OwningStream(std::move(memory));
  set.addDsRecord(kDsAcisRecord, QVDbHandle(2), stream);
  // Only the first byte was set. The two zeros expected after it rely on a new memory stream of a
  // given size starting out zeroed.
  EXPECT_EQ((Bytes{0x41, 0, 0}), extract(set, kDsAcisRecord, 2));
}

TEST(DsRecordsSet, MembershipClearAndSchemaMap) {
  QVDbDatabase db(false, false);
  QvDsRecordsSet& set = recordsOf(db);
  // The schemas are created here, yet the set still counts as empty: empty() looks at the records
  // by handle and not at the schemas.
  initializeDsSchema(&db, nullptr);
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.hasDsRecords(kDsAcisRecord));

  set.addDsRecord(kDsAcisRecord, QVDbHandle(0x10), binary({1}));
  EXPECT_FALSE(set.empty());
  EXPECT_TRUE(set.hasDsRecords(kDsAcisRecord));
  EXPECT_FALSE(set.hasDsRecords(kDsThumbnailRecord));
  EXPECT_TRUE(set.hasDsRecords(kDsAcisRecord, QVDbHandle(0x10)));
  EXPECT_FALSE(set.hasDsRecords(kDsAcisRecord, QVDbHandle(0x11)));

  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.hasDsRecords(kDsAcisRecord));
  // clear() drops the records but keeps the six schemas, so a cleared set can take new records
  // without creating the schemas again.
  EXPECT_EQ(6u, set.m_schemas.size());

  auto first = std::make_shared<QvDsSchema>();
  auto second = std::make_shared<QvDsSchema>();
  set.addSchemaToMap(4, first);
  set.addSchemaToMap(4, second);
  // A second schema under the same number replaces the first. Nothing is reported, and the last
  // one added wins.
  EXPECT_EQ(second, set.m_schemaMap.at(4));

  // These are the values on either side of the two record types. The type is range checked, so a
  // bad cast ends in an exception and not in a read outside the maps.
  for (int type : {-1, 2})
    EXPECT_THROW(set.hasDsRecords(static_cast<QvDsRecordType>(type)), std::out_of_range);
}

TEST(DsRecordsSet, CopyReadsTheSameBytesEvenAfterTheSourceIsCleared) {
  auto source = std::make_unique<QvDsRecordsSet>();
  source->addDsRecord(kDsAcisRecord, QVDbHandle(0x20), binary({5, 6, 7}));
  source->m_attrData.push_back(QvDsSchemaAttributeData(9, 8, 0));
  QvDsRecordsSet copy(*source);
  EXPECT_EQ(1u, copy.m_attrData.size());
  // The copy is shallow: both sets point to the same record objects. The bytes outlive the source
  // because the copy holds its own share of each record, so clearing one set only gives up that
  // set's share.
  EXPECT_EQ(source->dsRecords(kDsAcisRecord).begin()->second, copy.dsRecords(kDsAcisRecord).begin()->second);
  source->clear();
  source.reset();
  EXPECT_EQ((Bytes{5, 6, 7}), extract(copy, kDsAcisRecord, 0x20));
}

// ------------------------------------------------------------ items

DxfItem typed(int code, long value, const char* kind) { return DxfItem::ofInt(code, value, kind); }

// Builds one typed item as the filer sees it: group 2 with the name, group 280 with the type, then
// the value groups. A byte value needs several value groups, so value is a list.
std::vector<DxfItem> itemGroups(const wchar_t* name, int type, std::vector<DxfItem> value) {
  std::vector<DxfItem> groups{DxfItem::ofText(2, name), typed(280, type, "UInt8")};
  groups.insert(groups.end(), value.begin(), value.end());
  return groups;
}

// Items are compared as text lines, so a failed comparison prints readable groups with code, kind
// and value.
std::vector<std::string> linesOf(const std::vector<DxfItem>& items) {
  std::vector<std::string> lines;
  for (const DxfItem& item : items)
    lines.push_back(qvtest::describe(item));
  return lines;
}

TEST(DsDataItem, EachValueTypeReadsAndWritesItsOwnGroup) {
  struct Case {
    int type;
    DxfItem value;
  };
  // Types 2 and 4 share group 70, so the group code alone does not tell the type and group 280 has
  // to be kept for the write. Several values sit outside the signed range of their width: 200 for
  // 8 bits, 60000 for 16 and 4000000000 for 32, so a wrong sign conversion changes the line.
  const Case cases[] = {
      {1, typed(291, 1, "Bool")},       {2, typed(70, -5, "Int16")},      {3, typed(281, -7, "Int8")},
      {4, typed(70, 1234, "Int16")},    {5, typed(92, -100000, "Int32")}, {6, typed(160, -5000000000L, "Int64")},
      {7, typed(282, 200, "UInt8")},    {8, typed(71, 60000, "UInt16")},  {9, typed(93, 4000000000L, "UInt32")},
      {10, typed(320, 0x1F, "Handle")}, {11, DxfItem::ofDouble(41, 1.5)}, {12, DxfItem::ofDouble(40, -2.25)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::vector<DxfItem> groups = itemGroups(L"Column", c.type, {c.value});
    RecordingDxfFiler in(groups);
    QvDsDataItem item;
    ASSERT_EQ(QVDB::eOk, item.DxfIn(&in));
    EXPECT_EQ(0u, in.remaining());
    EXPECT_TRUE(item.m_name == L"Column");
    EXPECT_EQ(c.type, item.m_type);
    RecordingDxfFiler out;
    EXPECT_EQ(QVDB::eOk, item.DxfOut(&out));
    EXPECT_EQ(linesOf(groups), out.lines());
  }
}

// Type 10 is read from groups 161 and 330 as well as from 320. The group read decides how the
// value is held: 161 stays a number under its own code, 330 becomes a handle. The same item is
// read twice, so the second read must replace the first value.
TEST(DsDataItem, HandleTypeFromGroup161IsAPlainNumber) {
  RecordingDxfFiler number(itemGroups(L"Id", 10, {typed(161, 0x123456789AL, "UInt64")}));
  QvDsDataItem item;
  ASSERT_EQ(QVDB::eOk, item.DxfIn(&number));
  EXPECT_EQ(161, item.m_value->restype);
  EXPECT_EQ(0x123456789A, ResBufHelper::getInt64(item.m_value.get()));
  RecordingDxfFiler handle(itemGroups(L"Id", 10, {typed(330, 0x44, "Handle")}));
  ASSERT_EQ(QVDB::eOk, item.DxfIn(&handle));
  EXPECT_EQ(0x44u, static_cast<std::uint64_t>(ResBufHelper::getHandle(item.m_value.get())));
}

TEST(DsDataItem, BytesAreJoinedFromTheirChunks) {
  DxfItem one = typed(310, 0, "BinaryChunk");
  one.bytes = binary({1, 2});
  DxfItem two = one;
  two.bytes = binary({3});
  DxfItem three = one;
  three.bytes = binary({4, 5, 6});
  // Group 94 announces 6 bytes and the three chunks bring 2, 1 and 3. The group 2 at the end has
  // to stop the joining without being consumed.
  RecordingDxfFiler in(
      itemGroups(L"ASM_Data", 15, {typed(94, 6, "Int32"), one, two, three, DxfItem::ofText(2, L"next")}));
  QvDsDataItem item;
  ASSERT_EQ(QVDB::eOk, item.DxfIn(&in));
  // The value is held under 310, the code of the chunks, and not under the 94 that came first. The
  // count in 94 is worked out again from the bytes on writing.
  EXPECT_EQ(310, item.m_value->restype);
  const QVDB::BinaryData* bytes = ResBufHelper::getBinaryData(item.m_value.get());
  ASSERT_NE(nullptr, bytes);
  EXPECT_EQ((Bytes{1, 2, 3, 4, 5, 6}), Bytes(bytes->begin(), bytes->end()));
  // The group after the chunks is the caller's.
  ASSERT_EQ(1u, in.remaining());
  EXPECT_EQ(2, in.nextItem());

  RecordingDxfFiler out;
  ASSERT_EQ(QVDB::eOk, item.DxfOut(&out));
  EXPECT_EQ(
      (std::vector<std::string>{"2 String ASM_Data", "280 UInt8 15", "94 Int32 6", "310 BinaryChunk 010203040506"}),
      out.lines());
}

TEST(DsDataItem, ValuesThatCannotBeHeldAreRefusedNotTrusted) {
  struct Case {
    const char* name;
    int type;
    DxfItem value;
  };
  // Types 0, 16 and 255 lie outside the known types, and type 14 has no DXF value here. In the
  // last three cases the type is known but its value arrives under a group of another kind, for
  // example type 5, a 32-bit number, under text group 1.
  const Case cases[] = {
      {"type 0", 0, typed(70, 1, "Int16")},
      {"type 16", 16, typed(70, 1, "Int16")},
      {"type 255", 255, typed(70, 1, "Int16")},
      {"type 14", 14, typed(94, 1, "Int32")},
      {"a number under a text group", 5, DxfItem::ofText(1, L"text")},
      {"a number under a byte group", 6, typed(310, 0, "BinaryChunk")},
      {"a text under a number group", 13, typed(90, 4, "Int32")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDxfFiler in(itemGroups(L"Bad", c.type, {c.value}));
    QvDsDataItem item;
    qvtest::clearLoggedLines();
    EXPECT_EQ(QVDB::eInvalidDxfCode, item.DxfIn(&in));
    // A refused item must hold no value, so that later code testing hasValue() does not find one
    // that does not match the type.
    EXPECT_FALSE(item.hasValue());
    EXPECT_FALSE(qvtest::loggedLines("core").empty());
  }
  // Running out of groups gives a status of its own, which separates a cut item from one whose
  // value does not fit its type.
  RecordingDxfFiler cut({DxfItem::ofText(2, L"Short")});
  QvDsDataItem item;
  EXPECT_EQ(QVDB::eBadDxfSequence, item.DxfIn(&cut));
}

// Reading and writing differ here: a text of type 13 is read without complaint, but writing it
// throws. An item with a type and a null value throws in the same way, so callers of DxfOut must
// expect an exception as well as a status.
TEST(DsDataItem, TextValuesAndMissingValuesFailTheWrite) {
  RecordingDxfFiler in(itemGroups(L"Text", 13, {DxfItem::ofText(1, L"abc")}));
  QvDsDataItem text;
  ASSERT_EQ(QVDB::eOk, text.DxfIn(&in));
  RecordingDxfFiler out;
  EXPECT_NE(std::string::npos, failureText([&] { text.DxfOut(&out); }).find("A fatal error occured in"));
  QvDsDataItem none(L"None", 5, QVSharedPtr<resbuf>());
  EXPECT_NE(std::string::npos, failureText([&] { none.DxfOut(&out); }).find("A fatal error occured in"));
}

// ------------------------------------------------------------ records

DxfItem chunk(const Bytes& bytes) {
  DxfItem item = typed(310, 0, "BinaryChunk");
  item.bytes = binary(bytes);
  return item;
}

// Gives the eight groups of a whole record, and other tests change them by position: 0 is the
// schema index (90), 1 to 3 the name, type and handle of the first column, 4 and 5 the name and
// type of the data column, 6 the byte count (94) and 7 the bytes (310).
std::vector<DxfItem> recordGroups(int schema, const wchar_t* dataColumn, std::uint64_t handle, const Bytes& bytes) {
  std::vector<DxfItem> groups{typed(90, schema, "Int32")};
  for (const DxfItem& item : itemGroups(L"AcDbDs::ID", 10, {typed(320, static_cast<long>(handle), "Handle")}))
    groups.push_back(item);
  for (const DxfItem& item :
       itemGroups(dataColumn, 15, {typed(94, static_cast<long>(bytes.size()), "Int32"), chunk(bytes)}))
    groups.push_back(item);
  return groups;
}

TEST(DsRecord, LoadedRecordsGoToTheMapOfTheirDataColumn) {
  struct Case {
    const wchar_t* column;
    int schema;
    QvDsRecordType type;
  };
  for (const Case& c : {Case{L"ASM_Data", 1, kDsAcisRecord}, Case{L"Thumbnail_Data", 0, kDsThumbnailRecord}}) {
    SCOPED_TRACE(c.schema);
    QVDbDatabase db(false, false);
    const std::vector<DxfItem> groups = recordGroups(c.schema, c.column, 0x2A, {0xA, 0xB, 0xC});
    RecordingDxfFiler in(groups);
    QvDsRecord* record = new QvDsRecord;
    record->setDb(&db);
    ASSERT_EQ(QVDB::eOk, record->DxfInFields(&in));
    EXPECT_EQ(c.schema, record->m_schemaIndex);
    ASSERT_EQ(2u, record->m_columns.size());

    RecordingDxfFiler out;
    EXPECT_EQ(QVDB::eOk, record->DxfOutFields(&out));
    // The record is written before EndLoading, while it still belongs to the test, and must give
    // exactly the groups that it was read from.
    EXPECT_EQ(linesOf(groups), out.lines());

    record->EndLoading();
    QvDsRecordsSet& set = recordsOf(db);
    ASSERT_EQ(1u, set.m_records.size());
    // The set keeps the very object that was loaded and does not copy it. EndLoading also enters
    // the bytes in the map by handle, where extract finds them.
    EXPECT_EQ(record, set.m_records[0].get());
    EXPECT_EQ((Bytes{0xA, 0xB, 0xC}), extract(set, c.type, 0x2A));
    EXPECT_FALSE(set.hasDsRecords(c.type == kDsAcisRecord ? kDsThumbnailRecord : kDsAcisRecord));
  }
}

TEST(DsRecord, ExtraGroupsAreLeftToTheCaller) {
  std::vector<DxfItem> groups = recordGroups(1, L"ASM_Data", 0x5, {1});
  for (const DxfItem& item : itemGroups(L"Third", 5, {typed(92, 3, "Int32")}))
    groups.push_back(item);
  RecordingDxfFiler in(groups);
  // This record lives on the stack, so EndLoading must not be called on it: that call would take
  // ownership of an object that was not allocated with new.
  QvDsRecord record;
  ASSERT_EQ(QVDB::eOk, record.DxfInFields(&in));
  EXPECT_EQ(2u, record.m_columns.size());
  // A record reads exactly two columns. The three groups left are the name, type and value of the
  // third one.
  EXPECT_EQ(3u, in.remaining());
}

TEST(DsRecord, HostileRecordsAreSkippedWithAWarning) {
  struct Case {
    const char* name;
    std::vector<DxfItem> groups;
    // The number of record objects expected in m_records. It is separate from the records by
    // handle, which stay empty in every case here.
    size_t recordObjects;
  };
  std::vector<DxfItem> unknownType = recordGroups(1, L"ASM_Data", 0x5, {1});
  // Position 2 is the type of the handle column, so the record fails in its first column. Position
  // 3, changed below, is the handle itself.
  unknownType[2].integer = 99;
  std::vector<DxfItem> bytesHandle = recordGroups(1, L"ASM_Data", 0x5, {1});
  bytesHandle[3] = chunk({1, 2});
  std::vector<DxfItem> endsEarly = recordGroups(1, L"ASM_Data", 0x5, {1});
  // Three groups leave the schema index and the name and type of the handle column, so the input
  // ends just where the handle should come.
  endsEarly.resize(3);
  std::vector<DxfItem> nextObject = endsEarly;
  nextObject.push_back(DxfItem::ofText(0, L"ACDSRECORD"));
  const Case cases[] = {
      {"unknown value type", unknownType, 0},
      {"bytes for the handle", bytesHandle, 0},
      {"groups end early", endsEarly, 0},
      {"the next object starts early", nextObject, 0},
      {"only a schema index", {typed(90, 1, "Int32")}, 0},
      {"nothing", {}, 0},
      // Readable, but of neither built-in shape: kept, adds no record.
      {"another data column", recordGroups(1, L"Other_Data", 0x5, {1}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase db(false, false);
    RecordingDxfFiler in(c.groups);
    QvDsRecord* record = new QvDsRecord;
    record->setDb(&db);
    qvtest::clearLoggedLines();
    // The status is not compared, because the last case reads without error and is only found to
    // fit neither map at the handover.
    record->DxfInFields(&in);
    // Handing over takes the record in every case; a refused one is gone.
    record->EndLoading();
    EXPECT_EQ(c.recordObjects, recordsOf(db).m_records.size());
    EXPECT_TRUE(recordsOf(db).empty());
    EXPECT_FALSE(qvtest::loggedLines("core").empty());
  }
}

TEST(DsRecord, XmlDumpShowsTheColumnsWithTheirValues) {
  RecordingDxfFiler in(recordGroups(1, L"ASM_Data", 0x2A, {0x41, 0x42}));
  QvDsRecord record;
  ASSERT_EQ(QVDB::eOk, record.DxfInFields(&in));
  qvtest::RecordingXmlFiler xml;
  record.WriteXmlDump(xml);
  const std::vector<std::string> expected{
      "child DsRecord",
      "DsRecord WriteUInt32 SchemaIndex=1 code=-1",
      "child DsRecord/DsDataItem",
      "DsRecord/DsDataItem WriteString Name=AcDbDs::ID code=-1",
      "DsRecord/DsDataItem WriteUInt8 DsType=10 code=-1",
      "DsRecord/DsDataItem WriteDbHandle DsValue=0x2A code=-1",
      "child DsRecord/DsDataItem",
      "DsRecord/DsDataItem WriteString Name=ASM_Data code=-1",
      "DsRecord/DsDataItem WriteUInt8 DsType=15 code=-1",
      "DsRecord/DsDataItem WriteUInt32 DsValueSze=2 code=-1",
      "DsRecord/DsDataItem WriteBytes DsValue=4142 code=-1",
  };
  EXPECT_EQ(expected, xml.lines());

  // This filer refuses the DsRecord element. The dump must then stop at once and write neither the
  // schema index nor the columns, or they would land in the parent element.
  qvtest::RecordingXmlFiler refused({L"DsRecord"});
  record.WriteXmlDump(refused);
  EXPECT_EQ(std::vector<std::string>{"refused DsRecord"}, refused.lines());
}

TEST(DsRecord, NullHandleIsDumpedAsZero) {
  RecordingDxfFiler in(recordGroups(0, L"Thumbnail_Data", 0, {}));
  QvDsRecord record;
  ASSERT_EQ(QVDB::eOk, record.DxfInFields(&in));
  qvtest::RecordingXmlFiler xml;
  record.m_columns[0].WriteXmlDump(xml);
  EXPECT_EQ("DsDataItem WriteDbHandle DsValue=0x0 code=-1", xml.lines().at(3));
}

TEST(DsRecord, RuntimeClassesAndTheAbstractBase) {
  EXPECT_EQ("QvDsObject::pseudoConstructor should be never called!",
            failureText([] { QvDsObject::pseudoConstructor(); }));
  // Other tests of the program may have registered them already.
  if (QvDsObject::desc() == nullptr)
    QvDsObject::rxInit();
  // The base class is registered above, before the two derived ones, since each of them has it as
  // its parent.
  if (QvDsSchema::desc() == nullptr)
    QvDsSchema::rxInit();
  if (QvDsRecord::desc() == nullptr)
    QvDsRecord::rxInit();
  ASSERT_NE(nullptr, QvDsRecord::desc());
  EXPECT_EQ(QvDsObject::desc(), QvDsRecord::desc()->myParent());
  EXPECT_EQ(QvDsObject::desc(), QvDsSchema::desc()->myParent());
  QVRxObject* made = QvDsRecord::desc()->create();
  ASSERT_NE(nullptr, made);
  EXPECT_EQ(QvDsRecord::desc(), made->isA());
  // A query for the base class on a derived object gives the same object back, so the cast goes up
  // through the parent class.
  EXPECT_EQ(made, made->queryX(QvDsObject::desc()));
  delete made;
  QVRxObject* schema = QvDsSchema::desc()->create();
  EXPECT_EQ(QvDsSchema::desc(), schema->isA());
  delete schema;
  // The abstract base is registered but cannot be created: its constructor function throws, which
  // is the text checked at the start of this test.
  EXPECT_THROW(QvDsObject::desc()->create(), std::runtime_error);

  // Without their classes the objects answer null; then back as they were.
  QvDsSchema::rxUninit();
  QvDsRecord::rxUninit();
  QvDsObject::rxUninit();
  QvDsRecord record;
  // The checks made while the classes are gone use EXPECT, so a failure still goes on to the
  // rxInit calls. Stopping here would leave the classes unregistered for the tests that follow.
  EXPECT_EQ(nullptr, record.isA());
  EXPECT_EQ(nullptr, record.queryX(nullptr));
  QvDsObject::rxInit();
  QvDsSchema::rxInit();
  QvDsRecord::rxInit();
  // The same object answers again after registration. Its class is looked up at each call and is
  // not stored when the object is made.
  EXPECT_NE(nullptr, record.isA());
}

}  // namespace

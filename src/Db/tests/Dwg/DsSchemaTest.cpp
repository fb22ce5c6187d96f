// Data-storage schemas: the property, schema and attribute-data records of
// the schema data segment, the search data, the six built-in schemas, and
// the schemas' DXF and XML forms.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvRecordingXmlFiler.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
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

std::string failureText(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "<no exception>";
}

// Little-endian words for building records.
struct Writer {
  // Each method appends to bytes and returns the writer, so a record is spelled as one chain in
  // the order of its fields.
  Bytes bytes;
  Writer& i32(std::int32_t v) {
    // The value is made unsigned before the shift, so negative numbers give their two's complement
    // bytes: -9 becomes F7 FF FF FF.
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  Writer& u16(std::uint16_t v) {
    bytes.push_back(static_cast<unsigned char>(v));
    bytes.push_back(static_cast<unsigned char>(v >> 8));
    return *this;
  }
  Writer& u64(std::uint64_t v) {
    // The low word goes first, which makes the eight bytes little-endian as a whole: 6 becomes 06
    // followed by seven zeros.
    i32(static_cast<std::int32_t>(v));
    return i32(static_cast<std::int32_t>(v >> 32));
  }
  Writer& raw(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};

// Runs the write function on a new, empty buffer and returns all that it wrote, ready to be
// compared with the bytes a record was read from.
Bytes written(const std::function<void(QVDbRWStream&)>& write) {
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream stream(ram);
  write(stream);
  return Bytes(ram.getBuffer().begin(), ram.getBuffer().end());
}

// ------------------------------------------------------------ property records

TEST(DsSchemaProperty, RecordFieldsFollowTheFlagsAndTheType) {
  // The expected fields after reading, beside the bytes they come from. A record is two 32-bit
  // words, the type unless flag 4 is set, a size for type 14, one more word for flag 1 or flag 8,
  // a 16-bit count, then the values.
  struct Case {
    const char* name;
    Bytes record;
    std::int32_t flags;
    std::int32_t type;
    std::int32_t typeSize;
    std::int32_t dxfPropFlag;
    std::int32_t extraValue;
    std::vector<Bytes> values;
  };
  // In the first case the two words 0 and 3 are followed by type 10 and a count of 2, so two
  // values of 8 bytes come next. In the stored-size case type 14 carries the size 3, and the 6
  // bytes split into two values of 3. Types 1, 13 and 15 have a count but no bytes, which gives
  // empty values and not missing ones.
  const Case cases[] = {
      {"handle values",
       Writer().i32(0).i32(3).i32(10).u16(2).u64(6).u64(7).bytes,
       0,
       10,
       0,
       0,
       0,
       {{6, 0, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0, 0}}},
      {"no type stored", Writer().i32(4).i32(0).u16(3).bytes, 4, 0, 0, 0, 0, {{}, {}, {}}},
      {"stored size",
       Writer().i32(0).i32(1).i32(14).i32(3).u16(2).raw({1, 2, 3, 4, 5, 6}).bytes,
       0,
       14,
       3,
       0,
       0,
       {{1, 2, 3}, {4, 5, 6}}},
      {"bools carry no bytes", Writer().i32(0).i32(1).i32(1).u16(2).bytes, 0, 1, 0, 0, 0, {{}, {}}},
      {"texts carry no bytes", Writer().i32(0).i32(1).i32(13).u16(1).bytes, 0, 13, 0, 0, 0, {{}}},
      {"byte columns carry no bytes", Writer().i32(0).i32(1).i32(15).u16(4).bytes, 0, 15, 0, 0, 0, {{}, {}, {}, {}}},
      {"DXF property flag", Writer().i32(8).i32(5).i32(7).i32(1).u16(1).raw({0}).bytes, 8, 7, 0, 1, 0, {{0}}},
      {"extra value",
       Writer().i32(1).i32(2).i32(5).i32(-9).u16(1).raw({1, 2, 3, 4}).bytes,
       1,
       5,
       0,
       0,
       -9,
       {{1, 2, 3, 4}}},
      {"flags 9 select neither word", Writer().i32(9).i32(2).i32(3).u16(1).raw({0x7F}).bytes, 9, 3, 0, 0, 0, {{0x7F}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The memory stream takes a pointer to writable bytes, so it works on a copy and the constant
    // case stays as it is for the comparison with the written form.
    Bytes record = c.record;
    QVDbMemoryStream memory(record.data(), record.size());
    QVDbRWStream stream(memory);
    QvDsSchemaProperty property;
    ASSERT_EQ(QVDB::eOk, property.DsIn(&stream));
    // The whole record must be consumed. Properties follow each other without a separator, so one
    // byte too few or too many would shift all that come after.
    EXPECT_EQ(static_cast<long>(record.size()), stream.Tell());
    EXPECT_EQ(c.flags, property.m_flags);
    EXPECT_EQ(c.type, property.m_Type);
    EXPECT_EQ(c.typeSize, property.m_typeSize);
    EXPECT_EQ(c.dxfPropFlag, property.m_dxfPropFlag);
    EXPECT_EQ(c.extraValue, property.m_extraValue);
    ASSERT_EQ(c.values.size(), property.m_values.size());
    for (size_t i = 0; i < c.values.size(); ++i)
      EXPECT_EQ(c.values[i], Bytes(property.m_values[i].begin(), property.m_values[i].end()));
    // The round trip also covers the second word of the record, which has no field check above: it
    // has to be kept for the bytes to match.
    EXPECT_EQ(c.record, written([&](QVDbRWStream& out) { property.DsOut(&out); }));
  }
}

TEST(DsSchemaProperty, RecordsWithoutAValueSizeAreRefused) {
  struct Case {
    const char* name;
    Bytes record;
  };
  // Types 1000 and -2 are refused although their count is 0, so the type is checked whether or not
  // there are values to read. A negative stored size is refused before it can be used as a length.
  const Case cases[] = {
      {"type 16", Writer().i32(0).i32(0).i32(16).u16(1).raw({1, 2, 3, 4, 5, 6, 7, 8}).bytes},
      {"type 1000", Writer().i32(0).i32(0).i32(1000).u16(0).bytes},
      {"negative type", Writer().i32(0).i32(0).i32(-2).u16(0).bytes},
      {"negative stored size", Writer().i32(0).i32(0).i32(14).i32(-4).u16(1).bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes record = c.record;
    QVDbMemoryStream memory(record.data(), record.size());
    QVDbRWStream stream(memory);
    QvDsSchemaProperty property;
    qvtest::clearLoggedLines();
    EXPECT_EQ(QVDB::eInvalidInput, property.DsIn(&stream));
    EXPECT_FALSE(qvtest::loggedLines("core").empty());
    // The first read has moved the stream, so it is set back before the same bytes go to the
    // constructor. A constructor cannot return a status, so it turns the refusal into an
    // exception.
    stream.Seek(0, QVDB::kSeekFromStart);
    EXPECT_EQ("Get bad error status", failureText([&] { QvDsSchemaProperty fromStream(&stream); }));
  }
}

TEST(DsSchemaProperty, ValuesBeyondTheStreamEndTheLoad) {
  // The count claims 65535 values of type 6, which take 8 bytes each and would need 524280 bytes,
  // while only 8 are there. Running out of data ends in an exception, unlike a bad type, which
  // gives a status.
  Bytes record = Writer().i32(0).i32(0).i32(6).u16(0xFFFF).u64(1).bytes;
  QVDbMemoryStream memory(record.data(), record.size());
  QVDbRWStream stream(memory);
  QvDsSchemaProperty property;
  EXPECT_NE(std::string::npos, failureText([&] { property.DsIn(&stream); }).find("A fatal error occured in"));
}

TEST(DsSchemaRecords, SchemaAndAttributeDataRecordsReadBackAsWritten) {
  // A schema record is a 16-bit count with that many 64-bit ids, here 4 and 5, then a 16-bit count
  // with that many property records. The first property has type 10 and one value, the second has
  // type 15 and none.
  Bytes record =
      Writer().u16(2).u64(4).u64(5).u16(2).i32(0).i32(0).i32(10).u16(1).u64(6).i32(0).i32(1).i32(15).u16(0).bytes;
  QVDbMemoryStream memory(record.data(), record.size());
  QVDbRWStream stream(memory);
  QvDsSchema schema;
  ASSERT_EQ(QVDB::eOk, schema.DsIn(&stream));
  EXPECT_EQ((std::vector<std::uint64_t>{4, 5}),
            std::vector<std::uint64_t>(schema.m_attrDataIds.begin(), schema.m_attrDataIds.end()));
  ASSERT_EQ(2u, schema.m_properties.size());
  EXPECT_EQ(15, schema.m_properties[1].m_Type);
  EXPECT_EQ(record, written([&](QVDbRWStream& out) { schema.DsOut(&out); }));

  // A refused property stops the schema with its status.
  Bytes refused = Writer().u16(0).u16(2).i32(0).i32(0).i32(17).u16(0).i32(0).i32(0).i32(1).u16(0).bytes;
  QVDbMemoryStream refusedMemory(refused.data(), refused.size());
  QVDbRWStream refusedStream(refusedMemory);
  QvDsSchema bad;
  EXPECT_EQ(QVDB::eInvalidInput, bad.DsIn(&refusedStream));

  // An attribute-data record is just two words, the size and the value. The entry id is not part
  // of it, so it stays 0 after reading and has to come from elsewhere.
  Bytes data = Writer().i32(12).i32(0).bytes;
  QVDbMemoryStream dataMemory(data.data(), data.size());
  QVDbRWStream dataStream(dataMemory);
  const QvDsSchemaAttributeData read(&dataStream);
  EXPECT_EQ(12, read.m_DataSize);
  EXPECT_EQ(0, read.m_value);
  EXPECT_EQ(0u, read.m_entryId);
  EXPECT_EQ(data, written([&](QVDbRWStream& out) { read.DsOut(&out); }));
  // A new object starts with size 8 and value 1, unlike the 12 and 0 just read, so the defaults
  // cannot hide a read that did nothing.
  const QvDsSchemaAttributeData fresh;
  EXPECT_EQ(8, fresh.m_DataSize);
  EXPECT_EQ(1, fresh.m_value);
}

TEST(DsSearchData, ListsReadBackAsWrittenEmptyOnesIncluded) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::uint64_t>> lists;
  };
  // "No lists" and "one empty list" are different data and must stay different after the round
  // trip. The last case has an empty list between two filled ones, so a skipped empty list would
  // move 0x12 to the wrong place.
  const Case cases[] = {{"no lists", {}}, {"one empty list", {{}}}, {"entries", {{0x10, 0x11}, {}, {0x12}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QvDsSchemaSearchData data;
    data.m_schemaNumber = 3;
    data.m_positions.push_back(0);
    data.m_positions.push_back(1);
    for (const std::vector<std::uint64_t>& list : c.lists) {
      QVArray<QvDsSchemaSearchData::IdEntry> entries;
      // Positions start again at 0 in each list, so the first list gives 0x10 at 0 and 0x11 at 1,
      // and the third gives 0x12 at 0.
      std::uint64_t position = 0;
      for (std::uint64_t handle : list)
        entries.push_back(QvDsSchemaSearchData::IdEntry(handle, position++));
      data.m_lists.push_back(entries);
    }
    Bytes bytes = written([&](QVDbRWStream& out) {
      data.DsOutFields(&out);
      // A marker word after the data. It only comes back from the next read if DsInFields stopped
      // exactly at the end of its own fields.
      out.WriteInt32(0x5A5A5A5A);
    });
    QVDbMemoryStream memory(bytes.data(), bytes.size());
    QVDbRWStream stream(memory);
    QvDsSchemaSearchData read;
    ASSERT_EQ(QVDB::eOk, read.DsInFields(&stream));
    EXPECT_EQ(0x5A5A5A5A, stream.ReadInt32());
    EXPECT_EQ(3, read.m_schemaNumber);
    EXPECT_EQ(2u, read.m_positions.size());
    ASSERT_EQ(c.lists.size(), read.m_lists.size());
    for (size_t l = 0; l < c.lists.size(); ++l) {
      ASSERT_EQ(c.lists[l].size(), read.m_lists[l].size());
      for (size_t e = 0; e < c.lists[l].size(); ++e) {
        EXPECT_EQ(c.lists[l][e], read.m_lists[l][e].m_handle);
        // Each entry holds a list of positions for its handle. Building it from a single number
        // gives a list of one.
        ASSERT_EQ(1u, read.m_lists[l][e].m_positions.size());
        EXPECT_EQ(e, read.m_lists[l][e].m_positions[0]);
      }
    }
  }
}

// ------------------------------------------------------------ built-in schemas

TEST(DsBuiltInSchemas, SixSchemasWithTheirPropertiesAndAttributes) {
  QVDbDatabase db(false, false);
  QvDsRecordsSet& set = recordsOf(db);
  // The set is filled with foreign entries first, three attribute data and one schema. The counts
  // of 8 and 6 checked below show that initializing replaces what is there and does not append to
  // it.
  for (int i = 0; i < 3; ++i)
    set.m_attrData.push_back(QvDsSchemaAttributeData(77, 8, 9));
  set.m_schemas.push_back(std::make_shared<QvDsSchema>());
  // Receives one id for each schema, in schema order. Other tests pass null when they have no use
  // for the ids.
  QVDbObjectId ids[6];
  initializeDsSchema(&db, ids);

  struct Property {
    const wchar_t* name;
    std::int32_t flags;
    std::int32_t nameIndex;
    std::int32_t type;
    // The number of values expected, not the values themselves. The bytes are checked for a few
    // properties after the loop.
    unsigned values;
  };
  struct Schema {
    const char* name;
    std::vector<std::uint64_t> attrDataIds;
    std::vector<Property> properties;
    unsigned attributes;
  };
  // The order matters, since the position of a schema is also its index, and the attributes below
  // refer to schemas 2 to 5 by that number. The name indexes run from 0 to 5 over the different
  // property names, so the two record schemas share 0 for the handle column and 1 for the data
  // column.
  const Schema schemas[] = {
      {"AcDb_Thumbnail_Schema", {4, 5}, {{L"AcDbDs::ID", 0, 0, 10, 2}, {L"Thumbnail_Data", 0, 1, 15, 0}}, 4},
      {"AcDb3DSolid_ASM_Data", {0, 1}, {{L"AcDbDs::ID", 0, 0, 10, 2}, {L"ASM_Data", 0, 1, 15, 0}}, 4},
      {"AcDbDs::TreatedAsObjectDataSchema", {}, {{L"AcDbDs::TreatedAsObjectData", 0, 2, 1, 0}}, 0},
      {"AcDbDs::LegacySchema", {}, {{L"AcDbDs::Legacy", 0, 3, 1, 0}}, 0},
      {"AcDbDs::IndexedPropertySchema", {}, {{L"AcDs:Indexable", 0, 4, 1, 0}}, 0},
      {"AcDbDs::HandleAttributeSchema", {}, {{L"AcDbDs::HandleAttribute", 8, 5, 7, 1}}, 0},
  };
  ASSERT_EQ(6u, set.m_schemas.size());
  for (unsigned i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const QvDsSchema& schema = *set.m_schemas[i];
    EXPECT_EQ(static_cast<int>(i), schema.m_index);
    EXPECT_TRUE(schema.m_name == schemas[i].name);
    EXPECT_EQ(-1, schema.m_recordType);
    EXPECT_EQ(schemas[i].attrDataIds,
              std::vector<std::uint64_t>(schema.m_attrDataIds.begin(), schema.m_attrDataIds.end()));
    EXPECT_EQ(schemas[i].attributes, schema.m_attributes.size());
    ASSERT_EQ(schemas[i].properties.size(), schema.m_properties.size());
    for (size_t p = 0; p < schema.m_properties.size(); ++p) {
      const QvDsSchemaProperty& property = schema.m_properties[static_cast<unsigned>(p)];
      const Property& expected = schemas[i].properties[p];
      EXPECT_TRUE(property.m_name == expected.name);
      EXPECT_EQ(expected.flags, property.m_flags);
      EXPECT_EQ(expected.nameIndex, property.m_nameIndex);
      EXPECT_EQ(expected.type, property.m_Type);
      EXPECT_EQ(expected.values, property.m_values.size());
    }
  }
  // The handle values of the two record schemas.
  EXPECT_EQ(6u, set.m_schemas[0]->m_properties[0].m_values[0][0]);
  EXPECT_EQ(3u, set.m_schemas[1]->m_properties[0].m_values[1][0]);
  const QvDsSchemaProperty& handle = set.m_schemas[5]->m_properties[0];
  EXPECT_EQ(1, handle.m_dxfPropFlag);
  // Type 7 is one byte wide, so its value takes one byte, while the handle values above take
  // eight.
  EXPECT_EQ(1u, handle.m_values[0].size());
  EXPECT_TRUE(handle.hasDefault());
  EXPECT_EQ(7, handle.m_default.m_type);

  struct Attribute {
    std::int32_t id;
    const wchar_t* idName;
    std::int32_t schemaIndex;
    const wchar_t* name;
    int type;
  };
  // A 0 in the id column stands for the index of the schema that owns the attribute, so the first
  // row expects id 0 in schema 0 and id 1 in schema 1. The last two rows carry -1 and name a
  // column instead.
  const Attribute attributes[] = {{0, L"", 2, L"AcDbDs::TreatedAsObjectData", 1},
                                  {0, L"", 3, L"AcDbDs::Legacy", 1},
                                  {-1, L"AcDbDs::ID", 4, L"AcDs:Indexable", 1},
                                  {-1, L"AcDbDs::ID", 5, L"AcDbDs::HandleAttribute", 7}};
  for (unsigned s = 0; s < 2; ++s) {
    for (unsigned a = 0; a < 4; ++a) {
      // The trace number joins both indexes: 12 means schema 1, attribute 2.
      SCOPED_TRACE(s * 10 + a);
      const QvDsSchemaAttribute& attribute = set.m_schemas[s]->m_attributes[a];
      EXPECT_EQ(attributes[a].id == 0 ? static_cast<std::int32_t>(s) : -1, attribute.m_id);
      EXPECT_TRUE(attribute.m_idName == attributes[a].idName);
      EXPECT_EQ(attributes[a].schemaIndex, attribute.getSchemaIndex());
      EXPECT_TRUE(attribute.m_data.m_name == attributes[a].name);
      EXPECT_EQ(attributes[a].type, attribute.m_data.m_type);
      EXPECT_EQ(1, ResBufHelper::getInt8(attribute.m_data.m_value.get()));
      // The attribute keeps the id of the schema it refers to and not of the schema that owns it.
      // Attribute 0 must carry ids[2] in both schemas.
      EXPECT_EQ(ids[attributes[a].schemaIndex], attribute.m_schemaId);
    }
    // The handle column carries its two attributes too.
    EXPECT_EQ(2u, set.m_schemas[s]->m_properties[0].m_attributes.size());
    EXPECT_TRUE(set.m_schemas[s]->m_properties[1].m_attributes.empty());
  }

  // Eight entries are two record schemas with four attributes each. The entry ids 2 to 5 are the
  // schema indexes of those attributes in the same order, and the value is 0 only for the one that
  // refers to schema 5.
  const std::uint32_t entryIds[] = {2, 3, 4, 5, 2, 3, 4, 5};
  const std::int32_t values[] = {1, 1, 1, 0, 1, 1, 1, 0};
  ASSERT_EQ(8u, set.m_attrData.size());
  for (unsigned k = 0; k < 8; ++k) {
    EXPECT_EQ(entryIds[k], set.m_attrData[k].m_entryId);
    EXPECT_EQ(8, set.m_attrData[k].m_DataSize);
    EXPECT_EQ(values[k], set.m_attrData[k].m_value);
  }
  // There is one entry for each of the two record schemas. Without records each still has one
  // list, which is empty, so code that reads m_lists[0] finds it.
  ASSERT_EQ(2u, set.m_searchData.size());
  for (const QvDsSchemaSearchData& data : set.m_searchData) {
    EXPECT_TRUE(data.m_positions.empty());
    ASSERT_EQ(1u, data.m_lists.size());
    EXPECT_TRUE(data.m_lists[0].empty());
  }
  // The order is the reverse of the schema order: entry 0 belongs to schema 1, the ACIS data, and
  // entry 1 to schema 0, the thumbnails.
  EXPECT_EQ(1, set.m_searchData[0].m_schemaNumber);
  EXPECT_EQ(0, set.m_searchData[1].m_schemaNumber);
}

TEST(DsBuiltInSchemas, SearchDataListsEveryRecordByHandle) {
  QVDbDatabase db(false, false);
  QvDsRecordsSet& set = recordsOf(db);
  QVDB::BinaryData bytes;
  bytes.push_back(1);
  // The handles go in unsorted, so the ascending order expected below can only come from the map.
  for (std::uint64_t handle : {0x30u, 0x10u, 0x20u})
    set.addDsRecord(kDsThumbnailRecord, QVDbHandle(handle), bytes);
  set.addDsRecord(kDsAcisRecord, QVDbHandle(0x5), bytes);
  set.addDsRecord(kDsAcisRecord, QVDbHandle(0x5), bytes);
  // The records must be in the set before this call, since it builds the search lists from the
  // records it finds.
  initializeDsSchema(&db, nullptr);

  const QvDsSchemaSearchData& thumbnails = set.m_searchData[1];
  const std::uint64_t handles[] = {0x10, 0x20, 0x30};
  ASSERT_EQ(3u, thumbnails.m_lists[0].size());
  // The positions count the records in handle order: 0x30 was added first but is listed last, at
  // position 2.
  for (unsigned i = 0; i < 3; ++i) {
    EXPECT_EQ(i, thumbnails.m_positions[i]);
    EXPECT_EQ(handles[i], thumbnails.m_lists[0][i].m_handle);
    EXPECT_EQ(i, thumbnails.m_lists[0][i].m_positions[0]);
  }
  // A handle with two records appears once per record.
  ASSERT_EQ(2u, set.m_searchData[0].m_lists[0].size());
  // Both ACIS records have handle 5, so the second entry repeats the handle and is not merged with
  // the first.
  EXPECT_EQ(0x5u, set.m_searchData[0].m_lists[0][1].m_handle);
}

// ------------------------------------------------------------ DXF

std::vector<std::string> dxfOf(const QvDsSchema& schema) {
  // The filer records the groups instead of writing a file, and the lines it returns hold code,
  // kind and value.
  RecordingDxfFiler out;
  EXPECT_EQ(QVDB::eOk, schema.DxfOutFields(&out));
  return out.lines();
}

TEST(DsSchemaDxf, BuiltInSchemasWriteTheirGroups) {
  QVDbDatabase db(false, false);
  initializeDsSchema(&db, nullptr);
  const QvDsRecordsSet& set = recordsOf(db);
  // Here 91 is 1, which announces a default value, and the 284 after it is that default in the
  // schema item's own code for type 7.
  EXPECT_EQ((std::vector<std::string>{"90 Int32 5", "1 String AcDbDs::HandleAttributeSchema",
                                      "2 String AcDbDs::HandleAttribute", "280 UInt8 7", "91 Int32 1", "284 UInt8 1"}),
            dxfOf(*set.m_schemas[5]));
  const std::vector<std::string> acis = dxfOf(*set.m_schemas[1]);
  // The handle column writes 91 with 8 because it has attributes of its own, and the data column
  // writes 0. Each attribute starts with 101 and then says what it belongs to: 95 with the schema
  // index, or 1 with the name of a column. After that come the schema it refers to, its name, its
  // type and its value.
  const std::vector<std::string> expected{"90 Int32 1",
                                          "1 String AcDb3DSolid_ASM_Data",
                                          "2 String AcDbDs::ID",
                                          "280 UInt8 10",
                                          "91 Int32 8",
                                          "2 String ASM_Data",
                                          "280 UInt8 15",
                                          "91 Int32 0",
                                          "101 String ACDSRECORD",
                                          "95 Int32 1",
                                          "90 Int32 2",
                                          "2 String AcDbDs::TreatedAsObjectData",
                                          "280 UInt8 1",
                                          "291 Bool 1",
                                          "101 String ACDSRECORD",
                                          "95 Int32 1",
                                          "90 Int32 3",
                                          "2 String AcDbDs::Legacy",
                                          "280 UInt8 1",
                                          "291 Bool 1",
                                          "101 String ACDSRECORD",
                                          "1 String AcDbDs::ID",
                                          "90 Int32 4",
                                          "2 String AcDs:Indexable",
                                          "280 UInt8 1",
                                          "291 Bool 1",
                                          "101 String ACDSRECORD",
                                          "1 String AcDbDs::ID",
                                          "90 Int32 5",
                                          "2 String AcDbDs::HandleAttribute",
                                          "280 UInt8 7",
                                          "282 UInt8 1"};
  EXPECT_EQ(expected, acis);
}

TEST(DsSchemaDxf, WrittenSchemaReadsBackAndJoinsTheSet) {
  QVDbDatabase db(false, false);
  initializeDsSchema(&db, nullptr);
  RecordingDxfFiler out;
  recordsOf(db).m_schemas[1]->DxfOutFields(&out);
  std::vector<DxfItem> groups = out.items();
  // A new object starts with group 0. The schema has no end marker of its own, so it must stop
  // here and leave this group unread, which is the one item remaining below.
  groups.push_back(DxfItem::ofText(0, L"ACDSRECORD"));

  QVDbDatabase target(false, false);
  RecordingDxfFiler in(groups);
  // Allocated with new because EndLoading hands the object to the set, which then owns it.
  QvDsSchema* schema = new QvDsSchema;
  schema->setDb(&target);
  ASSERT_EQ(QVDB::eOk, schema->DxfInFields(&in));
  EXPECT_EQ(1u, in.remaining());
  EXPECT_EQ(1, schema->m_index);
  EXPECT_TRUE(schema->m_name == "AcDb3DSolid_ASM_Data");
  ASSERT_EQ(2u, schema->m_properties.size());
  // The 8 comes from group 91 as written. No default follows for that value, and the attributes
  // written later go to the schema, so the column itself has neither.
  EXPECT_EQ(8, schema->m_properties[0].m_dxfPropFlag);
  EXPECT_FALSE(schema->m_properties[0].hasDefault());
  EXPECT_TRUE(schema->m_properties[0].m_attributes.empty());
  ASSERT_EQ(4u, schema->m_attributes.size());
  EXPECT_EQ(1, schema->m_attributes[1].m_id);
  EXPECT_EQ(3, schema->m_attributes[1].m_schemaIndex);
  EXPECT_TRUE(schema->m_attributes[3].m_idName == L"AcDbDs::ID");
  // An attribute led by group 1 has only a column name, and its id stays -1. The one led by 95 has
  // an id instead, here 1.
  EXPECT_EQ(-1, schema->m_attributes[3].m_id);
  EXPECT_EQ(7, schema->m_attributes[3].m_data.m_type);
  // Attributes read from DXF stay with the schema, so the handle column
  // writes 91 0 again; the attributes themselves come back the same.
  const std::vector<std::string> original = dxfOf(*recordsOf(db).m_schemas[1]);
  const std::vector<std::string> again = dxfOf(*schema);
  ASSERT_EQ(original.size(), again.size());
  EXPECT_EQ("91 Int32 0", again[4]);
  EXPECT_EQ(std::vector<std::string>(original.begin() + 5, original.end()),
            std::vector<std::string>(again.begin() + 5, again.end()));

  schema->EndLoading();
  ASSERT_EQ(1u, recordsOf(target).m_schemas.size());
  EXPECT_EQ(schema, recordsOf(target).m_schemas[0].get());
  // The map key is the index read from group 90, here 1, although this is the first and only
  // schema in the list. Position and number are two different things for schemas read from a file.
  EXPECT_EQ(schema, recordsOf(target).m_schemaMap.at(1).get());
}

TEST(DsSchemaDxf, PropertiesAndAttributesFollowTheirGroups) {
  struct Case {
    const char* name;
    std::vector<DxfItem> groups;
    QVDB::ErrorStatus status;
    // The number of groups left unread. It shows whether the group that ended the schema was given
    // back or consumed.
    size_t left;
  };
  // Puts the two groups that every schema starts with, index 9 and a name, in front of the groups
  // of a case.
  const auto head = [](std::vector<DxfItem> rest) {
    std::vector<DxfItem> groups{DxfItem::ofInt(90, 9), DxfItem::ofText(1, L"Mine")};
    groups.insert(groups.end(), rest.begin(), rest.end());
    return groups;
  };
  // Groups 0, 100 and 1001 end the schema without error and stay unread. Of the two groups 62 the
  // first is consumed and gives the error, so one is left. The lower-case "acdsrecord" shows that
  // the name after 101 is matched without regard to case.
  const Case cases[] = {
      {"ends at the next object", head({DxfItem::ofText(0, L"ACDSSCHEMA")}), QVDB::eOk, 1},
      {"ends at a subclass marker", head({DxfItem::ofText(100, L"X")}), QVDB::eOk, 1},
      {"ends at extended data", head({DxfItem::ofText(1001, L"APP")}), QVDB::eOk, 1},
      {"an unexpected group", head({DxfItem::ofInt(62, 1, "Int16"), DxfItem::ofInt(62, 1, "Int16")}),
       QVDB::eBadDxfSequence, 1},
      {"attribute without 90 loses that group",
       head({DxfItem::ofText(101, L"acdsrecord"), DxfItem::ofInt(95, 0), DxfItem::ofInt(70, 3, "Int16"),
             DxfItem::ofText(2, L"Flag"), DxfItem::ofInt(280, 1, "UInt8"), DxfItem::ofInt(291, 1, "Bool")}),
       QVDB::eOk, 0},
      {"property with a default",
       head({DxfItem::ofText(2, L"Count"), DxfItem::ofInt(280, 5, "UInt8"), DxfItem::ofInt(91, 1),
             DxfItem::ofInt(97, -3)}),
       QVDB::eOk, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDxfFiler in(c.groups);
    QvDsSchema schema;
    EXPECT_EQ(c.status, schema.DxfInFields(&in));
    EXPECT_EQ(c.left, in.remaining());
    // The index is read before anything else, so it is set even in the case that ends with an
    // error.
    EXPECT_EQ(9, schema.m_index);
  }

  RecordingDxfFiler attribute(
      head({DxfItem::ofText(101, L"ACDSRECORD"), DxfItem::ofInt(95, 0), DxfItem::ofInt(70, 3, "Int16"),
            DxfItem::ofText(2, L"Flag"), DxfItem::ofInt(280, 1, "UInt8"), DxfItem::ofInt(291, 1, "Bool")}));
  QvDsSchema withAttribute;
  ASSERT_EQ(QVDB::eOk, withAttribute.DxfInFields(&attribute));
  ASSERT_EQ(1u, withAttribute.m_attributes.size());
  // Group 70 stood where 90 was expected. It is consumed and its 3 is not used, so the schema
  // index stays 0, while the name, type and value after it are read as usual.
  EXPECT_EQ(0, withAttribute.m_attributes[0].m_schemaIndex);
  EXPECT_TRUE(withAttribute.m_attributes[0].m_data.m_name == L"Flag");

  RecordingDxfFiler property(head(
      {DxfItem::ofText(2, L"Count"), DxfItem::ofInt(280, 5, "UInt8"), DxfItem::ofInt(91, 1), DxfItem::ofInt(97, -3)}));
  QvDsSchema withDefault;
  ASSERT_EQ(QVDB::eOk, withDefault.DxfInFields(&property));
  ASSERT_EQ(1u, withDefault.m_properties.size());
  // Group 91 with 1 says that a default follows. Type 5 takes it from group 97, which gives -3.
  ASSERT_TRUE(withDefault.m_properties[0].hasDefault());
  EXPECT_EQ(-3, ResBufHelper::getInt32(withDefault.m_properties[0].m_default.m_value.get()));
}

TEST(DsSchemaDxf, HostileSchemasAreSkippedWithAWarning) {
  const auto head = [](std::vector<DxfItem> rest) {
    std::vector<DxfItem> groups{DxfItem::ofInt(90, 2), DxfItem::ofText(1, L"Hostile")};
    groups.insert(groups.end(), rest.begin(), rest.end());
    return groups;
  };
  struct Case {
    const char* name;
    std::vector<DxfItem> groups;
  };
  // Each case must give up the whole schema and not only the part that fails. An attribute must be
  // led by 95 or 1, a type must be known, and a default must come under a group that fits its
  // type, which bytes of type 15 do not have.
  const Case cases[] = {
      {"group 92", head({DxfItem::ofInt(92, 1)})},
      {"group 93", head({DxfItem::ofInt(93, 1)})},
      {"attribute led by another group", head({DxfItem::ofText(101, L"ACDSRECORD"), DxfItem::ofInt(70, 1, "Int16")})},
      {"attribute of an unknown type",
       head({DxfItem::ofText(101, L"ACDSRECORD"), DxfItem::ofInt(95, 0), DxfItem::ofInt(90, 2),
             DxfItem::ofText(2, L"X"), DxfItem::ofInt(280, 40, "UInt8"), DxfItem::ofInt(291, 1, "Bool")})},
      {"default of a byte type", head({DxfItem::ofText(2, L"Bytes"), DxfItem::ofInt(280, 15, "UInt8"),
                                       DxfItem::ofInt(91, 1), DxfItem::ofInt(94, 2)})},
      {"default under a text group", head({DxfItem::ofText(2, L"N"), DxfItem::ofInt(280, 4, "UInt8"),
                                           DxfItem::ofInt(91, 1), DxfItem::ofText(1, L"text")})},
      {"property cut short", head({DxfItem::ofText(2, L"N"), DxfItem::ofInt(280, 4, "UInt8")})},
      {"no name", {DxfItem::ofInt(90, 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDatabase db(false, false);
    RecordingDxfFiler in(c.groups);
    QvDsSchema* schema = new QvDsSchema;
    schema->setDb(&db);
    qvtest::clearLoggedLines();
    EXPECT_NE(QVDB::eOk, schema->DxfInFields(&in));
    // The handover is made for refused schemas too, and the schema must then reach neither the
    // list nor the map. The pointer is not used afterwards.
    schema->EndLoading();
    EXPECT_TRUE(recordsOf(db).m_schemas.empty());
    EXPECT_TRUE(recordsOf(db).m_schemaMap.empty());
    EXPECT_FALSE(qvtest::loggedLines("core").empty());
  }
}

// A schema item uses other group codes than a data item of the same type: type 1 is 292 here and
// 291 there, type 5 is 97 and 92. Mixing up the two tables would give groups that the reader takes
// for something else.
TEST(DsSchemaDxf, SchemaItemsWriteTheirOwnCodes) {
  struct Case {
    int type;
    DxfItem value;
  };
  const Case cases[] = {
      {1, DxfItem::ofInt(292, 1, "Bool")},
      {2, DxfItem::ofInt(72, -2, "Int16")},
      {3, DxfItem::ofInt(283, -3, "Int8")},
      {4, DxfItem::ofInt(72, 400, "Int16")},
      {5, DxfItem::ofInt(97, -5)},
      {6, DxfItem::ofInt(162, -6000000000L, "Int64")},
      {7, DxfItem::ofInt(284, 250, "UInt8")},
      {8, DxfItem::ofInt(73, 65000, "UInt16")},
      {9, DxfItem::ofInt(98, -9)},
      {10, DxfItem::ofInt(163, 0x1234, "UInt64")},
      {11, DxfItem::ofDouble(43, 0.5)},
      {12, DxfItem::ofDouble(42, 8.125)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    RecordingDxfFiler in({c.value});
    QvDsSchemaItem item;
    // DxfInValue reads only the value group, so the type has to be set first. In a property it
    // comes from group 280, which the property reads before the default.
    item.m_type = static_cast<std::uint8_t>(c.type);
    ASSERT_EQ(QVDB::eOk, item.DxfInValue(&in));
    RecordingDxfFiler out;
    ASSERT_EQ(QVDB::eOk, item.DxfOutValue(&out));
    EXPECT_EQ(std::vector<std::string>{qvtest::describe(c.value)}, out.lines());
  }
  QvDsSchemaItem text;
  text.m_type = 13;
  RecordingDxfFiler out;
  // A text gives a status and writes nothing. This differs from the data item, which throws for
  // the same type, so the caller has to check the result.
  EXPECT_EQ(QVDB::eNotHandled, text.DxfOutValue(&out));
  EXPECT_TRUE(out.lines().empty());
}

TEST(DsSchemaDxf, XrecordFormsAreNotImplemented) {
  QvDsSchema schema;
  QvDsSchemaProperty property;
  QvDsSchemaAttribute attribute;
  QvDsSchemaItem item;
  RecordingDxfFiler filer;
  // Each message carries the exact method name, and the spelling differs: the schema has
  // "XRecord", the property and the attribute have "Xrecord". For the item it is plain DxfIn and
  // DxfOut that throw, while DxfInValue and DxfOutValue work.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"QvDsSchema::DxfXRecordInFields", [&] { schema.DxfXRecordInFields(&filer); }},
      {"QvDsSchema::DxfXRecordOutFields", [&] { schema.DxfXRecordOutFields(&filer); }},
      {"QvDsSchemaProperty::DxfXrecordIn", [&] { property.DxfXrecordIn(&filer); }},
      {"QvDsSchemaProperty::DxfXrecordOut", [&] { property.DxfXrecordOut(&filer); }},
      {"QvDsSchemaAttribute::DxfXrecordIn", [&] { attribute.DxfXrecordIn(&filer); }},
      {"QvDsSchemaAttribute::DxfXrecordOut", [&] { attribute.DxfXrecordOut(&filer); }},
      {"QvDsSchemaItem::DxfIn", [&] { item.DxfIn(&filer); }},
      {"QvDsSchemaItem::DxfOut", [&] { item.DxfOut(&filer); }},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string("The method or operation '") + c.first + "' is not implemented.", failureText(c.second));
}

// ------------------------------------------------------------ XML

TEST(DsSchemaXml, SchemaDumpsItsPropertiesAndAttributes) {
  QVDbDatabase db(false, false);
  initializeDsSchema(&db, nullptr);
  qvtest::RecordingXmlFiler xml;
  // Schema 5 is the one whose property has a default, so its dump shows a property with an item
  // nested inside it. The 8 is the property's m_flags and the 1 after it its m_dxfPropFlag, two
  // fields that are easily confused.
  recordsOf(db).m_schemas[5]->WriteXmlDump(xml);
  const std::vector<std::string> expected{
      "child DsSchema",
      "DsSchema WriteUInt32 Index=5 code=-1",
      "DsSchema WriteString Name=AcDbDs::HandleAttributeSchema code=-1",
      "child DsSchema/DsProperty",
      "DsSchema/DsProperty WriteUInt32 NameIndex=5 code=-1",
      "DsSchema/DsProperty WriteString Name=AcDbDs::HandleAttribute code=-1",
      "DsSchema/DsProperty WriteInt8 Type=7 code=-1",
      "DsSchema/DsProperty WriteUInt32 DwgDataFlag=8 code=-1",
      "DsSchema/DsProperty WriteUInt32 DxfPropFlag=1 code=-1",
      "child DsSchema/DsProperty/DsSchemaItem",
      "DsSchema/DsProperty/DsSchemaItem WriteUInt8 DsType=7 code=-1",
      "DsSchema/DsProperty/DsSchemaItem WriteInt8 DsValue=1 code=-1",
  };
  EXPECT_EQ(expected, xml.lines());

  qvtest::RecordingXmlFiler attributes;
  // Attribute 2 refers to a column by name, so IdName is written here. Dumped by itself, its path
  // starts at DsAttribute, and its value appears as a nested DsDataItem.
  recordsOf(db).m_schemas[0]->m_attributes[2].WriteXmlDump(attributes);
  const std::vector<std::string> attribute{
      "child DsAttribute",
      "DsAttribute WriteString IdName=AcDbDs::ID code=-1",
      "DsAttribute WriteInt32 SchemaIndex=4 code=-1",
      "child DsAttribute/DsDataItem",
      "DsAttribute/DsDataItem WriteString Name=AcDs:Indexable code=-1",
      "DsAttribute/DsDataItem WriteUInt8 DsType=1 code=-1",
      "DsAttribute/DsDataItem WriteBool DsValue=1 code=-1",
  };
  EXPECT_EQ(attribute, attributes.lines());
}

}  // namespace

// The data-storage section in the XML form: schemas join the record set's
// list and its map by index, the two known schemas get their record type
// and index list, the attribute data the form does not carry is appended,
// records are filed by the owner's handle only when their first item names
// it, and values of every written type come back (so that a loaded item is
// written again).
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/ResBufHelper.h>

#include "Database/DatabaseImpl.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using qvtest::readXmlText;
using qvtest::xmlDrawing;

// A drawing whose sections end with `section`.
std::string withDataStorage(const std::string& section) {
  // The section goes in just before the closing tag that the base drawing must contain; if find
  // gave npos, insert would throw std::out_of_range. It therefore comes after the other sections
  // of the text.
  std::string text = xmlDrawing("");
  const std::string end = "</Sections>";
  text.insert(text.find(end), "<QvDsPrototype_1b>" + section + "</QvDsPrototype_1b>\n");
  return text;
}

// Gives the set held by the database itself, not a copy, so a test sees what the load left there.
// The reference must not outlive `db`.
QVDataStorage::QvDsRecordsSet& setOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db)->dsRecordsSet(); }

// `value` is raw XML placed after DsType: one element, several siblings such as kFiveBytes, or
// nothing for an item whose value is not written. Neither string is escaped, so names must not
// hold XML special characters.
std::string item(const std::string& name, int type, const std::string& value) {
  return "<DsDataItem><Name value=\"" + name + "\"/><DsType value=\"" + std::to_string(type) + "\"/>" + value +
         "</DsDataItem>";
}

// "AQIDBAU=" is the base64 text of the bytes 1 to 5.
const std::string kFiveBytes = "<DsValueSze value=\"5\"/><DsValue><![CDATA[AQIDBAU=]]></DsValue>";

// `items` may be several item() results joined, and their order matters: the filing rules look at
// the first and the second one separately.
std::string record(int schema, const std::string& items) {
  return "<DsRecord><SchemaIndex value=\"" + std::to_string(schema) + "\"/>" + items + "</DsRecord>";
}

// A record and where it is filed.
struct Filing {
  // Becomes the suffix of the test's name, so GoogleTest needs it to be unique and made of
  // letters, digits or underscores.
  const char* name;
  std::string record;
  int mapped;  // the record type it is filed under, or -1
};

// The first two records are filed, and "0x2A" and "2A" both read as handle 0x2A. Each later one
// breaks a single condition: the second item's name, its presence, a handle other than zero, the
// first item's name, a handle rather than the number 42 (equal to 0x2A), or a binary second item.
// The table is built from kFiveBytes during dynamic initialization, so it must stay below that
// constant in this file.
const Filing kFilings[] = {
    {"AcisRecord", record(1, item("AcDbDs::ID", 10, "<DsValue handle=\"0x2A\"/>") + item("ASM_Data", 15, kFiveBytes)),
     kDsAcisRecord},
    {"ThumbnailRecord",
     record(0, item("AcDbDs::ID", 10, "<DsValue handle=\"2A\"/>") + item("Thumbnail_Data", 15, kFiveBytes)),
     kDsThumbnailRecord},
    {"OtherSecondName",
     record(1, item("AcDbDs::ID", 10, "<DsValue handle=\"0x2A\"/>") + item("Other_Data", 15, kFiveBytes)), -1},
    {"SingleItem", record(1, item("AcDbDs::ID", 10, "<DsValue handle=\"0x2A\"/>")), -1},
    {"NullHandle", record(1, item("AcDbDs::ID", 10, "<DsValue handle=\"0\"/>") + item("ASM_Data", 15, kFiveBytes)),
     -1},
    {"FirstItemNotTheId",
     record(1, item("Owner", 10, "<DsValue handle=\"0x2A\"/>") + item("ASM_Data", 15, kFiveBytes)), -1},
    {"IdAsPlainNumber",
     record(1, item("AcDbDs::ID", 10, "<DsValue value=\"42\"/>") + item("ASM_Data", 15, kFiveBytes)), -1},
    {"SecondItemNotBinary",
     record(1, item("AcDbDs::ID", 10, "<DsValue handle=\"0x2A\"/>") + item("ASM_Data", 5, "<DsValue value=\"5\"/>")),
     -1},
};

class XmlDsRecords : public ::testing::TestWithParam<Filing> {};

// Loads one record with no schemas around it, so what is filed depends on the record's own items.
// The record has to be listed in m_records in all cases, filed or not.
TEST_P(XmlDsRecords, AreListedAndFiledByTheirOwnersHandle) {
  const Filing& filing = GetParam();
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, withDataStorage(filing.record)), QVDB::eOk);
  QVDataStorage::QvDsRecordsSet& set = setOf(db);
  ASSERT_EQ(set.m_records.size(), 1u);
  // Both types are asked for each record, so one filed under the wrong type fails as surely as one
  // not filed. For AcisRecord the expected counts are 0 thumbnails and 1 ACIS record; for a mapped
  // value of -1 both are 0.
  for (QvDsRecordType type : {kDsThumbnailRecord, kDsAcisRecord}) {
    const bool filed = type == filing.mapped;
    EXPECT_EQ(set.hasDsRecords(type, QVDbHandle(0x2A)), filed) << type;
    EXPECT_EQ(set.dsRecords(type).size(), filed ? 1u : 0u) << type;
    if (!filed)
      continue;
    // Asking for the stream must leave the record filed, because the rebuilding step below still
    // takes it from dsRecords(type).
    std::shared_ptr<QVDbRWStream> bytes = set.extractDsAcisData(type, QVDbHandle(0x2A));
    ASSERT_TRUE(bytes);
    QvDsRecord made;
    // Builds a two-column record again from what was filed, which shows that nothing needed for
    // writing was lost. Column 0 stands for the owner's handle and column 1 for the binary data.
    set.makeRecord(type, QVDbHandle(0x2A), *set.dsRecords(type).begin()->second, made);
    ASSERT_EQ(made.m_columns.size(), 2u);
    const QVDB::BinaryData* data = ResBufHelper::getBinaryData(made.m_columns[1].m_value.get());
    ASSERT_NE(data, nullptr);
    // The base64 text must have been decoded: five raw bytes are expected, not the eight
    // characters of the element.
    EXPECT_EQ(std::vector<unsigned char>(data->begin(), data->end()), (std::vector<unsigned char>{1, 2, 3, 4, 5}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlDsRecords, ::testing::ValuesIn(kFilings),
                         [](const ::testing::TestParamInfo<Filing>& info) { return std::string(info.param.name); });

// A data item and the value it gets.
struct ItemValue {
  const char* name;
  std::string item;
  // Also selects the getter used by the test, so a new value here may need its own case in that
  // switch.
  int restype;  // 0: no value
  // Signed 64 bits hold all the expected values, from -5000000000 to 4294967295; booleans are 0 or
  // 1 and handles their number.
  std::int64_t number;
};

// Some texts do not come back as a plain reading would suggest. For a boolean "2" is false, 257
// (0x101) is cut to its low byte 1, and -1 as an unsigned 32-bit number is 4294967295. Type 10
// gives restype 320 with a handle attribute under any name, but 161 with a value attribute. An
// item without DsValue still gets a value: a null handle or zero.
const ItemValue kItemValues[] = {
    {"BoolTrue", item("B", 1, "<DsValue value=\"1\"/>"), 291, 1},
    {"BoolOtherText", item("B", 1, "<DsValue value=\"2\"/>"), 291, 0},
    {"Int8Cut", item("C", 7, "<DsValue value=\"257\"/>"), 283, 1},
    {"Int16", item("S", 2, "<DsValue value=\"-7\"/>"), 70, -7},
    {"Int32", item("I", 5, "<DsValue value=\"-70000\"/>"), 92, -70000},
    {"Int64", item("L", 6, "<DsValue value=\"-5000000000\"/>"), 160, -5000000000LL},
    {"UInt32", item("U", 9, "<DsValue value=\"-1\"/>"), 93, 4294967295LL},
    {"HandleOfAnyName", item("Ref", 10, "<DsValue handle=\"0x1F\"/>"), 320, 0x1F},
    {"HandleAsNumber", item("AcDbDs::ID", 10, "<DsValue value=\"42\"/>"), 161, 42},
    {"NullHandleNotWritten", item("AcDbDs::ID", 10, ""), 320, 0},
    {"NumberWithoutTextIsZero", item("I", 5, ""), 92, 0},
};

class XmlDsItemValues : public ::testing::TestWithParam<ItemValue> {};

// The record names schema 7, which the text does not define; its values must be read all the same.
TEST_P(XmlDsItemValues, ComeBackForEveryWrittenType) {
  const ItemValue& c = GetParam();
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, withDataStorage(record(7, c.item))), QVDB::eOk);
  QVDataStorage::QvDsRecordsSet& set = setOf(db);
  ASSERT_EQ(set.m_records.size(), 1u);
  ASSERT_EQ(set.m_records[0]->m_columns.size(), 1u);
  const QvDsDataItem& read = set.m_records[0]->m_columns[0];
  // Asserted before the resbuf is used, since the lines below dereference the pointer.
  ASSERT_TRUE(read.hasValue());
  const resbuf* rb = read.m_value.get();
  EXPECT_EQ(rb->restype, c.restype);
  // The value is read through the getter that fits its restype, so a number stored in the wrong
  // member of the resbuf is noticed.
  switch (c.restype) {
    case 291:
      EXPECT_EQ(ResBufHelper::getBool(rb), c.number != 0);
      break;
    case 283:
      EXPECT_EQ(ResBufHelper::getInt8(rb), c.number);
      break;
    case 70:
      EXPECT_EQ(ResBufHelper::getInt16(rb), c.number);
      break;
    case 92:
      EXPECT_EQ(ResBufHelper::getInt32(rb), c.number);
      break;
    case 320:
      EXPECT_EQ(static_cast<std::uint64_t>(ResBufHelper::getHandle(rb)), static_cast<std::uint64_t>(c.number));
      break;
    // Takes 93, 160 and 161, which are compared over the whole 64 bits. For UInt32 this means that
    // -1 must have been widened without its sign, to 4294967295.
    default:
      EXPECT_EQ(rb->resval.rint64, c.number);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlDsItemValues, ::testing::ValuesIn(kItemValues),
                         [](const ::testing::TestParamInfo<ItemValue>& info) { return std::string(info.param.name); });

// Uses the same type as Int8Cut: a number that is too large is cut and the load goes on, while
// text that is no number ends it with an error. Which error is left open.
TEST(XmlDsItems, ANumberTextThatIsNoNumberFailsTheLoad) {
  QVDbDatabase db(false, true);
  EXPECT_NE(readXmlText(db, withDataStorage(record(7, item("C", 7, "<DsValue value=\"x\"/>")))), QVDB::eOk);
}

std::string schema(int index, const std::string& name, const std::string& children = std::string()) {
  return "<DsSchema><Index value=\"" + std::to_string(index) + "\"/><Name value=\"" + name + "\"/>" + children +
         "</DsSchema>";
}

TEST(XmlDsSchemas, KnownNamesGetTheirRecordTypeAndASecondIndexReplacesTheFirstInTheMap) {
  // The first property sets its values explicitly, the second gives little more than a name, so
  // that the defaults show.
  const std::string property =
      "<DsProperty><NameIndex value=\"4294967295\"/><Name value=\"AcDbDs::HandleAttribute\"/><Type value=\"7\"/>"
      "<DwgDataFlag value=\"8\"/><DxfPropFlag value=\"1\"/>"
      "<DsSchemaItem><DsType value=\"7\"/><DsValue value=\"3\"/></DsSchemaItem></DsProperty>"
      "<DsProperty><Name value=\"NoDefault\"/><DsSchemaItem/></DsProperty>";
  // IdName is given but no numeric id, which is why m_id is expected to be -1 below. The
  // attribute's data is an ordinary data item.
  const std::string attribute =
      "<DsAttribute><IdName value=\"P\"/><SchemaIndex value=\"2\"/>" + item("A", 1, "<DsValue value=\"1\"/>") +
      "</DsAttribute>";
  // Indexes 0, 1, 3 and 3 make list position and index differ: "First" is m_schemas[2] and
  // "Second" is m_schemas[3], though both have index 3.
  const std::string schemes = "<DsSchemes>" + schema(0, "AcDb_Thumbnail_Schema") +
                              schema(1, "AcDb3DSolid_ASM_Data") + schema(3, "First", property) +
                              schema(3, "Second", attribute) + "</DsSchemes>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, withDataStorage(schemes)), QVDB::eOk);
  QVDataStorage::QvDsRecordsSet& set = setOf(db);
  ASSERT_EQ(set.m_schemas.size(), 4u);
  EXPECT_EQ(set.m_schemas[0]->m_recordType, kDsThumbnailRecord);
  EXPECT_EQ(std::vector<std::uint64_t>(set.m_schemas[0]->m_attrDataIds.begin(), set.m_schemas[0]->m_attrDataIds.end()),
            (std::vector<std::uint64_t>{4, 5}));
  EXPECT_EQ(set.m_schemas[1]->m_recordType, kDsAcisRecord);
  EXPECT_EQ(std::vector<std::uint64_t>(set.m_schemas[1]->m_attrDataIds.begin(), set.m_schemas[1]->m_attrDataIds.end()),
            (std::vector<std::uint64_t>{0, 1}));
  // A name that is not one of the two known ones leaves the type at -1 and the index list empty.
  EXPECT_EQ(set.m_schemas[2]->m_recordType, -1);
  EXPECT_TRUE(set.m_schemas[2]->m_attrDataIds.empty());
  ASSERT_EQ(set.m_schemaMap.count(3), 1u);
  // Both schemas stay in the list, but a lookup by index 3 leads to the later one.
  EXPECT_EQ(set.m_schemaMap[3], set.m_schemas[3]);

  const QvDsSchema& first = *set.m_schemas[2];
  ASSERT_EQ(first.m_properties.size(), 2u);
  const QvDsSchemaProperty& handleAttribute = first.m_properties[0];
  // 4294967295 is 2^32 - 1, which has the bits of -1 in a signed 32-bit number.
  EXPECT_EQ(handleAttribute.m_nameIndex, -1);
  EXPECT_EQ(handleAttribute.m_Type, 7);
  EXPECT_EQ(handleAttribute.m_flags, 8);
  EXPECT_EQ(handleAttribute.m_dxfPropFlag, 1);
  ASSERT_TRUE(handleAttribute.m_default.hasValue());
  EXPECT_EQ(handleAttribute.m_default.m_type, 7);
  EXPECT_EQ(ResBufHelper::getInt8(handleAttribute.m_default.m_value.get()), 3);
  // A schema item without its type has type 13 and no value.
  EXPECT_EQ(first.m_properties[1].m_default.m_type, 13);
  EXPECT_FALSE(first.m_properties[1].m_default.hasValue());

  const QvDsSchema& second = *set.m_schemas[3];
  ASSERT_EQ(second.m_attributes.size(), 1u);
  EXPECT_EQ(second.m_attributes[0].m_id, -1);
  EXPECT_EQ(second.m_attributes[0].m_schemaIndex, 2);
  EXPECT_TRUE(ResBufHelper::getBool(second.m_attributes[0].m_data.m_value.get()));
}

// A property's own attributes come inside its element, after its default.
TEST(XmlDsSchemas, APropertyKeepsItsAttributes) {
  // The attribute's SchemaIndex 4 differs from the enclosing schema's index 0, so the two cannot
  // be mistaken for each other.
  const std::string property =
      "<DsProperty><Name value=\"AcDbDs::ID\"/><Type value=\"10\"/><DsAttribute><IdName value=\"I\"/>"
      "<SchemaIndex value=\"4\"/>" +
      item("AcDs:Indexable", 1, "<DsValue value=\"1\"/>") + "</DsAttribute></DsProperty>";
  QVDbDatabase db(false, true);
  ASSERT_EQ(readXmlText(db, withDataStorage("<DsSchemes>" + schema(0, "AcDb_Thumbnail_Schema", property) +
                                            "</DsSchemes>")),
            QVDB::eOk);
  QVDataStorage::QvDsRecordsSet& set = setOf(db);
  ASSERT_FALSE(set.m_schemas.empty());
  const QvDsSchema& read = *set.m_schemas[0];
  ASSERT_EQ(read.m_properties.size(), 1u);
  ASSERT_EQ(read.m_properties[0].m_attributes.size(), 1u);
  EXPECT_EQ(read.m_properties[0].m_attributes[0].m_schemaIndex, 4);
  // The attribute belongs to the property alone and must not also land in the schema around it.
  EXPECT_TRUE(read.m_attributes.empty());
}

TEST(XmlDsSchemas, EveryDsSchemesAppendsTheEightAttributeDataEntries) {
  for (int count : {1, 2}) {
    std::string section;
    for (int i = 0; i < count; ++i)
      section += "<DsSchemes/>";
    QVDbDatabase db(false, true);
    // Positions are counted from here, so the test does not depend on a new database starting with
    // an empty list.
    const unsigned before = setOf(db).m_attrData.size();
    ASSERT_EQ(readXmlText(db, withDataStorage(section)), QVDB::eOk);
    const QVArray<QvDsSchemaAttributeData>& data = setOf(db).m_attrData;
    // The entries are added again for each DsSchemes, even an empty one: 8 after one element, 16
    // after two.
    ASSERT_EQ(data.size(), before + 8u * count);
    // The same four ids come twice, and each fourth entry has the value 0 while the others have 1.
    // These checks look at the first eight entries; a second group is covered by the size.
    const std::uint32_t entries[] = {2, 3, 4, 5, 2, 3, 4, 5};
    const std::int32_t values[] = {1, 1, 1, 0, 1, 1, 1, 0};
    for (unsigned i = 0; i < 8; ++i) {
      EXPECT_EQ(data[before + i].m_entryId, entries[i]);
      EXPECT_EQ(data[before + i].m_DataSize, 8);
      EXPECT_EQ(data[before + i].m_value, values[i]);
    }
  }
}

}  // namespace

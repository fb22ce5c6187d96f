// The ACDSDATA sections of real R2013 and later DXF drawings read through
// the data-storage schema and record objects: every object reads, the
// thumbnails and ACIS data land under their handles with all their bytes,
// and a record written again gives the groups it was read from.
#include <QV/Base/DxfCode.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/RWStream.h>

#include "DatabaseImpl.h"
#include "QvTestData.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using QVDataStorage::QvDsRecordsSet;
using qvtest::DxfItem;

// The carriage return is in the trailing set because the files are read in binary mode, where CRLF
// lines keep it. For a line holding just "\r", last is npos, the length wraps round to 0, and the
// result is empty.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  const size_t last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The value stays raw text until itemOf types it by its code, so the expected data of a record can
// be taken from the same groups without going through a filer.
struct Group {
  int code = 0;
  std::string value;
};

// The groups of the file's ACDSDATA section, from its first object to ENDSEC.
std::vector<Group> dataStorageGroups(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<Group> groups;
  std::string code;
  std::string value;
  bool inside = false;
  // Codes and values alternate line by line, so reading has to start at the top of the file and
  // take two lines at a time. One line too many or too few would turn values into codes.
  while (std::getline(in, code) && std::getline(in, value)) {
    Group group{std::atoi(trimmed(code).c_str()), trimmed(value)};
    if (!inside) {
      // The group that names the section switches collecting on and is itself not kept. A file
      // without the section gives an empty result.
      inside = group.code == 2 && group.value == "ACDSDATA";
      continue;
    }
    if (group.code == 0 && group.value == "ENDSEC")
      break;
    // The section's own 70 and 71 come before its first object.
    if (groups.empty() && group.code != 0)
      continue;
    groups.push_back(group);
  }
  return groups;
}

// In binary mode the newline before the name is there with both LF and CRLF line ends. This is a
// quick text search; the test itself asserts that the section holds objects.
bool hasDataStorage(const qvtest::Drawing& d) {
  std::ifstream in(d.fullPath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find("\nACDSDATA") != std::string::npos;
}

// Two digits make one byte, so "1F8B" gives 0x1F and 0x8B. A single digit left at the end is
// dropped.
QVDB::BinaryData hexBytes(const std::string& text) {
  QVDB::BinaryData bytes;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
  return bytes;
}

// A group as the ASCII filer would hand it over, typed by its code.
DxfItem itemOf(const Group& group) {
  switch (QVDxfCode::GetType(group.code)) {
    case QVDxfCode::Name:
    case QVDxfCode::String:
    case QVDxfCode::LayerName:
      return DxfItem::ofText(group.code, QVDB::String(std::wstring(group.value.begin(), group.value.end()).c_str()));
    // Handles and object ids are hexadecimal text, so "1F" is 31. Read by the default branch they
    // would be parsed as decimal.
    case QVDxfCode::Handle:
    case QVDxfCode::ObjectId:
    case QVDxfCode::SoftPointerId:
    case QVDxfCode::HardPointerId:
    case QVDxfCode::SoftOwnershipId:
    case QVDxfCode::HardOwnershipId:
      return DxfItem::ofInt(group.code, static_cast<long>(std::strtoull(group.value.c_str(), nullptr, 16)), "Handle");
    case QVDxfCode::BinaryChunk: {
      // The integer stays 0 and the data goes into bytes, so a comparison of integers says nothing
      // about a chunk.
      DxfItem item = DxfItem::ofInt(group.code, 0, "BinaryChunk");
      item.bytes = hexBytes(group.value);
      return item;
    }
    case QVDxfCode::Double:
    case QVDxfCode::Angle:
      return DxfItem::ofDouble(group.code, std::atof(group.value.c_str()));
    // Codes of the remaining types are read as decimal numbers and labelled "Int32", whatever
    // their width.
    default:
      return DxfItem::ofInt(group.code, std::atol(group.value.c_str()), "Int32");
  }
}

// The items are what the filer replays to the object under test. The fields after them are taken
// straight from the raw groups and serve as the expected values once the object is loaded.
struct Object {
  std::string name;
  std::vector<DxfItem> items;
  // For records: the data column's name, its byte count and its bytes.
  std::string dataColumn;
  // -1 means that no group 94 was seen. Cast to unsigned for the size check it becomes a huge
  // number, so a missing count fails the test.
  long byteCount = -1;
  std::uint64_t handle = 0;
  QVDB::BinaryData bytes;
};

std::vector<Object> objectsOf(const std::vector<Group>& groups) {
  std::vector<Object> objects;
  for (const Group& group : groups) {
    if (group.code == 0) {
      objects.push_back(Object{group.value, {}, {}, -1, 0, {}});
      continue;
    }
    // There is an object to add to because dataStorageGroups drops everything before the first
    // group 0.
    Object& object = objects.back();
    object.items.push_back(itemOf(group));
    if (object.name != "ACDSRECORD")
      continue;
    // A later group 2 overwrites an earlier one, so the column named last is the one kept. The 310
    // chunks are joined in file order.
    if (group.code == 2)
      object.dataColumn = group.value;
    else if (group.code == 94)
      object.byteCount = std::atol(group.value.c_str());
    else if (group.code == 320)
      object.handle = std::strtoull(group.value.c_str(), nullptr, 16);
    else if (group.code == 310)
      for (unsigned char b : hexBytes(group.value))
        object.bytes.push_back(b);
  }
  return objects;
}

class DsDxfDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DsDxfDrawings, SectionReadsIntoTheRecordSet) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  const std::vector<Object> objects = objectsOf(dataStorageGroups(drawing.fullPath()));
  ASSERT_FALSE(objects.empty());

  QVDbDatabase db(false, false);
  // The sizes checked at the end are compared with the counts made here, so the set has to start
  // out empty.
  QvDsRecordsSet& set = QVDbDatabaseImpl::getImpl(&db)->dsRecordsSet();
  size_t schemas = 0;
  // Index 0 counts thumbnails and index 1 ACIS records.
  size_t records[2] = {0, 0};
  for (const Object& object : objects) {
    SCOPED_TRACE(object.name);
    qvtest::RecordingDxfFiler filer(object.items);
    QvDsObject* loaded = nullptr;
    if (object.name == "ACDSSCHEMA") {
      loaded = new QvDsSchema;
      ++schemas;
    } else {
      ASSERT_EQ("ACDSRECORD", object.name);
      loaded = new QvDsRecord;
      ASSERT_TRUE(object.dataColumn == "ASM_Data" || object.dataColumn == "Thumbnail_Data") << object.dataColumn;
      ++records[object.dataColumn == "ASM_Data" ? 1 : 0];
    }
    // Nothing here adds the object to the set or deletes it. After setDb, DxfInFields and
    // EndLoading, in that order, it is expected to be found in the set of this database.
    loaded->setDb(&db);
    ASSERT_EQ(QVDB::eOk, loaded->DxfInFields(&filer));
    // A reader that stopped early could still return eOk, so the filer must have no groups left.
    EXPECT_EQ(0u, filer.remaining());
    if (object.name == "ACDSRECORD") {
      // Written again: the same groups, the bytes in one chunk.
      qvtest::RecordingDxfFiler out;
      EXPECT_EQ(QVDB::eOk, loaded->DxfOutFields(&out));
      // The file may spread the data over many 310 groups, but the output has seven leading groups
      // and one chunk. The seven are compared one by one with what was read, and the chunk by its
      // byte count.
      ASSERT_EQ(8u, out.items().size());
      for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(object.items[i].code, out.items()[i].code) << i;
        EXPECT_EQ(object.items[i].integer, out.items()[i].integer) << i;
        EXPECT_TRUE(object.items[i].text == out.items()[i].text) << i;
      }
      EXPECT_EQ(object.bytes.size(), out.items()[7].bytes.size());
    }
    loaded->EndLoading();
  }

  EXPECT_EQ(schemas, set.m_schemas.size());
  // Equal sizes of the list and the map show that no two schemas fell on the same map key.
  EXPECT_EQ(schemas, set.m_schemaMap.size());
  EXPECT_TRUE(set.m_schemas[0]->m_name == "AcDb_Thumbnail_Schema");
  EXPECT_EQ(records[0] + records[1], set.m_records.size());
  EXPECT_EQ(records[0], set.dsRecords(kDsThumbnailRecord).size());
  EXPECT_EQ(records[1], set.dsRecords(kDsAcisRecord).size());
  // The lookup runs in a second pass, after all objects are loaded, so it also shows that records
  // read later did not displace earlier ones.
  for (const Object& object : objects) {
    if (object.name != "ACDSRECORD")
      continue;
    SCOPED_TRACE(object.handle);
    const QvDsRecordType type = object.dataColumn == "ASM_Data" ? kDsAcisRecord : kDsThumbnailRecord;
    std::shared_ptr<QVDbRWStream> stream = set.extractDsAcisData(type, QVDbHandle(object.handle));
    ASSERT_TRUE(stream);
    // The size is held against the count the file itself states in group 94, not against the bytes
    // decoded here.
    ASSERT_EQ(static_cast<std::uint64_t>(object.byteCount), stream->GetSize());
    // "ACIS BinaryFile" has 15 characters and "ASM BinaryFile" has 14, so 15 bytes are read and
    // the shorter name is compared with the first 14.
    std::string head(15, '\0');
    stream->GetBytes(&head[0], 15);
    // SAB data (of older and newer modelers) and PNG images.
    if (type == kDsAcisRecord)
      EXPECT_TRUE(head == "ACIS BinaryFile" || head.substr(0, 14) == "ASM BinaryFile") << head;
    else
      EXPECT_EQ("\x89PNG", head.substr(0, 4));
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, DsDxfDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // The filter runs while the tests are being registered. The cheap
                           // checks of type and version come first, so hasDataStorage reads whole
                           // files only for drawings that pass them.
                           return d.type == "DXF" && (d.version == "AC1027" || d.version == "AC1032") &&
                                  hasDataStorage(d);
                         })),
                         qvtest::DrawingName());

}  // namespace

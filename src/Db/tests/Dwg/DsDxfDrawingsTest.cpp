// The ACDSDATA sections of real R2013 and later DXF drawings read through
// the data-storage schema and record objects: every object reads, the
// thumbnails and ACIS data land under their handles with all their bytes,
// and a record written again gives the groups it was read from.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DsRecord.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/DsSchema.h>
#include <QV/Db/RWStream.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DsDxfSections.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QVDataStorage::QvDsRecordsSet;
using qvtest::DsDxfObject;

class DsDxfDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

// The first loop loads each object and hands it over, and the second looks up each record by
// handle. Keeping them apart means the lookups run against the full set, so a later record that
// disturbed an earlier one would show.
TEST_P(DsDxfDrawings, SectionReadsIntoTheRecordSet) {
  const qvtest::Drawing& drawing = GetParam();
  QV_REQUIRE_DRAWING(drawing);
  const std::vector<DsDxfObject> objects = qvtest::dsDxfObjects(drawing.fullPath());
  ASSERT_FALSE(objects.empty());

  QVDbDatabase db(false, false);
  QvDsRecordsSet& set = QVDbDatabaseImpl::getImpl(&db)->dsRecordsSet();
  size_t schemas = 0;
  // Slot 0 counts thumbnail records and slot 1 ACIS records, the same split that the two maps of
  // the set are checked against below.
  size_t records[2] = {0, 0};
  for (const DsDxfObject& object : objects) {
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
    // The database must be set before EndLoading, because that call puts the object into the
    // record set of this database. The pointer is not used after it.
    loaded->setDb(&db);
    ASSERT_EQ(QVDB::eOk, loaded->DxfInFields(&filer));
    EXPECT_EQ(0u, filer.remaining());
    if (object.name == "ACDSRECORD") {
      // Written again: the same groups, the bytes in one chunk.
      qvtest::RecordingDxfFiler out;
      EXPECT_EQ(QVDB::eOk, loaded->DxfOutFields(&out));
      // Eight groups are 90, then 2, 280 and 320 for the handle column, then 2, 280, 94 and 310
      // for the data column. Only the first seven are compared one by one. The drawing may split
      // its bytes over several 310 groups, so for the last one the total size is compared.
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
  EXPECT_EQ(schemas, set.m_schemaMap.size());
  EXPECT_TRUE(set.m_schemas[0]->m_name == "AcDb_Thumbnail_Schema");
  EXPECT_EQ(records[0] + records[1], set.m_records.size());
  EXPECT_EQ(records[0], set.dsRecords(kDsThumbnailRecord).size());
  EXPECT_EQ(records[1], set.dsRecords(kDsAcisRecord).size());
  for (const DsDxfObject& object : objects) {
    if (object.name != "ACDSRECORD")
      continue;
    SCOPED_TRACE(object.handle);
    const QvDsRecordType type = object.dataColumn == "ASM_Data" ? kDsAcisRecord : kDsThumbnailRecord;
    std::shared_ptr<QVDbRWStream> stream = set.extractDsAcisData(type, QVDbHandle(object.handle));
    ASSERT_TRUE(stream);
    ASSERT_EQ(static_cast<std::uint64_t>(object.byteCount), stream->GetSize());
    // "ACIS BinaryFile" has 15 characters and "ASM BinaryFile" has 14, so 15 bytes are read and
    // the second signature is compared on the first 14. The PNG check needs four.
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
                           // The type and version tests come first, so the section lookup is only
                           // made for DXF drawings of these two versions.
                           return d.type == "DXF" && (d.version == "AC1027" || d.version == "AC1032") &&
                                  qvtest::cachedFileFact("dsdata", d.fullPath(), [&] {
                                    return qvtest::hasDsDxfSection(d.fullPath());
                                  }) != 0;
                         })),
                         qvtest::DrawingName());

}  // namespace

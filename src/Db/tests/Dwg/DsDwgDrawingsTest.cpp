// The data-storage sections of real R2013 and later DWG drawings, read by
// the file reading: the schemas and records arrive in the database's record
// set, they hold what the drawing's DXF twin holds, and the set written as
// a new section reads back the same.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/R32FileRWManager.h>
#include <QV/Db/RWBinaryRamBuf.h>
#include <QV/Db/RWStream.h>

#include "Database/DatabaseImpl.h"
#include "Dwg/DsManager.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DsDxfSections.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

using QVDataStorage::QvDsRecordsSet;
using Bytes = std::vector<unsigned char>;
// (record type, handle) to the bytes of each record in map order.
using Contents = std::map<std::pair<int, std::uint64_t>, std::vector<Bytes>>;

QvDsRecordsSet& recordsOf(QVDbDatabase& db) { return QVDbDatabaseImpl::getImpl(&db)->dsRecordsSet(); }

Contents contentsOf(QvDsRecordsSet& set) {
  Contents contents;
  for (QvDsRecordType type : {kDsThumbnailRecord, kDsAcisRecord}) {
    for (const auto& record : set.dsRecords(type)) {
      std::shared_ptr<QVDbRWStream> stream = record.second->GetData(set.m_stream);
      Bytes bytes(static_cast<size_t>(stream->GetSize()));
      stream->Seek(0, QVDB::kSeekFromStart);
      if (!bytes.empty())
        stream->GetBytes(bytes.data(), static_cast<unsigned>(bytes.size()));
      contents[{type, static_cast<std::uint64_t>(record.first)}].push_back(bytes);
    }
  }
  return contents;
}

std::string twinOf(const std::string& dwg) { return dwg.substr(0, dwg.size() - 4) + ".dxf"; }

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

class DsDwgDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DsDwgDrawings, SectionFillsTheRecordSet) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  const std::string path = d.fullPath();
  QVDbDatabase db(false, true);
  qvtest::clearLoggedLines();
  ASSERT_EQ(QVDB::eOk, db.ReadFile(std::wstring(path.begin(), path.end()).c_str()));
  for (const std::string& line : qvtest::loggedLines("core"))
    EXPECT_EQ(std::string::npos, line.find("AcDb:AcDsPrototype_1b:")) << line;
  auto* manager = dynamic_cast<R32FileRWManager*>(QVDbDatabaseImpl::getImpl(&db)->fileManager());
  ASSERT_NE(nullptr, manager);
  QvDsRecordsSet& set = recordsOf(db);
  EXPECT_EQ(nullptr, set.m_stream);

  QVDB::BinaryData section;
  if (manager->GetSectionData(QVDB::String(L"AcDb:AcDsPrototype_1b"), section) != 0 || section.empty()) {
    EXPECT_TRUE(set.m_schemas.empty());
    EXPECT_TRUE(set.empty());
    return;
  }
  ASSERT_FALSE(set.m_schemas.empty());
  EXPECT_TRUE(set.m_schemaMap.at(0)->m_name == "AcDb_Thumbnail_Schema");
  const Contents read = contentsOf(set);

  // The DXF twin holds records of the same objects. It is a save of its
  // own: thumbnails are drawn again and ACIS data carry their own stamps,
  // so the bytes agree in kind (their leading signature), not one by one.
  if (fileExists(twinOf(path))) {
    Contents twin;
    for (const qvtest::DsDxfObject& object : qvtest::dsDxfObjects(twinOf(path))) {
      if (object.name != "ACDSRECORD")
        continue;
      const int type = object.dataColumn == "ASM_Data" ? kDsAcisRecord : kDsThumbnailRecord;
      twin[{type, object.handle}].push_back(Bytes(object.bytes.begin(), object.bytes.end()));
    }
    EXPECT_EQ(twin.size(), read.size());
    for (const auto& entry : twin) {
      SCOPED_TRACE(entry.first.second);
      ASSERT_EQ(1u, read.count(entry.first));
      const std::vector<Bytes>& ours = read.at(entry.first);
      ASSERT_EQ(entry.second.size(), ours.size());
      for (size_t i = 0; i < ours.size(); ++i) {
        ASSERT_GE(ours[i].size(), 14u);
        EXPECT_EQ(Bytes(entry.second[i].begin(), entry.second[i].begin() + 14), Bytes(ours[i].begin(), ours[i].begin() + 14));
      }
    }
  }

  // Written again and read into a new database: the same records.
  QVDbRWBinaryRamBuf ram;
  QVDbRWStream out(ram);
  {
    QvDsManager writer;
    writer.SetDb(&db);
    writer.SetBuf(&out);
    ASSERT_EQ(QVDB::eOk, writer.DsOut());
  }
  QVDbDatabase again(false, false);
  out.Seek(0, QVDB::kSeekFromStart);
  QvDsManager reader;
  reader.SetDb(&again);
  reader.SetBuf(&out);
  const QVDB::ErrorStatus status = reader.DsIn();
  EXPECT_EQ(set.empty() ? QVDB::eNotHandled : QVDB::eOk, status);
  EXPECT_EQ(read, contentsOf(recordsOf(again)));
  EXPECT_EQ(6u, recordsOf(again).m_schemas.size());
}

// A DXF save leaves the records to the database: a DWG saved after it
// still has its data-storage section, with the records read. The schemas
// read go into the DXF file as they are, not replaced by the built-in ones.
TEST_P(DsDwgDrawings, RecordsAndSchemasOutliveADxfSave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  const std::string path = d.fullPath();
  QVDbDatabase db(false, true);
  ASSERT_EQ(QVDB::eOk, db.ReadFile(std::wstring(path.begin(), path.end()).c_str()));
  const Contents read = contentsOf(recordsOf(db));
  if (read.empty())
    return;
  QvDsRecordsSet& set = recordsOf(db);
  ASSERT_FALSE(set.m_schemas.empty());
  // A schema of its own, as another writer may store it.
  set.m_schemas.front()->m_name = AnsiString("AcDb_Own_Schema");
  char folder[] = "/tmp/qvdsdxfXXXXXX";
  ASSERT_NE(nullptr, mkdtemp(folder));
  const std::string dxf = std::string(folder) + "/saved.dxf";
  const std::string dwg = std::string(folder) + "/saved.dwg";
  EXPECT_EQ(QVDB::eOk, db.dxfOut(std::wstring(dxf.begin(), dxf.end()).c_str(), 16, QVDB::kDHL_1032));
  EXPECT_EQ(read, contentsOf(recordsOf(db)));
  bool written = false;
  for (const qvtest::DsDxfObject& object : qvtest::dsDxfObjects(dxf))
    for (const qvtest::DxfItem& item : object.items)
      written = written || (object.name == "ACDSSCHEMA" && item.text == QVDB::String(L"AcDb_Own_Schema"));
  EXPECT_TRUE(written);
  EXPECT_EQ(std::string(set.m_schemas.front()->m_name.c_str()), "AcDb_Own_Schema");
  EXPECT_EQ(QVDB::eOk, db.saveAs(std::wstring(dwg.begin(), dwg.end()).c_str(), false, QVDB::kDHL_1032, nullptr));
  QVDbDatabase again(false, true);
  const QVDB::ErrorStatus status = again.ReadFile(std::wstring(dwg.begin(), dwg.end()).c_str());
  EXPECT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
  Contents back = contentsOf(recordsOf(again));
  EXPECT_EQ(read, back);
  std::remove(dxf.c_str());
  std::remove(dwg.c_str());
  rmdir(folder);
}

INSTANTIATE_TEST_SUITE_P(Shared, DsDwgDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace

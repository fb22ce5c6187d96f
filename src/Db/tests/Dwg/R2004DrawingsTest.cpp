// Real AC1018 to AC1032 drawings open through the database's file reading:
// the pages, sections, classes, header variables, object map, drawing
// properties and preview are read, and the header's handle seed lies above
// every handle of the object map.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLayerTable.h>
#include <QV/Db/FileSectionR32.h>
#include <QV/Db/R32FileRWManager.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"
#include "support/FakeSymbolTables.h"
#include "support/TestObjects.h"

#include <QV/Logger/Log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class R2004Drawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(R2004Drawings, OpenWithEveryPartRead) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  const std::string path = d.fullPath();
  QVDbDatabase db(false, true);
  QVDB::ErrorStatus status = QVDB::eOk;
  ASSERT_NO_THROW(status = db.ReadFile(std::wstring(path.begin(), path.end()).c_str()));
  EXPECT_EQ(status, QVDB::eOk);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  auto* manager = dynamic_cast<R32FileRWManager*>(impl->fileManager());
  ASSERT_NE(manager, nullptr);

  QVDbIncrementalInfoR32* info = manager->ii();
  EXPECT_FALSE(info->m_pages.empty());
  for (const wchar_t* name : {L"AcDb:Header", L"AcDb:Classes", L"AcDb:Handles", L"AcDb:AcDbObjects"}) {
    QVDbFileSectionR32* section = info->section(QVDB::String(name));
    ASSERT_NE(section, nullptr) << Log::wconv(name);
    EXPECT_GT(section->GetSize(), 0u);
  }
  EXPECT_FALSE(impl->classes().empty());
  ASSERT_FALSE(manager->objectMap().empty());
  const FileRWManager::LoadCounts& counts = manager->loadCounts();
  EXPECT_EQ(counts.records, manager->objectMap().size());
  EXPECT_EQ(counts.skipped, 0u);
  EXPECT_GT(counts.objects, 0u);

  std::uint64_t highest = 0;
  for (const SimpleStub& entry : manager->objectMap())
    highest = std::max(highest, entry.m_handle);
  EXPECT_GT(static_cast<std::uint64_t>(impl->handseed()), highest);
  EXPECT_FALSE(impl->appInfo().name.isEmpty());

  // A preview section that lists pictures gives a thumbnail.
  QVDB::BinaryData preview;
  if (manager->GetSectionData(QVDB::String(L"AcDb:Preview"), preview) == 0 && preview.size() > 20 &&
      preview[20] != 0 && preview[20] <= 3) {
    EXPECT_GT(impl->thumbnailImage().getNumEntries(), 0);
  }
}

// Writers that leave the first bytes' code page 0 ("undefined") are common:
// the 8-bit texts of the classes and the header are read in the page the
// database has, so the class-numbered objects read.
TEST(R2004Drawings, AFileWithoutACodePageReadsItsClassesAndTexts) {
  qvtest::registerObjectClasses();
  QVDbDatabase source(true, true);
  QVDbDatabaseImpl::getImpl(&source)->setDWGCODEPAGE(QVDB::CODE_PAGE_ANSI_1252);
  qvtest::FakeSymbolTables().addLayer(source, L"Stra\u00DFe");
  qvtest::TempFile file(".dwg");
  ASSERT_EQ(source.saveAs(file.widePath().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(25), nullptr), QVDB::eOk);
  // The classes the file lists, read with its code page.
  QVDbDatabase withPage(false, true);
  ASSERT_EQ(withPage.ReadFile(file.widePath().c_str()), QVDB::eOk);
  std::string bytes = file.read();
  ASSERT_GT(bytes.size(), 0x80u);
  bytes[0x13] = 0;
  bytes[0x14] = 0;
  file.write(bytes);

  QVDbDatabase db(false, true);
  ASSERT_EQ(db.ReadFile(file.widePath().c_str()), QVDB::eOk);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  EXPECT_EQ(impl->classes().size(), QVDbDatabaseImpl::getImpl(&withPage)->classes().size());
  EXPECT_GT(impl->classes().size(), 0u);
  EXPECT_EQ(impl->fileManager()->loadCounts().failed, 0u);
  auto* layers = db.getLayerTableId().openObject<QVDbLayerTable>();
  ASSERT_NE(layers, nullptr);
  EXPECT_TRUE(layers->has(L"Stra\u00DFe"));
}

TEST(R2004Drawings, ADrawingOfAnotherWriterWithoutACodePageReadsWhole) {
  qvtest::Drawing d;
  d.folder = "ezdwg";
  d.path = "test_dwg/polyline2d_old_2004.dwg";
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  const std::string path = d.fullPath();
  QVDbDatabase db(false, true);
  ASSERT_EQ(db.ReadFile(std::wstring(path.begin(), path.end()).c_str()), QVDB::eOk);
  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  EXPECT_EQ(impl->classes().size(), 8u);
  const FileRWManager::LoadCounts& counts = impl->fileManager()->loadCounts();
  EXPECT_EQ(counts.failed, 0u);
  EXPECT_EQ(counts.skipped, 0u);
}

INSTANTIATE_TEST_SUITE_P(Shared, R2004Drawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1018", "AC1024", "AC1027", "AC1032"})),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.testName(); });

}  // namespace

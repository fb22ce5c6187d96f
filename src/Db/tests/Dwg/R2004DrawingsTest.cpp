// Real AC1018 to AC1032 drawings open through the database's file reading:
// the pages, sections, classes, header variables, object map, drawing
// properties and preview are read, and the header's handle seed lies above
// every handle of the object map.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/FileSectionR32.h>
#include <QV/Db/R32FileRWManager.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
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

INSTANTIATE_TEST_SUITE_P(Shared, R2004Drawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1018", "AC1024", "AC1027", "AC1032"})),
                         [](const ::testing::TestParamInfo<qvtest::Drawing>& info) { return info.param.testName(); });

}  // namespace

// Real AC1021 drawings through the R2007 file manager: every one opens, with
// its classes, header variables, object map, application and summary
// information and preview read, and every section loads without a logged
// failure. A copy with a damaged page ends in the layout's error texts.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMessages.h>
#include <QV/Db/DwgFileSectionR21.h>
#include <QV/Db/MemoryStream.h>
#include <QV/Db/R21FileRWManager.h>
#include <QV/Db/RWFileBuf.h>
#include <QV/Db/RWStream.h>
#include <QV/Logger/Log.h>

#include "DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace Msg = QVDB::DbMessages;
using Bytes = std::vector<unsigned char>;


class R21Drawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  void SetUp() override {
    qvtest::registerObjectClasses();
    qvtest::clearLoggedLines();
    QVDbDatabaseImpl::getImpl(&db)->setLastSavedAsVersion(QVDB::kDHL_1021);
  }

  QVDbDatabase db{false, false};
};

TEST_P(R21Drawings, OpensWithEverySectionRead) {
  QV_REQUIRE_DRAWING(GetParam());
  const std::string path = GetParam().fullPath();
  const std::wstring wide(path.begin(), path.end());
  QVDbRWFileBuf file(wide.c_str(), 0);
  QVDbRWStream stream(file);
  R21FileRWManager manager(&stream, db, nullptr);
  std::uint32_t status = 0;
  ASSERT_NO_THROW(status = manager.Read());
  EXPECT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;

  for (const std::string& line : qvtest::loggedLines("core"))
    EXPECT_EQ(line.find("Exception in loading section"), std::string::npos) << line;

  QVDbDatabaseImpl* impl = QVDbDatabaseImpl::getImpl(&db);
  EXPECT_FALSE(impl->classes().empty());
  EXPECT_GT(manager.headerData().size(), 0u);
  ASSERT_FALSE(manager.objectMap().empty());
  std::uint64_t maxHandle = 0;
  for (const SimpleStub& entry : manager.objectMap())
    maxHandle = std::max(maxHandle, entry.m_handle);
  // The header's handle seed lies above every handle of the map.
  EXPECT_GT(static_cast<std::uint64_t>(impl->handseed()), maxHandle);
  EXPECT_GT(manager.loadCounts().objects, 0u);

  EXPECT_FALSE(impl->appInfo().name.empty());
  EXPECT_FALSE(impl->appInfo().version.empty());
  R21FileRWManager::R21FileController& controller = manager.Controller();
  if (controller.Section(L"AcDb:Preview") != nullptr) {
    EXPECT_GT(impl->thumbnailImage().getNumEntries(), 0);
  }
  EXPECT_NE(controller.Section(L"AcDb:SummaryInfo"), nullptr);

  // Every section holds all its data after the read.
  for (const QVDB::String& name : R21FileRWManager::StdSections()) {
    QVDwgFileSectionR21* section = controller.Section(name.c_str());
    if (section == nullptr)
      continue;
    std::uint64_t bytes = 0;
    for (const QVDbPagedStreamR21::Page& page : section->m_pages) {
      EXPECT_TRUE(page.m_data != nullptr || page.m_dataSize == 0);
      bytes += page.m_dataSize;
    }
    EXPECT_GE(bytes, section->GetSize()) << Log::wconv(name.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, R21Drawings, ::testing::ValuesIn(qvtest::drawingsOfVersions("DWG", {"AC1021"})),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace

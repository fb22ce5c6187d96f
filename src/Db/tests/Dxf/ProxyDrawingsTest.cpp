// The proxy entities of the shared drawings draw their saved graphics: each
// one with records hands the world draw primitives and nothing is logged
// on the graphics channel.
#include <QV/Base/DbStub.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbProxyEntity.h>
#include <QV/Db/HandleTree.h>
#include <QV/Db/HandleTreeIterator.h>

#include "Database/DatabaseImpl.h"
#include "Entity/EntityImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"
#include "support/RecordingDraw.h"
#include "support/TestObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kProxyDrawings = {
    "test/test-data/2013/gh109_1.dwg", "test/test-data/2013/gh109_1.dxf", "test/test-data/2004/Surface.dwg",
    "test/test-data/2007/Leader.dwg",  "test/test-data/example_2007.dwg", "test/test-data/r14/Leader.dxf",
};

std::vector<QVDbProxyEntity*> proxyEntitiesOf(QVDbDatabase& db) {
  std::vector<QVDbProxyEntity*> proxies;
  for (QVHandleTreeIterator it(QVDbDatabaseImpl::getImpl(&db)->handleTree()); !it.done(); it.step()) {
    QVDbStub* stub = it.getCurrentObjectId();
    if (stub == nullptr)
      continue;
    auto* proxy = dynamic_cast<QVDbProxyEntity*>(QVDbObjectId(stub).openObject());
    if (proxy != nullptr && !proxy->isErased())
      proxies.push_back(proxy);
  }
  return proxies;
}

std::uint32_t recordCount(QVDbProxyEntity* proxy) {
  const QVDB::BinaryData& data = QVDbEntityImpl::getImpl(proxy)->getGraphicData();
  std::uint32_t count = 0;
  if (data.size() >= 8)
    std::memcpy(&count, data.data() + 4, 4);
  return count;
}

class ProxyDrawings : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(ProxyDrawings, EveryProxyEntityDrawsItsGraphics) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::registerObjectClasses();
  const std::string path = d.fullPath();
  std::unique_ptr<QVDbDatabase> db;
  if (d.type == "DWG") {
    db = std::make_unique<QVDbDatabase>(false, true);
    ASSERT_EQ(QVDB::eOk, db->ReadFile(std::wstring(path.begin(), path.end()).c_str()));
  } else {
    qvtest::DxfRead read = qvtest::readDxfFile(path);
    ASSERT_EQ(read.status, QVDB::eOk);
    db = std::move(read.db);
  }
  const std::vector<QVDbProxyEntity*> proxies = proxyEntitiesOf(*db);
  ASSERT_FALSE(proxies.empty());
  int drawn = 0;
  for (QVDbProxyEntity* proxy : proxies) {
    SCOPED_TRACE(static_cast<std::uint64_t>(proxy->GetDbHandle()));
    if (QVDbEntityImpl::getImpl(proxy)->getGraphicData().empty())
      continue;
    qvtest::clearLoggedLines();
    qvtest::Recorder recorder(db.get());
    EXPECT_TRUE(proxy->worldDraw(&recorder.world()));
    // A stream of no records (the header alone) draws nothing.
    EXPECT_EQ(recorder.primitives().empty(), recordCount(proxy) == 0);
    EXPECT_EQ(qvtest::loggedLines("gi"), std::vector<std::string>());
    ++drawn;
  }
  EXPECT_GT(drawn, 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, ProxyDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.folder == "libredwg" &&
                                  std::find(kProxyDrawings.begin(), kProxyDrawings.end(), d.path) !=
                                      kProxyDrawings.end();
                         })),
                         qvtest::DrawingName());

}  // namespace

// The shared DXF drawings read through the loader: every file of a version
// the engine reads loads, older and binary files are refused with their
// status, and the drawings the engine writes read back.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDxfLoader.h>

#include "Database/DatabaseImpl.h"
#include "QvLogCapture.h"
#include "QvTestData.h"
#include "support/DxfLoading.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

const std::set<std::string> kReadVersions = {"AC1013", "AC1014", "AC1015", "AC1018",
                                             "AC1021", "AC1024", "AC1027", "AC1032"};

// The last lines the loader logged, to tell why a file failed.
std::string coreLog() {
  const std::vector<std::string> lines = qvtest::loggedLines("core");
  std::string text;
  for (size_t i = lines.size() > 12 ? lines.size() - 12 : 0; i < lines.size(); ++i)
    text += lines[i].substr(0, 300) + "\n";
  return text;
}

// Files damaged on purpose whose damage the loader cannot pass over: a table
// without its TABLE line.
const std::set<std::string> kDamaged = {"integration_tests/data/recover02.dxf"};

class DxfDrawingLoad : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(DxfDrawingLoad, ReadsOrRefusesWithItsStatus) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  qvtest::clearLoggedLines();
  qvtest::DxfRead read = qvtest::readDxfFile(d.fullPath());
  if (d.type == "DXF-bin") {
    EXPECT_EQ(read.status, QVDB::eUnsupportedFileFormat);
    return;
  }
  if (kReadVersions.count(d.version) == 0) {
    EXPECT_EQ(read.status, QVDB::eUnknownDxfFileFormat) << d.version;
    return;
  }
  if (kDamaged.count(d.path) != 0) {
    EXPECT_EQ(read.status, QVDB::eBadDxfFile);
    return;
  }
  EXPECT_EQ(read.status, QVDB::eOk) << coreLog();
}

INSTANTIATE_TEST_SUITE_P(Shared, DxfDrawingLoad,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           return d.type == "DXF" || d.type == "DXF-bin";
                         })),
                         qvtest::DrawingName());

}  // namespace

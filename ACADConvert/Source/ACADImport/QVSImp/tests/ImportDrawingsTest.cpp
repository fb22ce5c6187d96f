// Every shared drawing the engine reads imports through the converter as
// Tarven converts it: nothing escapes, Tarven's state comes back, and the
// model-space entities reach the converters in the engine's order.
#include "ACADRead/acadObj1.h"
#include "ImpApp.h"
#include "support/ImportFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEntity.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/InitApp.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include <tarven/Options.h>

#include <QvTestData.h>

namespace {

// What the engine holds in model space, visible entities only (the
// converters make nothing of an invisible one) and without the annotations
// of leaders (their leaders convert them); with their handles.
std::vector<std::wstring> modelSpaceClasses(const std::string& path, QVDB::ErrorStatus& status,
                                            std::set<std::uint64_t>& handles) {
  std::vector<std::wstring> classes;
  for (const imptest::ShownEntity& entity : imptest::shownModelSpace(path, status)) {
    classes.push_back(entity.kind);
    handles.insert(entity.handle);
  }
  return classes;
}

std::vector<qvtest::Drawing> importable() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DWG" || d.type == "DXF"; });
}

class ImportDrawings : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {};

TEST_P(ImportDrawings, ModelSpaceReachesTheConvertersInOrder) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDB::ErrorStatus status = QVDB::eOk;
  std::set<std::uint64_t> handles;
  const std::vector<std::wstring> expected = modelSpaceClasses(d.fullPath(), status, handles);
  tvhost::TakeEvents();
  OdDbEntity_Dumper::ClearRecords();
  const std::string full = d.fullPath();
  const std::wstring source(full.begin(), full.end());
  const std::wstring target = wpath("out.frw");
  int result = -1;
  {
    ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
    ASSERT_NO_THROW(result = converter->Convert(source, target, d.type == "DXF" ? 3 : 7, true));
  }
  const bool old = d.type == "DWG" && d.version < "AC1014";
  if (status != QVDB::eOk || old) {
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(imptest::fs::exists(path("out.frw")));
    const bool version = status == QVDB::eInvalidDwgVersion || status == QVDB::eUnknownDxfFileFormat;
    EXPECT_TRUE(logged(version ? "id=870" : "id=871")) << status;
  } else {
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(imptest::fs::exists(path("out.frw")));
    // What the walk itself handed over lies least deep; block contents
    // converted for their references lie deeper.
    std::size_t top = ~std::size_t(0);
    for (const ConversionRecord& record : OdDbEntity_Dumper::Records())
      top = std::min(top, record.depth);
    std::vector<std::wstring> recorded;
    for (const ConversionRecord& record : OdDbEntity_Dumper::Records()) {
      // What a converter reads of a block on its own is not model space's.
      if (record.depth != top || !handles.count(record.handle))
        continue;
      recorded.push_back(record.className);
      EXPECT_TRUE(record.transform);
    }
    EXPECT_EQ(recorded, expected);
  }
  // Tarven's state as before the import.
  EXPECT_EQ(int(GetFileOpt().autosave), 1);
  EXPECT_EQ(int(GetFileOpt().backup), 1);
  EXPECT_TRUE(CECore::IsApptoolOn());
  EXPECT_FALSE(ImpSettings::Exists());
}

INSTANTIATE_TEST_SUITE_P(Shared, ImportDrawings, ::testing::ValuesIn(importable()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace

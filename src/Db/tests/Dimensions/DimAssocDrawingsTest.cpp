// The dimension associativity objects of the shared drawings: each one
// lies under "ACAD_DIMASSOC" in the extension dictionary of its dimension
// and is a persistent reactor of it, as many as the DXF form holds; after
// DWG and DXF saves their groups come back unchanged.
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbDimAssoc.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbOSnapPointRef.h>

#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

bool readable(QVDB::ErrorStatus status) { return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery; }

int recordsNamed(const qvtest::Drawing& d, const std::string& name) {
  std::ifstream in(d.fullPath(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int count = 0;
  for (const char* eol : {"\n", "\r\n"}) {
    const std::string marker = std::string("  0") + eol + name + eol;
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
      ++count;
  }
  return count;
}

// The associativity objects by handle, each as its own DXF groups.
std::map<std::uint64_t, Lines> dimAssocs(QVDbDatabase& db) {
  std::map<std::uint64_t, Lines> found;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    auto* assoc = dynamic_cast<QVDbDimAssoc*>(object);
    if (assoc == nullptr)
      return;
    qvtest::RecordingDxfFiler dxf;
    assoc->dxfOutFields(&dxf);
    const Lines lines = dxf.lines();
    const auto marker = std::find(lines.begin(), lines.end(), "100 String AcDbDimAssoc");
    found[handle] = Lines(marker, lines.end());
  });
  return found;
}

std::map<std::uint64_t, Lines> withoutReals(std::map<std::uint64_t, Lines> groups) {
  for (auto& entry : groups)
    for (std::string& line : entry.second)
      if (line.rfind("40 ", 0) == 0 || line.rfind("10 ", 0) == 0)
        line = line.substr(0, line.find(' ', 3));
  return groups;
}

// Where the drawing keeps each object: under its dimension's extension
// dictionary, as the dimension's reactor. A failure names the handle.
void expectAttached(QVDbDatabase& db) {
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    auto* assoc = dynamic_cast<QVDbDimAssoc*>(object);
    if (assoc == nullptr)
      return;
    SCOPED_TRACE(handle);
    auto* dimension = assoc->dimObjId().openObject<QVDbDimension>(QVDB::kForRead);
    ASSERT_NE(dimension, nullptr);
    EXPECT_EQ(assoc->ownerId(), dimension->extensionDictionary());
    auto* dictionary = dimension->extensionDictionary().openObject<QVDbDictionary>(QVDB::kForRead);
    ASSERT_NE(dictionary, nullptr);
    QVDbObjectId filed;
    EXPECT_EQ(dictionary->getAt(L"ACAD_DIMASSOC", filed), QVDB::eOk);
    EXPECT_EQ(filed, assoc->objectId());
    EXPECT_TRUE(dimension->hasPersistentReactor(assoc->objectId()));
    EXPECT_NE(assoc->assocFlag(), 0);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(assoc->pointRef(i) != nullptr, (assoc->assocFlag() & (1 << i)) != 0);
  });
}

class DimAssocDrawings : public qvtest::DrawingSaves {
 protected:
  DimAssocDrawings() : DrawingSaves("qv_dimassoc_drawings_") {}
};

TEST_P(DimAssocDrawings, EachLiesWithItsDimensionAndComesBackFromDwgAndDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase source(false, true);
  if (!readable(qvtest::readDrawing(source, d)))
    GTEST_SKIP() << "not readable: damaged or of a version not read";
  const auto before = dimAssocs(source);
  // An R14 file keeps them as proxies, which come back as what they hold.
  if (d.type == "DXF" && d.version != "AC1014") {
    EXPECT_EQ(static_cast<int>(before.size()), recordsNamed(d, "DIMASSOC"));
  }
  ASSERT_FALSE(before.empty());
  expectAttached(source);

  for (int version : saveVersions(source)) {
    SCOPED_TRACE(version);
    QVDbDatabase fromDwg(false, true);
    saveAndReadBack(source, version, fromDwg);
    EXPECT_EQ(dimAssocs(fromDwg), before);
    expectAttached(fromDwg);
  }

  // DXF doubles carry the writer's precision: the saved file is compared
  // with a save of itself, and with the source in all but the reals.
  const std::filesystem::path dxf = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  QVDbDatabase fromDxf(false, true);
  ASSERT_TRUE(readable(fromDxf.ReadFile(dxf.wstring().c_str())));
  const auto once = dimAssocs(fromDxf);
  EXPECT_EQ(withoutReals(once), withoutReals(before));
  expectAttached(fromDxf);
  const std::filesystem::path again = dir / "again.dxf";
  ASSERT_EQ(fromDxf.dxfOut(again.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  QVDbDatabase twice(false, true);
  ASSERT_TRUE(readable(twice.ReadFile(again.wstring().c_str())));
  EXPECT_EQ(dimAssocs(twice), once);
}

INSTANTIATE_TEST_SUITE_P(Shared, DimAssocDrawings, ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           const std::string name = std::filesystem::path(d.path).filename().string();
                           const bool example = name.rfind("example_", 0) == 0 && name != "example_r12.dxf" &&
                                                name.find("r13") == std::string::npos;
                           return example || name == "uncommon.dxf" || name == "TS1.dxf" ||
                                  name.rfind("dimension_in_", 0) == 0;
                         })),
                         qvtest::DrawingName());

}  // namespace

// The rotated and aligned dimensions of the shared drawings: as many as
// their DXF form holds, each an object whose block opens, whose measurement
// its points give again (unless its own DIMLFAC scales it) and which draws
// its block under its transform; after a DWG save as the newest version and
// as AC1018 (to the bit) and after a DXF save (within the digits DXF keeps)
// every field and the override list read back the same; ezdxf reads the
// engine's DXF dimensions with the same points, styles and measurements.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/SymbolUtilities.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "Dimensions/DbAlignedDimensionImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "QvTestData.h"
#include "support/DrawingEntities.h"
#include "support/DrawingSaves.h"
#include "support/PythonRun.h"
#include "support/RecordingDraw.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Fields {
  int kind = 0;
  std::wstring text;
  std::wstring style;
  std::wstring block;
  QVGePoint3d defPoint;
  QVGePoint3d textPosition;
  QVGePoint3d blockPosition;
  QVGePoint3d xLine1;
  QVGePoint3d xLine2;
  QVGeVector3d normal;
  double angles[4] = {0.0, 0.0, 0.0, 0.0};
  double rotation = 0.0;
  double measurement = 0.0;
  bool flags[5] = {false, false, false, false, false};
  std::vector<std::string> overrides;
};

Fields fieldsOf(const QVDbDimension& dim) {
  const auto* impl = static_cast<const QVDbAlignedDimensionImpl*>(QVDbDimensionImpl::getImpl(&dim));
  Fields f;
  f.kind = impl->getDimTypeFlag();
  f.text = impl->dimensionText().c_str();
  f.style = QVSymbolUtilities::getSymbolName(impl->dimensionStyle()).c_str();
  f.block = QVSymbolUtilities::getSymbolName(dim.dimBlockId()).c_str();
  f.defPoint = impl->defPoint();
  f.textPosition = dim.textPosition();
  f.blockPosition = QVGePoint3d(impl->blockPosition().x, impl->blockPosition().y, impl->elevation());
  f.xLine1 = impl->xLine1Point();
  f.xLine2 = impl->xLine2Point();
  f.normal = impl->normal();
  const double angles[] = {impl->textRotation(), impl->horizontalRotation(), impl->blockRotation(), impl->oblique()};
  std::copy(std::begin(angles), std::end(angles), f.angles);
  if (const auto* rotated = dynamic_cast<const QVDbRotatedDimension*>(&dim))
    f.rotation = rotated->rotation();
  f.measurement = impl->getMeasurement();
  const bool flags[] = {impl->userTextPositionFlag(), impl->singleReferenced(), impl->xOrdinate(),
                        impl->flipFirstArrow(), impl->flipSecondArrow()};
  std::copy(std::begin(flags), std::end(flags), f.flags);
  resbuf* acad = dim.xData(L"ACAD");
  f.overrides = qvtest::describeChain(acad);
  relRb(acad);
  return f;
}

bool close(double a, double b, bool exact) {
  return exact ? a == b : std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}
bool close(const QVGePoint3d& a, const QVGePoint3d& b, bool exact) {
  return close(a.x, b.x, exact) && close(a.y, b.y, exact) && close(a.z, b.z, exact);
}

// What differs, empty when nothing does. The text position and the block
// position come back through the plane, within rounding.
std::string difference(const Fields& a, const Fields& b, bool exact) {
  if (a.kind != b.kind)
    return "kind";
  if (a.text != b.text || a.style != b.style || a.block != b.block)
    return "text, style or block";
  if (!close(a.defPoint, b.defPoint, exact) || !close(a.xLine1, b.xLine1, exact) || !close(a.xLine2, b.xLine2, exact))
    return "points";
  if (!close(a.textPosition, b.textPosition, false) || !close(a.blockPosition, b.blockPosition, exact))
    return "text or block position";
  if (!close(QVGePoint3d(a.normal.x, a.normal.y, a.normal.z), QVGePoint3d(b.normal.x, b.normal.y, b.normal.z), exact))
    return "normal";
  for (int i = 0; i < 4; ++i)
    if (!close(a.angles[i], b.angles[i], exact))
      return "angle " + std::to_string(i);
  if (!close(a.rotation, b.rotation, exact) || !close(a.measurement, b.measurement, exact))
    return "rotation or measurement";
  if (!std::equal(std::begin(a.flags), std::end(a.flags), std::begin(b.flags)))
    return "flags";
  if (exact && a.overrides != b.overrides)
    return "overrides";
  return std::string();
}

// Every handle below the seed: DXF reads have no object map of a file.
std::map<std::uint64_t, QVDbDimension*> dimensionsOf(QVDbDatabase& db) {
  std::map<std::uint64_t, QVDbDimension*> found;
  qvtest::forEachObject(db, true, [&](std::uint64_t handle, QVDbObject* object) {
    if (dynamic_cast<QVDbRotatedDimension*>(object) != nullptr || dynamic_cast<QVDbAlignedDimension*>(object) != nullptr)
      found[handle] = static_cast<QVDbDimension*>(static_cast<QVDbEntity*>(object));
  });
  return found;
}

// The rotated and aligned DIMENSION entities of an ASCII DXF file: the low
// bits of their group 70 are 0 or 1.
int dxfCount(const std::string& path) {
  int count = 0;
  bool inDimension = false;
  qvtest::forEachDxfGroup(path, [&](const std::string& code, const std::string& value) {
    if (code == "0") {
      inDimension = value == "DIMENSION";
    } else if (inDimension && code == "70") {
      const int type = std::atoi(value.c_str()) & 0x0F;
      count += type == 0 || type == 1;
      inDimension = false;
    }
  });
  return count;
}

// The count of the DXF form; 0 for a drawing without one, unless its name
// says it is one of the dimension drawings (-1: not known beforehand).
int expectedCount(const qvtest::Drawing& d) {
  const std::string dxf = d.type == "DXF" ? d.fullPath() : qvtest::twinOf(d.fullPath(), ".dxf");
  if (std::ifstream(dxf).good())
    return qvtest::cachedFileFact("linear dimensions", dxf, [&] { return dxfCount(dxf); });
  const std::string name = std::filesystem::path(d.fullPath()).filename().string();
  return name.rfind("dim", 0) == 0 ? -1 : 0;
}

std::vector<qvtest::Drawing> withDimensions() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return (d.type == "DWG" || d.type == "DXF") && d.version >= "AC1014" && expectedCount(d) != 0;
  });
}

// A dimension scaled by DIMLFAC, its own or its style's: the stored value
// of other programs holds the factor, the engine's computation only the
// entity's own.
bool scaledByFactor(const QVDbDimension& dim) { return qvdbOverrideFlag_Dimlfac(&dim) || dim.dimlfac() != 1.0; }

class DimensionDrawings : public qvtest::DrawingSaves {
 protected:
  DimensionDrawings() : DrawingSaves("qv_dimension_drawings_") {}
};

TEST_P(DimensionDrawings, DimensionsAreReadDrawnAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, QVDbDimension*> found = dimensionsOf(source);
  if (expectedCount(d) < 0)
    EXPECT_FALSE(found.empty());
  else
    EXPECT_EQ(static_cast<int>(found.size()), expectedCount(d));
  std::map<std::uint64_t, Fields> before;
  for (const auto& entry : found) {
    SCOPED_TRACE(std::to_string(entry.first));
    QVDbDimension* dim = entry.second;
    before[entry.first] = fieldsOf(*dim);
    if (!dim->dimBlockId().isNull()) {
      EXPECT_NE(dynamic_cast<QVDbBlockTableRecord*>(dim->dimBlockId().openObject(QVDB::kForRead)), nullptr);
    }
    const double stored = dim->getMeasurement();
    if (stored >= 0.0 && !scaledByFactor(*dim)) {
      QVDbDimensionImpl* impl = QVDbDimensionImpl::getImpl(dim);
      impl->updateMeasurement();
      EXPECT_NEAR(dim->getMeasurement(), stored, 1e-6 * std::max(1.0, stored));
      impl->setMeasurement(stored);
    }
    qvtest::Recorder recorder(&source);
    EXPECT_TRUE(dim->worldDraw(&recorder.world()));
    ASSERT_FALSE(recorder.primitives().empty());
    EXPECT_EQ(recorder.primitives().front().kind, "pushModelTransform");
    EXPECT_EQ(recorder.primitives().front().transform, dim->dimBlockTransform());
  }

  struct Save {
    const char* name;
    int version;
    bool exact;
  };
  const Save saves[] = {{"saved33.dwg", 33, d.type == "DWG"}, {"saved25.dwg", 25, d.type == "DWG"},
                        {"saved33.dxf", 33, false}};
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    // A DXF save of an R14 or R2000 DWG drawing writes only part of its model
    // space, whatever the entities' kind.
    if (save.name == std::string("saved33.dxf") && d.type == "DWG" && d.version < "AC1018")
      continue;
    const std::filesystem::path saved = dir / save.name;
    const auto version = static_cast<QVDB::AcDbDwgVersion>(save.version);
    const QVDB::ErrorStatus status = saved.extension() == ".dxf"
                                         ? source.dxfOut(saved.wstring().c_str(), 16, version)
                                         : source.saveAs(saved.wstring().c_str(), false, version, nullptr);
    ASSERT_EQ(status, QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus again = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(again == QVDB::eOk || again == QVDB::eDwgNeedsRecovery) << again;
    const std::map<std::uint64_t, QVDbDimension*> after = dimensionsOf(copy);
    EXPECT_EQ(after.size(), found.size());
    for (const auto& entry : before) {
      const auto match = after.find(entry.first);
      ASSERT_TRUE(match != after.end()) << std::hex << entry.first << " is gone after the save";
      EXPECT_EQ(difference(fieldsOf(*match->second), entry.second, save.exact), "")
          << std::hex << entry.first << " differs after the save";
      if (!entry.second.block.empty()) {
        EXPECT_NE(dynamic_cast<QVDbBlockTableRecord*>(match->second->dimBlockId().openObject(QVDB::kForRead)),
                  nullptr);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, DimensionDrawings, ::testing::ValuesIn(withDimensions()), qvtest::DrawingName());

// ezdxf prints each linear dimension's handle, points, style and measurement.
constexpr char kEzdxfDimensions[] = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace().query("DIMENSION"):
    d = e.dxf
    if d.dimtype & 15 not in (0, 1):
        continue
    p = d.defpoint3 if d.hasattr("defpoint3") else d.defpoint
    print("%s|%.6f,%.6f|%.6f,%.6f|%.6f,%.6f|%s|%.6f" % (d.handle, d.defpoint2[0], d.defpoint2[1], d.defpoint3[0],
          d.defpoint3[1], d.defpoint[0], d.defpoint[1], d.dimstyle, d.get("actual_measurement", -1.0)))
)";

class DimensionDxfOutside : public qvtest::DrawingSaves {
 protected:
  DimensionDxfOutside() : DrawingSaves("qv_dimension_ezdxf_") {}
};

TEST_P(DimensionDxfOutside, EzdxfReadsTheDimensionsTheEngineWrote) {
  QV_REQUIRE_EZDXF();
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const QVDbObjectId modelSpace = source.getModelSpaceId();
  std::set<std::string> expected;
  for (const auto& entry : dimensionsOf(source)) {
    QVDbDimension* dim = entry.second;
    if (dim->ownerId() != modelSpace)
      continue;
    const auto* impl = static_cast<const QVDbAlignedDimensionImpl*>(QVDbDimensionImpl::getImpl(dim));
    char line[512];
    std::snprintf(line, sizeof line, "%llX|%.6f,%.6f|%.6f,%.6f|%.6f,%.6f|%s|%.6f",
                  static_cast<unsigned long long>(entry.first), impl->xLine1Point().x, impl->xLine1Point().y,
                  impl->xLine2Point().x, impl->xLine2Point().y, impl->defPoint().x, impl->defPoint().y,
                  Log::wconv(QVSymbolUtilities::getSymbolName(impl->dimensionStyle()).c_str()).c_str(),
                  impl->getMeasurement());
    expected.insert(line);
  }
  const std::string out = (dir / "dimensions.dxf").string();
  ASSERT_EQ(source.dxfOut(std::wstring(out.begin(), out.end()).c_str(), 16, QVDB::kDHL_1032), QVDB::eOk);
  const std::set<std::string> seen = qvtest::pythonLines(kEzdxfDimensions, qvtest::quote(out));
  EXPECT_EQ(seen, expected);
}

// A few representative drawings: DXF and DWG of different versions.
std::vector<qvtest::Drawing> outsideCases() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    return d.type == "DXF" && d.version >= "AC1018" && expectedCount(d) > 0;
  });
}

INSTANTIATE_TEST_SUITE_P(Shared, DimensionDxfOutside, ::testing::ValuesIn(outsideCases()), qvtest::DrawingName());

}  // namespace

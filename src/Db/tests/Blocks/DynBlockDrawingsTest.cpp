// The dynamic-block objects of the shared drawings: evaluation graphs,
// linear and lookup parameters, properties tables, representation data and
// purge preventers are read as objects, and every field of each is the same
// after DWG saves (AC1032, AC1018) and after a DXF save and a new read.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbBlockParameters.h>
#include <QV/Db/DbBlockPropertiesTable.h>
#include <QV/Db/DbBlockRepresentationData.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEvalGraph.h>
#include <QV/Logger/Log.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/RecordingDwgFiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Found {
  std::string kind;
  std::vector<std::string> fields;
  bool reachable = true;
};

// The classes this test follows, most derived first.
const char* kindOf(const QVDbObject* object) {
  if (dynamic_cast<const QVDbBlockPropertiesTable*>(object))
    return "BLOCKPROPERTIESTABLE";
  if (dynamic_cast<const QVDbBlockLinearParameter*>(object))
    return "BLOCKLINEARPARAMETER";
  if (dynamic_cast<const QVDbBlockLookUpParameter*>(object))
    return "BLOCKLOOKUPPARAMETER";
  if (dynamic_cast<const QVDbDynamicBlockPurgePreventer*>(object))
    return "PURGEPREVENTER";
  if (dynamic_cast<const QVDbBlockRepresentationData*>(object))
    return "REPRESENTATIONDATA";
  if (dynamic_cast<const QVDbEvalGraph*>(object))
    return "EVALUATIONGRAPH";
  return nullptr;
}

// Whether every owner up to the root is an object of its own class: a DXF
// file holds only those that it can reach, and records without a class
// yet (block references so far) are not written there with what they own.
bool reachable(const QVDbObject* object) {
  QVDbObjectId owner = object->ownerId();
  for (int depth = 0; depth < 16 && !owner.isNull(); ++depth) {
    auto* held = dynamic_cast<QVDbObject*>(owner.openObject(QVDB::kForRead, false));
    // Nor are the objects a proxy owns carried there.
    if (held == nullptr || held->isAProxy())
      return false;
    owner = held->ownerId();
  }
  return true;
}

// DXF carries doubles with 16 significant digits: numbers compare within
// a relative 1e-12 there, everything else exactly.
bool sameField(const std::string& a, const std::string& b, bool dxf) {
  if (a == b)
    return true;
  if (!dxf || a.substr(0, a.find(' ')) != b.substr(0, b.find(' ')))
    return false;
  const auto numbers = [](std::string text) {
    std::vector<double> values;
    for (char& c : text)
      if (c == ',')
        c = ' ';
    std::istringstream in(text.substr(text.find(' ') + 1));
    double value = 0;
    while (in >> value)
      values.push_back(value);
    return values;
  };
  const std::vector<double> x = numbers(a);
  const std::vector<double> y = numbers(b);
  if (x.empty() || x.size() != y.size())
    return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (std::fabs(x[i] - y[i]) > 1e-12 * std::max(1.0, std::max(std::fabs(x[i]), std::fabs(y[i]))))
      return false;
  return true;
}

// Every object of those classes by handle, with what it files to DWG after
// the common object data.
std::map<std::uint64_t, Found> foundIn(QVDbDatabase& db) {
  std::map<std::uint64_t, Found> found;
  const std::uint64_t seed = static_cast<std::uint64_t>(QVDbDatabaseImpl::getImpl(&db)->handseed());
  for (std::uint64_t handle = 1; handle < seed; ++handle) {
    QVDbObjectId id;
    if (db.getAcDbObjectId(id, false, QVDbHandle(handle), 0) != QVDB::eOk || id.isNull())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, false));
    const char* kind = object != nullptr ? kindOf(object) : nullptr;
    if (kind == nullptr)
      continue;
    qvtest::RecordingDwgFiler filer;
    EXPECT_EQ(object->dwgOutFields(&filer), QVDB::eOk) << kind << " " << std::hex << handle;
    found[handle] = {kind, filer.lines(), reachable(object)};
  }
  return found;
}

bool isDynamicBlockDrawing(const qvtest::Drawing& d) {
  if (d.type != "DWG" && d.type != "DXF")
    return false;
  if (d.version == "AC1009" || d.version == "AC1012" || d.version == "nohdr")
    return false;
  const std::string name = d.path.substr(d.path.rfind('/') + 1);
  // The drawings that hold evaluation graphs or the objects around them.
  for (const char* held : {"Dynblocks.dwg", "gh44-error.dwg", "Cone.dwg", "TS1.dwg", "ATMOS-DC22S.dwg",
                           "256_lwpolylines_7vertexes.dwg", "colors.dxf", "uncommon.dxf", "wipeout_door.dxf"})
    if (name == held)
      return true;
  return name.rfind("Constraints.", 0) == 0 || (name.rfind("example_", 0) == 0 && d.type == "DWG");
}

class DynBlockDrawings : public qvtest::DrawingSaves {
 protected:
  DynBlockDrawings() : DrawingSaves("qv_dynblock_drawings_") {}
};

TEST_P(DynBlockDrawings, DynamicBlockObjectsAreObjectsAndSurviveSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  if (read == QVDB::eInvalidDwgVersion)
    GTEST_SKIP() << "refused: " << d.version;
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const std::map<std::uint64_t, Found> before = foundIn(source);
  std::map<std::string, int> counts;
  for (const auto& entry : before)
    ++counts[entry.second.kind];
  for (const auto& count : counts)
    RecordProperty(count.first, std::to_string(count.second));

  // AC1032 files, AC1018 ones for drawings of that version or older, then
  // DXF.
  std::vector<int> versions = {33};
  if (QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  versions.push_back(0);
  for (const int version : versions) {
    const char* extension = version != 0 ? ".dwg" : ".dxf";
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + extension);
    if (version != 0)
      ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
                QVDB::eOk);
    else
      ASSERT_EQ(source.dxfOut(saved.wstring().c_str()), QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    const bool dxf = std::string(extension) == ".dxf";
    const std::map<std::uint64_t, Found> after = foundIn(copy);
    for (const auto& entry : before) {
      const auto again = after.find(entry.first);
      // What a DXF file cannot reach may still come back; then it is whole.
      if (dxf && !entry.second.reachable && again == after.end())
        continue;
      ASSERT_NE(again, after.end()) << entry.second.kind << " " << std::hex << entry.first;
      EXPECT_EQ(again->second.kind, entry.second.kind);
      const std::vector<std::string>& was = entry.second.fields;
      const std::vector<std::string>& is = again->second.fields;
      ASSERT_EQ(is.size(), was.size()) << entry.second.kind << " " << std::hex << entry.first;
      for (size_t i = 0; i < was.size(); ++i)
        EXPECT_TRUE(sameField(is[i], was[i], dxf))
            << entry.second.kind << " " << std::hex << entry.first << ": " << is[i] << " for " << was[i];
    }
    for (const auto& entry : after)
      EXPECT_EQ(before.count(entry.first), 1u) << entry.second.kind << " " << std::hex << entry.first;
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, DynBlockDrawings, ::testing::ValuesIn(qvtest::drawingCases(isDynamicBlockDrawing)),
                         qvtest::DrawingName());

}  // namespace

// The block references of the shared drawings: each INSERT read as an
// object, and its block, position, scale, rotation, normal, attributes and
// SEQEND the same after a DWG save (and an R2004 one for older files) and a
// new read; a DXF twin places its blocks alike; a clipped INSERT draws
// inside one clip boundary.
#include <QV/Base/DbHandle.h>
#include <QV/Db/DbBlockReference.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDictionary.h>
#include <QV/Db/DbSpatialFilter.h>
#include <QV/Db/DbObjectIterator.h>

#include "Blocks/DbBlockReferenceImpl.h"
#include "Blocks/DbBlockTableRecordImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvRegex.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordingDraw.h"
#include "support/RecordingDxfFiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Twelve digits, as the other drawing checks compare.
std::string fieldsOf(QVDbBlockReference& reference) {
  std::ostringstream out;
  out.precision(12);
  // Stays empty when the block does not open. The line then starts with a bare '|' and ends
  // without a listed mark, since the second lookup below fails in the same way.
  QVDB::String name;
  if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(reference.blockTableRecord().openObject(QVDB::kForRead)))
    name = block->getName();
  const QVGePoint3d p = reference.position();
  const QVGeScale3d s = reference.scaleFactors();
  const QVGeVector3d n = reference.normal();
  // The wide name goes out as code numbers, so any character fits the narrow stream and a
  // separator inside a name cannot be mistaken for one of the line. "A1" gives "65,49,".
  for (wchar_t c : std::wstring(name.c_str()))
    out << static_cast<unsigned>(c) << ',';
  out << '|' << p.x << ',' << p.y << ',' << p.z << '|' << s.sx << ',' << s.sy << ',' << s.sz << '|'
      << reference.rotation() << '|' << n.x << ',' << n.y << ',' << n.z << '|';
  // The caller owns the iterator. The attribute handles are written in iteration order, so a
  // changed order counts as a difference too.
  std::unique_ptr<QVDbObjectIterator> it(reference.attributeIterator());
  for (; !it->done(); it->step())
    out << std::hex << static_cast<std::uint64_t>(it->objectId().handle()) << std::dec << ';';
  // Only the presence of a SEQEND goes in, as 0 or 1. Its handle may differ between two reads
  // without failing the comparison.
  out << '|' << !QVDbBlockReferenceImpl::getImpl(&reference)->seqEndId().isNull();
  // Its block lists it once it is read.
  if (auto* block = dynamic_cast<QVDbBlockTableRecord*>(reference.blockTableRecord().openObject(QVDB::kForRead)))
    out << (QVDbBlockTableRecordImpl::getImpl(block)->containsReferenceId(reference.objectId()) ? "|listed" : "|unlisted");
  return out.str();
}

// Keyed by handle, because object ids belong to one database while the handles can be looked up
// again in the saved copy.
std::map<std::uint64_t, std::string> referencesIn(QVDbDatabase& db) {
  std::map<std::uint64_t, std::string> found;
  qvtest::forEachFileObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    // Only plain references: the kinds built on them keep more.
    auto* reference = dynamic_cast<QVDbBlockReference*>(object);
    // The cast alone would also accept derived classes, so the exact class descriptor is compared
    // as well.
    if (reference != nullptr && reference->isA() == QVDbBlockReference::desc())
      found[handle] = fieldsOf(*reference);
  });
  return found;
}

// A drawing that reads with a recovery notice still counts, so the tests go on to check its
// inserts.
bool readable(QVDB::ErrorStatus status) { return status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery; }

class BlockReferenceDrawings : public qvtest::DrawingSaves {
 protected:
  BlockReferenceDrawings() : DrawingSaves("qv_insert_drawings_") {}
};

// The source is read and described once, then saved under one or two versions. Each copy is read
// into its own database and compared with that first description.
TEST_P(BlockReferenceDrawings, InsertsAreObjectsAndSurviveASave) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  ASSERT_TRUE(readable(source.ReadFile(std::wstring(path.begin(), path.end()).c_str())));
  const std::map<std::uint64_t, std::string> before = referencesIn(source);
  // Only a drawing whose description names INSERT has to contain one. For the others the map may
  // be empty, and the loops below then check nothing.
  if (d.description.find("INSERT") != std::string::npos) {
    EXPECT_FALSE(before.empty());
  }
  RecordProperty("inserts", std::to_string(before.size()));
  // Checked by itself because the comparison below would not notice it: a reference unlisted both
  // before and after the save gives equal strings.
  for (const auto& entry : before)
    EXPECT_EQ(entry.second.find("|unlisted"), std::string::npos) << std::hex << entry.first;
  std::vector<int> versions = {33};
  // A drawing last saved at 23 is written as 33 and as 25, one last saved at 27 only as 33.
  if (QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  // The version is part of the file name, so the second save does not overwrite the first. Both
  // start from the same open source.
  for (int version : versions) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    ASSERT_TRUE(readable(copy.ReadFile(saved.wstring().c_str())));
    const std::map<std::uint64_t, std::string> after = referencesIn(copy);
    // Equal sizes, together with every old handle being found below, mean that the copy has
    // neither lost nor gained a reference.
    EXPECT_EQ(after.size(), before.size());
    for (const auto& entry : before) {
      const auto again = after.find(entry.first);
      // This has to be the fatal form, since the next line dereferences the iterator.
      ASSERT_NE(again, after.end()) << std::hex << entry.first;
      EXPECT_EQ(again->second, entry.second) << std::hex << entry.first;
    }
  }
}

// A DWG drawing and its DXF twin place every block alike.
TEST_P(BlockReferenceDrawings, TheDxfTwinGivesTheSameTransforms) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  std::string twin = d.fullPath();
  // Swaps the last three characters, so "a.dwg" becomes "a.dxf". The path has to end in a
  // three-letter extension.
  twin.replace(twin.size() - 3, 3, "dxf");
  if (!std::filesystem::exists(twin))
    GTEST_SKIP() << "no DXF twin";
  const std::string path = d.fullPath();
  QVDbDatabase dwg(false, true);
  ASSERT_TRUE(readable(dwg.ReadFile(std::wstring(path.begin(), path.end()).c_str())));
  QVDbDatabase dxf(false, true);
  // An unreadable twin skips the case, while an unreadable DWG above fails it.
  if (!readable(dxf.ReadFile(std::wstring(twin.begin(), twin.end()).c_str())))
    GTEST_SKIP() << "the twin does not read";
  qvtest::forEachFileObject(dwg, [&](std::uint64_t handle, QVDbObject* object) {
    auto* reference = dynamic_cast<QVDbBlockReference*>(object);
    if (reference == nullptr || reference->isA() != QVDbBlockReference::desc())
      return;
    QVDbObjectId other;
    // The two files are matched by handle, so the twin has to give an INSERT the same handle as
    // the DWG does.
    dxf.getAcDbObjectId(other, false, QVDbHandle(handle), 0);
    auto* same = dynamic_cast<QVDbBlockReference*>(other.openObject(QVDB::kForRead));
    // A fatal assertion leaves only this lambda. The walk goes on, and each further missing
    // reference is reported too.
    ASSERT_NE(same, nullptr) << std::hex << handle;
    // Comparing matrices instead of fields lets the two files store the same placement
    // differently, for example with rotations a full turn apart.
    const QVGeMatrix3d a = reference->blockTransform();
    const QVGeMatrix3d b = same->blockTransform();
    // The tolerance grows with the DWG value: 1e-9 for an entry of 0, about 1e-6 for a coordinate
    // of 1000.
    for (unsigned row = 0; row < 4; ++row)
      for (unsigned col = 0; col < 4; ++col)
        EXPECT_NEAR(a(row, col), b(row, col), 1e-9 * (1.0 + std::fabs(a(row, col))))
            << std::hex << handle << " " << row << "," << col;
  });
}

// Every DWG drawing of these versions runs through both tests above as a case of its own.
INSTANTIATE_TEST_SUITE_P(Shared, BlockReferenceDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace

namespace {

// Each reference of the model space drawn alone: one clip boundary for a
// reference with a spatial filter, none otherwise.
class ClippedInsertDrawings : public qvtest::DrawingSaves {
 protected:
  ClippedInsertDrawings() : DrawingSaves("qv_clipped_insert_drawings_") {}
};

// Follows the extension dictionary to ACAD_FILTER and from there to SPATIAL. A missing step or an
// entry of another type answers false. The answer comes from the stored objects alone, so it can
// be held against what worldDraw does.
bool hasSpatialFilter(const QVDbBlockReference& reference) {
  auto* dictionary = dynamic_cast<QVDbDictionary*>(reference.extensionDictionary().openObject(QVDB::kForRead));
  QVDbObject* filters = nullptr;
  if (dictionary == nullptr || dictionary->getAt(L"ACAD_FILTER", filters, QVDB::kForRead) != QVDB::eOk)
    return false;
  auto* inner = dynamic_cast<QVDbDictionary*>(filters);
  QVDbObject* spatial = nullptr;
  return inner != nullptr && inner->getAt(L"SPATIAL", spatial, QVDB::kForRead) == QVDB::eOk &&
         dynamic_cast<QVDbSpatialFilter*>(spatial) != nullptr;
}

TEST_P(ClippedInsertDrawings, EachClippedInsertPushesOneClipBoundary) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase db(false, true);
  ASSERT_TRUE(readable(db.ReadFile(std::wstring(path.begin(), path.end()).c_str())));
  auto* modelSpace = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  ASSERT_NE(modelSpace, nullptr);
  QVDbBlockTableRecordIterator* raw = nullptr;
  ASSERT_EQ(modelSpace->newIterator(raw), QVDB::eOk);
  // Takes over the raw iterator as soon as the assertion has passed, so it is freed however the
  // test ends.
  std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
  int clipped = 0;
  for (; !it->done(); it->step()) {
    QVDbEntity* entity = nullptr;
    // An entity that does not open is passed over and not counted as a failure.
    if (it->getEntity(entity) != QVDB::eOk)
      continue;
    auto* reference = dynamic_cast<QVDbBlockReference*>(entity);
    if (reference == nullptr)
      continue;
    // A new recorder for each reference keeps the pushes of one from being counted for the next.
    qvtest::Recorder recorder(&db);
    reference->worldDraw(&recorder.world());
    int pushes = 0;
    int pops = 0;
    for (const auto& p : recorder.primitives()) {
      // The comparison adds 1 for a match and 0 otherwise.
      pushes += p.kind == "pushClipBoundary";
      pops += p.kind == "popClipBoundary";
    }
    const bool filtered = hasSpatialFilter(*reference);
    EXPECT_EQ(pushes, filtered ? 1 : 0) << std::hex << static_cast<std::uint64_t>(reference->objectId().handle());
    // A boundary left on the stack would go on clipping whatever is drawn next, so each push needs
    // its pop.
    EXPECT_EQ(pops, pushes);
    clipped += filtered;
  }
  // Without this the test would pass on a drawing where no filter is found at all.
  EXPECT_GE(clipped, 1);
}

// The DXF fields of every spatial filter of the drawing, by handle.
std::map<std::uint64_t, std::vector<std::string>> spatialFilters(QVDbDatabase& db) {
  std::map<std::uint64_t, std::vector<std::string>> filters;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    if (dynamic_cast<QVDbSpatialFilter*>(object) == nullptr)
      return;
    qvtest::RecordingDxfFiler fields;
    EXPECT_EQ(object->dxfOutFields(&fields), QVDB::eOk);
    filters[handle] = fields.lines();
  });
  return filters;
}

size_t occurrences(const std::string& text, const qvtest::Regex& pattern) { return pattern.all(text).size(); }

TEST_P(ClippedInsertDrawings, TheClipsComeBackFromDwgAndDxfSaves) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  ASSERT_TRUE(readable(source.ReadFile(std::wstring(path.begin(), path.end()).c_str())));
  const auto before = spatialFilters(source);
  // Two empty maps would compare equal below and prove nothing.
  ASSERT_FALSE(before.empty());

  QVDbDatabase fromDwg(false, true);
  saveAndReadBack(source, 33, fromDwg);
  EXPECT_EQ(spatialFilters(fromDwg), before);

  const std::filesystem::path dxf = dir / "saved.dxf";
  ASSERT_EQ(source.dxfOut(dxf.wstring().c_str(), 16, QVDB::kDHL_1032, false), QVDB::eOk);
  // Binary mode leaves the line ends as they were written; the pattern below takes them with or
  // without a carriage return.
  std::ifstream in(dxf, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each filter's own section follows the shared one at once.
  EXPECT_EQ(occurrences(text, qvtest::Regex("AcDbFilter\\r?\\n *100\\r?\\nAcDbSpatialFilter\\r?\\n")),
            before.size());
  QVDbDatabase fromDxf(false, true);
  ASSERT_TRUE(readable(fromDxf.ReadFile(dxf.wstring().c_str())));
  // Compared with the source and not with the DWG copy, so a failure points at the DXF path alone.
  EXPECT_EQ(spatialFilters(fromDxf), before);
}

INSTANTIATE_TEST_SUITE_P(Shared, ClippedInsertDrawings,
                         ::testing::ValuesIn(qvtest::drawingCases([](const qvtest::Drawing& d) {
                           // Chosen by path, with case mattering. A drawing that matches must have
                           // a clipped INSERT in its model space, or the first test fails on its
                           // final count.
                           return d.type == "DXF" && (d.path.find("Clipped") != std::string::npos ||
                                                      d.path.find("xclip") != std::string::npos);
                         })),
                         qvtest::DrawingName());

}  // namespace

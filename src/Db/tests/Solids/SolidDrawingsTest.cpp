// The 3D solids, bodies and extruded surfaces of the shared drawings: each
// read as an object of its class (as many as the manifest names), drawn and
// measured through the kernel, and after an AC1032 save read back with the
// same body, history link, sweep vector, transform and options, one
// data-storage record each.
#include <QV/Base/DbHandle.h>
#include <QV/Db/Db3dSolid.h>
#include <QV/Db/DbBody.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbExtrudedSurface.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/FileRWManager.h>
#include <QV/Ge/GeExtents3d.h>

#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "Solids/Db3dSolidImpl.h"
#include "Solids/DbExtrudedSurfaceImpl.h"
#include "Solids/DbSweepOptionsImpl.h"
#include "support/DrawingSaves.h"
#include "support/DrawnShapes.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// These names must match the kinds that fieldsOf assigns, letter for letter, because the counts
// are looked up by them. A new kind needs an entry here and a branch there.
const char* const kKinds[] = {"3DSOLID", "BODY", "EXTRUDEDSURFACE"};

// One entity: its kind and what must survive a save, as text and bits.
struct Modeler {
  std::string kind;
  std::vector<unsigned char> acis;
  bool binary = true;
  // Holds the handle of the history object as a number. It stays zero for bodies and surfaces, for
  // which it is not read.
  std::uint64_t history = 0;
  // Holds the extruded surface's numbers in the order fieldsOf adds them. The lists are compared
  // place by place, so the order matters but is never stored.
  std::vector<std::uint64_t> bits;
};

// Copies the bit pattern instead of comparing values. Zero and minus zero then count as different,
// and a NaN equals itself, which a comparison of doubles would get wrong.
void put(Modeler& m, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  m.bits.push_back(bits);
}

void put(Modeler& m, const QVGeMatrix3d& matrix) {
  for (unsigned i = 0; i < 16; ++i)
    put(m, matrix(i / 4, i % 4));
}

// Sorts an object into one of the three kinds and copies what must survive. False means it is none
// of them. The body may already be copied into m by then, so m counts only when the result is
// true.
bool fieldsOf(QVDbObject* object, Modeler& m) {
  const auto* impl = dynamic_cast<const QVDbModelerGeometryImpl*>(QVDbObjectImpl::getImpl(object));
  if (impl == nullptr)
    return false;
  // Copies the bytes instead of keeping a reference, so that later work on the entity cannot alter
  // what was recorded.
  m.acis.assign(impl->getAcis().begin(), impl->getAcis().end());
  m.binary = impl->isBinary();
  if (const auto* solid = dynamic_cast<const QVDb3dSolidImpl*>(impl)) {
    m.kind = "3DSOLID";
    // The handle is taken rather than the object id, since ids belong to one open database while
    // handles are stored in the file.
    m.history = static_cast<std::uint64_t>(solid->historyId().handle());
  } else if (const auto* surface = dynamic_cast<const QVDbExtrudedSurfaceImpl*>(impl)) {
    m.kind = "EXTRUDEDSURFACE";
    const QVGeVector3d& vector = surface->getSweepVec();
    for (double value : {vector.x, vector.y, vector.z})
      put(m, value);
    put(m, surface->getTransform());
    QVDbSweepOptions options;
    surface->getSweepOptions(options);
    // Points into the local options object, so the values must be taken before options goes out of
    // scope.
    const QVDbSweepOptionsImpl* o = options.getImpl();
    for (double value : {o->draftAngle, o->startDraftDist, o->endDraftDist, o->twistAngle, o->scaleFactor,
                         o->alignAngle, o->twistRefVec.x, o->twistRefVec.y, o->twistRefVec.z})
      put(m, value);
    put(m, o->sweepEntityTransform);
    put(m, o->pathEntityTransform);
    // Enumerations, flags and densities go into the same list as the doubles. Each takes a place
    // of its own, so a lost flag shows up as a difference.
    for (int value : {static_cast<int>(o->align), static_cast<int>(o->miterOption), int(o->solid),
                      int(o->alignStartFlag), int(o->bankFlag), int(o->basePointSet), int(o->sweepTransformComputed),
                      int(o->pathTransformComputed), int(surface->uIsolineDensity()),
                      int(surface->vIsolineDensity())})
      m.bits.push_back(static_cast<std::uint64_t>(value));
  } else if (dynamic_cast<QVDbBody*>(object) != nullptr) {
    m.kind = "BODY";
  } else {
    return false;
  }
  return true;
}

// The result is keyed by handle, which lets the drawing and its saved copy be matched entry by
// entry. The entity pointers are handed out on request and belong to the database.
std::map<std::uint64_t, Modeler> modelersOf(QVDbDatabase& db, std::map<std::uint64_t, QVDbEntity*>* entities = nullptr) {
  return qvtest::fileObjectFields<Modeler>(db, fieldsOf, entities);
}

std::map<std::string, int> manifestCounts(const std::string& description) {
  return qvtest::manifestCounts(description, kKinds);
}

class SolidDrawings : public qvtest::DrawingSaves {
 protected:
  SolidDrawings() : DrawingSaves("qv_solid_drawings_") {}
};

TEST_P(SolidDrawings, SolidsAndSurfacesAreReadAndSavedWithTheirBodies) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that reports a need for recovery is accepted as well, because its objects are still
  // examined below. Any other status ends the test.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  const FileRWManager::LoadCounts& loaded = source.fileManager()->loadCounts();
  // Every solid and body has a class now.
  EXPECT_EQ(loaded.typesWithoutClass.count(38), 0u);
  EXPECT_EQ(loaded.typesWithoutClass.count(39), 0u);
  std::map<std::uint64_t, QVDbEntity*> entities;
  // Recorded before anything is drawn, so the comparison after the save also catches a body
  // changed by drawing or measuring.
  const std::map<std::uint64_t, Modeler> before = modelersOf(source, &entities);
  std::map<std::string, int> counts;
  for (const auto& entry : before)
    ++counts[entry.second.kind];
  for (const auto& expected : manifestCounts(d.description))
    EXPECT_EQ(counts[expected.first], expected.second) << expected.first;
  RecordProperty("modeler entities", std::to_string(before.size()));
  // A drawing without such entities has nothing left to draw or compare. Had the manifest named
  // some, the counts above would have failed already.
  if (before.empty())
    return;
  EXPECT_EQ(loaded.failed, 0u);

  // Every body draws its edges and has extents.
  qvtest::ShapeVectorizer vectorizer(&source);
  // Draws the live entities of the source, which must therefore stay open. The save below then
  // writes these same objects.
  for (const auto& entry : entities) {
    SCOPED_TRACE(std::to_string(entry.first));
    EXPECT_FALSE(before.at(entry.first).acis.empty());
    vectorizer.draw(entry.second);
    EXPECT_FALSE(vectorizer.shapes().empty());
    QVGeExtents3d extents;
    EXPECT_EQ(entry.second->getGeomExtents(extents), QVDB::eOk);
  }

  const std::filesystem::path saved = dir / "saved.dwg";
  ASSERT_EQ(source.saveAs(saved.wstring().c_str(), nullptr), QVDB::eOk);
  // The saved file is read into a database of its own, so nothing kept in the source can stand in
  // for data missing from the file.
  QVDbDatabase copy(false, true);
  const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
  ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
  EXPECT_EQ(copy.fileManager()->loadCounts().failed, 0u);
  const std::map<std::uint64_t, Modeler> after = modelersOf(copy);
  // The loop below finds entities that were lost, but not additional ones. The equal sizes rule
  // those out.
  EXPECT_EQ(after.size(), before.size());
  const QVDataStorage::QvDsRecordsSet& records = QVDbDatabaseImpl::getImpl(&copy)->dsRecordsSet();
  int differing = 0;
  for (const auto& [handle, m] : before) {
    SCOPED_TRACE(std::to_string(handle));
    const auto found = after.find(handle);
    ASSERT_NE(found, after.end());
    const Modeler& back = found->second;
    // The counter rises only for an entity that differs, and five messages at most are printed.
    // With eight differing entities there are five messages, and the final check still reports 8.
    if ((back.kind != m.kind || back.acis != m.acis || back.binary != m.binary || back.history != m.history ||
         back.bits != m.bits) &&
        ++differing <= 5)
      ADD_FAILURE() << m.kind << " " << std::hex << handle << " differs after the save";
    // The AC1032 file holds each body once, in its data-storage section.
    EXPECT_EQ(records.dsRecords(kDsAcisRecord).count(QVDbHandle(handle)), 1u);
    // The handle is looked up again in the copy, as ids from the source mean nothing there. The
    // object itself must also carry the data-storage flag, which the record count alone does not
    // show.
    QVDbObjectId id;
    copy.getAcDbObjectId(id, false, QVDbHandle(handle), 0);
    auto* object = dynamic_cast<QVDbObject*>(id.openObject());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(QVDbObjectImpl::getImpl(object)->flag(QVDbObjectImpl::kHasDsData));
  }
  EXPECT_EQ(differing, 0);
}

// Runs the test once for each shared DWG drawing of the listed versions. Whatever version is read,
// the save is checked in its AC1032 form.
INSTANTIATE_TEST_SUITE_P(Shared, SolidDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace

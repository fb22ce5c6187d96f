// The texts, traces, rays, construction lines, 3D faces, face records, 3D
// polylines and their vertices of the shared drawings: as many as the manifest names,
// each drawn (face records and vertices have no drawing of their own), and
// every field the same, to the bit, after a DWG save and a new read.
#include <QV/Db/Db3dPolyline.h>
#include <QV/Db/Db3dPolylineVertex.h>
#include <QV/Db/DbObjectIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFace.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbRay.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTrace.h>
#include <QV/Db/DbXline.h>

#include "Curves/Db3dPolylineImpl.h"
#include "Curves/Db3dPolylineVertexImpl.h"
#include "Curves/DbFaceImpl.h"
#include "Database/DatabaseImpl.h"
#include "Entities/DbTextImpl.h"
#include "Entities/DbTraceImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The kinds compared with the manifest. Face records and vertices are missing here: they are
// compared across a save, but their number is not checked against the manifest.
const char* const kKinds[] = {"TEXT", "TRACE", "RAY", "XLINE", "3DFACE", "POLYLINE_3D"};

// One entity as a kind and a flat list of numbers. The values carry no names, so two entities
// compare by place in the list, and the fields must be added in the same order on both sides.
struct Entity {
  std::string kind;
  std::vector<std::uint64_t> bits;
  // What drawing it gives; empty for none.
  std::string drawn;
  // Feeds just a reported count, which tells whether the drawings contain normals other than (0,
  // 0, 1).
  bool tilted = false;
};

// Copies the bit pattern instead of comparing doubles: no tolerance hides a rounding in the last
// bit, 0.0 and -0.0 count as different, and a NaN equals itself.
void put(Entity& entity, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  entity.bits.push_back(bits);
}

void put(Entity& entity, const QVGePoint3d& p) {
  put(entity, p.x);
  put(entity, p.y);
  put(entity, p.z);
}

void put(Entity& entity, const QVGeVector3d& v) {
  put(entity, v.x);
  put(entity, v.y);
  put(entity, v.z);
}

// An exact comparison on purpose: a normal off by the smallest step already counts as tilted.
bool isTilted(const QVGeVector3d& normal) { return normal.x != 0.0 || normal.y != 0.0 || normal.z != 1.0; }

// Handles are stored in the file and survive a save, whereas object ids belong to one open
// database and could not be compared between two.
std::uint64_t handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle());
}

// Fills the entity and returns true for a covered kind; false means that the object is none of
// them and its entity stays unfilled.
bool fieldsOf(const QVDbObject* object, Entity& entity) {
  // Attributes and their definitions are texts too; they have tests of their own.
  if (const auto* text = dynamic_cast<const QVDbText*>(object); text != nullptr && text->isA() == QVDbText::desc()) {
    const QVDbTextImpl* impl = QVDbTextImpl::getImpl(text);
    entity.kind = "TEXT";
    entity.drawn = "text";
    put(entity, impl->ocsPosition());
    put(entity, impl->ocsAlignmentPoint());
    put(entity, impl->normal());
    put(entity, impl->thickness());
    put(entity, impl->height());
    put(entity, impl->rotation());
    put(entity, impl->widthFactor());
    put(entity, impl->oblique());
    // Adds one number for each character, so a text of another length also changes the length of
    // the list.
    for (wchar_t ch : std::wstring(impl->textString().c_str()))
      entity.bits.push_back(static_cast<std::uint64_t>(ch));
    entity.bits.push_back(impl->getGenerationFlags());
    entity.bits.push_back(static_cast<std::uint64_t>(impl->horizontalMode()));
    entity.bits.push_back(static_cast<std::uint64_t>(impl->verticalMode()));
    entity.bits.push_back(handleOf(impl->storedTextStyleId()));
    entity.tilted = isTilted(impl->normal());
    return true;
  }
  if (const auto* trace = dynamic_cast<const QVDbTrace*>(object)) {
    const QVDbTraceImpl* impl = QVDbTraceImpl::getImpl(trace);
    entity.kind = "TRACE";
    entity.drawn = "shell";
    for (unsigned short i = 0; i < 4; ++i)
      put(entity, impl->point(i));
    put(entity, impl->thickness());
    put(entity, impl->normal());
    entity.tilted = isTilted(impl->normal());
    return true;
  }
  if (const auto* face = dynamic_cast<const QVDbFace*>(object)) {
    const QVDbFaceImpl* impl = QVDbFaceImpl::getImpl(face);
    entity.kind = "3DFACE";
    entity.drawn = "mesh";
    for (unsigned short i = 0; i < 4; ++i)
      put(entity, impl->corner(i));
    entity.bits.push_back(impl->flags());
    return true;
  }
  if (const auto* record = dynamic_cast<const QVDbFaceRecord*>(object)) {
    entity.kind = "FACERECORD";
    for (unsigned short i = 0; i < 4; ++i) {
      // Starts at 0, so the list gets a defined value even if the call does not set it.
      short vertex = 0;
      record->getVertexAt(i, vertex);
      // Vertex numbers can be negative, which marks an invisible edge. The cast keeps the sign
      // within 16 bits: -3 becomes 65533, distinct from 3.
      entity.bits.push_back(static_cast<std::uint16_t>(vertex));
    }
    return true;
  }
  if (const auto* polyline = dynamic_cast<const QVDb3dPolyline*>(object)) {
    const QVDb3dPolylineImpl* impl = QVDb3dPolylineImpl::getImpl(polyline);
    entity.kind = "POLYLINE_3D";
    entity.drawn = "polyline";
    entity.bits.push_back(static_cast<std::uint16_t>(impl->polyFlags()));
    entity.bits.push_back(static_cast<std::uint16_t>(impl->fitType()));
    // The iterator belongs to the caller. The vertices enter as handles in their order, so a lost
    // or swapped vertex changes the polyline; their positions are compared in entities of their
    // own.
    std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
    for (; !it->done(); it->step())
      entity.bits.push_back(handleOf(it->objectId()));
    return true;
  }
  if (const auto* vertex = dynamic_cast<const QVDb3dPolylineVertex*>(object)) {
    entity.kind = "VERTEX3D";
    put(entity, vertex->position());
    entity.bits.push_back(QVDb3dPolylineVertexImpl::getImpl(vertex)->getVertexFlags());
    return true;
  }
  if (const auto* ray = dynamic_cast<const QVDbRay*>(object)) {
    entity.kind = "RAY";
    entity.drawn = "ray";
    put(entity, ray->basePoint());
    put(entity, ray->unitDir());
    return true;
  }
  if (const auto* line = dynamic_cast<const QVDbXline*>(object)) {
    entity.kind = "XLINE";
    entity.drawn = "xline";
    put(entity, line->basePoint());
    put(entity, line->unitDir());
    return true;
  }
  return false;
}

// The result is keyed by handle, which is how an entity is found again in the saved copy. The
// optional second map gives the objects themselves, needed just for drawing.
std::map<std::uint64_t, Entity> entitiesOf(QVDbDatabase& db, std::map<std::uint64_t, QVDbEntity*>* objects = nullptr) {
  return qvtest::fileObjectFields<Entity>(db, fieldsOf, objects);
}

std::map<std::string, int> manifestCounts(const std::string& description) {
  return qvtest::manifestCounts(description, kKinds);
}

class TextAndLineDrawings : public qvtest::DrawingSaves {
 protected:
  TextAndLineDrawings() : DrawingSaves("qv_text_line_drawings_") {}
};

TEST_P(TextAndLineDrawings, TextsTracesAndLinesAreReadDrawnAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that asks for recovery has still been read and is compared like the others.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  std::map<std::uint64_t, QVDbEntity*> objects;
  const std::map<std::uint64_t, Entity> before = entitiesOf(source, &objects);

  std::map<std::string, int> counts;
  int tilted = 0;
  for (const auto& entry : before) {
    ++counts[entry.second.kind];
    tilted += entry.second.tilted;
  }
  // A kind that the drawing lacks is created with 0 by the lookup, so it fails as 0 against the
  // expected number.
  for (const auto& expected : manifestCounts(d.description))
    EXPECT_EQ(counts[expected.first], expected.second) << expected.first;
  RecordProperty("entities", std::to_string(before.size()));
  RecordProperty("tilted", std::to_string(tilted));

  for (const auto& entry : objects) {
    const Entity& entity = before.at(entry.first);
    if (entity.drawn.empty())
      continue;
    // A new recorder for each entity, so that the primitives checked below come from this one
    // alone.
    qvtest::Recorder recorder(&source);
    EXPECT_TRUE(entry.second->worldDraw(&recorder.world())) << entity.kind << " " << std::hex << entry.first;
    ASSERT_FALSE(recorder.primitives().empty()) << entity.kind << " " << std::hex << entry.first;
    // One entity may give several primitives, but all must be of the kind noted for it.
    for (const qvtest::Primitive& primitive : recorder.primitives())
      EXPECT_EQ(primitive.kind, entity.drawn) << entity.kind << " " << std::hex << entry.first;
  }

  for (int version : saveVersions(source)) {
    SCOPED_TRACE(version);
    QVDbDatabase copy(false, true);
    // A fatal check inside the helper leaves just the helper; this wrapper ends the test too,
    // before an incomplete copy is compared.
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, version, copy));
    const std::map<std::uint64_t, Entity> after = entitiesOf(copy);
    // The reference is the first read of the source for each version, so a field that the saving
    // itself changed in the source would be noticed as well.
    qvtest::expectSameKindsAndBits(before, after);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, TextAndLineDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace

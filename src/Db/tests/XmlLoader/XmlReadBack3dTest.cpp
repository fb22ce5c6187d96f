// Shared drawings and their XML form read back agree where the source
// database has surfaces, section planes, lights, polyface meshes and
// data-storage records: the values each kind keeps, compared as text object
// by object under the same handles, beyond what the form's own text shows
// (body bytes, owned entities, record bytes filed by handle).
#include <QV/Db/DbBlockTable.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbFaceRecord.h>
#include <QV/Db/DbPolyFaceMeshVertex.h>
#include <QV/Db/DbSymbolTableIterator.h>
#include <QV/Db/DsRecordsSet.h>
#include <QV/Db/ResBufHelper.h>

#include "Curves/DbFaceRecordImpl.h"
#include "Curves/DbPolyFaceMeshImpl.h"
#include "Database/DatabaseImpl.h"
#include "Objects/DbObjectImpl.h"
#include "QvTestData.h"
#include "QvXmlFiles.h"
#include "Rendering/DbLightImpl.h"
#include "Rendering/DbSectionImpl.h"
#include "Rendering/DbSectionSettingsImpl.h"
#include "Solids/DbExtrudedSurfaceImpl.h"
#include "Solids/DbLoftedSurfaceImpl.h"
#include "Solids/DbRevolvedSurfaceImpl.h"
#include "Solids/DbSweepOptionsImpl.h"
#include "Solids/DbSweptSurfaceImpl.h"
#include "support/TestObjects.h"
#include "support/XmlReadBack.h"
#include "support/XmlDumps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::forEachBlockEntity;
using qvtest::handleOf;
using qvtest::openedAt;

// Two digits per byte keep the text unambiguous: 1, 16 gives 0110. The width is set inside the
// loop because a stream drops it after each output, and the cast makes the byte print as a number
// instead of a character. No bytes give an empty text.
std::string hex(const unsigned char* data, std::size_t size) {
  std::ostringstream out;
  for (std::size_t i = 0; i < size; ++i)
    out << std::hex << std::setw(2) << std::setfill('0') << static_cast<int>(data[i]);
  return out.str();
}

// These operators set no precision and use that of the stream they write to.
std::ostream& operator<<(std::ostream& out, const QVGePoint3d& p) { return out << p.x << "," << p.y << "," << p.z; }
std::ostream& operator<<(std::ostream& out, const QVGeVector3d& v) { return out << v.x << "," << v.y << "," << v.z; }
std::ostream& operator<<(std::ostream& out, const QVGeMatrix3d& m) {
  for (const auto& row : m.entry)
    for (double value : row)
      out << value << " ";
  return out;
}

// An owned entity as its surface files it (kind number, bit size, data):
// the data read are filed again while the entity is unchanged, although an
// ellipse rebuilt from them may differ from its source in the last bit.
std::string ownedFacts(const QVDbSurfaceImpl& surface, const QVDbEntity* entity) {
  // A word of its own, which cannot be mistaken for hex digits, so an entity lost on one side
  // shows as a difference.
  if (entity == nullptr)
    return "none";
  QVDB::BinaryData data;
  // Both sides are written with this one data version, whatever the version of their databases, so
  // that the bytes can be compared.
  QVDwgSurfaceStream s(QVDbSurfaceImpl::kXmlDataVersion);
  s.OpenW(&data);
  surface.writeSubEntity(&s, entity, true);
  s.Close();
  return hex(data.data(), data.size());
}

std::string sweepFacts(const QVDbSweepOptions& options) {
  // The fields are read directly from the implementation. A field added to the options is compared
  // only once it is listed below.
  const QVDbSweepOptionsImpl& o = *QVDbSweepOptionsImpl::getImpl(options);
  std::ostringstream out;
  out << o.draftAngle << " " << o.startDraftDist << " " << o.endDraftDist << " " << o.twistAngle << " "
      << o.scaleFactor << " " << o.alignAngle << " " << o.align << " " << o.miterOption << " " << o.alignStartFlag
      << o.bankFlag << o.basePointSet << o.sweepTransformComputed << o.pathTransformComputed << o.solid << " "
      << o.twistRefVec << " " << o.sweepEntityTransform << o.pathEntityTransform;
  return out.str();
}

// What one entity of the kinds read here keeps; empty for other kinds.
std::string facts(QVDbObject* object) {
  // Each text opens with a word for its kind, which the table of expected drawings matches as a
  // prefix. A new kind needs a branch here, or its entities give an empty text and the test passes
  // over them.
  QVDbObjectImpl* impl = QVDbObjectImpl::getImpl(object);
  std::ostringstream out;
  // For the doubles written directly to this stream, 17 significant digits are enough to tell any
  // two different finite values apart, so equal text means equal numbers.
  out << std::setprecision(17);
  // The part common to all surfaces, with the body bytes, comes first, and the casts that follow
  // add what a special kind holds. A surface of none of these kinds keeps just the common part.
  if (auto* surface = dynamic_cast<QVDbSurfaceImpl*>(impl)) {
    out << "surface " << surface->uIsolineDensity() << " " << surface->vIsolineDensity() << " "
        << hex(surface->getAcis().data(), surface->getAcis().size());
    if (auto* extruded = dynamic_cast<QVDbExtrudedSurfaceImpl*>(impl))
      out << " extruded " << extruded->getSweepVec() << " " << extruded->getTransform() << " "
          << sweepFacts(extruded->sweepOptions()) << " " << ownedFacts(*surface, extruded->getSweepEntity());
    if (auto* swept = dynamic_cast<QVDbSweptSurfaceImpl*>(impl))
      out << " swept " << swept->sweepEntityTransform() << swept->pathEntityTransform() << " "
          << sweepFacts(swept->sweepOptions()) << " " << ownedFacts(*surface, swept->getSweepEntity()) << " "
          << ownedFacts(*surface, swept->getPathEntity());
    if (auto* revolved = dynamic_cast<QVDbRevolvedSurfaceImpl*>(impl))
      out << " revolved " << revolved->axisPnt() << " " << revolved->axisVec() << " " << revolved->revolveAngle()
          << " " << revolved->startAngle() << " " << revolved->transform() << " "
          << ownedFacts(*surface, revolved->revolveEntity());
    if (auto* lofted = dynamic_cast<QVDbLoftedSurfaceImpl*>(impl)) {
      out << " lofted " << lofted->solid() << " " << lofted->entityTransform();
      // The sections are written in their stored order, so a changed order counts as a difference
      // too.
      for (const auto& section : lofted->crossSections())
        out << " " << ownedFacts(*surface, section.get());
    }
  } else if (auto* section = dynamic_cast<QVDbSectionImpl*>(impl)) {
    // The count of plane vertices is written beside the vertices themselves, so a count that does
    // not agree with the source shows up even when the points are the same.
    out << "section " << section->state << " " << section->liveSectionEnabled << section->viewDirection << " "
        << section->topPlane << " " << section->bottomPlane << " " << section->planeVertices;
    for (const QVGePoint3d& vertex : section->vertices)
      out << " " << vertex;
    // The settings are a separate object reached through its id. If it cannot be opened or is of
    // another class, -99 stands in for the section type and the text differs from that of a source
    // that has it.
    auto* settings = dynamic_cast<QVDbSectionSettings*>(section->settingsId.openObject(QVDB::kForRead));
    out << " settings " << handleOf(section->settingsId) << " "
        << (settings != nullptr ? QVDbSectionSettingsImpl::getImpl(settings)->currentSectionType : -99);
  } else if (auto* light = dynamic_cast<QVDbLightImpl*>(impl)) {
    const QVGiShadowParameters& shadow = light->m_shadowParameters;
    const QVGiLightAttenuation& attenuation = light->m_attenuation;
    // The softness is cast so that it prints as a number.
    out << "light " << light->m_lightType << " " << light->m_position << " " << light->m_targetLocation << " "
        << light->m_intensity << " " << light->m_color.color() << " " << attenuation.attenuationType() << " "
        << attenuation.useLimits() << " " << attenuation.startLimit() << " " << attenuation.endLimit() << " "
        << shadow.shadowsOn() << " " << shadow.shadowType() << " " << shadow.shadowMapSize() << " "
        << static_cast<int>(shadow.shadowMapSoftness()) << " " << shadow.shadowSamples() << " "
        << shadow.extendedLightShape() << " " << light->m_hasPhotometricData << " " << light->m_physicalIntensity;
  } else if (auto* mesh = dynamic_cast<QVDbPolyFaceMeshImpl*>(impl)) {
    out << "mesh " << mesh->numVertices() << " " << mesh->numFaces() << " end " << handleOf(mesh->seqEndId());
    // The mesh owns its vertices and faces, which are described here in the order of its id list.
    // A part that cannot be opened leaves its bare handle, since a dynamic_cast of null gives
    // null.
    for (const QVDbObjectId& id : mesh->entityIds()) {
      QVRxObject* part = id.openObject(QVDB::kForRead);
      out << " " << handleOf(id);
      if (auto* vertex = dynamic_cast<QVDbPolyFaceMeshVertex*>(part))
        out << " at " << vertex->position();
      if (auto* face = dynamic_cast<QVDbFaceRecord*>(part)) {
        // A face record has up to four corners. The index starts at 0 for each, so a corner the
        // getter leaves alone prints 0, and it is signed because a negative index marks an
        // invisible edge.
        for (unsigned short corner = 0; corner < 4; ++corner) {
          short index = 0;
          QVDbFaceRecordImpl::getImpl(face)->getVertexAt(corner, index);
          out << " " << index;
        }
      }
    }
  }
  return out.str();
}

// The bytes every record of a data-storage map files, by handle.
std::string recordFacts(QVDbDatabase& db, QvDsRecordType type) {
  // The records belong to the database as a whole and not to an entity, so the walk over the block
  // entities does not reach them.
  QVDataStorage::QvDsRecordsSet& set = QVDbDatabaseImpl::getImpl(&db)->dsRecordsSet();
  std::ostringstream out;
  for (const auto& [handle, locator] : set.dsRecords(type)) {
    // An entry without a locator has nothing to build a record from and gives no line.
    if (!locator)
      continue;
    QvDsRecord record;
    set.makeRecord(type, handle, *locator, record);
    // The bytes are expected in the second of exactly two columns. A record of another shape is
    // written as none and not left out, so its handle is still compared.
    const QVDB::BinaryData* bytes =
        record.m_columns.size() == 2 ? ResBufHelper::getBinaryData(record.m_columns[1].m_value.get()) : nullptr;
    out << std::hex << static_cast<std::uint64_t>(handle) << ":"
        << (bytes != nullptr ? hex(bytes->data(), bytes->size()) : std::string("none")) << "\n";
  }
  return out.str();
}

// A drawing and what it must hold of the kinds read here.
struct Expected {
  // The end of the drawing's path, with its folder where the table gives one.
  const char* path;
  const char* kind;  // a prefix of facts() the drawing holds at least once
  bool records;      // it has data-storage records
};

// One path, one kind: other kinds in the same drawing are compared as well, but just the one named
// here must occur. The first entry that matches a path is used.
const Expected kExpected[] = {
    {"2004/Surface.dwg", "surface", false},       {"2004/Surface.dxf", "surface", false},
    {"2018/LiveSection1.dwg", "section", false},  {"2018/LiveSection1.dxf", "section", false},
    {"example_2000.dwg", "light", false},         {"example_2013.dwg", "mesh", true},
    {"example_2018.dwg", "light", true},          {"example_2007.dxf", "mesh", false},
};

std::vector<qvtest::Drawing> expectedDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    // The length is checked before the compare, because the start position is an unsigned
    // difference and would wrap around for a path shorter than the entry.
    for (const Expected& e : kExpected)
      if (d.path.size() >= std::strlen(e.path) && d.path.compare(d.path.size() - std::strlen(e.path), std::string::npos, e.path) == 0)
        return true;
    return false;
  });
}

// The drawings of the suite were picked by the same table, and a path that ends with an entry also
// contains it, so the search finds one. The last return serves a path that is not in the table.
const Expected& expectedOf(const qvtest::Drawing& drawing) {
  for (const Expected& e : kExpected)
    if (drawing.path.find(e.path) != std::string::npos)
      return e;
  return kExpected[0];
}

class XmlReadBack3d : public ::testing::TestWithParam<qvtest::Drawing> {};

TEST_P(XmlReadBack3d, KeepsWhatEachKindHoldsUnderTheSameHandles) {
  QV_REQUIRE_DRAWING(GetParam());
  const Expected& expected = expectedOf(GetParam());
  qvtest::XmlReadBack both(GetParam());
  ASSERT_TRUE(both.read);
  ASSERT_EQ(both.loadStatus, QVDB::eOk);
  int compared = 0;
  bool kindSeen = false;
  forEachBlockEntity(both.source, [&](QVDbObject* entity) {
    // The walk follows the source, and kinds without facts are left before the lookup, so this
    // test demands no counterpart for them.
    const std::string source = facts(entity);
    if (source.empty())
      return;
    // Stays true once an entity of the expected kind was met; the prefix compare lets the text go
    // on with its values.
    kindSeen = kindSeen || source.compare(0, std::strlen(expected.kind), expected.kind) == 0;
    QVDbObject* loaded = openedAt(both.loaded, handleOf(entity->objectId()));
    // Inside the lambda a failed ASSERT leaves just this call: the failure is recorded, the null
    // is not used, and the walk can go on with the next entity.
    ASSERT_NE(loaded, nullptr) << std::hex << handleOf(entity->objectId());
    EXPECT_EQ(facts(loaded), source) << std::hex << handleOf(entity->objectId());
    ++compared;
  });
  // Without this check, a drawing whose entities all gave empty facts would pass with nothing
  // compared.
  EXPECT_TRUE(kindSeen) << "no " << expected.kind << " in " << GetParam();
  // The form carries the records for the versions that keep them in their
  // own section only.
  if (!expected.records)
    return;
  // The source must have at least one record of either type, since two empty texts would agree
  // below.
  EXPECT_NE(recordFacts(both.source, kDsAcisRecord) + recordFacts(both.source, kDsThumbnailRecord), "");
  // The types are compared one by one, so a record that came back under the wrong type is noticed
  // and the message names the type.
  for (QvDsRecordType type : {kDsAcisRecord, kDsThumbnailRecord})
    EXPECT_EQ(recordFacts(both.loaded, type), recordFacts(both.source, type)) << type;
}

INSTANTIATE_TEST_SUITE_P(Shared, XmlReadBack3d, ::testing::ValuesIn(expectedDrawings()), qvtest::DrawingName());

}  // namespace

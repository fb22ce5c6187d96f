// The multiline styles, multilines, points, shapes and 2D solids of the
// shared drawings: as many as the manifest names, each multiline, point and
// solid drawn, and every field the same, to the bit, after a DWG save and a
// new read (element linetypes the same records, by handle).
#include <QV/Base/DbHandle.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMline.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbSolid.h>
#include <QV/Db/FileRWManager.h>

#include "Database/DatabaseImpl.h"
#include "Hatch/DbMlineImpl.h"
#include "Hatch/DbMlineStyleImpl.h"
#include "Hatch/DbPointImpl.h"
#include "Hatch/DbShapeImpl.h"
#include "Hatch/DbSolidImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

const char* const kKinds[] = {"MLINE", "POINT", "SHAPE", "SOLID"};

struct Entity {
  std::string kind;
  std::vector<std::uint64_t> bits;
  bool drawn = false;
};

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

void put(Entity& entity, const QVArray<double>& values) {
  entity.bits.push_back(values.size());
  for (double value : values)
    put(entity, value);
}

void put(Entity& entity, const QVCmColor& color) { entity.bits.push_back(color.color()); }

std::uint64_t handleOf(const QVDbObjectId& id) {
  return id.isNull() ? 0 : static_cast<std::uint64_t>(id.handle());
}

bool fieldsOf(const QVDbObject* object, Entity& entity) {
  if (const auto* style = dynamic_cast<const QVDbMlineStyle*>(object)) {
    const QVDbMlineStyleImpl* impl = QVDbMlineStyleImpl::getImpl(style);
    entity.kind = "MLINESTYLE";
    for (wchar_t ch : std::wstring(impl->m_name.c_str()))
      entity.bits.push_back(static_cast<std::uint64_t>(ch));
    entity.bits.push_back(impl->m_flags);
    put(entity, impl->m_fillColor);
    put(entity, impl->m_startAngle);
    put(entity, impl->m_endAngle);
    for (const QVDbMlineStyleImpl::Segment& element : impl->m_segments) {
      put(entity, element.m_offset);
      put(entity, element.m_color);
      entity.bits.push_back(handleOf(element.m_linetypeId));
    }
    return true;
  }
  if (const auto* mline = dynamic_cast<const QVDbMline*>(object)) {
    const QVDbMlineImpl* impl = QVDbMlineImpl::getImpl(mline);
    entity.kind = "MLINE";
    entity.drawn = true;
    put(entity, impl->m_scale);
    put(entity, impl->m_basePoint);
    put(entity, impl->m_normal);
    entity.bits.push_back(impl->filedFlags());
    entity.bits.push_back(impl->m_justification);
    entity.bits.push_back(impl->m_lineCount);
    entity.bits.push_back(handleOf(impl->m_styleId));
    for (const MLVertex& vertex : impl->m_vertices) {
      put(entity, vertex.m_position);
      put(entity, vertex.m_direction);
      put(entity, vertex.m_miterDirection);
      for (const QVMLSegment& segment : vertex.m_segments) {
        put(entity, segment.m_segParams);
        put(entity, segment.m_areaFillParams);
      }
    }
    return true;
  }
  if (const auto* point = dynamic_cast<const QVDbPoint*>(object)) {
    entity.kind = "POINT";
    entity.drawn = true;
    put(entity, point->position());
    put(entity, point->thickness());
    put(entity, point->normal());
    put(entity, point->ecsRotation());
    return true;
  }
  if (const auto* shape = dynamic_cast<const QVDbShape*>(object)) {
    const QVDbShapeImpl* impl = QVDbShapeImpl::getImpl(shape);
    entity.kind = "SHAPE";
    put(entity, impl->m_position);
    put(entity, impl->m_size);
    put(entity, impl->m_rotation);
    put(entity, impl->m_widthFactor);
    put(entity, impl->m_oblique);
    put(entity, impl->thickness());
    put(entity, impl->normal());
    entity.bits.push_back(static_cast<std::uint16_t>(impl->m_shapeNumber));
    entity.bits.push_back(handleOf(impl->m_styleId));
    return true;
  }
  if (const auto* solid = dynamic_cast<const QVDbSolid*>(object)) {
    const QVDbSolidImpl* impl = QVDbSolidImpl::getImpl(solid);
    entity.kind = "SOLID";
    entity.drawn = true;
    for (unsigned short i = 0; i < 4; ++i)
      put(entity, impl->point(i));
    put(entity, impl->thickness());
    put(entity, impl->normal());
    return true;
  }
  return false;
}

std::map<std::uint64_t, Entity> entitiesOf(QVDbDatabase& db, std::map<std::uint64_t, QVDbEntity*>* objects = nullptr) {
  std::map<std::uint64_t, Entity> found;
  FileRWManager* manager = db.fileManager();
  EXPECT_NE(manager, nullptr);
  if (manager == nullptr)
    return found;
  for (const SimpleStub& entry : manager->objectMap()) {
    QVDbObjectId id;
    if (db.getAcDbObjectId(id, false, QVDbHandle(entry.m_handle), 0) != QVDB::eOk || id.isNull())
      continue;
    auto* object = dynamic_cast<QVDbObject*>(id.openObject(QVDB::kForRead, true));
    Entity entity;
    if (object == nullptr || !fieldsOf(object, entity))
      continue;
    found[entry.m_handle] = entity;
    if (objects != nullptr && entity.drawn)
      (*objects)[entry.m_handle] = dynamic_cast<QVDbEntity*>(object);
  }
  return found;
}

std::map<std::string, int> manifestCounts(const std::string& description) {
  std::map<std::string, int> counts;
  for (const char* kind : kKinds) {
    const std::regex pattern(std::string("(^|[ :])") + kind + "\xC3\x97([0-9]+)");
    std::smatch match;
    if (std::regex_search(description, match, pattern))
      counts[kind] = std::stoi(match[2]);
  }
  return counts;
}

class PlanarDrawings : public qvtest::DrawingSaves {
 protected:
  PlanarDrawings() : DrawingSaves("qv_planar_drawings_") {}
};

TEST_P(PlanarDrawings, MultilinesPointsShapesAndSolidsAreReadDrawnAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  std::map<std::uint64_t, QVDbEntity*> objects;
  const std::map<std::uint64_t, Entity> before = entitiesOf(source, &objects);

  std::map<std::string, int> counts;
  for (const auto& entry : before)
    ++counts[entry.second.kind];
  for (const auto& expected : manifestCounts(d.description))
    EXPECT_EQ(counts[expected.first], expected.second) << expected.first;
  // Every drawing has its "Standard" multiline style.
  EXPECT_GE(counts["MLINESTYLE"], 1);
  RecordProperty("entities", std::to_string(before.size()));

  for (const auto& entry : objects) {
    for (QVGiRegenType regen : {kQVGiStandardDisplay, static_cast<QVGiRegenType>(7)}) {
      qvtest::Recorder recorder(&source, regen);
      // As the vectorizer does: the viewport draw only after a world draw
      // that left the entity to it.
      if (!entry.second->worldDraw(&recorder.world()))
        entry.second->viewportDraw(&recorder.viewport());
      if (before.at(entry.first).kind != "POINT" || regen != kQVGiStandardDisplay) {
        EXPECT_FALSE(recorder.primitives().empty()) << before.at(entry.first).kind << " " << std::hex << entry.first;
      }
    }
  }

  std::vector<int> versions = {33};
  if (QVDbDatabaseImpl::getImpl(&source)->lastSavedAsVersion() <= 25)
    versions.push_back(25);
  for (int version : versions) {
    SCOPED_TRACE(version);
    const std::filesystem::path saved = dir / ("saved" + std::to_string(version) + ".dwg");
    ASSERT_EQ(source.saveAs(saved.wstring().c_str(), false, static_cast<QVDB::AcDbDwgVersion>(version), nullptr),
              QVDB::eOk);
    QVDbDatabase copy(false, true);
    const QVDB::ErrorStatus status = copy.ReadFile(saved.wstring().c_str());
    ASSERT_TRUE(status == QVDB::eOk || status == QVDB::eDwgNeedsRecovery) << status;
    const std::map<std::uint64_t, Entity> after = entitiesOf(copy);
    EXPECT_EQ(after.size(), before.size());
    int differing = 0;
    for (const auto& entry : before) {
      const auto found = after.find(entry.first);
      if (found == after.end() || found->second.kind != entry.second.kind || found->second.bits != entry.second.bits) {
        if (++differing <= 5)
          ADD_FAILURE() << entry.second.kind << " " << std::hex << entry.first << " differs after the save";
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shared, PlanarDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace

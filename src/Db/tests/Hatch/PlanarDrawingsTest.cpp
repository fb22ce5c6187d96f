// The multiline styles, multilines, points, shapes and 2D solids of the
// shared drawings: as many as the manifest names, each multiline, point and
// solid drawn, and every field the same, to the bit, after a DWG save and a
// new read (element linetypes the same records, by handle).
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbMline.h>
#include <QV/Db/DbMlineStyle.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbSolid.h>

#include "Hatch/DbMlineImpl.h"
#include "Hatch/DbMlineStyleImpl.h"
#include "Hatch/DbShapeImpl.h"
#include "Hatch/DbSolidImpl.h"
#include "QvTestData.h"
#include "support/DrawingFields.h"
#include "support/DrawingSaves.h"
#include "support/FileObjects.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

namespace {

// These strings must match the kinds that fieldsOf assigns, because the counts are looked up by
// them. MLINESTYLE is not listed, as the styles have a check of their own.
constexpr const char* kPlanarKinds[] = {"MLINE", "POINT", "SHAPE", "SOLID"};

using qvtest::ObjectFields;

// The length goes in first, so that lists split at another point differ: {1}, {2, 3} and {1, 2},
// {3} would otherwise leave the same run of values.
void putParams(ObjectFields& fields, const QVArray<double>& values) {
  fields.bits.push_back(values.size());
  for (double value : values)
    fields.put(value);
}

// Turns an object into a kind and a flat list of values. The same function is used on the source
// and on the saved drawings, so a field added here is compared at once. The order of the values
// matters, since nothing in the list says which field a value came from.
bool fieldsOf(const QVDbObject* object, ObjectFields& fields) {
  if (const auto* style = dynamic_cast<const QVDbMlineStyle*>(object)) {
    const QVDbMlineStyleImpl* impl = QVDbMlineStyleImpl::getImpl(style);
    fields.kind = "MLINESTYLE";
    // The name goes in one character at a time, so a change of a single letter shows up as a
    // different entry.
    for (wchar_t ch : std::wstring(impl->m_name.c_str()))
      fields.bits.push_back(static_cast<std::uint64_t>(ch));
    fields.bits.push_back(impl->m_flags);
    fields.bits.push_back(impl->m_fillColor.color());
    fields.put(impl->m_startAngle);
    fields.put(impl->m_endAngle);
    for (const QVDbMlineStyleImpl::Segment& element : impl->m_segments) {
      fields.put(element.m_offset);
      fields.bits.push_back(element.m_color.color());
      fields.put(element.m_linetypeId);
    }
    return true;
  }
  if (const auto* mline = dynamic_cast<const QVDbMline*>(object)) {
    const QVDbMlineImpl* impl = QVDbMlineImpl::getImpl(mline);
    fields.kind = "MLINE";
    fields.put(impl->m_scale);
    fields.put(impl->m_basePoint);
    fields.put(impl->m_normal);
    // The flags as filed are taken, not m_flags: filing drops some bits and sets the vertex bit,
    // so the stored flags of the source could differ from those read back without anything being
    // lost.
    fields.bits.push_back(impl->filedFlags());
    fields.bits.push_back(impl->m_justification);
    fields.bits.push_back(impl->m_lineCount);
    fields.put(impl->m_styleId);
    for (const MLVertex& vertex : impl->m_vertices) {
      fields.put(vertex.m_position);
      fields.put(vertex.m_direction);
      fields.put(vertex.m_miterDirection);
      for (const QVMLSegment& segment : vertex.m_segments) {
        putParams(fields, segment.m_segParams);
        putParams(fields, segment.m_areaFillParams);
      }
    }
    return true;
  }
  if (const auto* point = dynamic_cast<const QVDbPoint*>(object)) {
    fields.kind = "POINT";
    fields.put(point->position());
    fields.put(point->thickness());
    fields.put(point->normal());
    fields.put(point->ecsRotation());
    return true;
  }
  if (const auto* shape = dynamic_cast<const QVDbShape*>(object)) {
    const QVDbShapeImpl* impl = QVDbShapeImpl::getImpl(shape);
    fields.kind = "SHAPE";
    fields.put(impl->m_position);
    fields.put(impl->m_size);
    fields.put(impl->m_rotation);
    fields.put(impl->m_widthFactor);
    fields.put(impl->m_oblique);
    fields.put(impl->thickness());
    fields.put(impl->normal());
    // Cutting to 16 bits before widening keeps a negative number from filling the upper bits: -1
    // goes in as 65535.
    fields.bits.push_back(static_cast<std::uint16_t>(impl->m_shapeNumber));
    fields.put(impl->m_styleId);
    return true;
  }
  if (const auto* solid = dynamic_cast<const QVDbSolid*>(object)) {
    const QVDbSolidImpl* impl = QVDbSolidImpl::getImpl(solid);
    fields.kind = "SOLID";
    for (unsigned short i = 0; i < 4; ++i)
      fields.put(impl->point(i));
    fields.put(impl->thickness());
    fields.put(impl->normal());
    return true;
  }
  // An object of another class leaves the fields untouched and is reported as not handled.
  return false;
}

class PlanarDrawings : public qvtest::DrawingSaves {
 protected:
  PlanarDrawings() : DrawingSaves("qv_planar_drawings_") {}
};

TEST_P(PlanarDrawings, MultilinesPointsShapesAndSolidsAreReadDrawnAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  // The database starts out empty, as ReadFile is to fill it. It has to outlive the object
  // pointers collected below.
  QVDbDatabase source(false, true);
  // The path is widened one char at a time, which keeps it intact as long as it is plain ASCII.
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that asks for recovery is accepted too, since its objects can still be compared.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  std::map<std::uint64_t, QVDbObject*> objects;
  // Taken before anything is drawn. Both maps use the handle as key, so each object can be matched
  // with its fields later.
  const std::map<std::uint64_t, ObjectFields> before = qvtest::fieldsByHandle(source, fieldsOf, &objects);

  std::map<std::string, int> counts;
  for (const auto& entry : before)
    ++counts[entry.second.kind];
  // Objects erased while loading are missing from the fields but are counted by the manifest. With
  // 5 solids in the manifest and 1 erased, 4 must have been found. A kind that does not occur
  // counts as 0, because operator[] creates the entry.
  std::map<std::string, int> erased = qvtest::erasedOnLoad(source);
  for (const auto& expected : qvtest::manifestCounts(d.description, kPlanarKinds))
    EXPECT_EQ(counts[expected.first] + erased[expected.first], expected.second) << expected.first;
  // Every drawing has its "Standard" multiline style.
  EXPECT_GE(counts["MLINESTYLE"], 1);
  RecordProperty("objects", std::to_string(before.size()));

  for (const auto& entry : objects) {
    const std::string& kind = before.at(entry.first).kind;
    auto* entity = dynamic_cast<QVDbEntity*>(entry.second);
    // Multiline styles are not entities, so the cast gives null for them. Shapes are passed over,
    // so nothing is claimed here about their drawing.
    if (entity == nullptr || kind == "SHAPE")
      continue;
    for (QVGiRegenType regen : {kQVGiStandardDisplay, static_cast<QVGiRegenType>(7)}) {
      // A new recorder for each regeneration, so that what one draws cannot hide that the other
      // drew nothing.
      qvtest::Recorder recorder(&source, regen);
      // As the vectorizer does: the viewport draw only after a world draw
      // that left the entity to it.
      if (!entity->worldDraw(&recorder.world()))
        entity->viewportDraw(&recorder.viewport());
      // A point of a display mode of 2 and up shows nothing in a display.
      if (kind != "POINT" || regen != kQVGiStandardDisplay) {
        EXPECT_FALSE(recorder.primitives().empty()) << kind << " " << std::hex << entry.first;
      }
    }
  }

  // The reference was taken before the drawing loop, so a draw that changed a stored field would
  // also show up as a difference here.
  qvtest::expectSavesKeepFields(source, dir, fieldsOf, before);
}

// Makes one test for each shared DWG drawing of these versions. A drawing added to the shared set
// is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Shared, PlanarDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace

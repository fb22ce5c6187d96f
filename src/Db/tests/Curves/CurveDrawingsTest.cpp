// The lines, circles, arcs, ellipses, lightweight polylines and rays of the
// shared drawings: as many as the manifest names, each drawn through the
// engine's vectorizer, and every field the same, to the bit, after a DWG save
// and a new read.
#include <QV/Db/DbArc.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbLinetypeTableRecord.h>
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbRay.h>

#include "Curves/DbPolylineImpl.h"
#include "Database/DatabaseImpl.h"
#include "QvTestData.h"
#include "support/DrawingSaves.h"
#include "support/DrawnShapes.h"
#include "support/FileObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// The manifest's names of the kinds.
const char* const kKinds[] = {"LINE", "CIRCLE", "ARC", "ELLIPSE", "LWPOLYLINE", "RAY"};

// One curve: its kind and every field, as the bits of each value.
struct Curve {
  std::string kind;
  // The order is the order in which fieldsOf puts the fields, and arrays carry their length, so
  // two lists can be compared position by position as long as the kinds agree.
  std::vector<std::uint64_t> bits;
  // Whether it uses the forms a file distinguishes.
  bool offThePlane = false;
  // These flags leave the field list alone; the test adds them up to record which forms the
  // drawing has.
  bool thick = false;
  bool tilted = false;
  // Lightweight polylines with arcs, with widths, closed.
  bool bulged = false;
  bool wide = false;
  bool closed = false;
};

// Keeps the exact bits of the number. Compared as integers, 0.0 and -0.0 differ and a NaN equals a
// NaN with the same bits, neither of which holds for a comparison of doubles.
void put(Curve& curve, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  curve.bits.push_back(bits);
}

void put(Curve& curve, const QVGePoint3d& p) {
  put(curve, p.x);
  put(curve, p.y);
  put(curve, p.z);
}

void put(Curve& curve, const QVGeVector3d& v) {
  put(curve, v.x);
  put(curve, v.y);
  put(curve, v.z);
}

void put(Curve& curve, const QVGePoint2d& p) {
  put(curve, p.x);
  put(curve, p.y);
}

// An array with its length, so that arrays of other lengths differ.
template <class T>
void putAll(Curve& curve, const QVArray<T>& values) {
  curve.bits.push_back(values.size());
  for (const T& value : values)
    put(curve, static_cast<const T&>(value));
}

// An exact comparison with (0, 0, 1): a normal of (0, 0, -1) counts as tilted, and so does one
// along z whose length is not 1.
bool isTilted(const QVGeVector3d& normal) { return normal.x != 0.0 || normal.y != 0.0 || normal.z != 1.0; }

// The curve's fields; false for an object of another kind.
bool fieldsOf(const QVDbObject* object, Curve& curve) {
  // The first cast that succeeds decides the kind, so an object of a derived class is taken for
  // the base class tested here. A null object fails all the casts and gives false.
  if (const auto* line = dynamic_cast<const QVDbLine*>(object)) {
    curve.kind = "LINE";
    put(curve, line->startPoint());
    put(curve, line->endPoint());
    put(curve, line->thickness());
    put(curve, line->normal());
    curve.offThePlane = line->startPoint().z != 0.0 || line->endPoint().z != 0.0;
    curve.thick = line->thickness() != 0.0;
    curve.tilted = isTilted(line->normal());
    return true;
  }
  if (const auto* arc = dynamic_cast<const QVDbArc*>(object)) {
    curve.kind = "ARC";
    put(curve, arc->center());
    put(curve, arc->radius());
    put(curve, arc->thickness());
    put(curve, arc->normal());
    put(curve, arc->startAngle());
    put(curve, arc->endAngle());
    curve.thick = arc->thickness() != 0.0;
    curve.tilted = isTilted(arc->normal());
    return true;
  }
  if (const auto* circle = dynamic_cast<const QVDbCircle*>(object)) {
    curve.kind = "CIRCLE";
    put(curve, circle->center());
    put(curve, circle->radius());
    put(curve, circle->thickness());
    put(curve, circle->normal());
    curve.thick = circle->thickness() != 0.0;
    curve.tilted = isTilted(circle->normal());
    return true;
  }
  if (const auto* polyline = dynamic_cast<const QVDbPolyline*>(object)) {
    // The arrays are read from the implementation object, as they are stored, and not vertex by
    // vertex through the public class.
    const QVDbPolylineImpl* impl = QVDbPolylineImpl::getImpl(polyline);
    curve.kind = "LWPOLYLINE";
    putAll(curve, impl->points());
    putAll(curve, impl->bulges());
    // The identifiers follow their count, as in putAll. Going through 32 unsigned bits turns -1
    // into 0xFFFFFFFF without spreading the sign over the upper half.
    curve.bits.push_back(impl->vertexIds().size());
    for (int id : impl->vertexIds())
      curve.bits.push_back(static_cast<std::uint32_t>(id));
    putAll(curve, impl->widths());
    put(curve, impl->constWidth());
    put(curve, impl->elevation());
    put(curve, impl->thickness());
    put(curve, impl->normal());
    // Two flags share one value: closed adds 1 and the linetype generation flag adds 2, so a
    // polyline with both gives 3.
    curve.bits.push_back((impl->isClosed() ? 1 : 0) + (impl->hasPlinegen() ? 2 : 0));
    curve.thick = impl->thickness() != 0.0;
    curve.tilted = isTilted(impl->normal());
    curve.offThePlane = impl->elevation() != 0.0;
    curve.bulged = impl->hasBulges();
    // Widths come in two forms, one pair for each vertex or one constant for the whole polyline;
    // either makes the curve wide.
    curve.wide = impl->hasWidth() || impl->constWidth() != 0.0;
    curve.closed = impl->isClosed();
    return true;
  }
  if (const auto* ray = dynamic_cast<const QVDbRay*>(object)) {
    curve.kind = "RAY";
    put(curve, ray->basePoint());
    put(curve, ray->unitDir());
    return true;
  }
  if (const auto* ellipse = dynamic_cast<const QVDbEllipse*>(object)) {
    curve.kind = "ELLIPSE";
    // The getters write through references. Starting from 0.0 keeps the stored bits defined even
    // if a getter leaves its argument alone.
    double start = 0.0;
    double end = 0.0;
    ellipse->getStartParam(start);
    ellipse->getEndParam(end);
    put(curve, ellipse->center());
    put(curve, ellipse->majorAxis());
    put(curve, ellipse->minorAxis());
    put(curve, ellipse->normal());
    put(curve, ellipse->radiusRatio());
    put(curve, start);
    put(curve, end);
    curve.tilted = isTilted(ellipse->normal());
    return true;
  }
  // The curve is still as it was passed in, since fields are put only after a cast has succeeded.
  return false;
}

// The curves of a database read from a file, by handle.
std::map<std::uint64_t, Curve> curvesOf(QVDbDatabase& db, std::map<std::uint64_t, QVDbEntity*>* entities = nullptr) {
  // The entity pointers are collected only when the caller asks for them; the copies read back
  // after a save are compared but not drawn, so they leave the argument out.
  return qvtest::fileObjectFields<Curve>(db, fieldsOf, entities);
}

// The counts the manifest's description gives, for the kinds it names.
std::map<std::string, int> manifestCounts(const std::string& description) {
  return qvtest::manifestCounts(description, kKinds);
}

// What a curve of the kind draws.
bool drawnAsItsKind(const std::string& kind, const std::vector<qvtest::DrawnShape>& shapes) {
  // A lightweight polyline draws its pieces: lines as polylines and arcs.
  if (kind == "LWPOLYLINE")
    return !shapes.empty() && std::all_of(shapes.begin(), shapes.end(), [](const qvtest::DrawnShape& shape) {
      // A polyline of two points is one straight piece. A longer one would mean that the straight
      // parts were joined, which is not how this kind is expected to draw.
      return shape.kind == qvtest::DrawnShape::Arc ||
             (shape.kind == qvtest::DrawnShape::Polyline && shape.points.size() == 2);
    });
  // All the other kinds draw exactly one shape; nothing drawn, or a curve broken into pieces, is
  // not drawn as its kind.
  if (shapes.size() != 1)
    return false;
  const qvtest::DrawnShape& shape = shapes[0];
  if (kind == "LINE")
    return shape.kind == qvtest::DrawnShape::Polyline && shape.points.size() == 2;
  if (kind == "CIRCLE")
    return shape.kind == qvtest::DrawnShape::Circle;
  if (kind == "ARC")
    return shape.kind == qvtest::DrawnShape::Arc;
  if (kind == "RAY")
    return shape.kind == qvtest::DrawnShape::Ray;
  // What is left is the ellipse, which is drawn as a sampled polyline and so may have more than
  // two points.
  return shape.kind == qvtest::DrawnShape::Polyline && shape.points.size() >= 2;
}

// The entity's own linetype record (by layer and by block as they stand)
// has a pattern: the vectorizer then records the pattern's pieces.
bool hasDashes(const QVDbEntity* entity) {
  // The cast gives null both when no object opens and when the object is no linetype record;
  // either way the entity counts as having no dashes.
  const auto* record = dynamic_cast<const QVDbLinetypeTableRecord*>(entity->linetypeId().openObject());
  return record != nullptr && record->numDashes() > 0;
}

// Dashes (the lines of lightweight polylines) and the pattern's texts.
bool drawnAsDashes(const std::vector<qvtest::DrawnShape>& shapes) {
  // The check for an empty list is needed because all_of is true for an empty range, and an entity
  // that drew nothing would pass as dashed.
  return !shapes.empty() && std::all_of(shapes.begin(), shapes.end(), [](const qvtest::DrawnShape& shape) {
    return shape.kind == qvtest::DrawnShape::Text ||
           (shape.kind == qvtest::DrawnShape::Polyline && shape.points.size() == 2);
  });
}

class CurveDrawings : public qvtest::DrawingSaves {
 protected:
  CurveDrawings() : DrawingSaves("qv_curve_drawings_") {}
};

// The fields are noted right after the read, before anything is drawn or saved. A field that
// drawing or saving changed in the source would therefore show up as a difference in the copies
// too.
TEST_P(CurveDrawings, CurvesAreReadDrawnAndSavedWithEveryField) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string path = d.fullPath();
  QVDbDatabase source(false, true);
  const QVDB::ErrorStatus read = source.ReadFile(std::wstring(path.begin(), path.end()).c_str());
  // A drawing that asks for recovery is still accepted, since its curves are loaded and can be
  // compared. Any other status ends the test here.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  std::map<std::uint64_t, QVDbEntity*> entities;
  const std::map<std::uint64_t, Curve> before = curvesOf(source, &entities);

  std::map<std::string, int> counts;
  int offThePlane = 0;
  int thick = 0;
  int tilted = 0;
  int bulged = 0;
  int wide = 0;
  int closed = 0;
  for (const auto& entry : before) {
    ++counts[entry.second.kind];
    // A bool adds 0 or 1, so each sum is the number of curves with that form.
    offThePlane += entry.second.offThePlane;
    thick += entry.second.thick;
    tilted += entry.second.tilted;
    bulged += entry.second.bulged;
    wide += entry.second.wide;
    closed += entry.second.closed;
  }
  // Objects erased while loading are missing from the curves but not from the manifest. With 10
  // lines in the manifest and 1 erased, 9 must be found. Indexing the maps gives 0 for a kind that
  // is absent, and enters it in counts, so it is listed below with 0.
  std::map<std::string, int> erased = qvtest::erasedOnLoad(source);
  for (const auto& expected : manifestCounts(d.description))
    EXPECT_EQ(counts[expected.first] + erased[expected.first], expected.second) << expected.first;
  RecordProperty("curves", std::to_string(before.size()));
  std::string kinds;
  for (const auto& [kind, count] : counts)
    kinds += (kinds.empty() ? "" : ", ") + kind + " " + std::to_string(count);
  RecordProperty("kinds", kinds);
  RecordProperty("forms", "z off the plane " + std::to_string(offThePlane) + ", thickness " + std::to_string(thick) +
                              ", tilted normal " + std::to_string(tilted) + ", polylines with arcs " +
                              std::to_string(bulged) + ", with widths " + std::to_string(wide) + ", closed " +
                              std::to_string(closed));

  qvtest::ShapeVectorizer vectorizer(&source);
  for (const auto& entry : entities) {
    // Both maps were filled by the same call and share their handles; at would throw for a handle
    // without fields.
    const std::string& kind = before.at(entry.first).kind;
    EXPECT_TRUE(vectorizer.draw(entry.second)) << kind << " " << std::hex << entry.first;
    const bool asKind = drawnAsItsKind(kind, vectorizer.shapes());
    // Pieces are accepted only for an entity whose linetype has a pattern. A curve with a
    // continuous linetype that comes out in pieces fails.
    EXPECT_TRUE(asKind || (hasDashes(entry.second) && drawnAsDashes(vectorizer.shapes())))
        << kind << " " << std::hex << entry.first;
  }

  for (int version : saveVersions(source)) {
    SCOPED_TRACE(version);
    QVDbDatabase copy(false, true);
    // A fatal failure inside the helper only returns from the helper. Without this check the test
    // would go on to compare a copy that was never filled.
    ASSERT_NO_FATAL_FAILURE(saveAndReadBack(source, version, copy));
    const std::map<std::uint64_t, Curve> after = curvesOf(copy);
    qvtest::expectSameKindsAndBits(before, after);
  }
}

// Each drawing of these versions becomes a test of its own, so a failure names its drawing and the
// others still run.
INSTANTIATE_TEST_SUITE_P(Shared, CurveDrawings,
                         ::testing::ValuesIn(qvtest::drawingsOfVersions(
                             "DWG", {"AC1014", "AC1015", "AC1018", "AC1021", "AC1024", "AC1027", "AC1032"})),
                         qvtest::DrawingName());

}  // namespace

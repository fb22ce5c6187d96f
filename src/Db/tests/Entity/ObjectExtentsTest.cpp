// Extents through drawing: an object's box is what it draws into an extents
// calculator bound to its database; an object that draws nothing has none.
#include <QV/Db/DbPolyline.h>
#include <QV/Db/DbTempExtCalc.h>
#include <QV/Ge/GeExtents3d.h>
#include <QV/Gi/GiExtCalculator.h>
#include <QV/Gi/GiGeometry.h>
#include <QV/Gi/GiWorldDraw.h>

#include "Entity/ObjectExtents.h"
#include "support/BlockDrawing.h"
#include "support/EntityDrawing.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// Asks an object for its extents with one of two calculators and checks the box, the returned flag
// or the exception. entity() places an entity with a drawing callback in model space, and
// extents() computes its box by having it draw into the calculator type Calc, which a caller must
// spell out because no argument implies it. The tests go from nothing drawn, through a single
// point, to a polyline and a circle that a calculator refuses.
class ObjectExtentsTest : public ::testing::Test {
 protected:
  // An entity of the drawing that draws `draw`.
  qvtest::BoxEntity* entity(std::function<void(QVGiWorldGeometry&)> draw) {
    auto* entity = new qvtest::BoxEntity;
    QVDbObjectId id;
    drawing.db.addAcDbObject(id, entity, drawing.modelSpace);
    // An empty callback leaves m_draw as it is, which is how a test gets an object that draws
    // nothing.
    if (draw)
      entity->m_draw = [draw = std::move(draw)](QVGiWorldDraw* world) { draw(world->geometry()); };
    return entity;
  }

  template <class Calc>
  bool extents(QVDbObject* object, QVGeExtents3d& box) {
    return QVDbObjectImpl::getImpl(object)->getObjectExtents<Calc>(object, box);
  }

  qvtest::EntityDrawing drawing;
};

void expectBox(const QVGeExtents3d& box, const QVGePoint3d& min, const QVGePoint3d& max) {
  EXPECT_TRUE(box.minPoint().isEqualTo(min, QVGeTol(1e-9))) << box.minPoint().x << " " << box.minPoint().y;
  EXPECT_TRUE(box.maxPoint().isEqualTo(max, QVGeTol(1e-9))) << box.maxPoint().x << " " << box.maxPoint().y;
}

TEST_F(ObjectExtentsTest, NothingDrawnIsNoBox) {
  QVDbObject* silent = entity(nullptr);
  // Starts as a real box to show that the call overwrites it: the empty result is inverted, its
  // minimum of 1e20 above its maximum of -1e20.
  QVGeExtents3d box(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 1, 1));
  EXPECT_FALSE(extents<QVGiTempExtCalc>(silent, box));
  expectBox(box, QVGePoint3d(1e20, 1e20, 1e20), QVGePoint3d(-1e20, -1e20, -1e20));
  EXPECT_FALSE(extents<QVDbTempExtCalc>(silent, box));
}

TEST_F(ObjectExtentsTest, OnePointIsABoxOfNoSize) {
  QVDbObject* point = entity([](QVGiWorldGeometry& geometry) {
    const QVGePoint3d at(1, 2, 3);
    geometry.polyline(1, &at, nullptr, -1);
  });
  QVGeExtents3d box;
  EXPECT_TRUE(extents<QVGiTempExtCalc>(point, box));
  expectBox(box, QVGePoint3d(1, 2, 3), QVGePoint3d(1, 2, 3));
}

TEST_F(ObjectExtentsTest, LightweightPolylinesNeedTheDatabasesCalculator) {
  QVDbObject* drawn = entity([](QVGiWorldGeometry& geometry) {
    // A half circle below (0, 0) to (2, 0), then up to (2, 3).
    QVDbPolyline polyline;
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees: radius 1
    // about (1, 0). The arc runs counterclockwise through (1, -1), which makes the minimum y -1
    // and not the 0 of the vertices.
    polyline.addVertexAt(0, QVGePoint2d(0, 0), 1.0);
    polyline.addVertexAt(1, QVGePoint2d(2, 0));
    polyline.addVertexAt(2, QVGePoint2d(2, 3));
    geometry.pline(polyline, 0, 0);
  });
  QVGeExtents3d box;
  EXPECT_TRUE(extents<QVDbTempExtCalc>(drawn, box));
  expectBox(box, QVGePoint3d(0, -1, 0), QVGePoint3d(2, 3, 0));
  EXPECT_EQ(qvtest::thrownText([&] { extents<QVGiTempExtCalc>(drawn, box); }), qvtest::notImplementedText("pline"));
}

TEST_F(ObjectExtentsTest, CirclesEndTheComputation) {
  QVDbObject* ring = entity(
      [](QVGiWorldGeometry& geometry) { geometry.circle(QVGePoint3d(0, 0, 0), 1.0, QVGeVector3d::kZAxis); });
  QVGeExtents3d box;
  // The exception leaves getObjectExtents() instead of being turned into a false result.
  EXPECT_EQ(qvtest::thrownText([&] { extents<QVDbTempExtCalc>(ring, box); }), qvtest::notImplementedText("circle"));
}

}  // namespace

// Lines, points, 2D solids, circles and arcs in the XML form: their children,
// the normals taken as read or made unit, centres and corners turned from
// the plane of the normal into world coordinates, and what a missing or
// surplus child does.
#include <QV/Db/DbArc.h>
#include <QV/Db/DbCircle.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbPoint.h>
#include <QV/Db/DbSolid.h>

#include "Curves/DbArcImpl.h"
#include "Curves/DbCircleImpl.h"
#include "Curves/DbLineImpl.h"
#include "Hatch/DbPointImpl.h"
#include "Hatch/DbSolidImpl.h"
#include "QvLogCapture.h"
#include "support/XmlLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::entityHandles;
using qvtest::objectAt;
using qvtest::objectAttributes;
using qvtest::readXmlText;
using qvtest::xmlDrawing;

// Reads one entity element of `name` with `children` (handle 0x30) into `db`.
template <class T>
T* loadOne(QVDbDatabase& db, const char* name, const std::string& children) {
  // A surplus child with a child of its own follows the values in each entity. The loader has to
  // skip it whole, neither failing nor taking "Deep" for a value.
  const std::string entity = std::string("<") + name + " " + objectAttributes(0x30, 0x1F) + ">" + children +
                             "<SubclassMarker value=\"AcDbSomething\"><Deep value=\"1\"/></SubclassMarker></" + name +
                             ">\n";
  // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has one to
  // return. The load may thus have failed when the cast runs, and callers check the result for
  // null.
  EXPECT_EQ(readXmlText(db, xmlDrawing(entity)), QVDB::eOk);
  EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x30});
  return dynamic_cast<T*>(objectAt(db, 0x30));
}

// Compares with a small tolerance because turning a point from the plane of its normal into the
// world may leave rounding errors.
void expectNear(const QVGePoint3d& actual, const QVGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-12);
  EXPECT_NEAR(actual.y, expected.y, 1e-12);
  EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

TEST(XmlBasicEntities, LinesAndPointsTakeTheirValuesAsRead) {
  {
    QVDbDatabase db(false, true);
    auto* line = loadOne<QVDbLine>(db, "QvDbLine",
                                   "<Thickness value=\"2\"/><StartPoint x=\"1\" y=\"2\" z=\"3\"/>"
                                   "<Normal x=\"0\" y=\"0\" z=\"5\"/>");
    ASSERT_NE(line, nullptr);
    QVDbLineImpl* impl = QVDbLineImpl::getImpl(line);
    EXPECT_EQ(impl->startPoint(), QVGePoint3d(1, 2, 3));
    // Without "EndPoint" the end stays at the origin.
    EXPECT_EQ(impl->endPoint(), QVGePoint3d(0, 0, 0));
    EXPECT_EQ(impl->thickness(), 2.0);
    // Lines and points keep their normal as read.
    EXPECT_EQ(impl->normal(), QVGeVector3d(0, 0, 5));
  }
  {
    QVDbDatabase db(false, true);
    auto* point = loadOne<QVDbPoint>(db, "QvDbPoint",
                                     "<Point x=\"4\" y=\"5\" z=\"6\"/><Thickness value=\"1\"/>"
                                     "<Normal x=\"0\" y=\"0\" z=\"5\"/><UcsXAngle value=\"0.5\"/>");
    ASSERT_NE(point, nullptr);
    QVDbPointImpl* impl = QVDbPointImpl::getImpl(point);
    EXPECT_EQ(impl->position(), QVGePoint3d(4, 5, 6));
    EXPECT_EQ(impl->normal(), QVGeVector3d(0, 0, 5));
    EXPECT_EQ(impl->ecsRotation(), 0.5);
    EXPECT_EQ(impl->thickness(), 1.0);
  }
}

struct CircleCase {
  const char* what;
  std::string children;
  // What the loader should store: a unit normal, and the centre in world coordinates.
  QVGeVector3d normal;
  QVGePoint3d center;
};

TEST(XmlBasicEntities, TheNormalOfCirclesTurnsTheCentreReadSoFar) {
  // The turn follows DXF's arbitrary axis rule. For the normal (1, 0, 0) the plane's x axis is (0,
  // 1, 0) and its y axis (0, 0, 1), so (1, 2, 3) becomes 1*(0, 1, 0) + 2*(0, 0, 1) + 3*(1, 0, 0) =
  // (3, 1, 2). Reading the normal does the turning, so a centre that comes later stays (1, 2, 3).
  const CircleCase cases[] = {
      {"x axis after the centre", "<Center x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"1\" y=\"0\" z=\"0\"/>",
       QVGeVector3d(1, 0, 0), QVGePoint3d(3, 1, 2)},
      {"made unit", "<Center x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"2\"/>", QVGeVector3d(0, 0, 1),
       QVGePoint3d(1, 2, 3)},
      {"a zero normal is the z axis", "<Center x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"0\"/>",
       QVGeVector3d(0, 0, 1), QVGePoint3d(1, 2, 3)},
      {"missing components count as 0", "<Center x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"3\"/>", QVGeVector3d(1, 0, 0),
       QVGePoint3d(3, 1, 2)},
      {"centre after the normal", "<Normal x=\"1\" y=\"0\" z=\"0\"/><Center x=\"1\" y=\"2\" z=\"3\"/>",
       QVGeVector3d(1, 0, 0), QVGePoint3d(1, 2, 3)},
      {"downwards", "<Center x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"-1\"/>", QVGeVector3d(0, 0, -1),
       QVGePoint3d(-1, 2, -3)},
  };
  for (const CircleCase& c : cases) {
    QVDbDatabase db(false, true);
    auto* circle = loadOne<QVDbCircle>(db, "QvDbCircle", "<Radius value=\"4\"/><Thickness value=\"1\"/>" + c.children);
    ASSERT_NE(circle, nullptr) << c.what;
    auto* impl = dynamic_cast<QVDbCircleImpl*>(QVDbObjectImpl::getImpl(circle));
    ASSERT_NE(impl, nullptr);
    EXPECT_EQ(impl->normal(), c.normal) << c.what;
    expectNear(impl->center(), c.center);
    // Written again, the centre is the one read.
    if (c.children.find("<Center") < c.children.find("<Normal")) {
      // The case with the normal first is left out: its centre was never turned, so (1, 2, 3) in
      // the world would come back as (2, 3, 1) in the plane.
      EXPECT_EQ(impl->ecsCenter(), QVGePoint3d(1, 2, 3)) << c.what;
    }
    EXPECT_EQ(impl->radius(), 4.0) << c.what;
    EXPECT_EQ(impl->thickness(), 1.0) << c.what;
  }
}

// 7.5 is more than one turn and -1 is negative. Both must survive unreduced, and the end may be
// smaller than the start. The centre turns with the normal just as a circle's does.
TEST(XmlBasicEntities, ArcsAreCirclesWithTheirAnglesAsStored) {
  QVDbDatabase db(false, true);
  auto* arc = loadOne<QVDbArc>(db, "QvDbArc",
                               "<Center x=\"1\" y=\"2\" z=\"3\"/><Radius value=\"2\"/><StartAngle value=\"7.5\"/>"
                               "<EndAngle value=\"-1\"/><Normal x=\"1\" y=\"0\" z=\"0\"/>");
  ASSERT_NE(arc, nullptr);
  auto* impl = dynamic_cast<QVDbArcImpl*>(QVDbObjectImpl::getImpl(arc));
  ASSERT_NE(impl, nullptr);
  EXPECT_EQ(impl->startAngle(), 7.5);
  EXPECT_EQ(impl->endAngle(), -1.0);
  expectNear(impl->center(), QVGePoint3d(3, 1, 2));
  EXPECT_EQ(impl->radius(), 2.0);
  EXPECT_EQ(impl->thickness(), 0.0);
}

struct SolidCase {
  const char* what;
  std::string children;
  // In world coordinates. Corners the XML does not give are expected at the origin.
  QVGePoint3d corners[4];
};

TEST(XmlBasicEntities, SolidCornersComeInThePlaneOfTheNormalAtTheEnd) {
  // Unlike the circle's centre, the corners give the same result whether the normal stands before
  // or after them, because they are turned once the whole element is read. For the downward normal
  // the plane's x axis is (-1, 0, 0) and its y axis (0, 1, 0), which takes (1, 2, 3) to (-1, 2,
  // -3). A corner left at the origin stays there.
  const SolidCase cases[] = {
      {"three corners", "<Point x=\"1\" y=\"2\" z=\"3\"/><Point x=\"4\" y=\"5\" z=\"3\"/><Point x=\"7\" y=\"8\" z=\"3\"/>",
       {QVGePoint3d(1, 2, 3), QVGePoint3d(4, 5, 3), QVGePoint3d(7, 8, 3), QVGePoint3d(0, 0, 0)}},
      {"downwards", "<Normal x=\"0\" y=\"0\" z=\"-1\"/><Point x=\"1\" y=\"2\" z=\"3\"/>",
       {QVGePoint3d(-1, 2, -3), QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0)}},
      {"normal after the corners", "<Point x=\"1\" y=\"2\" z=\"3\"/><Normal x=\"0\" y=\"0\" z=\"-1\"/>",
       {QVGePoint3d(-1, 2, -3), QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0)}},
      {"upwards", "<Normal x=\"0\" y=\"0\" z=\"1\"/><Point x=\"1\" y=\"2\" z=\"3\"/>",
       {QVGePoint3d(1, 2, 3), QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0), QVGePoint3d(0, 0, 0)}},
  };
  for (const SolidCase& c : cases) {
    QVDbDatabase db(false, true);
    auto* solid = loadOne<QVDbSolid>(db, "QvDbSolid", c.children);
    ASSERT_NE(solid, nullptr) << c.what;
    QVDbSolidImpl* impl = QVDbSolidImpl::getImpl(solid);
    for (unsigned short i = 0; i < 4; ++i)
      expectNear(impl->point(i), c.corners[i]);
  }
}

TEST(XmlBasicEntities, AFifthSolidCornerIsRefused) {
  // The message is looked for at the end, so one left by an earlier test must not be able to
  // satisfy that check.
  qvtest::clearLoggedLines();
  QVDbDatabase db(false, true);
  std::string corners;
  for (int i = 1; i <= 5; ++i)
    corners += "<Point x=\"" + std::to_string(i) + "\" y=\"0\" z=\"0\"/>";
  // The thickness stands after the surplus corner to show that the refusal drops that corner
  // alone: the load still succeeds and later children are read.
  auto* solid = loadOne<QVDbSolid>(db, "QvDbSolid", corners + "<Thickness value=\"3\"/>");
  ASSERT_NE(solid, nullptr);
  QVDbSolidImpl* impl = QVDbSolidImpl::getImpl(solid);
  // Still the fourth corner, x = 4. Had the fifth overwritten the last slot, x would be 5.
  EXPECT_EQ(impl->point(3), QVGePoint3d(4, 0, 0));
  EXPECT_EQ(impl->thickness(), 3.0);
  EXPECT_TRUE(qvtest::logged("core", "a corner beyond the fourth"));
}

}  // namespace

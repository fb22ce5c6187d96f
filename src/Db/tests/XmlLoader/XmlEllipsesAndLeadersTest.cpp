// Ellipses and leaders in the XML form: the arc built from major axis,
// ratio and normal, an ellipse without a major axis logged and left out,
// and a leader's vertices and context values as read.
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbEllipse.h>
#include <QV/Db/DbLeader.h>

#include "Curves/DbEllipseImpl.h"
#include "Database/DatabaseImpl.h"
#include "Leaders/DbLeaderImpl.h"
#include "QvLogCapture.h"
#include "QvXmlFiles.h"
#include "support/TestObjects.h"
#include "support/XmlDumps.h"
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

// Children are pasted in as they stand, so they must already be well-formed XML. The handle and
// owner go into the start tag through objectAttributes, and the tests later look the object up
// under that same handle.
std::string element(const char* name, std::uint64_t handle, std::uint64_t owner, const std::string& children) {
  return std::string("<") + name + " " + objectAttributes(handle, owner) + ">" + children + "</" + name + ">\n";
}

// The text goes between the quotes unescaped, so a quote, an ampersand or a less-than sign in it
// would break the drawing. value("Ratio", "0.5") gives <Ratio value="0.5"/>.
std::string value(const char* name, const std::string& v) { return std::string("<") + name + " value=\"" + v + "\"/>"; }

TEST(XmlEllipses, TheArcFromMajorAxisRatioAndNormal) {
  // The axis and normal are ready-made attribute lists for their elements; the other members are
  // what the loaded ellipse must report.
  struct Case {
    const char* what;
    std::string axis;
    std::string normal;
    QVGeVector3d majorDir;
    QVGeVector3d minorDir;
    double majorRadius;
    double minorRadius;
  };
  // The major radius is the length of the axis vector, the minor radius that length times the
  // Ratio of 0.5: 3 gives 1.5 and 2 gives 1. The minor direction is the normal crossed with the
  // major direction: (0,0,1) x (1,0,0) = (0,1,0), and with the normal down (0,0,-1) x (0,1,0) =
  // (1,0,0).
  const std::vector<Case> cases = {
      {"along X", "x=\"3\" y=\"0\" z=\"0\"", "x=\"0\" y=\"0\" z=\"1\"", QVGeVector3d(1, 0, 0), QVGeVector3d(0, 1, 0),
       3.0, 1.5},
      {"along Y, normal down", "x=\"0\" y=\"2\" z=\"0\"", "x=\"0\" y=\"0\" z=\"-1\"", QVGeVector3d(0, 1, 0),
       QVGeVector3d(1, 0, 0), 2.0, 1.0},
  };
  for (const Case& c : cases) {
    // Each case loads into its own database, so handle 0x30 can be used again.
    QVDbDatabase db(false, true);
    ASSERT_EQ(readXmlText(db, xmlDrawing(element("QvDbEllipse", 0x30, 0x1F,
                                                 "<Center x=\"1\" y=\"2\" z=\"0\"/><MajorAxisInt " + c.axis +
                                                     "/><Normal " + c.normal + "/>" + value("Ratio", "0.5") +
                                                     value("StartAngle", "0.25") + value("EndAngle", "3")))),
              QVDB::eOk)
        << c.what;
    // The cast gives null for a missing object as well as for one of another class, so the
    // assertion below covers both before the impl is used.
    auto* ellipse = dynamic_cast<QVDbEllipse*>(objectAt(db, 0x30));
    ASSERT_NE(ellipse, nullptr) << c.what;
    QVDbEllipseImpl* impl = QVDbEllipseImpl::getImpl(ellipse);
    EXPECT_EQ(impl->center(), QVGePoint3d(1, 2, 0)) << c.what;
    // The expected directions have length 1: the 3 or 2 of the axis vector shows up in the radius
    // alone.
    EXPECT_TRUE(impl->majorAxis().isEqualTo(c.majorDir)) << c.what;
    EXPECT_TRUE(impl->minorAxis().isEqualTo(c.minorDir)) << c.what;
    EXPECT_DOUBLE_EQ(impl->majorRadius(), c.majorRadius) << c.what;
    EXPECT_DOUBLE_EQ(impl->minorRadius(), c.minorRadius) << c.what;
    // The angles come back as written in both cases; turning the normal down neither swaps nor
    // negates them.
    EXPECT_DOUBLE_EQ(impl->startAng(), 0.25) << c.what;
    EXPECT_DOUBLE_EQ(impl->endAng(), 3.0) << c.what;
  }
}

// Two inputs count as having no major axis: the element left out, and a vector of length zero. The
// good ellipse 0x31 follows the bad one, so the test also shows that the load goes on after a
// refusal.
TEST(XmlEllipses, AnEllipseWithoutAMajorAxisIsLoggedAndLeftOut) {
  for (const char* axis : {"", "<MajorAxisInt x=\"0\" y=\"0\" z=\"0\"/>"}) {
    // The captured log outlives a pass of the loop. Without this, the second pass could find the
    // line logged by the first.
    qvtest::clearLoggedLines();
    QVDbDatabase db(false, true);
    ASSERT_EQ(readXmlText(db, xmlDrawing(element("QvDbEllipse", 0x30, 0x1F,
                                                 std::string("<Normal x=\"0\" y=\"0\" z=\"1\"/>") + axis +
                                                     value("Ratio", "0.5")) +
                                         element("QvDbEllipse", 0x31, 0x1F,
                                                 "<MajorAxisInt x=\"1\" y=\"0\" z=\"0\"/><Normal x=\"0\" y=\"0\" "
                                                 "z=\"1\"/>" +
                                                     value("Ratio", "1")))),
              QVDB::eOk)
        << axis;
    // The owner lists just the second ellipse, so no entry for 0x30 is left behind in it.
    EXPECT_EQ(entityHandles(db, 0x1F), std::vector<std::uint64_t>{0x31}) << axis;
    EXPECT_EQ(objectAt(db, 0x30), nullptr) << axis;
    EXPECT_TRUE(qvtest::logged("core", "an ellipse without a major axis")) << axis;
    // The database is new in each pass, so the count is 1 for the one bad ellipse and doesn't add
    // up over the loop.
    EXPECT_EQ(QVDbDatabaseImpl::getImpl(&db)->xmlLoadCounts().refused, 1u) << axis;
  }
}

TEST(XmlLeaders, VerticesAndContextValuesAsRead) {
  // PointsSize says 3 but two Point elements follow; the mismatch is deliberate and is checked
  // through the vertex count below.
  const std::string children =
      value("AnnoType", "1") + value("SplinePath", "1") + value("PointsSize", "3") +
      "<Point x=\"0\" y=\"0\" z=\"0\"/><Point x=\"5\" y=\"5\" z=\"0\"/><Origin x=\"1\" y=\"1\" z=\"0\"/>"
      "<Normal x=\"0\" y=\"0\" z=\"-1\"/><XDir x=\"1\" y=\"0\" z=\"0\"/><OffsetToBlkInsPt x=\"0.5\" y=\"0\" z=\"0\"/>"
      "<TextOffset x=\"0\" y=\"0.25\" z=\"0\"/>" +
      value("HooklineOnXDir", "1") + value("HasArrowHead", "0") + value("ArrowType", "0") +
      "<AnnoId handle=\"0x40\"/><DimStyleId handle=\"0x27\"/>" + value("DimStyleName", "Standard");
  QVDbDatabase db(false, true);
  // The second leader announces 4294967295 points, the largest unsigned 32-bit number, and gives
  // none.
  ASSERT_EQ(readXmlText(db, xmlDrawing(element("QvDbLeader", 0x30, 0x1F, children) +
                                       element("QvDbLeader", 0x31, 0x1F, value("PointsSize", "4294967295")))),
            QVDB::eOk);
  auto* leader = dynamic_cast<QVDbLeader*>(objectAt(db, 0x30));
  ASSERT_NE(leader, nullptr);
  QVDbLeaderImpl* impl = QVDbLeaderImpl::getImpl(leader);
  // What is read is split in two: vertices, x direction, offsets and the hook line side are in the
  // context data, the rest in the impl itself.
  const QVDbLeaderObjectContextDataImpl* context = impl->getCurContextData();
  ASSERT_NE(context, nullptr);
  // The elements found decide the length, not the announced 3.
  ASSERT_EQ(context->m_vertices.size(), 2u);
  EXPECT_EQ(context->m_vertices[1], QVGePoint3d(5, 5, 0));
  EXPECT_EQ(context->m_xDirection, QVGeVector3d(1, 0, 0));
  EXPECT_EQ(context->m_blockOffset, QVGeVector3d(0.5, 0, 0));
  EXPECT_EQ(context->m_textOffset, QVGeVector3d(0, 0.25, 0));
  EXPECT_TRUE(context->m_hookLineOnXDirection);
  EXPECT_EQ(impl->m_annoType, 1);
  EXPECT_TRUE(impl->m_isSplined);
  EXPECT_EQ(impl->m_origin, QVGePoint3d(1, 1, 0));
  EXPECT_EQ(impl->m_normal, QVGeVector3d(0, 0, -1));
  EXPECT_FALSE(impl->hasArrowHead());
  // The references are compared by handle, so the test doesn't need to open the objects they name.
  EXPECT_EQ(static_cast<std::uint64_t>(QVDbObjectId(impl->m_annotation).handle()), 0x40u);
  EXPECT_EQ(static_cast<std::uint64_t>(QVDbObjectId(impl->m_dimStyle).handle()), 0x27u);
  auto* bare = dynamic_cast<QVDbLeader*>(objectAt(db, 0x31));
  ASSERT_NE(bare, nullptr);
  // The bound is loose on purpose: it only has to show that the announced 4294967295 wasn't
  // reserved as it stood.
  EXPECT_LT(QVDbLeaderImpl::getImpl(bare)->getCurContextData()->m_vertices.capacity(), 1000u);
}

// A round trip: a leader is built in memory, dumped to XML and read into a second database, so
// writer and reader are tested together.
TEST(XmlLeaders, TheAnnotationSizeTheByBlockColourAndTheHookLineComeBack) {
  qvtest::registerObjectClasses();
  QVDbDatabase db;
  auto* space = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForWrite));
  auto* leader = new QVDbLeader;
  space->appendAcDbEntity(leader);
  QVDbLeaderImpl* impl = QVDbLeaderImpl::getImpl(leader);
  impl->m_annoType = 1;
  impl->m_annoHeight = 0.696;
  impl->m_annoWidth = 0.36;
  impl->m_byBlockColor = 3;
  // The last segment across the x direction: a hook line.
  impl->m_defaultContext.m_vertices.push_back(QVGePoint3d(0, 0, 0));
  impl->m_defaultContext.m_vertices.push_back(QVGePoint3d(1, 1, 0));
  // From (1,1) to (1,2) the segment runs along (0,1), at right angles to the x direction.
  impl->m_defaultContext.m_vertices.push_back(QVGePoint3d(1, 2, 0));
  // The flag is worked out from the vertices, so this call has to come after all three are in
  // place.
  impl->updateHookLine(impl->m_defaultContext);
  // Checked before the dump, so that a flag that was never set isn't mistaken for one lost on the
  // way.
  ASSERT_TRUE(impl->m_hasHookLine);
  // The handle is the link between the two databases: the copy is looked up under it after the
  // load.
  const std::uint64_t handle = qvtest::handleOf(leader->objectId());
  const qvtest::TempDir dir;
  QVDbDatabase loaded(false, true);
  ASSERT_EQ(qvtest::dumpAndReadBack(db, dir.path(), loaded), QVDB::eOk);
  auto* read = dynamic_cast<QVDbLeader*>(objectAt(loaded, handle));
  ASSERT_NE(read, nullptr);
  const QVDbLeaderImpl* back = QVDbLeaderImpl::getImpl(read);
  // Compared exactly, not within a tolerance: the decimal text in the file must carry enough
  // digits to give back the same double.
  EXPECT_EQ(back->m_annoHeight, 0.696);
  EXPECT_EQ(back->m_annoWidth, 0.36);
  EXPECT_EQ(back->m_byBlockColor, 3);
  EXPECT_TRUE(back->m_hasHookLine);
}

}  // namespace

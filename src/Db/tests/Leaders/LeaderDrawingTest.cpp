// Leader drawing: the arrowhead (size, fill, marker, the start moved back
// behind it), the segments with their markers, the hook line and the text
// underline, DIMSCALE 0, DIMLWD ByBlock, the spline with its duplicate fit
// points dropped and its control frame under SPLFRAME, the extents, and an
// annotative leader: nothing in the world pass, its own geometry in the
// viewport pass when it has no record for the draw's scale.
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbLeader.h>
#include <QV/Db/DbLeaderObjectContextData.h>
#include <QV/Db/DbObjectContextDataManager.h>

#include "Blocks/DbAttributeImpl.h"
#include "Database/DatabaseImpl.h"
#include "Leaders/DbLeaderImpl.h"
#include "support/DimStyleDrawing.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using qvtest::Primitive;
using Points = std::vector<QVGePoint3d>;

QVDbLeaderImpl* implOf(const QVDbLeader* leader) { return QVDbLeaderImpl::getImpl(leader); }

// Computed points such as 2.5 / 6 are not exact in binary, so they are compared by distance and
// not with ==.
bool near(const QVGePoint3d& a, const QVGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

// The order of the points counts, so a segment drawn from the other end does not match.
bool near(const Points& a, const Points& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!near(a[i], b[i]))
      return false;
  return true;
}

// Keeps the drawing order, so index 0 in a test is the first primitive of that kind to be drawn.
std::vector<Primitive> ofKind(const std::vector<Primitive>& all, const std::string& kind) {
  std::vector<Primitive> found;
  std::copy_if(all.begin(), all.end(), std::back_inserter(found), [&](const Primitive& p) { return p.kind == kind; });
  return found;
}

class LeaderDrawingTest : public ::testing::Test {
 protected:
  LeaderDrawingTest() {
    // Fixes the values the expected numbers rest on: an arrow 2.5 long at scale 1, and DIMTAD 0 so
    // that no underline appears unless a test asks for one. Tests that change the style change it
    // for every leader drawn afterwards.
    QVDbDimStyleTableRecord* style = drawing.dimStyle(drawing.standardDimStyle);
    style->setDimasz(2.5);
    style->setDimscale(1.0);
    style->setDimtad(0);
    style->setDimgap(0.625);
    header().m_FILLMODE = true;
    header().m_SPLFRAME = false;
  }
  QVDbDatabaseHeader& header() { return QVDbDatabaseImpl::getImpl(&drawing.db)->header(); }
  QVDbDimStyleTableRecord* style() { return drawing.dimStyle(drawing.standardDimStyle); }
  QVDbLeader* add(const Points& points) {
    auto* leader = new QVDbLeader;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, leader, drawing.modelSpace), QVDB::eOk);
    QVDbLeaderImpl* impl = implOf(leader);
    // Ties the leader to the style that style() returns, so a later change of the style reaches
    // it.
    impl->m_dimStyle = QVDbHardPointerId(drawing.standardDimStyle);
    for (const QVGePoint3d& p : points)
      impl->m_defaultContext.m_vertices.push_back(p);
    return leader;
  }
  // Each call uses a new recorder, so the primitives of one draw never mix with those of another.
  // The result of worldDraw is kept aside for the tests that check it.
  std::vector<Primitive> draw(QVDbLeader* leader, QVGiRegenType regen = kQVGiStandardDisplay) {
    qvtest::Recorder recorder(&drawing.db, regen);
    returned = leader->worldDraw(&recorder.world());
    return recorder.primitives();
  }
  bool returned = false;
  qvtest::DimStyleDrawing drawing;
};

TEST_F(LeaderDrawingTest, AStraightLeaderDrawsAClosedArrowAndItsSegmentsBehindIt) {
  QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0), QVGePoint3d(10, 5, 0)});
  const std::vector<Primitive> all = draw(leader);
  EXPECT_TRUE(returned);
  const std::vector<Primitive> arrows = ofKind(all, "polygon");
  ASSERT_EQ(arrows.size(), 1u);
  // The tip is the middle point. The two back corners lie 2.5 along the first segment and a sixth
  // of the length, about 0.417, to either side.
  EXPECT_TRUE(near(arrows[0].points, {QVGePoint3d(2.5, -2.5 / 6, 0), QVGePoint3d(0, 0, 0),
                                      QVGePoint3d(2.5, 2.5 / 6, 0)}));
  EXPECT_EQ(arrows[0].selectionMarker, 3);
  EXPECT_EQ(arrows[0].fillType, kQVGiFillAlways);
  EXPECT_EQ(arrows[0].drawFlags, 0x100010u);
  const std::vector<Primitive> lines = ofKind(all, "polyline");
  ASSERT_EQ(lines.size(), 2u);
  // The line begins at the back of the arrow, not at the tip. Markers go up by one per segment
  // from 4, right after the arrow's 3.
  EXPECT_TRUE(near(lines[0].points, {QVGePoint3d(2.5, 0, 0), QVGePoint3d(10, 0, 0)}));
  EXPECT_EQ(lines[0].selectionMarker, 4);
  EXPECT_TRUE(near(lines[1].points, {QVGePoint3d(10, 0, 0), QVGePoint3d(10, 5, 0)}));
  EXPECT_EQ(lines[1].selectionMarker, 5);
  // The stored vertices stay.
  EXPECT_EQ(leader->vertexAt(0), QVGePoint3d(0, 0, 0));
}

TEST_F(LeaderDrawingTest, TheArrowSizeFollowsTheStyle) {
  struct Case {
    const char* what;
    double firstLength;
    double dimscale;
    bool fillmode;
    bool arrow;
    double arrowLength;
  };
  // An arrow needs a first segment at least about twice its length: 4.9 is under 2 * 2.5 and gets
  // none, while 10 is exactly twice the 5.0 of the DIMSCALE 2 row and still gets one.
  const Case cases[] = {
      {"too short a first segment", 4.9, 1.0, true, false, 0.0},
      {"DIMSCALE 0 leaves DIMASZ unscaled", 10, 0.0, true, true, 2.5},
      {"DIMSCALE 2 doubles it", 10, 2.0, true, true, 5.0},
      {"FILLMODE off", 10, 1.0, false, true, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Style and header are shared by all rows, so both are set again for each one; otherwise a row
    // would inherit the values of the row before.
    style()->setDimscale(c.dimscale);
    header().m_FILLMODE = c.fillmode;
    QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(c.firstLength, 0, 0)});
    const std::vector<Primitive> all = draw(leader);
    const std::vector<Primitive> arrows = ofKind(all, "polygon");
    ASSERT_EQ(arrows.size(), c.arrow ? 1u : 0u);
    const std::vector<Primitive> lines = ofKind(all, "polyline");
    ASSERT_EQ(lines.size(), 1u);
    // One check covers both outcomes: with an arrow the line starts at its back, and without one
    // the length of 0 means it starts at the stored vertex.
    EXPECT_TRUE(near(lines[0].points.front(), QVGePoint3d(c.arrowLength, 0, 0)));
    if (c.arrow) {
      EXPECT_TRUE(near(arrows[0].points[0], QVGePoint3d(c.arrowLength, -c.arrowLength / 6, 0)));
      // With FILLMODE off the arrow is still drawn as the same polygon; only its fill type
      // changes.
      EXPECT_EQ(arrows[0].fillType, c.fillmode ? kQVGiFillAlways : kQVGiFillNever);
    }
  }
}

TEST_F(LeaderDrawingTest, TheHookLineAndTheUnderlineExtendTheLastVertex) {
  struct Case {
    const char* what;
    bool hook;
    bool onX;
    int dimtad;
    double dimgap;
    // The two ends of the last segment. A hook point goes in before the last vertex, 2.5 to the
    // side: 10 + 2.5 = 12.5 or 10 - 2.5 = 7.5. The underline point goes in after it, at 10 -
    // (0.625 + 10) = -0.625. With a negative gap the added point falls on the last vertex, and a
    // segment of zero length is still drawn.
    Points last;
  };
  // The last stored vertex is (10,5,0); an arrow is 2.5 long.
  const Case cases[] = {
      {"hook on x", true, true, 0, 0.625, {QVGePoint3d(12.5, 5, 0), QVGePoint3d(10, 5, 0)}},
      {"hook against x", true, false, 0, 0.625, {QVGePoint3d(7.5, 5, 0), QVGePoint3d(10, 5, 0)}},
      // Gap and text width pull the extra vertex back along -x.
      {"underline", false, true, 1, 0.625, {QVGePoint3d(10, 5, 0), QVGePoint3d(-0.625, 5, 0)}},
      {"underline with a negative gap", false, true, 1, -0.625, {QVGePoint3d(10, 5, 0), QVGePoint3d(10, 5, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    style()->setDimtad(c.dimtad);
    style()->setDimgap(c.dimgap);
    QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0), QVGePoint3d(10, 5, 0)});
    QVDbLeaderImpl* impl = implOf(leader);
    impl->m_hasHookLine = c.hook;
    impl->m_annoType = 0;
    // The text width counts only in the underline rows; the hook rows give the same points
    // whatever it is.
    impl->m_annoWidth = 10.0;
    impl->m_defaultContext.m_hookLineOnXDirection = c.onX;
    const std::vector<Primitive> lines = ofKind(draw(leader), "polyline");
    // Three stored vertices would give two segments, so the third one shows that a vertex was
    // added for drawing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(near(lines[1].points.back(), c.last[0]));
    EXPECT_TRUE(near(lines[2].points, c.last));
    EXPECT_EQ(lines[2].selectionMarker, 6);
  }
}

TEST_F(LeaderDrawingTest, ALineWeightByBlockLeavesTheEntitysOwn) {
  for (QVDB::LineWeight weight : {QVDB::kLnWtByBlock, QVDB::kLnWt050}) {
    SCOPED_TRACE(weight);
    style()->setDimlwd(weight);
    QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0)});
    const std::vector<Primitive> all = draw(leader);
    const std::vector<Primitive> lines = ofKind(all, "polyline");
    ASSERT_EQ(lines.size(), 1u);
    // ByBlock in the style is not passed on to the drawing, so the entity's ByLayer stays in
    // force; a real weight such as 0.50 replaces it for the lines.
    EXPECT_EQ(lines[0].lineWeight, weight == QVDB::kLnWtByBlock ? QVDB::kLnWtByLayer : weight);
    // The arrow comes before the weight is set.
    EXPECT_EQ(ofKind(all, "polygon")[0].lineWeight, QVDB::kLnWtByLayer);
  }
}

TEST_F(LeaderDrawingTest, ASplineDropsRepeatedFitPointsAndDrawsItsFrameUnderSplframe) {
  // The middle point occurs three times in a row, so five vertices must come down to three fit
  // points.
  QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0), QVGePoint3d(10, 0, 0),
                            QVGePoint3d(10, 0, 0), QVGePoint3d(20, 5, 0)});
  QVDbLeaderImpl* impl = implOf(leader);
  impl->m_isSplined = true;
  impl->m_hasArrowHead = false;
  for (bool frame : {false, true}) {
    SCOPED_TRACE(frame);
    header().m_SPLFRAME = frame;
    const std::vector<Primitive> all = draw(leader);
    const std::vector<Primitive> splines = ofKind(all, "nurbs");
    ASSERT_EQ(splines.size(), 1u);
    EXPECT_EQ(splines[0].selectionMarker, 4);
    // The spline member is filled by the draw, so it can be checked only afterwards. The second
    // pass has to arrive at 3 again and not add to the first result.
    EXPECT_EQ(impl->m_spline.numFitPoints(), 3);
    // Without an annotation the spline ends along its last fit segment.
    QVGeVector3d start;
    QVGeVector3d end;
    ASSERT_TRUE(impl->m_spline.getFitTangents(start, end));
    // The last fit segment runs from (10,0) to (20,5), which is the direction (2,1). Both sides
    // are normalised because only the direction is fixed, not the length.
    EXPECT_TRUE(end.normal().isEqualTo(QVGeVector3d(2, 1, 0).normal()));
    const std::vector<Primitive> frames = ofKind(all, "polyline");
    ASSERT_EQ(frames.size(), frame ? 1u : 0u);
    if (frame) {
      EXPECT_EQ(frames[0].lineType, drawing.db.getLinetypeContinuousId());
      EXPECT_TRUE(frames[0].normal.isZeroLength());
    }
  }
  // The explode drawer draws no frame.
  const std::vector<Primitive> exploded = draw(leader, kQVGiForExplode);
  EXPECT_TRUE(ofKind(exploded, "polyline").empty());
}

// One call shortens a run of equal points by one and does not reduce it to a single point: v, v,
// v, w leaves v, v, w. A caller must not take the points for distinct after one call.
TEST(LeaderFitPoints, EachVertexEqualToTheOneBeforeItGoesOnce) {
  struct Case {
    Points in;
    size_t left;
    bool removed;
  };
  const QVGePoint3d v(0, 0, 0);
  const QVGePoint3d w(1, 0, 0);
  const Case cases[] = {
      {{v, v, v, w}, 3, true},
      {{v, w, w, w, v}, 4, true},
      {{v, w}, 2, false},
      {{v}, 1, false},
  };
  for (const Case& c : cases) {
    QVArray<QVGePoint3d> points;
    for (const QVGePoint3d& p : c.in)
      points.push_back(p);
    // The result tells whether anything was removed, so calls can be repeated until it is false. A
    // lone point and points that already differ come back unchanged.
    EXPECT_EQ(QVDbLeaderImpl::excludeDuplicatePoints(points), c.removed);
    EXPECT_EQ(points.size(), c.left);
  }
}

TEST_F(LeaderDrawingTest, ASplinedHookIsASegmentOfItsOwn) {
  QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0), QVGePoint3d(10, 5, 0)});
  QVDbLeaderImpl* impl = implOf(leader);
  impl->m_isSplined = true;
  impl->m_hasHookLine = true;
  impl->m_annoType = 0;
  const std::vector<Primitive> all = draw(leader);
  const std::vector<Primitive> hooks = ofKind(all, "polyline");
  ASSERT_EQ(hooks.size(), 1u);
  // The spline takes marker 4 as a single piece, so the hook gets 5, whereas in a straight leader
  // it would be the third segment with 6.
  EXPECT_EQ(hooks[0].selectionMarker, 5);
  // The direction flag is left at its default here, which puts the hook point on the +x side of
  // the last vertex.
  EXPECT_TRUE(near(hooks[0].points, {QVGePoint3d(12.5, 5, 0), QVGePoint3d(10, 5, 0)}));
  EXPECT_EQ(ofKind(all, "nurbs").size(), 1u);
}

TEST_F(LeaderDrawingTest, TheExtentsPassHandsTheVerticesBox) {
  QVDbLeader* leader = add({QVGePoint3d(1, 2, 0), QVGePoint3d(-3, 7, 1)});
  std::vector<Primitive> extents = ofKind(draw(leader, static_cast<QVGiRegenType>(7)), "extents");
  ASSERT_EQ(extents.size(), 1u);
  // The corners are built per coordinate, so neither has to be a stored vertex: the minimum takes
  // x from the second point and y and z from the first.
  EXPECT_TRUE(near(extents[0].points, {QVGePoint3d(-3, 2, 0), QVGePoint3d(1, 7, 1)}));
  QVDbLeader* empty = add({});
  extents = ofKind(draw(empty, static_cast<QVGiRegenType>(7)), "extents");
  ASSERT_EQ(extents.size(), 1u);
  // Without vertices the box is inverted, its minimum above its maximum. Code that takes it must
  // treat it as empty and not as a huge box.
  EXPECT_TRUE(near(extents[0].points, {QVGePoint3d(1e20, 1e20, 1e20), QVGePoint3d(-1e20, -1e20, -1e20)}));
  // Fewer than two vertices draw nothing, and the world pass still succeeds.
  EXPECT_TRUE(draw(empty).empty());
  EXPECT_TRUE(returned);
}

TEST_F(LeaderDrawingTest, AnAnnotativeLeaderWithoutARecordOfTheScaleDrawsItsOwnGeometry) {
  QVDbLeader* leader = add({QVGePoint3d(0, 0, 0), QVGePoint3d(10, 0, 0)});
  QVDbObjectContextDataManager* manager = implOf(leader)->contextDataManager();
  auto* sub = new QVDbContextDataSubManager(L"ACDB_ANNOTATIONSCALES");
  // The record is given no scale, so the leader has scale data but nothing that matches the scale
  // of the draw.
  sub->addContextData(new QVDbLeaderObjectContextData);
  ASSERT_EQ(manager->addSubManager(sub), QVDB::eOk);
  qvdbSetAnnoXData(leader, true);
  // Checked first, because the empty world pass below says nothing about scales unless the leader
  // really counts as annotative.
  ASSERT_TRUE(implOf(leader)->isAnnotative());
  EXPECT_TRUE(draw(leader).empty());
  // The return value separates two cases that both draw nothing: false here leaves the drawing to
  // the viewport pass, while a leader with too few vertices returns true and is done.
  EXPECT_FALSE(returned);
  qvtest::Recorder recorder(&drawing.db);
  // Called directly because the fixture's draw runs only the world pass. The result is one arrow
  // and one line, as for the same two vertices without annotation.
  leader->viewportDraw(&recorder.viewport());
  EXPECT_EQ(ofKind(recorder.primitives(), "polyline").size(), 1u);
  EXPECT_EQ(ofKind(recorder.primitives(), "polygon").size(), 1u);
}

}  // namespace

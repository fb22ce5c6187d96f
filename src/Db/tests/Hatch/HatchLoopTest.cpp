// Boundary edges and loops: the edge records (arc senses, elliptic angles
// and parameters with their snapping, spline fit data by version, splines
// without points, bulge chains and the repeated last vertex), the loop's two
// DWG forms and XML, edges left out while reading, copies, the closing
// order with its tolerance, and clockwise arcs.
#include <QV/Base/Error.h>
#include <QV/Db/DbDwgFiler.h>
#include <QV/Db/HatchCommon.h>
#include <QV/Db/DwgStreams.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeEllipArc2d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeSegmentChain2d.h>

#include "Hatch/DbGeEdgesIO.h"
#include "QvRecordingXmlFiler.h"
#include "support/CurveChecks.h"
#include "support/EntityDrawing.h"
#include "support/RecordStreams.h"
#include "support/RecordingDxfFiler.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::DxfItem;
using qvtest::RecordingDxfFiler;
using Write = std::function<void(QVDwgFileSplitStream&)>;

constexpr double kTwoPi = 6.283185307179586;

QVGePoint2d P(double x, double y) { return QVGePoint2d(x, y); }

// Allocated for a loop to take: the tests put it into one and never delete it themselves.
QVGeCurve2d* line(const QVGePoint2d& a, const QVGePoint2d& b) { return new QVGeLineSeg2d(a, b); }

// Puts the curves in the given order and takes over the pointers. An empty list never reaches
// makeEdges(), so the loop is then just what resetAndSetFlag leaves.
Loop edgeLoop(const std::vector<QVGeCurve2d*>& curves, std::uint32_t type = 0) {
  Loop loop;
  loop.resetAndSetFlag(type);
  for (QVGeCurve2d* curve : curves)
    loop.makeEdges().push_back(curve);
  return loop;
}

// Adds the polyline bit itself, so callers pass only the other flags. Each vertex gets a bulge of
// 0.25, which keeps both arrays the same length and the bulges from being all zero.
Loop chainLoop(std::uint32_t type, const std::vector<QVGePoint2d>& points, bool closed) {
  Loop loop;
  loop.resetAndSetFlag(type | Loop::kPolyline);
  auto* chain = new QVGeSegmentChain2d;
  for (const QVGePoint2d& p : points) {
    chain->vertices().push_back(p);
    chain->bulges().push_back(0.25);
  }
  chain->setClosed(closed);
  loop.setChain(chain);
  return loop;
}

// Unchecked: the loop has to hold edges, and the one at `i` has to be a line.
const QVGeLineSeg2d& lineAt(const Loop& loop, unsigned i) {
  return *static_cast<const QVGeLineSeg2d*>((*loop.edges())[i]);
}

class HatchLoopTest : public ::testing::Test {
 protected:
  // What `write` puts into a record of `version`, read through `read`.
  void throughRecord(int version, const Write& write, const std::function<void(QVDbDwgFiler*)>& read) {
    // The record is read with the controller of the version it was written for, because the
    // version decides which fields it holds. `read` may use the filer only during the call, as the
    // reader ends with this function.
    const qvtest::Record record = qvtest::writeRecord(drawing.db, version, write);
    std::unique_ptr<QVDwgFileSplitStream> reader = qvtest::readRecord(record, drawing.controller(version));
    read(reader.get());
  }
  qvtest::EntityDrawing drawing;
};

// ------------------------------------------------------------ edge records

TEST_F(HatchLoopTest, DwgArcKeepsItsSenseAndXAxisAngles) {
  QVGeCircArc2d arc;
  throughRecord(
      33,
      [](QVDwgFileSplitStream& s) {
        // The fields in the order the reader expects them: centre, radius, start angle, end angle
        // and sense.
        s.WritePoint2d(P(1, 2));
        s.WriteDouble(3.0);
        s.WriteDouble(0.5);
        s.WriteDouble(2.0);
        s.WriteBool(false);
      },
      [&](QVDbDwgFiler* f) { QVDbGeEdgesDwgIO::inFields(f, arc); });
  // The record holds whether the arc runs counter-clockwise, so the false written above comes back
  // as a clockwise arc.
  EXPECT_TRUE(arc.isClockWise());
  EXPECT_EQ(arc.refVec(), QVGeVector2d::kXAxis);
  // The angles come back as filed and are not mirrored for the clockwise sense; the X axis as
  // reference is what makes that possible.
  EXPECT_NEAR(arc.startAngFromXAxis(), 0.5, 1e-12);
  EXPECT_NEAR(arc.endAngFromXAxis(), 2.0, 1e-12);
  EXPECT_EQ(arc.center(), P(1, 2));
}

TEST_F(HatchLoopTest, EllipticAnglesBecomeParametersWithinHalfATurn) {
  struct Case {
    double angle;
    double ratio;
    double param;
  };
  const double deg = kTwoPi / 360.0;
  // The tangent of the parameter is the tangent of the angle divided by the ratio, in the same
  // quadrant: 45 degrees at 0.5 gives atan(2) = 1.10715. 5e-8 from either end snaps to 0 or to the
  // full turn, and a ratio of 1 changes nothing.
  for (const Case& c : {Case{45 * deg, 0.5, 1.1071487177940904}, Case{350 * deg, 0.5, 5.944148116207302},
                        Case{0.0, 0.5, 0.0}, Case{kTwoPi, 0.5, kTwoPi}, Case{5e-8, 0.5, 0.0},
                        Case{kTwoPi - 5e-8, 0.5, kTwoPi}, Case{90 * deg, 1.0, 90 * deg}}) {
    const double param = QVDbGeEdgesDxfIO::angleToParam(c.angle, c.ratio);
    EXPECT_NEAR(param, c.param, 1e-12) << c.angle;
    // A snapped parameter cannot give its angle back, since 5e-8 has become 0, so the way back is
    // tried only for the others.
    if (c.param != 0.0 && c.param != kTwoPi) {
      EXPECT_NEAR(QVDbGeEdgesDxfIO::paramToAngle(param, c.ratio), c.angle, 1e-12) << c.angle;
    }
  }
  // Exact equality at both ends: a full turn folded to 0, or off by rounding, would no longer
  // describe a whole ellipse.
  EXPECT_EQ(QVDbGeEdgesDxfIO::angleToParam(0.0, 0.5), 0.0);
  EXPECT_EQ(QVDbGeEdgesDxfIO::angleToParam(kTwoPi, 0.5), kTwoPi);

  // Read from DXF (the recording filer's angles are radians) and written
  // back as the same angles.
  RecordingDxfFiler reader({qvtest::dxfTriple(10, "Point2d", 0, 0, 0), qvtest::dxfTriple(11, "Vector2d", 2, 0, 0),
                            DxfItem::ofDouble(40, 0.5), DxfItem::ofDouble(50, 45 * deg),
                            DxfItem::ofDouble(51, 350 * deg), DxfItem::ofInt(73, 1, "Int16")});
  QVGeEllipArc2d arc;
  QVDbGeEdgesDxfIO::inFields(&reader, arc);
  EXPECT_NEAR(arc.startAng(), 1.1071487177940904, 1e-12);
  EXPECT_NEAR(arc.endAng(), 5.944148116207302, 1e-12);
  // A 73 of 1 is counter-clockwise, the opposite of what isClockWise() tells.
  EXPECT_FALSE(arc.isClockWise());
  // Group 40 is the ratio of the radii: the major axis has length 2, so the minor radius is 2 *
  // 0.5 = 1.
  EXPECT_NEAR(arc.minorRadius(), 1.0, 1e-12);
  RecordingDxfFiler writer;
  QVDbGeEdgesDxfIO::outFields(&writer, arc);
  // Items 3 and 4 are the angles of groups 50 and 51. The count is checked first because both are
  // reached by index.
  ASSERT_EQ(writer.items().size(), 6u);
  EXPECT_NEAR(writer.items()[3].value[0], 45 * deg, 1e-12);
  EXPECT_NEAR(writer.items()[4].value[0], 350 * deg, 1e-12);
}

TEST_F(HatchLoopTest, SplineFitDataTravelsFromAC1024AndAPointlessDwgSplineFails) {
  QVGeNurbCurve2d spline;
  QVGeKnotVector knots;
  // Degree 2 with three control points needs 3 + 2 + 1 = 6 knots. The threefold ends make the
  // curve start and end on its outer control points.
  const double values[] = {0, 0, 0, 1, 1, 1};
  knots.set(6, values);
  QVGePoint2dArray points;
  points.push_back(P(0, 0));
  points.push_back(P(1, 1));
  points.push_back(P(2, 0));
  QVGePoint2dArray fits;
  fits.push_back(P(0, 0));
  fits.push_back(P(2, 0));
  ASSERT_TRUE(spline.setData(2, knots, points, QVGeDoubleArray(), false, fits, QVGeVector2d(1, 0),
                             QVGeVector2d(1, 0)));
  // One version on each side of the change: 27 files no fit data, 29 does. The control points have
  // to survive in both, which shows that the reader stays in step.
  for (int version : {27, 29}) {
    QVGeNurbCurve2d back;
    throughRecord(
        version, [&](QVDwgFileSplitStream& s) { QVDbGeEdgesDwgIO::outFields(&s, spline); },
        [&](QVDbDwgFiler* f) { QVDbGeEdgesDwgIO::inFields(f, back); });
    EXPECT_EQ(back.numControlPoints(), 3) << version;
    EXPECT_EQ(back.numFitPoints(), version >= 29 ? 2 : 0) << version;
  }
  // The XML form carries the fit data whatever the version.
  qvtest::RecordingXmlFiler xml;
  QVDbGeEdgesXmlIO::outFields(xml, &spline);
  const auto& lines = xml.lines();
  // Looks for this single line, so other lines of the dump may change without failing the test.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "QvGeNurbCurve2d WriteInt32 NumFitPoints=2 code=97"), lines.end());

  // Degree 3, not rational, not periodic, then zero knots, zero control points and zero fit
  // points. The last count is there because a record of version 33 carries fit data.
  const Write pointless = [](QVDwgFileSplitStream& s) {
    s.WriteInt32(3);
    s.WriteBool(false);
    s.WriteBool(false);
    s.WriteInt32(0);
    s.WriteInt32(0);
    s.WriteInt32(0);
  };
  throughRecord(33, pointless, [](QVDbDwgFiler* f) {
    QVGeNurbCurve2d empty;
    EXPECT_THROW(QVDbGeEdgesDwgIO::inFields(f, empty), QVDB::ErrorStatus);
  });
  RecordingDxfFiler dxf({DxfItem::ofInt(94, 3), DxfItem::ofInt(73, 0, "Int16"), DxfItem::ofInt(74, 0, "Int16"),
                         DxfItem::ofInt(95, 0), DxfItem::ofInt(96, 0), DxfItem::ofInt(97, 0)});
  QVGeNurbCurve2d fromDxf;
  // The same empty spline is accepted from DXF; only the DWG reader refuses it.
  EXPECT_NO_THROW(QVDbGeEdgesDxfIO::inFields(&dxf, fromDxf));
}

TEST_F(HatchLoopTest, VertexChainsDropTheRepeatedVertexOfClosedChainsAndBulgesOnlyWhenFlagged) {
  struct Case {
    bool closed;
    unsigned expected;
  };
  // Both chains file four vertices, the last equal to the first. Closed, the repeat goes and three
  // remain; open, it is a vertex in its own right and stays.
  for (const Case& c : {Case{true, 3u}, Case{false, 4u}}) {
    QVGeSegmentChain2d chain;
    throughRecord(
        33,
        [&](QVDwgFileSplitStream& s) {
          s.WriteBool(true);
          s.WriteBool(c.closed);
          s.WriteInt32(4);
          for (const QVGePoint2d& p : {P(0, 0), P(1, 0), P(1, 1), P(0, 0)}) {
            s.WritePoint2d(p);
            s.WriteDouble(0.5);
          }
        },
        [&](QVDbDwgFiler* f) { QVDbGeEdgesDwgIO::inFields(f, chain); });
    EXPECT_EQ(chain.getVertices().size(), c.expected) << c.closed;
    // The bulge goes together with its vertex, so the two arrays keep the same length.
    EXPECT_EQ(chain.getBulges().size(), c.expected) << c.closed;
  }

  // A 72 of 2 reads no bulges: the 42 that follows is taken for the next
  // vertex.
  RecordingDxfFiler reader({DxfItem::ofInt(72, 2, "Int16"), DxfItem::ofInt(73, 0, "Int16"), DxfItem::ofInt(93, 2),
                            qvtest::dxfTriple(10, "Point2d", 1, 2, 0), DxfItem::ofDouble(42, 0.5),
                            qvtest::dxfTriple(10, "Point2d", 3, 4, 0)});
  QVGeSegmentChain2d chain;
  QVDbGeEdgesDxfIO::inFields(&reader, chain);
  EXPECT_TRUE(chain.getBulges().isEmpty());
  ASSERT_EQ(chain.getVertices().size(), 2u);
  // Of the six items three are the header and two are taken as vertices, the 10 and then the 42,
  // so the second 10 is left unread.
  EXPECT_EQ(reader.remaining(), 1u);

  // Bulges all 0 are written as none.
  QVGeSegmentChain2d flat;
  flat.vertices().push_back(P(0, 0));
  flat.vertices().push_back(P(1, 0));
  flat.bulges().push_back(0.0);
  flat.bulges().push_back(0.0);
  RecordingDxfFiler writer;
  QVDbGeEdgesDxfIO::outFields(&writer, flat);
  // The leading 72 of 0 tells a reader not to expect a 42 after each vertex.
  EXPECT_EQ(writer.lines(), (std::vector<std::string>{"72 Int16 0", "73 Int16 0", "93 Int32 2",
                                                     "10 Point2d 0,0 p16", "10 Point2d 1,0 p16"}));
}

// ------------------------------------------------------------ loops

TEST_F(HatchLoopTest, TheContextFormKeepsOnlyWhatItsFlagsAllow) {
  struct Case {
    const char* what;
    Loop loop;
    // Passed to both the writer and the reader; the two forms differ, so a loop has to be read in
    // the form it was written in.
    bool hatchForm;
    // Whether the loop read back should have a boundary at all, be it a chain or an edge list,
    // even an empty one.
    bool boundaryBack;
    unsigned vertices;
  };
  Case cases[] = {
      {"polyline without 0x200", chainLoop(0, {P(0, 0), P(1, 0), P(1, 1)}, true), false, false, 0},
      {"polyline with 0x200", chainLoop(Loop::kContextVertices, {P(0, 0), P(1, 0), P(1, 1)}, true), false, true, 3},
      {"empty edges, context", edgeLoop({}), false, false, 0},
      {"empty edges, hatch", edgeLoop({}), true, true, 0},
  };
  for (Case& c : cases) {
    Loop back;
    throughRecord(
        33, [&](QVDwgFileSplitStream& s) { c.loop.dwgOutFields(&s, c.hatchForm); },
        [&](QVDbDwgFiler* f) { back.dwgInFields(f, c.hatchForm); });
    // The flags survive even where the boundary is not filed, so a loop may come back with the
    // polyline bit and no chain.
    EXPECT_EQ(back.loopType, c.loop.loopType) << c.what;
    EXPECT_EQ(back.hasBoundary(), c.boundaryBack) << c.what;
    // Looked at only if a chain came back; a missing one has already been caught by the check of
    // hasBoundary().
    if (back.chain() != nullptr) {
      EXPECT_EQ(back.chain()->getVertices().size(), c.vertices) << c.what;
    }
    if (back.edges() != nullptr) {
      EXPECT_TRUE(back.edges()->isEmpty()) << c.what;
    }
  }
  qvtest::RecordingXmlFiler xml;
  // A loop that was never given a boundary dumps these two lines and nothing after them.
  Loop none;
  none.WriteXmlDump(xml, false);
  EXPECT_EQ(xml.lines(), (std::vector<std::string>{"WriteUInt32 Flags=0 code=92", "WriteBool Polyline=1 code=73"}));
}

TEST_F(HatchLoopTest, AnEdgeThatFailsIsLeftOutAndTheNextTakesItsPlace) {
  Loop back;
  throughRecord(
      33,
      [](QVDwgFileSplitStream& s) {
        // Loop flags of 0, so edges and not a polyline, then the number of edges. Each edge starts
        // with a byte naming its kind.
        s.WriteInt32(0);
        s.WriteInt32(3);
        s.WriteUInt8(Loop::kLineEdge);
        s.WritePoint2d(P(0, 0));
        s.WritePoint2d(P(1, 0));
        // A spline of neither control nor fit points.
        s.WriteUInt8(Loop::kSplineEdge);
        s.WriteInt32(3);
        s.WriteBool(false);
        s.WriteBool(false);
        s.WriteInt32(0);
        s.WriteInt32(0);
        s.WriteInt32(0);
        s.WriteUInt8(Loop::kLineEdge);
        s.WritePoint2d(P(1, 0));
        s.WritePoint2d(P(0, 0));
      },
      [&](QVDbDwgFiler* f) { back.dwgInFields(f, true); });
  ASSERT_NE(back.edges(), nullptr);
  // Two and not three: the failed spline leaves no null entry behind. The third edge can only be
  // read if the spline's fields were all consumed, otherwise its kind byte would be taken from the
  // wrong place.
  ASSERT_EQ(back.edges()->size(), 2u);
  for (const QVGeCurve2d* curve : *back.edges())
    EXPECT_NE(curve, nullptr);
  // Index 1 now holds the third edge written, which starts at (1, 0).
  EXPECT_EQ(lineAt(back, 1).startPoint(), P(1, 0));
}

TEST_F(HatchLoopTest, CopiesAreDeep) {
  Loop loop = edgeLoop({line(P(0, 0), P(1, 0))}, 1);
  loop.assocObjIds.push_back(drawing.modelSpace);
  Loop& same = loop;
  // Assigning a loop to itself must keep its edges; an assignment that released the old edges
  // before copying would lose them here.
  loop = same;
  ASSERT_EQ(loop.edges()->size(), 1u);
  auto copy = std::make_unique<Loop>();
  {
    // Lives only in this block, so the checks after it read the copy once the source is gone.
    // Shared edges would then be dangling.
    Loop source = edgeLoop({line(P(0, 0), P(2, 0))}, 5);
    *copy = source;
    EXPECT_NE((*copy->edges())[0], (*source.edges())[0]);
  }
  EXPECT_EQ(copy->loopType, 5u);
  EXPECT_EQ(lineAt(*copy, 0).endPoint(), P(2, 0));
  Loop chained(chainLoop(0, {P(0, 0), P(1, 0)}, false));
  ASSERT_NE(chained.chain(), nullptr);
  EXPECT_EQ(chained.chain()->getVertices().size(), 2u);
}

TEST_F(HatchLoopTest, ClosingOrderChainsAndReversesEdges) {
  const QVGePoint2d A = P(0, 0), B = P(1, 0), C = P(0, 1);
  {
    // The chain goes AB, then BC, then CA, so the last two edges trade places and none is turned.
    Loop loop = edgeLoop({line(A, B), line(C, A), line(B, C)});
    EXPECT_EQ(loop.orderToBeClosed(), QVDB::eOk);
    EXPECT_EQ(lineAt(loop, 1).startPoint(), B);
    EXPECT_EQ(lineAt(loop, 2).startPoint(), C);
  }
  {
    // BC is taken as it is, then AC turns round into CA.
    Loop loop = edgeLoop({line(A, B), line(A, C), line(B, C)});
    EXPECT_EQ(loop.orderToBeClosed(), QVDB::eOk);
    EXPECT_EQ(lineAt(loop, 1).startPoint(), B);
    EXPECT_EQ(lineAt(loop, 2).startPoint(), C);
    EXPECT_EQ(lineAt(loop, 2).endPoint(), A);
    // Two equal edges: the second does not start at B, but turned round it runs from B to A and
    // closes the loop.
    Loop twice = edgeLoop({line(A, B), line(A, B)});
    EXPECT_EQ(twice.orderToBeClosed(), QVDB::eOk);
    EXPECT_EQ(lineAt(twice, 1).startPoint(), B);
    EXPECT_EQ(lineAt(twice, 1).endPoint(), A);
  }
  {
    // Edges that do not meet: what was placed stays placed.
    Loop loop = edgeLoop({line(A, B), line(P(5, 5), P(6, 6)), line(B, C)});
    // BC moves up behind AB, then nothing meets C. The call fails, yet the new order remains, so a
    // caller cannot count on the old one after an error.
    EXPECT_EQ(loop.orderToBeClosed(), QVDB::eInvalidInput);
    EXPECT_EQ(lineAt(loop, 1).startPoint(), B);
  }
  // A lone edge closes only on itself: a full circle does, an arc of one radian does not.
  Loop circle = edgeLoop({new QVGeCircArc2d(A, 1.0, 0.0, kTwoPi)});
  EXPECT_EQ(circle.orderToBeClosed(), QVDB::eOk);
  Loop open = edgeLoop({new QVGeCircArc2d(A, 1.0, 0.0, 1.0)});
  EXPECT_EQ(open.orderToBeClosed(), QVDB::eInvalidInput);
  Loop none;
  EXPECT_EQ(none.orderToBeClosed(), QVDB::eInvalidInput);
  // For a chain the closed flag alone decides here: the same three points pass with it and fail
  // without it.
  EXPECT_EQ(chainLoop(0, {A, B, C}, true).orderToBeClosed(), QVDB::eOk);
  EXPECT_EQ(chainLoop(0, {A, B, C}, false).orderToBeClosed(), QVDB::eInvalidInput);
}

// An edge of every kind that has to be turned round to close the loop is
// built anew running the other way: it starts where it ended and passes
// through the same points.
TEST_F(HatchLoopTest, ClosingTurnsEdgesOfEveryKindRound) {
  const double kPi = kTwoPi / 2;
  QVGeKnotVector knots;
  // Four zeros and four ones suit degree 3 with four control points: 4 + 3 + 1 = 8 knots, and the
  // curve begins and ends on its outer points.
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
    knots.insertAt(knots.length(), k);
  QVGePoint2dArray controls;
  for (const QVGePoint2d& p : {P(4, 0), P(4, 2), P(0, 2), P(0, 0)})
    controls.push_back(p);
  QVGeDoubleArray weights;
  // Uneven on purpose of the check: a turn that reversed the control points but left 2.0 and 0.5
  // in place would give another curve, and the samples would differ.
  for (double w : {1.0, 2.0, 0.5, 1.0})
    weights.push_back(w);
  // Each case runs from (4, 0) to (0, 0). For the clockwise arc the angles count from (-1, 0): pi
  // lies at (4, 0) and the full turn at (0, 0), by way of the lower half.
  const struct {
    const char* name;
    std::function<QVGeCurve2d*()> make;  // from (4, 0) to (0, 0)
  } cases[] = {
      {"line", [] { return new QVGeLineSeg2d(P(4, 0), P(0, 0)); }},
      {"counter-clockwise arc", [&] { return new QVGeCircArc2d(P(2, 0), 2.0, 0.0, kPi); }},
      {"clockwise arc", [&] { return new QVGeCircArc2d(P(2, 0), 2.0, kPi, kTwoPi, QVGeVector2d(-1, 0), true); }},
      {"elliptic arc",
       [&] { return new QVGeEllipArc2d(P(2, 0), QVGeVector2d(1, 0), QVGeVector2d(0, 1), 2.0, 1.0, 0.0, kPi); }},
      {"rational spline",
       [&] {
         auto* spline = new QVGeNurbCurve2d;
         spline->setData(3, knots, controls, weights, false, QVGePoint2dArray(), QVGeVector2d(), QVGeVector2d());
         return spline;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QVGeCurve2d* curve = c.make();
    // A copy to compare with, because the loop takes `curve` over and may replace it when it turns
    // the edge; `curve` is not used after the ordering.
    std::unique_ptr<QVGeCurve2d> original(Loop::copyEdge(curve));
    QVGePoint2d start, end;
    ASSERT_TRUE(curve->hasStartPoint(start) && curve->hasEndPoint(end));
    ASSERT_TRUE(start.isEqualTo(P(4, 0), QVGeTol(1e-9)) && end.isEqualTo(P(0, 0), QVGeTol(1e-9)));
    // The first edge ends at (0, 0), where the curve starts only when turned.
    Loop loop = edgeLoop({line(P(4, 0), P(0, 0)), curve});
    ASSERT_EQ(loop.orderToBeClosed(), QVDB::eOk);
    // Fetched from the loop again, as the edge there may be a new object.
    const QVGeCurve2d* turned = (*loop.edges())[1];
    EXPECT_EQ(turned->type(), original->type());
    ASSERT_TRUE(turned->hasStartPoint(start) && turned->hasEndPoint(end));
    EXPECT_TRUE(start.isEqualTo(P(0, 0), QVGeTol(1e-9))) << start.x << " " << start.y;
    EXPECT_TRUE(end.isEqualTo(P(4, 0), QVGeTol(1e-9))) << end.x << " " << end.y;
    QVGePoint2dArray before, after;
    original->getSamplePoints(9, before);
    turned->getSamplePoints(9, after);
    ASSERT_EQ(before.size(), after.size());
    // Sample i of the original has to meet sample 8 - i of the turned edge, so the points in
    // between are checked as well as the ends.
    for (unsigned i = 0; i < before.size(); ++i)
      EXPECT_TRUE(before[i].isEqualTo(after[after.size() - 1 - i], QVGeTol(1e-9))) << i;
  }
}

TEST_F(HatchLoopTest, TheClosingToleranceGrowsWithTheLoop) {
  struct Case {
    double width;
    double height;
    double gap;
    QVDB::ErrorStatus expected;
  };
  // 1000 by 500 gives 1.5e-3; below a span of 1 it stays 1e-6.
  for (const Case& c : {Case{1000, 500, 1e-3, QVDB::eOk}, Case{1000, 500, 2e-3, QVDB::eInvalidInput},
                        Case{0.5, 0.25, 5e-7, QVDB::eOk}, Case{0.5, 0.25, 2e-6, QVDB::eInvalidInput}}) {
    // Only the joint between the first two lines has the gap; the other two meet exactly, so the
    // result depends on that one distance. The gap lies within the height and leaves the loop's
    // extent as it was.
    Loop loop = edgeLoop({line(P(0, 0), P(c.width, 0)), line(P(c.width, c.gap), P(c.width, c.height)),
                          line(P(c.width, c.height), P(0, 0))});
    EXPECT_EQ(loop.orderToBeClosed(), c.expected) << c.width << " " << c.gap;
  }
}

TEST_F(HatchLoopTest, ClockwiseArcsAreRebuiltFromTheirXAxisAngles) {
  Loop polyline = chainLoop(0, {P(0, 0), P(1, 0)}, true);
  // A polyline loop has no edges to rebuild, and asking for it is an error, not a silent no-op.
  EXPECT_THROW(polyline.leadClockWiseArcToXAxis(), QVDB::ErrorStatus);
  // Of a reference other than the X axis: the arc keeps its place.
  Loop loop = edgeLoop({new QVGeCircArc2d(P(0, 0), 2.0, 0.5, 1.5, QVGeVector2d(0, 1), true), line(P(0, 0), P(1, 0))});
  // Point and angles are taken before the call, because the arc in the loop may be replaced by it;
  // the arc is fetched anew afterwards.
  const QVGePoint2d from = static_cast<QVGeCircArc2d*>((*loop.edges())[0])->startPoint();
  const double start = static_cast<QVGeCircArc2d*>((*loop.edges())[0])->startAngFromXAxis();
  const double end = static_cast<QVGeCircArc2d*>((*loop.edges())[0])->endAngFromXAxis();
  loop.leadClockWiseArcToXAxis();
  const auto* arc = static_cast<const QVGeCircArc2d*>((*loop.edges())[0]);
  EXPECT_TRUE(arc->isClockWise());
  EXPECT_NEAR(arc->startAngFromXAxis(), start, 1e-12);
  EXPECT_NEAR(arc->endAngFromXAxis(), end, 1e-12);
  // Now the arc's own angles and its angles from the X axis are the same numbers, while the start
  // point below shows that it has not moved.
  EXPECT_EQ(arc->refVec(), QVGeVector2d::kXAxis);
  EXPECT_TRUE(arc->startPoint().isEqualTo(from, QVGeTol(1e-9)));
  Loop empty;
  // A loop without a boundary is accepted and has an edge list afterwards.
  empty.leadClockWiseArcToXAxis();
  EXPECT_NE(empty.edges(), nullptr);
}

}  // namespace

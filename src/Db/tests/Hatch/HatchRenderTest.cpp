// A hatch's boundary as segments, its pattern as dashes, its render cache
// and what it draws and explodes into.
#include <QV/Base/CmEntityColor.h>
#include <QV/Db/CmColor.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbHatch.h>
#include <QV/Db/DbHatchScaleContextData.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>
#include <QV/Ge/GeCircArc2d.h>
#include <QV/Ge/GeExtents2d.h>
#include <QV/Ge/GeKnotVector.h>
#include <QV/Ge/GeLineSeg2d.h>
#include <QV/Ge/GeNurbCurve2d.h>
#include <QV/Ge/GeSegmentChain2d.h>

#include "Hatch/DbHatchImpl.h"
#include "Hatch/HatchRender.h"
#include "QvTestData.h"
#include "support/EntityDrawing.h"
#include "support/FileObjects.h"
#include "support/RecordingDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Points = std::vector<QVGePoint2d>;

// The modulo closes the run: with four corners the last edge goes from corner 3 back to corner 0.
// A single corner gives one zero-length edge, and no corners give an empty array.
QVArray<QVGeCurve2d*> lineEdges(const Points& corners) {
  QVArray<QVGeCurve2d*> edges;
  for (size_t i = 0; i < corners.size(); ++i)
    edges.push_back(new QVGeLineSeg2d(corners[i], corners[(i + 1) % corners.size()]));
  return edges;
}

// Corners run counterclockwise from the lower left. Tests that compare segment i with corner i
// depend on this order.
Points square(double x0, double y0, double size) {
  return {QVGePoint2d(x0, y0), QVGePoint2d(x0 + size, y0), QVGePoint2d(x0 + size, y0 + size),
          QVGePoint2d(x0, y0 + size)};
}

// The angle is in radians and the offset is the step from one line of the family to the next.
// Positive dashes are drawn, negative ones are gaps and a zero is a dot; an empty list means
// continuous lines. The base point keeps its initial value.
QVHatchPatternLine family(double angle, const QVGeVector2d& offset, std::vector<double> dashes = {}) {
  QVHatchPatternLine line;
  line.angle = angle;
  line.offset = offset;
  for (double d : dashes)
    line.dashes.push_back(d);
  return line;
}

// Keeps every dash; refuses from the given one on.
class Taker : public QVGeHatchDashTaker {
 public:
  bool takeDash(const QVGePoint2d& from, const QVGePoint2d& to) override {
    // The count is compared before storing, so refuseAt = 0 turns down the very first dash and
    // refuseAt = 2 stores two and then refuses. The default of -1 switches refusal off.
    if (refuseAt >= 0 && static_cast<int>(from_.size()) >= refuseAt)
      return false;
    from_.push_back(from);
    to_.push_back(to);
    return true;
  }
  // Only calls with true are counted, so a count of 0 does not show whether the call was made with
  // false or not made at all.
  void setDashed(bool dashed) override { dashedCalls += dashed ? 1 : 0; }
  // Counting the calls apart from the value lets a test see that the length is reported once even
  // when the pattern is empty.
  void setSmallestDash(double length) override {
    ++smallestCalls;
    smallest = length;
  }
  int refuseAt = -1;
  int dashedCalls = 0;
  int smallestCalls = 0;
  double smallest = -1.0;
  Points from_, to_;
};

// segments and loops run in parallel: loops[i] is the index of the loop that segments[i] came
// from. types has one entry per loop instead, so its size may differ from the number of loops that
// gave segments.
struct Chain {
  QVArray<QVGeLineSeg2d> segments;
  QVGeIntArray loops;
  QVGeIntArray types;
};

// Builds the flattened form directly, without a hatch or a database, for the tests that call the
// dash generator on its own. Every segment gets loop index 0, which matches the single type entry.
Chain chainOf(const Points& corners, int type = Loop::kExternal) {
  Chain chain;
  for (size_t i = 0; i < corners.size(); ++i) {
    chain.segments.push_back(QVGeLineSeg2d(corners[i], corners[(i + 1) % corners.size()]));
    chain.loops.push_back(0);
  }
  chain.types.push_back(type);
  return chain;
}

class HatchRenderTest : public ::testing::Test {
 protected:
  // The hatch joins the model space before it has a loop or a pattern. Callers fill it afterwards
  // through the returned pointer, and being in a database affects the result: strokes along the
  // boundary are then kept.
  QVDbHatch* add() {
    auto* hatch = new QVDbHatch;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, hatch, drawing.modelSpace), QVDB::eOk);
    return hatch;
  }
  static QVDbHatchImpl* impl(QVDbHatch* hatch) { return QVDbHatchImpl::getImpl(hatch); }
  // Fill flag and pattern name are written straight into the implementation object, past the
  // public setters. The loop is appended last, when the hatch already counts as solid.
  QVDbHatch* solid(const Points& corners) {
    QVDbHatch* hatch = add();
    impl(hatch)->solidFill = true;
    impl(hatch)->patternName = L"SOLID";
    hatch->appendLoop(Loop::kExternal, lineEdges(corners), QVGeIntArray());
    return hatch;
  }
  // One line family goes directly into the stored pattern, so its angle, offset and dashes are
  // used as given. With a unit offset on a square of side 4, evaluation gives the five lines y = 0
  // to 4.
  QVDbHatch* lines(const Points& corners, const QVHatchPatternLine& line) {
    QVDbHatch* hatch = add();
    impl(hatch)->patternName = L"_USER";
    impl(hatch)->patternLines.push_back(line);
    hatch->appendLoop(Loop::kExternal, lineEdges(corners), QVGeIntArray());
    return hatch;
  }
  static Chain flatten(QVDbHatch* hatch) {
    Chain chain;
    const bool no = false;
    impl(hatch)->fillSegmentLoopLtArrays(nullptr, chain.segments, chain.loops, chain.types, nullptr, nullptr, no, no);
    return chain;
  }
  // Reads the face list as groups of four, a vertex count followed by three indices, so it fits
  // triangles only. Absolute areas are added, which means a triangle stored twice counts twice: a
  // 3 by 3 fill that had been doubled would give 18 instead of 9.
  static double shellArea(const QVGeShellData& shell) {
    double area = 0.0;
    for (unsigned f = 0; f + 3 < shell.m_faces.size(); f += 4) {
      const QVGePoint3d& a = shell.m_vertices[shell.m_faces[f + 1]];
      const QVGePoint3d& b = shell.m_vertices[shell.m_faces[f + 2]];
      const QVGePoint3d& c = shell.m_vertices[shell.m_faces[f + 3]];
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
    }
    return area;
  }
  // The recorder is new on each call but the cache lives in the hatch, so a second draw of the
  // same hatch can show what the first one left there.
  std::vector<qvtest::Primitive> draw(QVDbHatch* hatch, QVGiRegenType regen = kQVGiStandardDisplay) {
    qvtest::Recorder recorder(&drawing.db, regen);
    hatch->worldDraw(&recorder.world());
    return recorder.primitives();
  }
  // The drawing order is kept, so the i-th result can be checked against the i-th selection
  // marker.
  static std::vector<qvtest::Primitive> ofKind(const std::vector<qvtest::Primitive>& all, const std::string& kind) {
    std::vector<qvtest::Primitive> found;
    for (const auto& p : all)
      if (p.kind == kind)
        found.push_back(p);
    return found;
  }
  qvtest::EntityDrawing drawing;
};

// ------------------------------------------------------------ segment chains

TEST_F(HatchRenderTest, ARectangleGivesOneSegmentPerLineInOneLoop) {
  for (bool fill : {true, false}) {
    QVDbHatch* hatch = fill ? solid(square(0, 0, 2)) : lines(square(0, 0, 2), family(0, QVGeVector2d(0, 1)));
    const Chain chain = flatten(hatch);
    ASSERT_EQ(chain.segments.size(), 4u) << fill;
    ASSERT_EQ(chain.types.size(), 1u);
    for (unsigned i = 0; i < 4; ++i) {
      EXPECT_EQ(chain.loops[i], 0);
      // Segments must start at the corners in the order given, with none merged, reversed or
      // rotated, for the filled and the patterned hatch alike.
      EXPECT_TRUE(chain.segments[i].startPoint().isEqualTo(square(0, 0, 2)[i]));
    }
  }
}

// Two outcomes are told apart here. A skipped loop leaves neither a type nor segments; a dropped
// one leaves its type entry with no segments, as the circle with a zero-length line does (types 1,
// segments 0).
TEST_F(HatchRenderTest, SkipRulesLeaveNoTypeEntryAndDropRulesKeepOne) {
  struct Case {
    const char* name;
    bool solidFill;
    std::uint32_t type;
    int kind;  // 0 square, 1 circle and zero line, 2 circle and two lines
    unsigned types;
    unsigned segments;
  };
  const Case cases[] = {
      {"not closed, filled", true, Loop::kNotClosed, 0, 0, 0},
      {"not closed, pattern", false, Loop::kNotClosed, 0, 1, 4},
      {"duplicate, filled", true, Loop::kDuplicate, 0, 0, 0},
      {"text box island, filled", true, Loop::kTextbox | Loop::kTextIsland, 0, 0, 0},
      {"circle and a zero-length line", false, 0, 1, 1, 0},
      {"solid circle and two lines", true, 0, 2, 0, 0},
      {"pattern circle and two lines", false, 0, 2, 1, 0},
  };
  for (const Case& c : cases) {
    QVDbHatch* hatch = add();
    impl(hatch)->solidFill = c.solidFill;
    QVArray<QVGeCurve2d*> edges;
    if (c.kind == 0) {
      edges = lineEdges(square(0, 0, 1));
    } else {
      edges.push_back(new QVGeCircArc2d(QVGePoint2d(0, 0), 1.0));
      // This line starts and ends at (1, 0), a point on the unit circle, so it adds no length to
      // the boundary and only changes the number and kind of edges in the loop.
      edges.push_back(new QVGeLineSeg2d(QVGePoint2d(1, 0), QVGePoint2d(1, 0)));
      if (c.kind == 2)
        edges.push_back(new QVGeLineSeg2d(QVGePoint2d(1, 0), QVGePoint2d(1, 0)));
    }
    hatch->appendLoop(static_cast<int>(c.type), edges, QVGeIntArray());
    const Chain chain = flatten(hatch);
    EXPECT_EQ(chain.types.size(), c.types) << c.name;
    // For the patterned circle with two lines the segment count depends on how finely the circle
    // is sampled, so the 0 in its table row is not compared.
    if (c.kind != 2 || c.solidFill) {
      EXPECT_EQ(chain.segments.size(), c.segments) << c.name;
    }
    // Whatever is skipped or dropped, the two arrays must stay parallel; otherwise a segment would
    // be assigned to the wrong loop.
    EXPECT_EQ(chain.segments.size(), chain.loops.size()) << c.name;
  }
}

TEST_F(HatchRenderTest, ClosingALoop) {
  Loop edgeLoop;
  edgeLoop.makeEdges().push_back(new QVGeLineSeg2d(QVGePoint2d(0, 0), QVGePoint2d(1, 0)));
  edgeLoop.makeEdges().push_back(new QVGeLineSeg2d(QVGePoint2d(1, 0), QVGePoint2d(1, 1)));
  struct Case {
    const char* name;
    unsigned count;
    QVGePoint2d last;
    unsigned expected;
  };
  const Case cases[] = {
      {"five points, open", 5, QVGePoint2d(0.5, 0.5), 0},
      {"six points, open: the last becomes the first", 6, QVGePoint2d(0.5, 0.5), 6},
      {"five points closed within the tolerance are kept", 5, QVGePoint2d(1e-12, 0), 5},
      {"ends exactly equal", 3, QVGePoint2d(0, 0), 3},
  };
  for (const Case& c : cases) {
    QVGePoint2dArray points;
    // This gives count - 1 points, the first at the origin and the others on y = 1, and the case's
    // own last point follows. For a count of 5 they are (0, 0), (0.1, 1), (0.2, 1), (0.3, 1) and
    // then the last.
    for (unsigned i = 0; i + 1 < c.count; ++i)
      points.push_back(QVGePoint2d(i == 0 ? 0.0 : 0.1 * i, i == 0 ? 0.0 : 1.0));
    points.push_back(c.last);
    closeLoop(points.last(), points.first(), edgeLoop, points);
    // An expected size of 0 means the open run is emptied, as happens with five points. With six
    // the size stays the same and the last point is overwritten by the first. The end comparison
    // below is left out for an emptied array, which has no first or last point.
    ASSERT_EQ(points.size(), c.expected) << c.name;
    if (c.expected != 0) {
      EXPECT_TRUE(points.last().isEqualTo(points.first())) << c.name;
    }
  }

  // A spline edge is closed differently from the line edges above. The curve has degree 2 and
  // three control points, so it needs 3 + 2 + 1 = 6 knots; the tripled end knots make it start at
  // (0, 0) and end at (2, 0).
  Loop nurbsLoop;
  QVGeDoubleArray knotValues;
  for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
    knotValues.push_back(k);
  const QVGeKnotVector knots(knotValues);
  QVGePoint2dArray control;
  control.push_back(QVGePoint2d(0, 0));
  control.push_back(QVGePoint2d(1, 1));
  control.push_back(QVGePoint2d(2, 0));
  nurbsLoop.makeEdges().push_back(new QVGeNurbCurve2d(2, knots, control, false));
  QVGePoint2dArray points;
  points.push_back(QVGePoint2d(0, 0));
  points.push_back(QVGePoint2d(1, 1));
  points.push_back(QVGePoint2d(2, 0));
  closeLoop(points.last(), points.first(), nurbsLoop, points);
  // Three open points grow to five: the old end (2, 0) is added once more, then the start (0, 0).
  // The short open run is thus kept and closed by a segment of its own, where a short open run of
  // line edges is emptied.
  ASSERT_EQ(points.size(), 5u);
  EXPECT_TRUE(points[3].isEqualTo(QVGePoint2d(2, 0)));
  EXPECT_TRUE(points[4].isEqualTo(QVGePoint2d(0, 0)));
}

TEST_F(HatchRenderTest, ACircleIsSampledIntoAClosedRunAndARangeOutsideItsListThrows) {
  QVDbHatch* hatch = add();
  impl(hatch)->solidFill = true;
  QVArray<QVGeCurve2d*> edges;
  edges.push_back(new QVGeCircArc2d(QVGePoint2d(0, 0), 1.0));
  hatch->appendLoop(Loop::kExternal, edges, QVGeIntArray());
  const Chain chain = flatten(hatch);
  ASSERT_GT(chain.segments.size(), 8u);
  // The start of the first segment and the end of the last must meet, or the sampled circle would
  // leave a gap in the boundary.
  EXPECT_TRUE(chain.segments.first().startPoint().isEqualTo(chain.segments.last().endPoint(), QVGeTol(1e-9)));
  for (const QVGeLineSeg2d& s : chain.segments)
    EXPECT_NEAR(s.startPoint().distanceTo(QVGePoint2d(0, 0)), 1.0, 1e-9);

  LoopList list;
  list.push_back(impl(hatch)->loops[0]);
  // The range covers one entry, index 0, of the separate list. Index 1 therefore throws, and
  // comparing addresses for index 0 shows that the loop comes from that list and not from the
  // hatch's own loops.
  LoopListCustom range{0, 1, &list};
  EXPECT_THROW(getLoop(nullptr, impl(hatch)->loops, nullptr, &range, 1, false), std::out_of_range);
  EXPECT_EQ(&getLoop(nullptr, impl(hatch)->loops, nullptr, &range, 0, false), &list[0]);
}

TEST_F(HatchRenderTest, ManyPointsOfAFillLoopAreThinnedByTheLoopsSize) {
  QVDbHatch* hatch = add();
  QVGePoint2dArray points;
  const unsigned n = 8000;
  for (unsigned i = 0; i < n; ++i) {
    const double a = 2.0 * 3.141592653589793 * i / n;
    points.push_back(QVGePoint2d(std::cos(a), std::sin(a)));
  }
  Loop loop;
  loop.resetAndSetFlag(Loop::kPolyline);
  QVArray<QVGeLineSeg2d> fillSegments, patternSegments;
  QVGeIntArray fillLoops, patternLoops;
  // The two calls differ in the fill flag: the same points are thinned for a fill and left alone
  // for a pattern. The loop index 3 is an arbitrary nonzero value, so the check below can see that
  // it reaches each segment.
  makeSegmentsFromPoints(nullptr, loop, points, QVGeIntArray(), QVArray<QVGe::EntityId>(), fillSegments, fillLoops, 3,
                         0.0, true, false);
  makeSegmentsFromPoints(nullptr, loop, points, QVGeIntArray(), QVArray<QVGe::EntityId>(), patternSegments,
                         patternLoops, 3, 0.0, false, false);
  // n points give n - 1 segments because the run is not closed here; joining the last point to the
  // first is a separate step.
  EXPECT_EQ(patternSegments.size(), n - 1);
  // Neighbours lie 7.9e-4 apart, under 3.5e-4 of the diagonal twice: about
  // every other point goes.
  EXPECT_LT(fillSegments.size(), n * 2 / 3);
  // The bounds are 2666 and 5333 segments. Dropping every other point leaves about 4000, so both
  // no thinning and much stronger thinning would fail.
  EXPECT_GT(fillSegments.size(), n / 3);
  for (int index : fillLoops)
    EXPECT_EQ(index, 3);
  (void)hatch;
}

// ------------------------------------------------------------ dashed strokes

TEST(HatchDashes, SmallestDash) {
  struct Case {
    std::vector<double> dashes;
    double smallest;
  };
  // Only drawn parts count: {2, -1, 3} gives 2 although its gap is shorter. A dot counts as length
  // 0, so {0, 0.5} gives 0, and so does a list with nothing drawn or no entries.
  const Case cases[] = {{{0.5, -0.25, 0.25}, 0.25}, {{-1}, 0.0}, {{0, 0.5}, 0.0}, {{}, 0.0}, {{2, -1, 3}, 2.0}};
  for (const Case& c : cases) {
    QVHatchPattern pattern;
    pattern.push_back(family(0, QVGeVector2d(0, 1), c.dashes));
    EXPECT_DOUBLE_EQ(findSmallerDash(pattern), c.smallest);
  }
}

TEST(HatchDashes, ContinuousLinesAtTheSpacingWithoutEdgeStrokes) {
  const Chain chain = chainOf(square(0, 0, 10));
  QVHatchPattern pattern;
  pattern.push_back(family(0, QVGeVector2d(0, 1)));
  for (bool keepEdges : {false, true}) {
    Taker taker;
    ASSERT_EQ(QVGeDrawDashedHatch(pattern, chain.segments, chain.loops, chain.types, QVGeTol(1e-10),
                                  kIslandStyleNormal, 100000, taker, false, keepEdges),
              QVDB::eOk);
    EXPECT_EQ(taker.smallestCalls, 1);
    EXPECT_EQ(taker.dashedCalls, 0);
    std::vector<double> ys;
    for (size_t i = 0; i < taker.from_.size(); ++i) {
      EXPECT_NEAR(taker.from_[i].y, taker.to_[i].y, 1e-9);
      // The absolute difference is used because a stroke may run in either direction.
      EXPECT_NEAR(std::fabs(taker.to_[i].x - taker.from_[i].x), 10.0, 1e-9);
      ys.push_back(taker.from_[i].y);
    }
    // Strokes may arrive in any order, so their heights are sorted before the spacing is checked.
    // A stroke given twice would also fail there, with a distance of 0.
    std::sort(ys.begin(), ys.end());
    ASSERT_GE(ys.size(), 9u);
    for (size_t i = 1; i < ys.size(); ++i)
      EXPECT_NEAR(ys[i] - ys[i - 1], 1.0, 1e-9);
    // Without edge strokes the lines y = 0 and y = 10, which run along the square's sides, are
    // left out and nine remain. With them kept, only the spacing and a minimum count are checked.
    if (!keepEdges) {
      EXPECT_EQ(ys.size(), 9u);
      EXPECT_NEAR(ys.front(), 1.0, 1e-9);
      EXPECT_NEAR(ys.back(), 9.0, 1e-9);
    }
  }
}

TEST(HatchDashes, DashesFollowTheLinesOwnOriginAndAreClipped) {
  // The square starts at x 0.3: the first dash of each line is cut.
  const Chain chain = chainOf(square(0.3, 0, 4));
  QVHatchPattern pattern;
  // The period is 0.5 + 0.25 = 0.75, counted from x = 0 and not from the square's side. The first
  // dash [0, 0.5] is therefore cut to [0.3, 0.5], and the next one starts at 0.75.
  pattern.push_back(family(0, QVGeVector2d(0, 1), {0.5, -0.25}));
  Taker taker;
  ASSERT_EQ(QVGeDrawDashedHatch(pattern, chain.segments, chain.loops, chain.types, QVGeTol(1e-10),
                                kIslandStyleNormal, 100000, taker, false, false),
            QVDB::eOk);
  EXPECT_EQ(taker.dashedCalls, 1);
  ASSERT_FALSE(taker.from_.empty());
  for (size_t i = 0; i < taker.from_.size(); ++i) {
    const double a = std::min(taker.from_[i].x, taker.to_[i].x);
    const double b = std::max(taker.from_[i].x, taker.to_[i].x);
    EXPECT_GE(a, 0.3 - 1e-9);
    EXPECT_LE(b, 4.3 + 1e-9);
    // Every dash lies inside one period's dash span [0.75k, 0.75k + 0.5].
    const double k = std::floor(a / 0.75 + 1e-9);
    // Here k is the number of the period the dash starts in: a = 1.5 gives k = 2, so the dash must
    // end by 2.0. The small amount added before rounding down keeps a start just below a multiple
    // of 0.75 from falling into the previous period.
    EXPECT_LE(b, 0.75 * k + 0.5 + 1e-9) << a << " " << b;
    EXPECT_GT(b - a, 1e-10);
    // Dashes touching neither side have not been clipped and must have the full length 0.5.
    if (a > 0.3 + 1e-9 && b < 4.3 - 1e-9) {
      EXPECT_NEAR(b - a, 0.5, 1e-9);
    }
  }
}

TEST(HatchDashes, DotsOnlyFromTheStrokesStartOn) {
  const Chain chain = chainOf(square(0.1, 0, 3));
  QVHatchPattern pattern;
  pattern.push_back(family(0, QVGeVector2d(0, 1), {0.0, -1.0}));
  Taker taker;
  ASSERT_EQ(QVGeDrawDashedHatch(pattern, chain.segments, chain.loops, chain.types, QVGeTol(1e-10),
                                kIslandStyleNormal, 100000, taker, false, false),
            QVDB::eOk);
  ASSERT_EQ(taker.from_.size(), 2u * 3u);  // lines y = 1, 2; dots at x = 1, 2, 3
  for (size_t i = 0; i < taker.from_.size(); ++i) {
    // A dot arrives as a dash whose two ends are equal, so a taker must not treat zero length as
    // nothing to draw.
    EXPECT_TRUE(taker.from_[i].isEqualTo(taker.to_[i]));
    EXPECT_NEAR(taker.from_[i].x, std::round(taker.from_[i].x), 1e-9);
    // The dot at x = 0 belongs to the pattern but lies before the square's side at 0.1, so it must
    // not appear.
    EXPECT_GE(taker.from_[i].x, 0.1);
  }
}

TEST(HatchDashes, RefusalDensityAndEmptyPatternResults) {
  const Chain chain = chainOf(square(0, 0, 10));
  QVHatchPattern pattern;
  pattern.push_back(family(0, QVGeVector2d(0, 1)));
  Taker refusing;
  // A taker that refuses its first dash ends the run with an error status, so a refusal can be
  // told apart from a pattern that gave no dashes.
  refusing.refuseAt = 0;
  EXPECT_EQ(QVGeDrawDashedHatch(pattern, chain.segments, chain.loops, chain.types, QVGeTol(1e-10),
                                kIslandStyleNormal, 100000, refusing, false, false),
            QVDB::eExtendedError);
  Taker dense;
  QVHatchPattern fine;
  // A spacing of 0.001 over a height of 10 means 10000 lines against a limit of 1000. The run is
  // rejected before any dash reaches the taker, so no partial pattern is left behind.
  fine.push_back(family(0, QVGeVector2d(0, 0.001)));
  EXPECT_EQ(QVGeDrawDashedHatch(fine, chain.segments, chain.loops, chain.types, QVGeTol(1e-10), kIslandStyleNormal,
                                1000, dense, true, false),
            QVDB::eHatchTooDense);
  EXPECT_TRUE(dense.from_.empty());
  Taker none;
  EXPECT_EQ(QVGeDrawDashedHatch(QVHatchPattern(), chain.segments, chain.loops, chain.types, QVGeTol(1e-10),
                                kIslandStyleNormal, 1000, none, true, false),
            QVDB::eOk);
  // An empty pattern is a success, not an error, and the smallest dash is still reported once.
  EXPECT_EQ(none.smallestCalls, 1);
  EXPECT_TRUE(none.from_.empty());
}

TEST(HatchDashes, FortyFiveDegreeLinesComeBackExactlyTurned) {
  const Chain chain = chainOf(square(-5, -5, 10));
  QVHatchPattern pattern;
  pattern.push_back(family(3.141592653589793 / 4.0, QVGeVector2d(-std::sqrt(0.5), std::sqrt(0.5))));
  Taker taker;
  ASSERT_EQ(QVGeDrawDashedHatch(pattern, chain.segments, chain.loops, chain.types, QVGeTol(1e-10),
                                kIslandStyleNormal, 100000, taker, false, false),
            QVDB::eOk);
  // The square measures 14.14 across the lines, its diagonal, so at spacing 1 at least 14 of them
  // cross it.
  ASSERT_GT(taker.from_.size(), 10u);
  for (size_t i = 0; i < taker.from_.size(); ++i) {
    const QVGeVector2d d = taker.to_[i] - taker.from_[i];
    // The limit of 1e-12 is much tighter than the 1e-9 used for positions: turning the strokes
    // back to 45 degrees must leave both components equal almost to the last digit.
    EXPECT_NEAR(std::fabs(d.x), std::fabs(d.y), 1e-12);
  }
}

// ------------------------------------------------------------ evaluation

TEST_F(HatchRenderTest, EvaluationLimitsAndCacheState) {
  const bool no = false;
  QVDbHatch* empty = add();
  // A hatch without loops evaluates successfully. It is then marked as evaluated while its cache
  // is still empty, so the two states must not be taken for one another.
  EXPECT_EQ(impl(empty)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eOk);
  EXPECT_TRUE(impl(empty)->evaluated);
  EXPECT_TRUE(impl(empty)->isCacheEmpty(nullptr));

  QVDbHatch* named = lines(square(0, 0, 4), family(0, QVGeVector2d(0, 1)));
  // The name stays but no line family is left. Evaluation then reports the pattern as too dense
  // and falls back to a fill of the whole boundary, 4 by 4 = 16.
  impl(named)->patternLines.clear();
  EXPECT_EQ(impl(named)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eHatchTooDense);
  EXPECT_TRUE(impl(named)->drawAsFill);
  EXPECT_NEAR(shellArea(impl(named)->fillShell), 16.0, 1e-9);

  QVDbHatch* many = add();
  impl(many)->patternName = L"_USER";
  impl(many)->patternLines.push_back(family(0, QVGeVector2d(0, 0.01)));
  // Each of the eleven squares would take about 10 / 0.01 = 1000 lines, far over the limit
  // together. Here the too-dense result comes with neither lines nor a fill shell, so callers
  // cannot conclude from that status alone that a fill exists.
  for (int i = 0; i < 11; ++i)
    many->appendLoop(Loop::kExternal, lineEdges(square(20.0 * i, 0, 10)), QVGeIntArray());
  EXPECT_EQ(impl(many)->evaluateHatch(1000, nullptr, 0.0, no), QVDB::eHatchTooDense);
  EXPECT_TRUE(impl(many)->hatchLineStarts.isEmpty());
  EXPECT_TRUE(impl(many)->fillShell.m_vertices.isEmpty());

  // A solid of two segments: nothing to fill.
  QVDbHatch* thin = add();
  impl(thin)->solidFill = true;
  QVArray<QVGeCurve2d*> two;
  two.push_back(new QVGeLineSeg2d(QVGePoint2d(0, 0), QVGePoint2d(1, 0)));
  // The second segment runs back over the first, so the loop encloses no area. That is reported as
  // success with an empty shell.
  two.push_back(new QVGeLineSeg2d(QVGePoint2d(1, 0), QVGePoint2d(0, 0)));
  thin->appendLoop(Loop::kExternal, two, QVGeIntArray());
  EXPECT_EQ(impl(thin)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eOk);
  EXPECT_TRUE(impl(thin)->fillShell.m_vertices.isEmpty());
}

TEST_F(HatchRenderTest, AOneLoopPatternBecomesAFillOnlyByItsAreaWeightedCount) {
  const bool no = false;
  // A thin L-shaped loop: its box is large, its area small.
  const Points shape = {QVGePoint2d(0, 0), QVGePoint2d(100, 0), QVGePoint2d(100, 2), QVGePoint2d(2, 2),
                        QVGePoint2d(2, 100), QVGePoint2d(0, 100)};
  QVDbHatch* hatch = lines(shape, family(0, QVGeVector2d(0, 0.1), {0.01, -0.01}));
  // 1000 lines of 5000 dashes: 5e6 estimated, area 396 of a 10000 box:
  // 198000 weighted, under 1e6 and over 1e5.
  EXPECT_EQ(impl(hatch)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eOk);
  EXPECT_FALSE(impl(hatch)->drawAsFill);
  EXPECT_FALSE(impl(hatch)->hatchLineStarts.isEmpty());
  // Nothing but this flag changes, yet the result does. The weighted count of 198000 lies between
  // the two limits, under the one for an ordinary hatch and over the one used here, so the same
  // boundary and pattern now become a fill.
  impl(hatch)->mpolygonOwned = true;
  EXPECT_EQ(impl(hatch)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eHatchTooDense);
  EXPECT_TRUE(impl(hatch)->drawAsFill);
}

TEST_F(HatchRenderTest, DashesAreStoredInTheHatchPlaneAndAFillIsNotDoubled) {
  const bool no = false;
  QVDbHatch* hatch = lines(square(100, 200, 4), family(0, QVGeVector2d(0, 1)));
  ASSERT_EQ(impl(hatch)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eOk);
  // A hatch of a database keeps the strokes along its edges: y 200 to 204.
  ASSERT_EQ(impl(hatch)->hatchLineStarts.size(), 5u);
  for (unsigned i = 0; i < 5; ++i) {
    const QVGePoint2d a = impl(hatch)->hatchLineStarts[i];
    const QVGePoint2d b = impl(hatch)->hatchLineEnds[i];
    // The stored strokes carry the boundary's full coordinates, 100 to 104, and are not relative
    // to a corner of it.
    EXPECT_NEAR(std::min(a.x, b.x), 100.0, 1e-9);
    EXPECT_NEAR(std::max(a.x, b.x), 104.0, 1e-9);
    EXPECT_NEAR(a.y - std::floor(a.y), 0.0, 1e-9);
  }

  QVDbHatch* fill = solid(square(10, 10, 3));
  ASSERT_EQ(impl(fill)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eOk);
  const unsigned vertices = impl(fill)->fillShell.m_vertices.size();
  EXPECT_NEAR(shellArea(impl(fill)->fillShell), 9.0, 1e-9);
  // Clearing the cache only marks the fill as not evaluated; the shell stays in place. The next
  // evaluation must therefore replace it. If it appended instead, the vertex count would double
  // and the area would come out as 18.
  impl(fill)->clearCache(nullptr);
  EXPECT_FALSE(impl(fill)->evaluated);
  EXPECT_EQ(impl(fill)->fillShell.m_vertices.size(), vertices);
  ASSERT_EQ(impl(fill)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eOk);
  EXPECT_EQ(impl(fill)->fillShell.m_vertices.size(), vertices);
  EXPECT_NEAR(shellArea(impl(fill)->fillShell), 9.0, 1e-9);
}

TEST_F(HatchRenderTest, ATooDensePatternOverALargeBoundaryIsFilled) {
  const bool no = false;
  // Two loops, one of 8000 segments: the pattern's 10000 lines pass a budget
  // of 1000.
  Points ring;
  for (int i = 0; i < 8000; ++i) {
    const double a = 2.0 * 3.141592653589793 * i / 8000;
    ring.push_back(QVGePoint2d(5.0 + 4.0 * std::cos(a), 5.0 + 4.0 * std::sin(a)));
  }
  // The square is 30 high, so a spacing of 0.003 gives the 10000 lines.
  QVDbHatch* hatch = lines(square(-10, -10, 30), family(0, QVGeVector2d(0, 0.003)));
  hatch->appendLoop(Loop::kExternal, lineEdges(ring), QVGeIntArray());
  EXPECT_EQ(impl(hatch)->evaluateHatch(1000, nullptr, 0.0, no), QVDB::eHatchTooDense);
  EXPECT_TRUE(impl(hatch)->drawAsFill);
  EXPECT_TRUE(impl(hatch)->hatchLineStarts.isEmpty());
  // The ring of radius 4 is a hole, so its area of 16 pi is taken from 900, leaving about 849.7.
  // The tolerance covers the small difference between the circle and its polygon.
  EXPECT_NEAR(shellArea(impl(hatch)->fillShell), 900.0 - 3.141592653589793 * 16.0, 0.01);
}

TEST_F(HatchRenderTest, AFillWhoseLoopsAreGoneDrawsNoOldShell) {
  QVDbHatch* hatch = solid(square(0, 0, 2));
  ASSERT_EQ(ofKind(draw(hatch), "shell").size(), 1u);
  // The loops are removed behind the hatch's back, so the cache has to be cleared by hand. That
  // call leaves the old shell in place, and the next draw must not send it.
  impl(hatch)->loops.clear();
  impl(hatch)->clearCache(nullptr);
  EXPECT_TRUE(ofKind(draw(hatch), "shell").empty());
}

TEST_F(HatchRenderTest, AnIslandStaysEmptyUnderTheOuterStyle) {
  const bool no = false;
  QVDbHatch* hatch = solid(square(0, 0, 10));
  hatch->appendLoop(Loop::kExternal, lineEdges(square(3, 3, 2)), QVGeIntArray());
  hatch->setHatchStyle(QVDbHatch::kStyleOuter);
  ASSERT_EQ(impl(hatch)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eOk);
  // The outer square has area 100 and the inner one 4, so only the ring between them is filled.
  EXPECT_NEAR(shellArea(impl(hatch)->fillShell), 96.0, 1e-9);
}

TEST_F(HatchRenderTest, PatternLinesStayInsideTheOuterLoopAndOutOfItsHole) {
  const bool no = false;
  QVDbHatch* hatch = lines(square(0, 0, 10), family(0, QVGeVector2d(0, 1)));
  // The hole's sides lie at 3.5 and 6.5, between the lines at whole heights, so no line runs along
  // a side and each one either crosses the hole or misses it.
  hatch->appendLoop(Loop::kExternal, lineEdges(square(3.5, 3.5, 3)), QVGeIntArray());
  ASSERT_EQ(impl(hatch)->evaluateHatch(100000, nullptr, 0.0, no), QVDB::eOk);
  const QVGePoint2dArray& starts = impl(hatch)->hatchLineStarts;
  const QVGePoint2dArray& ends = impl(hatch)->hatchLineEnds;
  ASSERT_FALSE(starts.isEmpty());
  EXPECT_TRUE(impl(hatch)->fillShell.m_vertices.isEmpty());
  int cut = 0;
  for (unsigned i = 0; i < starts.size(); ++i) {
    const double y = starts[i].y;
    EXPECT_NEAR(y, std::round(y), 1e-9);
    EXPECT_NEAR(ends[i].y, y, 1e-9);
    const double a = std::min(starts[i].x, ends[i].x), b = std::max(starts[i].x, ends[i].x);
    EXPECT_GE(a, -1e-9);
    EXPECT_LE(b, 10 + 1e-9);
    if (y > 3.5 && y < 6.5) {
      // Lines through the hole stop at its sides.
      EXPECT_TRUE(b <= 3.5 + 1e-9 || a >= 6.5 - 1e-9) << a << " " << b;
      ++cut;
    }
  }
  EXPECT_EQ(cut, 6);  // y 4, 5, 6: two pieces each
}

TEST_F(HatchRenderTest, AScaleContextKeepsItsOwnPatternAndLines) {
  const bool no = false;
  QVDbHatch* hatch = lines(square(0, 0, 4), family(0, QVGeVector2d(0, 1)));
  QVDbHatchScaleContextData data;
  QVHatchPattern finer;
  finer.push_back(family(0, QVGeVector2d(0, 0.5)));
  // The context gets half the hatch's spacing, so the line count tells which pattern was used:
  // nine lines for this one, five for the hatch's own.
  data.setHatchPattern(finer);
  ASSERT_FALSE(data.isDefaultContextData());
  ASSERT_EQ(impl(hatch)->evaluateHatch(100000, &data, 0.0, no), QVDB::eOk);
  QVGePoint2dArray starts, ends;
  data.getHatchLinesData(starts, ends);
  EXPECT_EQ(starts.size(), 9u);  // y 0 to 4 every 0.5
  EXPECT_EQ(ends.size(), starts.size());
  // Lines made for a context that is not the default are kept in the context and leave the hatch's
  // own arrays untouched.
  EXPECT_TRUE(impl(hatch)->hatchLineStarts.isEmpty());
  EXPECT_FALSE(impl(hatch)->isCacheEmpty(&data));

  // As the default context, the same object sends its result into the hatch's own arrays: nine
  // lines, still from the finer pattern. Clearing through it then empties both places and resets
  // the evaluated mark.
  data.setIsDefault(true);
  ASSERT_EQ(impl(hatch)->evaluateHatch(100000, &data, 0.0, no), QVDB::eOk);
  EXPECT_EQ(impl(hatch)->hatchLineStarts.size(), 9u);
  impl(hatch)->clearCache(&data);
  data.getHatchLinesData(starts, ends);
  EXPECT_TRUE(starts.isEmpty());
  EXPECT_TRUE(impl(hatch)->hatchLineStarts.isEmpty());
  EXPECT_FALSE(impl(hatch)->evaluated);
}

// ------------------------------------------------------------ drawing

TEST_F(HatchRenderTest, ASolidFillSendsOneShellWithTheFillFlags) {
  QVDbHatch* hatch = solid(square(0, 0, 2));
  const auto shells = ofKind(draw(hatch), "shell");
  ASSERT_EQ(shells.size(), 1u);
  EXPECT_EQ(shells[0].fillType, kQVGiFillAlways);
  EXPECT_EQ(shells[0].drawFlags, 16777232u);
}

TEST_F(HatchRenderTest, AGradientAddsItsFlagAndTakesItsFirstColour) {
  for (bool colours : {true, false}) {
    QVDbHatch* hatch = solid(square(0, 0, 2));
    ASSERT_EQ(hatch->setHatchObjectType(QVDbHatch::kObjectGradient), QVDB::eOk);
    if (colours) {
      QVCmColor c[2];
      c[0].setRGB(0, 0, 255);
      c[1].setRGB(255, 255, 0);
      const double v[] = {0.0, 1.0};
      ASSERT_EQ(hatch->setGradientColors(2, c, v), QVDB::eOk);
    }
    const auto shells = ofKind(draw(hatch), "shell");
    ASSERT_EQ(shells.size(), 1u) << colours;
    // The gradient keeps the flags of a plain fill and adds 8, a bit not set in that word, so the
    // sum equals setting the bit.
    EXPECT_EQ(shells[0].drawFlags, 16777232u + 8u);
    if (colours) {
      EXPECT_EQ(shells[0].color.colorMethod(), QVCmEntityColor::kByColor);
      // The first colour has blue 255 and the second has blue 0, so this one component shows which
      // of them was taken.
      EXPECT_EQ(shells[0].color.blue(), 255);
    } else {
      EXPECT_EQ(shells[0].color.colorMethod(), QVCmEntityColor::kByColor);
      // Without colours of its own the gradient is sent as black. The mask keeps the low 24 bits,
      // so the top byte does not enter the comparison.
      EXPECT_EQ(shells[0].color.getRGBM() & 0xFFFFFFu, 0u);
    }
  }
}

TEST_F(HatchRenderTest, PatternLinesHaveMarkersOneToNAndAnEditShows) {
  QVDbHatch* hatch = lines(square(0, 0, 4), family(0, QVGeVector2d(0, 1)));
  auto polylines = ofKind(draw(hatch), "polyline");
  ASSERT_EQ(polylines.size(), 5u);
  for (size_t i = 0; i < polylines.size(); ++i) {
    // Markers start at 1, one above the index of the stored line.
    EXPECT_EQ(polylines[i].selectionMarker, static_cast<long>(i) + 1);
    ASSERT_EQ(polylines[i].points.size(), 2u);
  }
  EXPECT_TRUE(impl(hatch)->evaluated);
  // Drawn again from the cache.
  impl(hatch)->hatchLineStarts.resize(1);
  // Both arrays are shortened together because they are read in pairs. One line in the next draw
  // proves that it came from the cache; a new evaluation would have brought back five.
  impl(hatch)->hatchLineEnds.resize(1);
  EXPECT_EQ(ofKind(draw(hatch), "polyline").size(), 1u);
  // A new loop clears the cache: the next draw shows it.
  hatch->appendLoop(Loop::kExternal, lineEdges(square(10, 0, 4)), QVGeIntArray());
  // Each square gives five lines, so ten show that the whole boundary was evaluated again and the
  // shortened arrays were thrown away.
  EXPECT_EQ(ofKind(draw(hatch), "polyline").size(), 10u);
}

TEST_F(HatchRenderTest, ABackgroundShellComesInItsColourBeforeTheLinesInTheEntitys) {
  QVDbHatch* hatch = lines(square(0, 0, 4), family(0, QVGeVector2d(0, 1)));
  // The application name is registered before the extended data that uses it is set.
  drawing.db.registerApp(L"HATCHBACKGROUNDCOLOR");
  QVCmColor background;
  background.setRGB(10, 20, 30);
  // The chain has two links, the application name under 1001 and the packed colour word as a
  // 32-bit integer under 1071. It remains the test's own and is released after setXData.
  resbuf* chain = newRb(1001);
  ResBufHelper::setString(chain, QVDB::String(L"HATCHBACKGROUNDCOLOR"));
  chain->next = newRb(1071);
  ResBufHelper::setInt32(chain->next, static_cast<int>(background.color()));
  ASSERT_EQ(hatch->setXData(chain), QVDB::eOk);
  relRb(chain);
  ASSERT_FALSE(impl(hatch)->backgroundColor().isNone());
  impl(hatch)->clearCache(nullptr);

  const auto drawn = draw(hatch);
  // The size of the list stands for not found. Each index is written only while it still has that
  // value, so it keeps the first match, and the checks after the loop fail if either kind is
  // absent.
  size_t shell = drawn.size(), firstLine = drawn.size();
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i].kind == "shell" && shell == drawn.size())
      shell = i;
    if (drawn[i].kind == "polyline" && firstLine == drawn.size())
      firstLine = i;
  }
  ASSERT_LT(shell, drawn.size());
  ASSERT_LT(firstLine, drawn.size());
  EXPECT_LT(shell, firstLine);
  EXPECT_EQ(drawn[shell].color.red(), 10);
  EXPECT_EQ(drawn[shell].color.blue(), 30);
  EXPECT_NEAR(shellArea(impl(hatch)->fillShell), 16.0, 1e-9);
  const auto polylines = ofKind(drawn, "polyline");
  ASSERT_EQ(polylines.size(), 5u);
  for (size_t i = 0; i < polylines.size(); ++i) {
    // The numbering still starts at 1, so the background shell does not use up a marker.
    EXPECT_EQ(polylines[i].selectionMarker, static_cast<long>(i) + 1);
    // The background colour must not carry over: after the shell the colour goes back to the
    // entity's own.
    EXPECT_EQ(polylines[i].color.getRGBM(), impl(hatch)->entityColorWord().getRGBM());
  }
}

TEST_F(HatchRenderTest, WithNothingToDrawOnlyTheBoundaryBoxIsSent) {
  QVDbHatch* hatch = add();
  // An empty name and no line families leave neither a fill nor strokes to draw.
  impl(hatch)->patternName = L"";
  impl(hatch)->elevation = 2.5;
  hatch->appendLoop(Loop::kExternal, lineEdges(square(1, 2, 3)), QVGeIntArray());
  auto drawn = draw(hatch);
  EXPECT_TRUE(ofKind(drawn, "polyline").empty());
  auto extents = ofKind(drawn, "extents");
  ASSERT_EQ(extents.size(), 1u);
  ASSERT_EQ(extents[0].points.size(), 2u);
  // The box comes as its two opposite corners, raised to the hatch's elevation: (1, 2) plus 3
  // gives (4, 5), both at height 2.5.
  EXPECT_TRUE(extents[0].points[0].isEqualTo(QVGePoint3d(1, 2, 2.5)));
  EXPECT_TRUE(extents[0].points[1].isEqualTo(QVGePoint3d(4, 5, 2.5)));

  QVDbHatch* text = add();
  // When the only loop is a text box, not even the box is sent.
  text->appendLoop(Loop::kTextbox, lineEdges(square(1, 2, 3)), QVGeIntArray());
  EXPECT_TRUE(ofKind(draw(text), "extents").empty());
}

TEST_F(HatchRenderTest, ExplodeGivesALinePerDashAndKeepsTheGradient) {
  QVDbHatch* hatch = lines(square(0, 0, 4), family(0, QVGeVector2d(0, 1), {0.5, -0.5}));
  QVArray<QVRxObject*> pieces;
  // The hatch has not been drawn or evaluated before this call, so explode has to produce the
  // dashes itself.
  ASSERT_EQ(hatch->explode(pieces), QVDB::eOk);
  EXPECT_EQ(pieces.size(), impl(hatch)->hatchLineStarts.size());
  // Five lines of four dashes each.
  EXPECT_EQ(pieces.size(), 20u);

  QVDbHatch* gradient = solid(square(0, 0, 2));
  ASSERT_EQ(gradient->setHatchObjectType(QVDbHatch::kObjectGradient), QVDB::eOk);
  // Drawing first fills the shell. Its vertex count is then compared after the explode, which must
  // leave both the cached fill and the gradient state as they were.
  draw(gradient);
  const unsigned vertices = impl(gradient)->fillShell.m_vertices.size();
  ASSERT_GT(vertices, 0u);
  QVArray<QVRxObject*> faces;
  ASSERT_EQ(gradient->explode(faces), QVDB::eOk);
  EXPECT_FALSE(faces.isEmpty());
  EXPECT_TRUE(gradient->isGradient());
  EXPECT_EQ(impl(gradient)->fillShell.m_vertices.size(), vertices);
}

// ------------------------------------------------------------ real drawings

class HatchRenderDrawings : public ::testing::TestWithParam<qvtest::Drawing> {
 protected:
  static QVDbHatchImpl* impl(QVDbHatch* hatch) { return QVDbHatchImpl::getImpl(hatch); }
};

// Whether a drawn part of the stored pattern lies inside the boundary.
// Each line of a family that reaches the flattened loops is cut by them;
// between two cuts the depth (how many loops enclose the piece) tells
// whether the style fills it: odd depths for the normal style, depth one
// for the outer style, any for the ignore style; nothing inside a text box.
// A dash of the line, or the whole line when it has none, overlapping a
// filled piece must be drawn.
bool drawnPartsLieInside(QVDbHatch* hatch) {
  QVDbHatchImpl* data = QVDbHatchImpl::getImpl(hatch);
  QVArray<QVGeLineSeg2d> segments;
  QVGeIntArray loops;
  QVGeIntArray types;
  const bool no = false;
  data->fillSegmentLoopLtArrays(nullptr, segments, loops, types, nullptr, nullptr, no, no);
  QVGeExtents2d box;
  for (const QVGeLineSeg2d& segment : segments)
    box.addPoint(segment.startPoint());
  if (!box.isValidExtents())
    return false;
  // Loop numbers from the flattened arrays are used as indices into the hatch's own loop list, and
  // the range check keeps a number outside it from being read.
  const auto isText = [&](int loop) {
    return loop >= 0 && static_cast<unsigned>(loop) < data->loops.size() &&
           (data->loops[static_cast<unsigned>(loop)].loopType & Loop::kTextbox) != 0;
  };
  const auto filled = [&](int depth) {
    switch (data->hatchStyle) {
      case QVDbHatch::kStyleOuter:
        return depth == 1;
      case QVDbHatch::kStyleIgnore:
        return depth >= 1;
      default:
        return depth % 2 == 1;
    }
  };
  // The margin is a millionth of the box's diagonal, with a floor for a box of no size. Each piece
  // is shortened by it at both ends, so rounding at the boundary cannot pass for an overlap.
  const double least = 1e-6 * std::max((box.maxPoint() - box.minPoint()).length(), 1e-9);
  for (const QVHatchPatternLine& family : data->patternLines) {
    const QVGeVector2d along(std::cos(family.angle), std::sin(family.angle));
    const QVGeVector2d across(-along.y, along.x);
    // Only the part of the offset at right angles to the lines separates them; the part along them
    // merely shifts the dashes. If it is close to zero the lines coincide, and the family is
    // skipped before the division below.
    const double spacing = family.offset.dotProduct(across);
    if (std::fabs(spacing) <= 1e-12)
      continue;
    double low = std::numeric_limits<double>::max();
    double high = -low;
    for (const QVGeLineSeg2d& segment : segments) {
      const double at = (segment.startPoint() - family.basePoint).dotProduct(across) / spacing;
      low = std::min(low, at);
      high = std::max(high, at);
    }
    // A family with more than 100000 lines over the boundary is passed over to bound the work, so
    // it can never make the result true.
    if (high - low > 1e5)
      continue;
    double period = 0.0;
    for (double dash : family.dashes)
      period += std::fabs(dash);
    for (double k = std::ceil(low); k <= high; ++k) {
      // The full offset is applied, including its part along the line, so dash positions measured
      // from this origin shift correctly from line to line.
      const QVGePoint2d origin = family.basePoint + family.offset * k;
      std::vector<std::pair<double, int>> cuts;
      for (unsigned i = 0; i < segments.size(); ++i) {
        const double a = (segments[i].startPoint() - origin).dotProduct(across);
        const double b = (segments[i].endPoint() - origin).dotProduct(across);
        // A point exactly on the line counts as below it. A corner where the boundary crosses the
        // line therefore gives one cut and not two, and a segment lying along the line gives none.
        // It also ensures that a - b is not zero in the interpolation.
        if ((a > 0) == (b > 0))
          continue;
        const double ta = (segments[i].startPoint() - origin).dotProduct(along);
        const double tb = (segments[i].endPoint() - origin).dotProduct(along);
        // The cut is found by linear interpolation: with a = 3, b = -1, ta = 0 and tb = 4 it lies
        // at 0 + 4 * 3 / 4 = 3.
        cuts.emplace_back(ta + (tb - ta) * a / (a - b), loops[i]);
      }
      std::sort(cuts.begin(), cuts.end());
      std::map<int, bool> insideOf;
      for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Each cut switches its loop between outside and inside, and a loop not met yet starts as
        // outside. For a square from 0 to 10 with a hole from 3.5 to 6.5, the pieces between the
        // cuts have depths 1, 2 and 1.
        insideOf[cuts[i].second] = !insideOf[cuts[i].second];
        int depth = 0;
        bool inText = false;
        for (const auto& loop : insideOf) {
          if (!loop.second)
            continue;
          if (isText(loop.first))
            inText = true;
          else
            ++depth;
        }
        const double from = cuts[i].first + least;
        const double to = cuts[i + 1].first - least;
        if (to <= from || inText || !filled(depth))
          continue;
        if (family.dashes.isEmpty() || period <= 1e-12)
          return true;
        // The dashes from the line's origin, period by period over the piece.
        for (double start = std::floor(from / period) * period; start < to; start += period) {
          double at = start;
          for (double dash : family.dashes) {
            const double end = at + std::fabs(dash);
            // A positive dash needs a real overlap with the piece, and a dot must lie strictly
            // inside it. A negative entry matches neither test and only moves the position on.
            // With dashes 0.5 and -0.5, a piece from 0.6 to 0.9 falls in the gap and does not
            // count.
            if ((dash > 0 && std::min(end, to) > std::max(at, from)) || (dash == 0 && at > from && at < to))
              return true;
            at = end;
          }
        }
      }
    }
  }
  // False means that no drawn part was found in the families examined. Skipped families are
  // included in that, so it does not prove that the hatch draws nothing.
  return false;
}

TEST_P(HatchRenderDrawings, EveryHatchDrawsAndExplodes) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  QVDbDatabase db(false, true);
  const QVDB::ErrorStatus read = qvtest::readDrawing(db, d);
  // A drawing that reads with a request for recovery still counts, because its objects can be
  // visited.
  ASSERT_TRUE(read == QVDB::eOk || read == QVDB::eDwgNeedsRecovery) << read;
  int hatches = 0;
  int withDashesInside = 0;
  qvtest::forEachHandleObject(db, [&](std::uint64_t handle, QVDbObject* object) {
    auto* hatch = dynamic_cast<QVDbHatch*>(object);
    if (hatch == nullptr)
      return;
    ++hatches;
    qvtest::Recorder recorder(&db);
    // Drawing has to come first: it evaluates the hatch, and the fill state and stored lines read
    // below are results of that evaluation.
    EXPECT_NO_THROW(hatch->worldDraw(&recorder.world())) << std::hex << handle;
    int shells = 0, lines = 0, boxes = 0;
    for (const auto& p : recorder.primitives()) {
      shells += p.kind == "shell";
      lines += p.kind == "polyline";
      boxes += p.kind == "extents";
    }
    // A fill always reaches the shell; a pattern with dashes inside its
    // boundary draws lines, and only one whose dashes all fall outside
    // sends its boundary box instead.
    if (hatch->numLoops() > 0 && (hatch->isSolidFill() || impl(hatch)->drawAsFill)) {
      EXPECT_EQ(shells, 1) << std::hex << handle;
    } else if (hatch->numLoops() > 0) {
      if (drawnPartsLieInside(hatch)) {
        ++withDashesInside;
        EXPECT_GT(lines, 0) << std::hex << handle;
      } else {
        // The helper's answer is not proof here, so lines are accepted as well as the box; only a
        // hatch that sends neither fails.
        EXPECT_TRUE(lines > 0 || boxes == 1) << std::hex << handle;
      }
    }
    QVArray<QVRxObject*> pieces;
    // The pieces belong to the database's loose objects.
    EXPECT_NO_THROW(hatch->explode(pieces)) << std::hex << handle;
    // The number of pieces is tied to the stored lines only for a hatch drawn as lines. A filled
    // one breaks up differently and is checked only for not throwing.
    if (!hatch->isSolidFill() && !impl(hatch)->drawAsFill) {
      EXPECT_EQ(pieces.size(), impl(hatch)->hatchLineStarts.size()) << std::hex << handle;
    }
  });
  // Both totals go into the test report and are not compared with anything, so a drawing without
  // hatches passes.
  RecordProperty("hatches", std::to_string(hatches));
  RecordProperty("withDashesInside", std::to_string(withDashesInside));
}

INSTANTIATE_TEST_SUITE_P(Shared, HatchRenderDrawings, ::testing::ValuesIn(qvtest::drawingCases(qvtest::mayHoldHatches)),
                         qvtest::DrawingName());

}  // namespace

// Fitting of 2D polylines: curve fitting with two arcs a segment, spline
// fitting with the vertices as the control frame, the widths along the
// samples, straightening, and the conversions between the four kinds.
#include <QV/Db/Db2dPolyline.h>
#include <QV/Db/DbObjectIterator.h>

#include "Curves/Db2dPolylineImpl.h"
#include "Curves/Db2dVertexImpl.h"
#include "Database/DatabaseImpl.h"
#include "support/EntityDrawing.h"
#include "support/Polylines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

QVDb2dPolylineImpl* implOf(QVDb2dPolyline* polyline) { return QVDb2dPolylineImpl::getImpl(polyline); }

using P = qvtest::Vertex2d;

// A copy of one vertex's values. Tests keep these across a further fit or a straightening, which
// may remove or replace the vertices themselves.
struct Seen {
  QVGePoint3d position;
  QVDB::Vertex2dType kind;
  double bulge;
  double startWidth;
  double endWidth;
  std::uint8_t flags;
};

int countOf(const std::vector<Seen>& seen, QVDB::Vertex2dType kind) {
  int count = 0;
  for (const Seen& s : seen)
    count += s.kind == kind;
  return count;
}

class Polyline2dFittingTest : public ::testing::Test {
 protected:
  QVDb2dPolyline* add(const std::vector<P>& points, bool closed = false) {
    return qvtest::add2dPolyline(drawing, points, closed);
  }
  // Lists the vertices in iterator order, with control, fit and simple vertices together, so tests
  // can check where a fit put its vertices as well as how many it made. It expects each entity to
  // be a QVDb2dVertex and does not test the cast.
  static std::vector<Seen> seen(QVDb2dPolyline* polyline) {
    std::vector<Seen> result;
    std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
    for (; !it->done(); it->step()) {
      auto* vertex = dynamic_cast<QVDb2dVertex*>(it->entity());
      result.push_back({vertex->position(), vertex->vertexType(), vertex->bulge(), vertex->startWidth(),
                        vertex->endWidth(), QVDb2dVertexImpl::getImpl(vertex)->m_flags});
    }
    return result;
  }
  // Writes the header members directly, without a range check, which lets a test store values such
  // as type 7 or 0 segments. It has to run before a fit that takes its settings from the database.
  void setHeader(short splineType, short segments) {
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SPLINETYPE = splineType;
    QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_SPLINESEGS = segments;
  }
  qvtest::EntityDrawing drawing;
};

// --- curve fitting

TEST_F(Polyline2dFittingTest, ACurveFitPutsOneArcPairOnEverySegmentAndRepeatsItself) {
  QVDb2dPolyline* polyline = add({{0, 0}, {1, 1}, {2, 0}});
  ASSERT_EQ(polyline->curveFit(), QVDB::eOk);
  const std::vector<Seen> once = seen(polyline);
  // Three given vertices have two segments between them, and each segment gets one added vertex
  // where its two arcs meet: 3 + 2 = 5.
  ASSERT_EQ(once.size(), 5u);
  const QVDB::Vertex2dType kinds[] = {QVDB::kVertex2dSimple, QVDB::kVertex2dCurveFit, QVDB::kVertex2dSimple,
                                      QVDB::kVertex2dCurveFit, QVDB::kVertex2dSimple};
  for (std::size_t i = 0; i < once.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(once[i].kind, kinds[i]);
    // The bulge belongs to the segment that starts at a vertex. The last vertex of an open
    // polyline starts none, so its bulge is not checked.
    if (i + 1 < once.size()) {
      EXPECT_NE(once[i].bulge, 0.0);
    }
    EXPECT_TRUE(std::isfinite(once[i].position.x) && std::isfinite(once[i].position.y));
  }
  // The curve is smooth: it runs through the given points, and the junctions
  // of the symmetric shape mirror each other.
  EXPECT_NEAR(once[1].position.x + once[3].position.x, 2.0, 1e-9);
  EXPECT_NEAR(once[1].position.y, once[3].position.y, 1e-9);
  EXPECT_EQ(polyline->polyType(), QVDB::kPoly2dFitCurve);

  // A second fit has to start from the given vertices again. If it took the five as given, it
  // would add four more and end with nine.
  ASSERT_EQ(polyline->curveFit(), QVDB::eOk);
  const std::vector<Seen> twice = seen(polyline);
  ASSERT_EQ(twice.size(), once.size());
  for (std::size_t i = 0; i < once.size(); ++i) {
    EXPECT_EQ(twice[i].kind, once[i].kind);
    EXPECT_NEAR(twice[i].position.distanceTo(once[i].position), 0.0, 1e-12);
    EXPECT_NEAR(twice[i].bulge, once[i].bulge, 1e-12);
  }
}

TEST_F(Polyline2dFittingTest, FitsThatFindNothingToBendStillMarkTheCurveFit) {
  struct Case {
    const char* what;
    std::vector<P> points;
  };
  // In each case there is no bend to fit: the points lie on one line, a duplicate leaves two
  // distinct points, or there is a single point.
  const Case cases[] = {
      {"collinear", {{0, 0}, {1, 0}, {2, 0}}},
      {"two distinct points", {{0, 0}, {0, 0}, {3, 0}}},
      {"one point", {{1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add(c.points);
    ASSERT_EQ(polyline->curveFit(), QVDB::eOk);
    const std::vector<Seen> after = seen(polyline);
    // No vertex is added and no bulge is set, yet the fit answers eOk and sets flag 2, so the
    // polyline counts as curve-fit from then on.
    EXPECT_EQ(after.size(), c.points.size());
    for (const Seen& s : after)
      EXPECT_EQ(s.bulge, 0.0);
    EXPECT_EQ(implOf(polyline)->polyFlags() & 2, 2);
  }
}

TEST_F(Polyline2dFittingTest, ClosedCurveFitsBendTheClosingSegmentToo) {
  QVDb2dPolyline* polyline = add({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true);
  ASSERT_EQ(polyline->curveFit(), QVDB::eOk);
  const std::vector<Seen> after = seen(polyline);
  // Four points make four segments once the polyline is closed, so four vertices are added; an
  // open polyline of the same points would get three. The points run counter-clockwise, which is
  // why the bulges must be positive.
  EXPECT_EQ(countOf(after, QVDB::kVertex2dCurveFit), 4);
  // A square fits to a circle-like loop: every arc turns the same way.
  for (const Seen& s : after)
    EXPECT_GT(s.bulge, 0.0);
}

TEST_F(Polyline2dFittingTest, JunctionWidthsLieBetweenTheSegmentsWidths) {
  QVDb2dPolyline* polyline = add({{0, 0}, {1, 1}, {2, 0}});
  std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
  auto* first = dynamic_cast<QVDb2dVertex*>(it->entity());
  // The first segment widens from 1 to 3. After the fit two arcs share it, so the added vertex
  // needs a width strictly between the two, used both as the end of the first arc and as the start
  // of the second.
  first->setStartWidth(1.0);
  first->setEndWidth(3.0);
  ASSERT_EQ(polyline->curveFit(), QVDB::eOk);
  const std::vector<Seen> after = seen(polyline);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after[0].startWidth, 1.0);
  EXPECT_GT(after[0].endWidth, 1.0);
  EXPECT_LT(after[0].endWidth, 3.0);
  EXPECT_EQ(after[1].startWidth, after[0].endWidth);
  // The second arc ends with the width that the whole segment ended with, so nothing is lost at
  // the next given vertex.
  EXPECT_EQ(after[1].endWidth, 3.0);
}

// --- spline fitting

TEST_F(Polyline2dFittingTest, SplineFitsMakeSamplesAfterTheFirstControlVertex) {
  struct Case {
    const char* what;
    std::vector<P> points;
    bool closed;
    QVDB::Poly2dType type;
    short segments;
    // The expected number of samples. An open spline has spans times segments plus one: a cubic of
    // five points has 2 spans, so 2 * 8 + 1 = 17, and a quadratic of four at 4 segments has 2 * 4
    // + 1 = 9. Three points still give the cubic one span. A closed quadratic of four has 4 spans
    // and no repeated end sample: 4 * 8 = 32.
    int fitVertices;
    short fitType;
  };
  const Case cases[] = {
      {"cubic of three", {{0, 0}, {1, 2}, {2, 0}}, false, QVDB::kPoly2dCubicSpline, 8, 9, 6},
      {"quadratic of three", {{0, 0}, {1, 2}, {2, 0}}, false, QVDB::kPoly2dQuadSpline, 8, 9, 5},
      {"cubic of five", {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}}, false, QVDB::kPoly2dCubicSpline, 8, 17, 6},
      {"quadratic of four", {{0, 0}, {1, 2}, {2, 0}, {3, 2}}, false, QVDB::kPoly2dQuadSpline, 4, 9, 5},
      {"closed quadratic of four", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, QVDB::kPoly2dQuadSpline, 8, 32, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add(c.points, c.closed);
    ASSERT_EQ(polyline->splineFit(c.type, c.segments), QVDB::eOk);
    const std::vector<Seen> after = seen(polyline);
    // The given vertices stay in the list as the control frame. For the cubic of five that makes 5
    // + 17 = 22: a control vertex at index 0, samples at 1 to 17 and the other controls at 18 to
    // 21.
    ASSERT_EQ(after.size(), c.points.size() + static_cast<std::size_t>(c.fitVertices));
    EXPECT_EQ(after[0].kind, QVDB::kVertex2dSplineControl);
    for (int i = 1; i <= c.fitVertices; ++i) {
      EXPECT_EQ(after[static_cast<std::size_t>(i)].kind, QVDB::kVertex2dSplineFit);
      // The flag byte is compared whole, so a sample must carry 8 and no other bit.
      EXPECT_EQ(after[static_cast<std::size_t>(i)].flags, 8);
    }
    for (std::size_t i = static_cast<std::size_t>(c.fitVertices) + 1; i < after.size(); ++i)
      EXPECT_EQ(after[i].kind, QVDB::kVertex2dSplineControl);
    EXPECT_EQ(implOf(polyline)->fitType(), c.fitType);
    EXPECT_EQ(polyline->polyType(), c.type);
    if (!c.closed) {
      // A clamped spline starts and ends at the frame's ends.
      EXPECT_NEAR(after[1].position.distanceTo(QVGePoint3d(c.points.front().x, c.points.front().y, 0)), 0, 1e-9);
      EXPECT_NEAR(after[static_cast<std::size_t>(c.fitVertices)].position.distanceTo(
                      QVGePoint3d(c.points.back().x, c.points.back().y, 0)),
                  0, 1e-9);
    }
    // Fitting again replaces the samples.
    ASSERT_EQ(polyline->splineFit(c.type, c.segments), QVDB::eOk);
    // The size stays the same on the second fit because the old samples are dropped first; keeping
    // them would add another fitVertices entries.
    EXPECT_EQ(seen(polyline).size(), after.size());
  }
}

TEST_F(Polyline2dFittingTest, SplineFitWidthsGrowWithTheLengthAlongTheSamples) {
  QVDb2dPolyline* polyline = add({{0, 0}, {1, 2}, {3, 2}, {4, 0}});
  polyline->setElevation(2.5);
  // The same iterator serves both steps. Reading its entity does not advance it, so the loop below
  // begins at the first vertex again and gives it an end width as well.
  std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
  dynamic_cast<QVDb2dVertex*>(it->entity())->setStartWidth(1.0);
  for (; !it->done(); it->step())
    dynamic_cast<QVDb2dVertex*>(it->entity())->setEndWidth(5.0);
  ASSERT_EQ(polyline->splineFit(QVDB::kPoly2dCubicSpline, 6), QVDB::eOk);
  std::vector<Seen> fit;
  for (const Seen& s : seen(polyline))
    if (s.kind == QVDB::kVertex2dSplineFit)
      fit.push_back(s);
  // Four control points make one cubic span, so 6 segments give 7 samples.
  ASSERT_EQ(fit.size(), 7u);
  // The length is the sum of the chords between samples, not the true length of the spline, and
  // the widths are spread over that sum.
  double total = 0.0;
  for (std::size_t i = 1; i < fit.size(); ++i)
    total += fit[i - 1].position.distanceTo(fit[i].position);
  double along = 0.0;
  for (std::size_t i = 0; i < fit.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fit[i].position.z, 2.5);
    // The width goes from 1 at the first sample to 5 at the last in proportion to the length
    // covered: at half the total it is 1 + 4 * 0.5 = 3.
    EXPECT_NEAR(fit[i].startWidth, 1.0 + 4.0 * along / total, 1e-9);
    // The length moves on between the two checks, so the end width of a sample equals the start
    // width of the next. The last sample has no segment after it, and both its widths are 5.
    if (i + 1 < fit.size())
      along += fit[i].position.distanceTo(fit[i + 1].position);
    EXPECT_NEAR(fit[i].endWidth, 1.0 + 4.0 * along / total, 1e-9);
  }
  EXPECT_NEAR(fit.back().endWidth, 5.0, 1e-9);
}

TEST_F(Polyline2dFittingTest, CoincidentSamplesGiveFiniteWidths) {
  // With the points on one spot the total length is 0, and a plain length / total would be 0 / 0,
  // a NaN. The samples must keep the start width 2 instead.
  QVDb2dPolyline* polyline = add({{1, 1}, {1, 1}, {1, 1}});
  std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
  dynamic_cast<QVDb2dVertex*>(it->entity())->setStartWidth(2.0);
  ASSERT_EQ(polyline->splineFit(QVDB::kPoly2dQuadSpline, 4), QVDB::eOk);
  const std::vector<Seen> after = seen(polyline);
  EXPECT_GT(countOf(after, QVDB::kVertex2dSplineFit), 0);
  for (const Seen& s : after) {
    EXPECT_TRUE(std::isfinite(s.startWidth) && std::isfinite(s.endWidth));
    if (s.kind == QVDB::kVertex2dSplineFit) {
      EXPECT_EQ(s.startWidth, 2.0);
    }
  }
}

TEST_F(Polyline2dFittingTest, RefusedSplineFitsChangeNothing) {
  struct Case {
    const char* what;
    // Held as an int so that the table can also name a value such as 9, which is not one of the
    // four kinds.
    int type;
    short segments;
    QVDB::ErrorStatus status;
  };
  const Case cases[] = {
      {"simple", QVDB::kPoly2dSimple, 8, QVDB::eInvalidInput},
      {"curve fit", QVDB::kPoly2dFitCurve, 8, QVDB::eInvalidInput},
      {"out of range", 9, 8, QVDB::eInvalidInput},
      {"no segments", QVDB::kPoly2dCubicSpline, 0, QVDB::eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add({{0, 0}, {1, 1}, {2, 0}});
    // Flag 2 and a bulge are set by hand beforehand. A fit that straightened the polyline before
    // checking its arguments would clear them, so their survival shows that the refusal comes
    // first.
    implOf(polyline)->setPolyFlags(2);
    std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
    dynamic_cast<QVDb2dVertex*>(it->entity())->setBulge(0.5);
    EXPECT_EQ(polyline->splineFit(static_cast<QVDB::Poly2dType>(c.type), c.segments), c.status);
    const std::vector<Seen> after = seen(polyline);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].bulge, 0.5);
    EXPECT_EQ(countOf(after, QVDB::kVertex2dSimple), 3);
    EXPECT_EQ(implOf(polyline)->polyFlags(), 2);
  }
}

TEST_F(Polyline2dFittingTest, APolylineOutsideADatabaseIsNotSplineFit) {
  QVDb2dPolyline polyline;
  for (const P& p : {P{0, 0}, P{1, 1}, P{2, 0}}) {
    auto* vertex = new QVDb2dVertex;
    vertex->setPosition(QVGePoint3d(p.x, p.y, 0));
    polyline.appendVertex(vertex);
  }
  // The spline fit and the conversion to a spline kind are refused before anything is changed,
  // since the polyline belongs to no database. The vertices and the kind below must still be the
  // plain ones.
  EXPECT_EQ(polyline.splineFit(QVDB::kPoly2dCubicSpline, 8), QVDB::eNoDatabase);
  EXPECT_EQ(polyline.convertToPolyType(QVDB::kPoly2dQuadSpline), QVDB::eNoDatabase);
  const std::vector<Seen> after = seen(&polyline);
  EXPECT_EQ(after.size(), 3u);
  EXPECT_EQ(countOf(after, QVDB::kVertex2dSimple), 3);
  EXPECT_EQ(polyline.polyType(), QVDB::kPoly2dSimple);
  // The curve fit needs no database.
  EXPECT_EQ(polyline.curveFit(), QVDB::eOk);
  // Two segments receive one fit vertex each, and straightening takes both out again, leaving the
  // three that were appended.
  EXPECT_EQ(countOf(seen(&polyline), QVDB::kVertex2dCurveFit), 2);
  EXPECT_EQ(polyline.straighten(), QVDB::eOk);
  EXPECT_EQ(seen(&polyline).size(), 3u);
}

TEST_F(Polyline2dFittingTest, TooFewVerticesAreStraightenedAndNotFit) {
  QVDb2dPolyline* polyline = add({{0, 0}, {1, 1}});
  std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
  dynamic_cast<QVDb2dVertex*>(it->entity())->setBulge(0.5);
  // Unlike the refusals for bad arguments, this one comes after the straightening: two points are
  // too few for a quadratic, but the bulge of 0.5 is already gone when eNotApplicable is answered.
  EXPECT_EQ(polyline->splineFit(QVDB::kPoly2dQuadSpline, 8), QVDB::eNotApplicable);
  const std::vector<Seen> after = seen(polyline);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(countOf(after, QVDB::kVertex2dSimple), 2);
  EXPECT_EQ(after[0].bulge, 0.0);
  EXPECT_EQ(polyline->polyType(), QVDB::kPoly2dSimple);
}

TEST_F(Polyline2dFittingTest, NegativeSegmentsCurveFitTheSamples) {
  // An arch without inflection: every pair of samples bends.
  QVDb2dPolyline* polyline = add({{0, 0}, {1, 2}, {3, 2}, {4, 0}});
  ASSERT_EQ(polyline->splineFit(QVDB::kPoly2dCubicSpline, -4), QVDB::eOk);
  const std::vector<Seen> after = seen(polyline);
  const int fit = countOf(after, QVDB::kVertex2dSplineFit);
  // The sign of the segment count asks for the extra curve fit and its size gives the samples:
  // four control points make one cubic span, so -4 gives 4 * 1 + 1 = 5 samples and one curve-fit
  // vertex in each of the 4 gaps.
  EXPECT_EQ(fit, 4 * 1 + 1);
  EXPECT_EQ(countOf(after, QVDB::kVertex2dCurveFit), fit - 1);
  // Curve-fit vertices sit between consecutive spline-fit vertices.
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i].kind != QVDB::kVertex2dCurveFit)
      continue;
    // These two checks stop the test before the neighbours are read, since i - 1 would wrap round
    // at 0 and i + 1 could run past the end.
    ASSERT_GT(i, 0u);
    ASSERT_LT(i + 1, after.size());
    EXPECT_EQ(after[i - 1].kind, QVDB::kVertex2dSplineFit);
    EXPECT_EQ(after[i + 1].kind, QVDB::kVertex2dSplineFit);
  }
  // Both the curve-fit bit 2 and the spline bit 4 are set, and polyType then answers the curve
  // fit, although the samples came from a spline.
  EXPECT_EQ(implOf(polyline)->polyFlags() & 6, 6);
  EXPECT_EQ(polyline->polyType(), QVDB::kPoly2dFitCurve);
}

TEST_F(Polyline2dFittingTest, TheDatabasesSplineTypeAndSegmentsChooseTheFit) {
  struct Case {
    short splineType;
    short segments;
    QVDB::ErrorStatus status;
    QVDB::Poly2dType type;
    int fitVertices;
  };
  // Type 5 chooses the quadratic and 6 the cubic. Four points give 2 * 4 + 1 = 9 samples for the
  // first row and 1 * 3 + 1 = 4 for the second. An unknown type or 0 segments is refused and
  // leaves the polyline simple.
  const Case cases[] = {
      {5, 4, QVDB::eOk, QVDB::kPoly2dQuadSpline, 9},
      {6, 3, QVDB::eOk, QVDB::kPoly2dCubicSpline, 4},
      {7, 8, QVDB::eInvalidInput, QVDB::kPoly2dSimple, 0},
      {6, 0, QVDB::eInvalidInput, QVDB::kPoly2dSimple, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.splineType) + " " + std::to_string(c.segments));
    setHeader(c.splineType, c.segments);
    QVDb2dPolyline* polyline = add({{0, 0}, {1, 2}, {2, 0}, {3, 2}});
    EXPECT_EQ(polyline->splineFit(), c.status);
    EXPECT_EQ(polyline->polyType(), c.type);
    EXPECT_EQ(countOf(seen(polyline), QVDB::kVertex2dSplineFit), c.fitVertices);
  }
}

// --- straightening and conversions

TEST_F(Polyline2dFittingTest, StraighteningAfterASplineFitRestoresPlainVertices) {
  QVDb2dPolyline* polyline = add({{0, 0}, {1, 2}, {2, 0}});
  ASSERT_EQ(polyline->splineFit(QVDB::kPoly2dCubicSpline, 8), QVDB::eOk);
  ASSERT_EQ(polyline->straighten(), QVDB::eOk);
  const std::vector<Seen> after = seen(polyline);
  ASSERT_EQ(after.size(), 3u);
  const P points[] = {{0, 0}, {1, 2}, {2, 0}};
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].kind, QVDB::kVertex2dSimple);
    // The former control vertices must lose their control flag, not just stay in place: with the
    // samples gone, a leftover flag would still mark them as part of a frame.
    EXPECT_EQ(after[i].flags, 0);
    EXPECT_EQ(after[i].bulge, 0.0);
    EXPECT_EQ(after[i].position, QVGePoint3d(points[i].x, points[i].y, 0));
  }
  EXPECT_EQ(polyline->polyType(), QVDB::kPoly2dSimple);
}

TEST_F(Polyline2dFittingTest, ConvertingToSimpleKeepsBulgesAndStraighteningDropsThem) {
  struct Case {
    const char* what;
    bool convert;
    double bulge;
  };
  // Both calls end with a simple polyline and answer eOk. The difference is the bulge the user
  // gave: converting keeps 0.5, straightening resets it to 0.
  const Case cases[] = {{"convert", true, 0.5}, {"straighten", false, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDb2dPolyline* polyline = add({{0, 0}, {1, 2}, {2, 0}});
    std::unique_ptr<QVDbObjectIterator> it(polyline->vertexIterator());
    dynamic_cast<QVDb2dVertex*>(it->entity())->setBulge(0.5);
    EXPECT_EQ(c.convert ? polyline->convertToPolyType(QVDB::kPoly2dSimple) : polyline->straighten(), QVDB::eOk);
    EXPECT_EQ(seen(polyline)[0].bulge, c.bulge);
  }
}

TEST_F(Polyline2dFittingTest, ConversionsBetweenAllFourKinds) {
  const QVDB::Poly2dType kinds[] = {QVDB::kPoly2dSimple, QVDB::kPoly2dFitCurve, QVDB::kPoly2dQuadSpline,
                                    QVDB::kPoly2dCubicSpline};
  const std::vector<P> points = {{0, 0}, {1, 2}, {2, 0}, {3, 2}};
  // convertToPolyType takes no segment count, so the 4 must come from the header. The kind comes
  // from the argument: a quadratic is made even though the header's spline type is 6.
  setHeader(6, 4);
  for (QVDB::Poly2dType from : kinds) {
    for (QVDB::Poly2dType to : kinds) {
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
      QVDb2dPolyline* polyline = add(points);
      ASSERT_EQ(polyline->convertToPolyType(from), QVDB::eOk);
      ASSERT_EQ(polyline->convertToPolyType(to), QVDB::eOk);
      EXPECT_EQ(polyline->polyType(), to);
      const std::vector<Seen> after = seen(polyline);
      const int controls = countOf(after, QVDB::kVertex2dSplineControl);
      // The four given points are control vertices in a spline and simple vertices otherwise.
      // Counting them after two conversions shows that the first left no samples behind that the
      // second took for given points.
      const int given = to == QVDB::kPoly2dQuadSpline || to == QVDB::kPoly2dCubicSpline
                            ? controls
                            : countOf(after, QVDB::kVertex2dSimple);
      EXPECT_EQ(given, 4);
      EXPECT_EQ(countOf(after, QVDB::kVertex2dCurveFit), to == QVDB::kPoly2dFitCurve ? 3 : 0);
      // With 4 segments and four points a quadratic has two spans and 4 * 2 + 1 = 9 samples, a
      // cubic has one span and 4 + 1 = 5.
      const int expectedFit = to == QVDB::kPoly2dQuadSpline ? 4 * 2 + 1 : to == QVDB::kPoly2dCubicSpline ? 4 + 1 : 0;
      EXPECT_EQ(countOf(after, QVDB::kVertex2dSplineFit), expectedFit);
    }
  }
  QVDb2dPolyline* polyline = add(points);
  ASSERT_EQ(polyline->convertToPolyType(QVDB::kPoly2dFitCurve), QVDB::eOk);
  const std::size_t before = seen(polyline).size();
  // The values just below and above the four kinds. They are refused without touching the curve
  // fit, which keeps its 4 + 3 = 7 vertices.
  for (int type : {-1, 4}) {
    EXPECT_EQ(polyline->convertToPolyType(static_cast<QVDB::Poly2dType>(type)), QVDB::eInvalidInput);
    EXPECT_EQ(seen(polyline).size(), before);
    EXPECT_EQ(polyline->polyType(), QVDB::kPoly2dFitCurve);
  }
}

}  // namespace

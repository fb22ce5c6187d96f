// Free-form curves and contours: the splines and polylines they are
// written as, and the host data that cannot make a spline.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpSampleItemContour.h"
#include "ExpItems/ExpSampleItemFactory.h"
#include "ExpItems/ExpSampleItemPolyline.h"
#include "ExpItems/ExpSampleItemSpline.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"

#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbCircle.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbPolyline.h>
#include <QV/Wrapper/OdDbSpline.h>
#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/Math.h>
#include <tarven/Core2D.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;

// ------------------------------------------------------------ rules as tables

TEST(SplineRules, WeightsThatDifferMakeARationalCurve) {
  // The second argument of IsRational is tried both ways and must not change the answer. What
  // counts is whether the weights differ from one another, not from 1: {2, 2} is not rational. A
  // difference of 1e-8 still counts as equal, while 1.5 beside 1 does not, and an empty list is
  // not rational.
  const struct {
    std::vector<double> weights;
    bool rational;
  } cases[] = {{{1, 1, 1.5, 1}, true}, {{1, 1, 1, 1}, false}, {{2, 2}, false}, {{1, 1 + 1e-8, 1}, false},
               {{1, 1.5}, true},       {{}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ExpSpline::IsRational(c.weights, true), c.rational) << ::testing::PrintToString(c.weights);
    EXPECT_EQ(ExpSpline::IsRational(c.weights, false), c.rational) << ::testing::PrintToString(c.weights);
  }
}

// A knot that falls below an earlier one is raised to the largest value before it, and the number
// of knots stays the same. In {0, 0, 1, 0.5, 2} only 0.5 changes, to 1. In {-3, -4, -5} the first
// value holds for the whole list.
TEST(SplineRules, KnotsAreWrittenNeverDecreasing) {
  EXPECT_EQ(ExpSpline::NonDecreasingKnots({0, 0, 1, 0.5, 2}), (std::vector<double>{0, 0, 1, 1, 2}));
  EXPECT_EQ(ExpSpline::NonDecreasingKnots({-3, -4, -5}), (std::vector<double>{-3, -3, -3}));
  EXPECT_TRUE(ExpSpline::NonDecreasingKnots({}).empty());
}

// The order is the degree plus one. Counts fit when there is one weight for each point, the knots
// number points plus order, the order is at least 2 and there are at least as many points as the
// order. Four points of order 4 need 4 + 4 = 8 knots. The row 3, 3, 7, 4 has the right sum but too
// few points, and 4, 4, 5, 1 has the right sum but too low an order.
TEST(SplineRules, WeightAndKnotCountsMustFitThePointsAndOrder) {
  const struct {
    std::size_t points, weights, knots;
    std::ptrdiff_t order;
    bool fit;
  } cases[] = {{4, 4, 8, 4, true},  {4, 4, 7, 3, true},  {2, 2, 4, 2, true},  {4, 3, 8, 4, false},
               {4, 5, 8, 4, false}, {4, 4, 7, 4, false}, {4, 4, 9, 4, false}, {3, 3, 7, 4, false},
               {4, 4, 5, 1, false}, {0, 0, 0, 0, false}};
  for (const auto& c : cases)
    EXPECT_EQ(ExpSpline::CountsFit(c.points, c.weights, c.knots, c.order), c.fit)
        << c.points << " " << c.weights << " " << c.knots << " " << c.order;
}

// Lines, arcs and polylines can be told exactly by polyline vertices and bulges, so a contour made
// of them needs no spline. A Bezier or NURBS segment cannot, and one such segment decides for the
// whole contour.
TEST(SplineRules, OnlyPolyCurvesOtherThanPolylinesNeedASpline) {
  EXPECT_TRUE(ExpSampleItemContour::NeedsSpline(GkBezier({{0, 0}, {1, 1}, {2, 0}})));
  std::unique_ptr<GkNurbs> nurbs(GkNurbs::Create(3, {{0, 0}, {1, 1}, {2, 0}}, false));
  ASSERT_TRUE(nurbs);
  EXPECT_TRUE(ExpSampleItemContour::NeedsSpline(*nurbs));
  EXPECT_FALSE(ExpSampleItemContour::NeedsSpline(GkPolyline({{0, 0}, {1, 1}, {2, 0}})));
  EXPECT_FALSE(ExpSampleItemContour::NeedsSpline(GkLineSegment({0, 0}, {1, 1})));
  EXPECT_FALSE(ExpSampleItemContour::NeedsSpline(GkArc({0, 0}, 1)));
}

// ------------------------------------------------------------ written entities

// The sides of a 4 mm square, counter-clockwise from the origin.
std::vector<GkCurve*> square() {
  // The last side runs back to the origin, so the outline meets itself even when the contour built
  // from it is marked open. Each call allocates new segments, which contour() hands on to a
  // GkContour.
  return {new GkLineSegment({0, 0}, {4, 0}), new GkLineSegment({4, 0}, {4, 4}), new GkLineSegment({4, 4}, {0, 4}),
          new GkLineSegment({0, 4}, {0, 0})};
}

// Input for SetNurbsData. The degree field carries the order: a value of 3 is written as a spline
// of degree 2. Points are flat x, y pairs, so ten numbers are five points. The closed flag stands
// last so that initializer lists can leave it out.
struct NurbsData {
  int degree;
  std::vector<double> points, weights, knots;
  bool closed = false;
};

// Runs curves through the whole export. A test puts curves into the first view of a fragment
// document, through nurbs() or store(), then calls write() and reads the resulting entities back
// with nurbsOf(). The host document lasts for the whole test, while the target drawing is new on
// each write().
class SplineItems : public ExportCoreTest {
 protected:
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    container = tvapi::IDrawingContainerPtr(view);
  }
  // Exports the whole host document, not just the latest curve, so a test that loops over cases
  // must delete its curve before the next pass. The returned entities belong to the drawing that
  // the next call replaces; read them before calling again.
  std::vector<OdDbEntityPtr> write() {
    // The document was built on the drawing's database, so it has to go first. Resetting the
    // drawing first would leave the document holding a database that is gone.
    doc.reset();
    drawing.reset();
    drawing = std::make_unique<NewDrawing>();
    doc = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    doc->WriteItem(drawing->db, space);
    std::vector<OdDbEntityPtr> found;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }
  // Makes a curve from raw data without checking any counts, so that tests can feed the exporter
  // data that does not fit. The kind chooses how the exporter treats it: as plain NURBS data or,
  // for instance, as a curve through points.
  tvapi::INurbsCurvePtr nurbs(const NurbsData& data, int kind = tvapi::tvDrNurbs) {
    tvapi::INurbsCurvePtr made = container->GetNurbsCurves()->Add();
    made->SetKind(kind);
    made->SetNurbsData(data.degree, data.points, data.weights, data.knots, 0, 1);
    made->SetClosed(data.closed);
    made->Update();
    return made;
  }
  // A kernel curve stored as a drawing curve of the current view; the object.
  tvapi::IDrawingObjectPtr store(GkCurve* curve) {
    // The curve goes into the current view through the kernel's editor, not through the container
    // member, so the current view must be the one the container stands for.
    MdViewEditor* editor = CECore::CurrentViewEditor(nullptr, true);
    EXPECT_TRUE(editor);
    EXPECT_GT(LtDescrUtils::StoreSimpleObject(editor, new TaCurve(curve, WsStyleId(1))), 0);
    // StoreSimpleObject gives back a number, not the object, so the new curve is taken to be the
    // last one in the container. An empty container gives a null pointer.
    const std::vector<tvapi::IDrawingObjectPtr> all = container->GetObjects({tvapi::tvAllObj});
    return all.empty() ? nullptr : all.back();
  }
  // Segments are joined in the order given, and that order becomes the order of the written
  // vertices. The raw pointer returned is meant to go straight into store(), which wraps it in a
  // TaCurve.
  static GkContour* contour(std::vector<GkCurve*> segments, bool closed) {
    auto* made = new GkContour();
    for (GkCurve* s : segments)
      made->AddSegment(s);
    made->SetClosed(closed);
    return made;
  }
  // What getNurbsData reports for a written spline. The defaults stay when the entity is not a
  // spline, so a size check on the points stops a test before it indexes an empty array.
  struct Spline {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    QVGePoint3dArray points;
    QVGeDoubleArray knots, weights;
  };
  // Uses EXPECT_TRUE and a plain null check because the ASSERT macros cannot be used in a function
  // that returns a value.
  static Spline nurbsOf(const OdDbEntityPtr& entity) {
    Spline s;
    OdDbSplinePtr spline = OdDbSpline::cast(entity.get());
    EXPECT_TRUE(spline);
    double tolerance = 0, knotTolerance = 0;
    if (spline)
      spline->getNurbsData(s.degree, s.rational, s.closed, s.periodic, s.points, s.knots, s.weights, tolerance,
                           knotTolerance);
    return s;
  }
  // Copies into a standard vector so that the result can be compared with, and printed beside, the
  // vectors the tests expect.
  static std::vector<double> valuesOf(const QVGeDoubleArray& array) { return {array.begin(), array.end()}; }

  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  tvapi::IDrawingContainerPtr container;
  // Declared before doc on purpose of order: members are destroyed in reverse, so the document
  // goes before the database it was built on, just as in write().
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> doc;
};

// Five points of order 3 need 5 + 3 = 8 knots, so the counts fit. The weight 1.5 makes the curve
// rational, and the knot 0.5 after 1 breaks the rising order, so one curve exercises both rules.
const NurbsData kQuadratic{3, {0, 0, 1, 2, 3, 2, 4, 0, 6, 1}, {1, 1, 1.5, 1, 1}, {0, 0, 0, 1, 0.5, 2, 2, 2}};

// Four points of order 4 with 4 + 4 = 8 evenly spaced knots and equal weights, so it is closed but
// not rational.
const NurbsData kClosedCubic{4, {0, 0, 2, 0, 2, 2, 0, 2}, {1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6, 7}, true};

TEST_F(SplineItems, ANurbsCurveIsARationalSplineOfItsPointsWithKnotsNeverDecreasing) {
  nurbs(kQuadratic);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  const Spline s = nurbsOf(entities[0]);
  EXPECT_EQ(s.degree, 2);
  EXPECT_TRUE(s.rational);
  EXPECT_FALSE(s.closed);
  ASSERT_EQ(s.points.size(), 5u);
  EXPECT_EQ(s.points[1], QVGePoint3d(1, 2, 0));
  EXPECT_EQ(s.points[4], QVGePoint3d(6, 1, 0));
  EXPECT_EQ(valuesOf(s.weights), kQuadratic.weights);
  EXPECT_EQ(valuesOf(s.knots), (std::vector<double>{0, 0, 0, 1, 1, 2, 2, 2}));
}

// Each case breaks one rule of the counts, and the curve must be skipped without an entity. "One
// control point" has its 1 + 3 = 4 knots but fewer points than the order. "Order above the points"
// has its 5 + 6 = 11 knots, so only the order of 6 against five points rules it out. "Half a
// point" has eleven coordinates, which do not make whole pairs.
TEST_F(SplineItems, NurbsDataWhoseCountsDoNotFitWritesNothing) {
  const struct {
    const char* what;
    NurbsData data;
  } cases[] = {{"one control point", {3, {0, 0}, {1}, {0, 0, 0, 1}}},
               {"a weight short", {3, kQuadratic.points, {1, 1, 1, 1}, kQuadratic.knots}},
               {"a weight too many", {3, kQuadratic.points, {1, 1, 1, 1, 1, 1}, kQuadratic.knots}},
               {"no weights", {3, kQuadratic.points, {}, kQuadratic.knots}},
               {"a knot short", {3, kQuadratic.points, kQuadratic.weights, {0, 0, 0, 1, 2, 2, 2}}},
               {"a knot too many", {3, kQuadratic.points, kQuadratic.weights, {0, 0, 0, 1, 1, 1, 2, 2, 2}}},
               {"half a point", {3, {0, 0, 1, 2, 3, 2, 4, 0, 6, 1, 5}, kQuadratic.weights, kQuadratic.knots}},
               {"order above the points",
                {6, kQuadratic.points, kQuadratic.weights, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}}}};
  for (const auto& c : cases) {
    tvapi::INurbsCurvePtr made = nurbs(c.data);
    EXPECT_TRUE(write().empty()) << c.what;
    // Without this the rejected curve would stay in the host document and be exported again with
    // the next case, and a failure could no longer be tied to one case.
    ASSERT_TRUE(tvapi::ITarvenDocument2DPtr(tdoc)->DeleteObjects({tvapi::IDrawingObjectPtr(made)})) << c.what;
  }
}

TEST_F(SplineItems, AClosedNurbsCurveIsWrittenClosedAndPeriodic) {
  nurbs(kClosedCubic);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  const Spline s = nurbsOf(entities[0]);
  EXPECT_TRUE(s.periodic);
  EXPECT_TRUE(OdDbSpline::cast(entities[0].get())->isClosed());
  EXPECT_FALSE(s.rational);
}

// Both curves have counts that fit, 6 + 3 = 9 and 4 + 3 = 7 knots, so what separates them is
// whether the ends meet. The line added last shows that the export goes on after a curve that
// could not be closed.
TEST_F(SplineItems, AClosedQuadraticCurveIsPeriodicAndOneTheEngineCannotCloseIsKeptOpen) {
  // The first two points again at the end: the curve meets itself.
  nurbs({3, {0, 0, 2, 0, 2, 2, 0, 2, 0, 0, 2, 0}, {1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, true});
  // Points that do not meet: the engine closes no such quadratic curve.
  nurbs({3, {0, 0, 2, 0, 2, 2, 0, 2}, {1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6}, true});
  ExportCoreTest::line(view, 0, 0, 1, 1);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 3u);
  const Spline closed = nurbsOf(entities[0]);
  EXPECT_EQ(closed.degree, 2);
  EXPECT_TRUE(closed.periodic);
  const Spline open = nurbsOf(entities[1]);
  EXPECT_FALSE(open.periodic);
  // The curve that stays open keeps its four points; none is dropped or repeated to force it shut.
  EXPECT_EQ(open.points.size(), 4u);
  EXPECT_TRUE(OdDbLine::cast(entities[2].get()));
}

// The defining points win over the NURBS data given first. Three points are set, and because the
// curve is closed the first is added again at the end, which makes four fit points. The start
// tangent is a unit vector.
TEST_F(SplineItems, AClosedCurveThroughThreePointsIsAFitSplineBackToItsFirst) {
  tvapi::INurbsCurvePtr made = nurbs(kClosedCubic, tvapi::tvDrNurbsByPoints);
  made->SetDefiningPoints({0, 0, 10, 0, 5, 8});
  made->Update();
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  OdDbSplinePtr spline = OdDbSpline::cast(entities[0].get());
  ASSERT_TRUE(spline);
  EXPECT_TRUE(spline->hasFitData());
  QVGePoint3dArray fit;
  int degree = 0;
  double tolerance = 0;
  bool tangents = false;
  QVGeVector3d start, end;
  QVGe::GeKnotParameterization parameterization{};
  ASSERT_EQ(spline->getFitData(fit, degree, tolerance, tangents, start, end, parameterization), eOk);
  ASSERT_EQ(fit.size(), 4u);
  EXPECT_EQ(fit[1], QVGePoint3d(10, 0, 0));
  EXPECT_EQ(fit[3], fit[0]);
  EXPECT_EQ(degree, 3);
  EXPECT_NEAR(start.length(), 1.0, 1e-9);
}

// SetDefiningPoints is not called here, so there is nothing to fit through, and the five control
// points of the NURBS data are written instead of the curve being lost.
TEST_F(SplineItems, ACurveThroughPointsWithoutDefiningPointsFallsBackToItsNurbsData) {
  nurbs(kQuadratic, tvapi::tvDrNurbsByPoints);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(nurbsOf(entities[0]).points.size(), 5u);
}

// The view's scale is applied before its offset: the end point (3, 0) becomes x = 100 + 3 * 2 =
// 106, and the start (0, 0) lands on x = 100.
TEST_F(SplineItems, ABezierCurveIsASplineOfItsNurbsFormInSheetCoordinatesAtTopLevel) {
  view->SetX(100);
  view->SetScale(2);
  tvapi::IDrawingObjectPtr object = store(new GkBezier({{0, 0}, {0, 3}, {3, 3}, {3, 0}}));
  ASSERT_TRUE(object);
  EXPECT_EQ(object->GetDrawingObjectType(), tvapi::tvDrBezier);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  const Spline s = nurbsOf(entities[0]);
  // Raised to the fourth degree: one more control point.
  EXPECT_EQ(s.degree, 4);
  ASSERT_EQ(s.points.size(), 5u);
  EXPECT_FALSE(s.rational);
  EXPECT_EQ(s.points[0], QVGePoint3d(100, 0, 0));
  EXPECT_EQ(s.points[4], QVGePoint3d(106, 0, 0));
}

// The inner flag decides whether the view's placement is applied. The point (1, 1) stays as it is
// for an inner item and becomes (100 + 1 * 2, 0 + 1 * 2) = (102, 2) otherwise.
TEST_F(SplineItems, AnInnerBezierItemKeepsTheViewsCoordinates) {
  view->SetX(100);
  view->SetScale(2);
  tvapi::IDrawingObjectPtr object = store(new GkBezier({{0, 0}, {0, 3}, {3, 3}, {3, 0}}));
  for (bool inner : {true, false}) {
    std::unique_ptr<ExpEntityItemBase> item(ExpSampleItemFactory::CreateInstance(
        object, nullptr, nullptr, nullptr, nullptr, inner, ExpLACParam::olc_Bezier, ExpColor(false), 1,
        OdDbMText::kTopLeft));
    auto* bezier = dynamic_cast<ExpSampleItemBezier*>(item.get());
    ASSERT_TRUE(bezier);
    // The item is classed as a NURBS curve whatever the caller passed.
    EXPECT_EQ(bezier->GetObjType(), ExpLACParam::olc_Nurbs);
    // GetParms takes its points from the curve passed in, not from the stored object, which only
    // supplies the descriptor here. This curve differs from the stored one so that the two cannot
    // be mixed up.
    std::unique_ptr<GkNurbs> nurbs(GkBezier({{1, 1}, {1, 2}, {2, 2}}).NurbsCurve());
    int degree = 0;
    // Starting from true shows that GetParms really writes these flags; a value it left alone
    // would fail the check below.
    bool rational = true, closed = true, periodic = true;
    QVGeDoubleArray knots, weights;
    QVGePoint3dArray points;
    ASSERT_TRUE(bezier->GetParms(nurbs.get(), LibCECoreFunc::GetObjectDescriptor(object), degree, rational, closed,
                                 periodic, knots, weights, points));
    EXPECT_EQ(degree, 2);
    EXPECT_FALSE(rational || closed || periodic);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], inner ? QVGePoint3d(1, 1, 0) : QVGePoint3d(102, 2, 0)) << inner;
  }
}

// Two control points are below the minimum of three, even though they form a valid curve of order
// 2. A missing curve or a missing descriptor is refused in the same way, by returning false, and
// the point array stays empty after the first refusal.
TEST_F(SplineItems, ANurbsFormOfFewerThanThreePointsMakesNoSplineData) {
  tvapi::IDrawingObjectPtr object = store(new GkBezier({{0, 0}, {0, 3}, {3, 3}}));
  ExpSampleItemBezier item(object, nullptr, nullptr, nullptr, nullptr, false, ExpLACParam::olc_Nurbs,
                           ExpColor(false));
  std::unique_ptr<GkNurbs> line(GkNurbs::Create(2, {{0, 0}, {5, 5}}, false));
  ASSERT_TRUE(line);
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  QVGeDoubleArray knots, weights;
  QVGePoint3dArray points;
  LtDescriptor* descriptor = LibCECoreFunc::GetObjectDescriptor(object);
  EXPECT_FALSE(item.GetParms(line.get(), descriptor, degree, rational, closed, periodic, knots, weights, points));
  EXPECT_TRUE(points.empty());
  EXPECT_FALSE(item.GetParms(nullptr, descriptor, degree, rational, closed, periodic, knots, weights, points));
  EXPECT_FALSE(item.GetParms(line.get(), nullptr, degree, rational, closed, periodic, knots, weights, points));
}

// ------------------------------------------------------------ contours

class ContourItems : public SplineItems {
 protected:
  using Vertex = ExpSampleItemPolyline::Vertex;
  // The bulge at index i belongs to the segment that starts at vertex i. It is the tangent of a
  // quarter of the arc's angle: 0 for a straight side, tan(45 degrees) = 1 for a half circle,
  // positive when counter-clockwise. An entity that is no polyline fails the check and gives an
  // empty list.
  static std::vector<Vertex> verticesOf(const OdDbEntityPtr& entity) {
    std::vector<Vertex> found;
    OdDbPolylinePtr polyline = OdDbPolyline::cast(entity.get());
    EXPECT_TRUE(polyline);
    for (unsigned i = 0; polyline && i < polyline->numVerts(); ++i) {
      QVGePoint3d p;
      polyline->getPointAt(i, p);
      found.push_back({p.x, p.y, polyline->getBulgeAt(i)});
    }
    return found;
  }
  static void expectVertices(const std::vector<Vertex>& got, const std::vector<Vertex>& want) {
    // A different count ends this helper before the loop, which indexes both lists by the length
    // of the first.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
      EXPECT_NEAR(got[i].bulge, want[i].bulge, 1e-9) << i;
    }
  }
};

// A closed polyline implies its last side through the closed flag, so the square needs only its
// four corners. An open one has no such side and must end with a fifth vertex back at (0, 0).
TEST_F(ContourItems, FourSegmentsGiveFourVerticesClosedAndFiveOpen) {
  for (bool closed : {true, false}) {
    tvapi::IDrawingObjectPtr object = store(contour(square(), closed));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetDrawingObjectType(), tvapi::tvDrContour);
    const std::vector<OdDbEntityPtr> entities = write();
    ASSERT_EQ(entities.size(), 1u) << closed;
    std::vector<Vertex> want = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}};
    if (!closed)
      want.push_back({0, 0, 0});
    expectVertices(verticesOf(entities[0]), want);
    EXPECT_EQ(OdDbPolyline::cast(entities[0].get())->isClosed(), closed);
    // The decomposition leaves nothing behind in the host document.
    EXPECT_EQ(container->GetObjects({tvapi::tvAllObj}).size(), 1u);
    // Leaves the document empty for the second pass, which again expects exactly one entity and
    // one host object.
    ASSERT_TRUE(tvapi::ITarvenDocument2DPtr(tdoc)->DeleteObjects({object}));
  }
}

TEST_F(ContourItems, AFullCircleInAContourIsTwoHalfArcs) {
  // An arc of equal angles would get bulge 0 and collapse into a point.
  store(contour({new GkArc({0, 0}, 5)}, true));
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  // The circle of radius 5 is split at (5, 0) and (-5, 0). Each half spans 180 degrees and so has
  // bulge 1, and the closed flag brings the second half back to the start.
  expectVertices(verticesOf(entities[0]), {{5, 0, 1}, {-5, 0, 1}});
}

// The upper half circle from (5, 0) to (-5, 0) puts bulge 1 on its start vertex; the straight side
// back puts 0 on the next one. The end point is not repeated, because the contour is closed.
TEST_F(ContourItems, ArcsOfAContourGiveTheirBulges) {
  GkArc* half = new GkArc();
  ASSERT_TRUE(half->Init({0, 0}, 5, {5, 0}, {-5, 0}, false));
  store(contour({half, new GkLineSegment({-5, 0}, {5, 0})}, true));
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  expectVertices(verticesOf(entities[0]), {{5, 0, 1}, {-5, 0, 0}});
}

// The Bezier segment turns the whole contour into a spline, its straight sides included, so one
// entity comes out rather than three. The knot count must still be points plus degree plus one.
TEST_F(ContourItems, AContourWithABezierSegmentIsOneSpline) {
  store(contour({new GkLineSegment({0, 0}, {4, 0}), new GkBezier({{4, 0}, {6, 2}, {4, 4}}),
                 new GkLineSegment({4, 4}, {0, 0})},
                true));
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  const Spline s = nurbsOf(entities[0]);
  EXPECT_GE(s.points.size(), 3u);
  EXPECT_EQ(s.points[0], QVGePoint3d(0, 0, 0));
  EXPECT_EQ(s.knots.size(), s.points.size() + unsigned(s.degree) + 1);
}

TEST_F(ContourItems, AStoredPolylineIsALightweightPolyline) {
  tvapi::IDrawingObjectPtr object = store(new GkPolyline({{0, 0}, {3, 0}, {3, 3}}, false));
  EXPECT_EQ(object->GetDrawingObjectType(), tvapi::tvDrPolyline);
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  expectVertices(verticesOf(entities[0]), {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}});
}

// ------------------------------------------------------------ the factory

TEST_F(SplineItems, TheFactoryClassesFreeFormCurvesWhateverTheCallerPassed) {
  // Three kinds of source are told apart below. Every NURBS kind and the Bezier are classed as
  // olc_Nurbs, while the contour and the polyline are classed as olc_Bezier, although the caller
  // passes olc_AxisLine for all of them.
  const tvapi::IDrawingObjectPtr bezier = store(new GkBezier({{0, 0}, {0, 3}, {3, 3}}));
  const tvapi::IDrawingObjectPtr shape = store(contour(square(), true));
  const tvapi::IDrawingObjectPtr polyline = store(new GkPolyline({{0, 0}, {3, 0}}, false));
  const struct {
    tvapi::IDrawingObjectPtr object;
    ExpLACParam::ObjLAC kind;
  } cases[] = {{bezier, ExpLACParam::olc_Nurbs},
               {nurbs(kQuadratic), ExpLACParam::olc_Nurbs},
               {nurbs(kQuadratic, tvapi::tvDrSpecialCurve), ExpLACParam::olc_Nurbs},
               {nurbs(kQuadratic, tvapi::tvDrNurbsByPoints), ExpLACParam::olc_Nurbs},
               {nurbs(kQuadratic, tvapi::tvDrConicCurve), ExpLACParam::olc_Nurbs},
               {shape, ExpLACParam::olc_Bezier},
               {polyline, ExpLACParam::olc_Bezier}};
  for (const auto& c : cases) {
    std::unique_ptr<ExpEntityItemBase> item(ExpSampleItemFactory::CreateInstance(
        c.object, nullptr, nullptr, nullptr, nullptr, false, ExpLACParam::olc_AxisLine, ExpColor(0x123456), 1,
        OdDbMText::kTopLeft));
    auto* curve = dynamic_cast<ExpSampleItemCurve*>(item.get());
    ASSERT_TRUE(curve) << c.object->GetDrawingObjectType();
    EXPECT_EQ(curve->GetObjType(), c.kind) << c.object->GetDrawingObjectType();
  }
  // The pointer returned by CreateInstance lives until the end of the full expression, so the item
  // still exists while the cast looks at it. These checks cover the concrete class, which the loop
  // above leaves open.
  EXPECT_TRUE(dynamic_cast<ExpSampleItemBezier*>(CreateInstance(bezier, nullptr, nullptr, nullptr, nullptr, false,
                                                                ExpLACParam::olc_End, ExpColor(false), 1)
                                                     .get()));
  EXPECT_TRUE(dynamic_cast<ExpSampleItemContour*>(
      CreateInstance(shape, nullptr, nullptr, nullptr, nullptr, false, ExpLACParam::olc_End, ExpColor(false), 1).get()));
  EXPECT_TRUE(dynamic_cast<ExpSampleItemPolyline*>(
      CreateInstance(polyline, nullptr, nullptr, nullptr, nullptr, false, ExpLACParam::olc_End, ExpColor(false), 1)
          .get()));
}

// ------------------------------------------------------------ thick curves

class ThickCurves : public ContourItems {
 protected:
  // bExpAsPolyline is static and so outlives the test. It is set back to true here because a test
  // that leaves it false would change which class later tests get from the factory.
  void TearDown() override {
    ExpBaseFactory::bExpAsPolyline = true;
    // The styles were added to this test's document only.
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    ContourItems::TearDown();
  }
  // Adds a curve style of the given width and returns the number that SetStyle takes. Init has to
  // come first so that the dispatcher is ready when the style is added. If no style can be made,
  // the check fails and 0 is returned.
  int userStyle(double width) {
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
    tvapi::ICurveStylePtr style = LibFunc::AddUserCurveStyle();
    EXPECT_TRUE(style);
    if (!style)
      return 0;
    style->SetName(L"Wide " + std::to_wstring(width));
    style->SetWidth(width);
    style->Update();
    return style->GetNumber();
  }
  // Centre (1, 2) and radius 3 put the ends of the horizontal diameter at (4, 2) and (-2, 2), the
  // two vertices expected of the thick circle.
  tvapi::ICirclePtr circle(int style) {
    tvapi::ICirclePtr made = container->GetCircles()->Add();
    made->SetXc(1);
    made->SetYc(2);
    made->SetRadius(3);
    made->SetStyle(style);
    made->Update();
    return made;
  }
};

// A curve becomes a polyline only when its style is wider than 2.11 and the flag asks for it. The
// limit itself is still a line weight: 2.11 stays an ordinary curve and 2.12 does not. The rule is
// checked on a segment and a circle of the same style.
TEST_F(ThickCurves, CurvesWiderThanTheHeaviestWeightArePolylinesWhenAsked) {
  const struct {
    double width;
    bool asked;
    bool polyline;
  } cases[] = {{2.5, true, true}, {2.5, false, false}, {2.11, true, false}, {2.12, true, true}, {0.5, true, false}};
  for (const auto& c : cases) {
    // Set before the items are made, because the factory chooses the class while it creates the
    // item.
    ExpBaseFactory::bExpAsPolyline = c.asked;
    tvapi::ILineSegmentPtr segment = ExportCoreTest::line(view, 0, 0, 5, 0);
    segment->SetStyle(userStyle(c.width));
    segment->Update();
    tvapi::ICirclePtr round = circle(segment->GetStyle());
    for (const tvapi::IAPIObjectPtr& object : {tvapi::IAPIObjectPtr(segment), tvapi::IAPIObjectPtr(round)}) {
      std::unique_ptr<ExpEntityItemBase> item(ExpSampleItemFactory::CreateInstance(
          object, nullptr, nullptr, nullptr, nullptr, false, ExpLACParam::olc_AxisLine, ExpColor(false), 1,
          OdDbMText::kTopLeft));
      ASSERT_TRUE(item);
      auto* polyline = dynamic_cast<ExpSampleItemPolyline*>(item.get());
      EXPECT_EQ(polyline != nullptr, c.polyline) << c.width << " " << c.asked;
      // A thick curve keeps the caller's kind.
      if (polyline) {
        EXPECT_EQ(polyline->GetObjType(), ExpLACParam::olc_AxisLine);
      }
    }
  }
}

TEST_F(ThickCurves, AThickCircleIsAClosedPolylineOfTwoHalfArcsAsWideAsItsStyle) {
  // The settings go into the ExpDocument that write() builds, so this has to be switched on before
  // the export.
  settings.GetSettingsDXFDWG().SetExportLineWeight(true);
  circle(userStyle(3));
  const std::vector<OdDbEntityPtr> entities = write();
  ASSERT_EQ(entities.size(), 1u);
  OdDbPolylinePtr polyline = OdDbPolyline::cast(entities[0].get());
  ASSERT_TRUE(polyline);
  EXPECT_TRUE(polyline->isClosed());
  EXPECT_DOUBLE_EQ(polyline->getConstantWidth(), 3.0);
  expectVertices(verticesOf(entities[0]), {{4, 2, 1}, {-2, 2, 1}});
  // Only the circle is left in the host document.
  EXPECT_EQ(container->GetObjects({tvapi::tvAllObj}).size(), 1u);
}

}  // namespace

// Free-form curves of the host: stored curves classed by their kernel
// curve, NURBS curves as reported, and their breaking down into segments
// and arcs.
#include "support/HostFixture.h"

#include <tarven/Core2D.h>

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkLine.h>
#include <gmk/GkPolyCurve.h>
#include <gmk/GkTrimmedCurve.h>

#include <vector>

namespace {

using tvtest::HostTest;

// Takes curves in by two ways and reads them back through the object interface. store() hands a
// kernel curve to the core through the current view editor and then fetches the resulting object
// from the container; the NURBS test builds its curve through the container's own collection
// instead. SetUp() must make the document first, since the editor and the container both belong to
// its active view. The tests go on to check the kind reported, the data after saving and opening
// again, and the parts a contour is broken into.
class FreeFormCurves : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    document = newDocument(tvapi::tvDocumentFragment);
    container = tvapi::IDrawingContainerPtr(viewsOf(document)->GetActiveView());
  }
  // A reference above 0 means the curve was stored. The object is then taken as the last one
  // listed, which relies on new objects being added at the end.
  tvapi::IDrawingObjectPtr store(GkCurve* curve) {
    MdViewEditor* view = CECore::CurrentViewEditor(nullptr, true);
    EXPECT_GT(LtDescrUtils::StoreSimpleObject(view, new TaCurve(curve, WsStyleId(1))), 0);
    return container->GetObjects({tvapi::tvAllObj}).back();
  }
  tvapi::ITarvenDocumentPtr document;
  tvapi::IDrawingContainerPtr container;
};

TEST_F(FreeFormCurves, AStoredCurveIsTheKindItsKernelCurveMakes) {
  auto* contour = new GkContour(new GkLineSegment({0, 0}, {1, 0}));
  contour->AddSegment(new GkLineSegment({1, 0}, {1, 1}));
  // The kind hangs on values as well as on the class. Four rows are GkArc: radii 3 and 3 make a
  // circle or an arc, 3 and 1 an ellipse or its arc, and a range from 0 to 1 makes the partial
  // forms. The point curve has no kind of its own and reports tvAllObj.
  const struct {
    GkCurve* curve;
    int kind;
  } cases[] = {{new GkBezier({{0, 0}, {1, 1}, {2, 0}}), tvapi::tvDrBezier},
               {contour, tvapi::tvDrContour},
               {new GkPolyline({{0, 0}, {1, 1}}), tvapi::tvDrPolyline},
               {GkNurbs::Create(3, {{0, 0}, {1, 1}, {2, 0}}, false), tvapi::tvDrNurbs},
               {new GkLineSegment({0, 0}, {1, 1}), tvapi::tvDrLineSeg},
               {new GkArc({2, 2}, 3), tvapi::tvDrCircle},
               {new GkArc(GkPlacement(), 3, 3, 0, 1), tvapi::tvDrArc},
               {new GkArc(3, 1, GkPlacement()), tvapi::tvDrEllipse},
               {new GkArc(GkPlacement(), 3, 1, 0, 1), tvapi::tvDrEllipseArc},
               {new GkPointCurve({1, 1}), tvapi::tvAllObj}};
  for (const auto& c : cases)
    EXPECT_EQ(store(c.curve)->GetDrawingObjectType(), c.kind) << c.kind;
}

TEST_F(FreeFormCurves, ANurbsCurveReportsWhatWasSetAndKeepsItThroughTheDump) {
  tvapi::INurbsCurvePtr curve = container->GetNurbsCurves()->Add();
  curve->SetKind(tvapi::tvDrNurbsByPoints);
  // Counts that do not agree are kept as they are.
  curve->SetNurbsData(3, {0, 0, 1, 2, 3, 0}, {1, 2}, {0, 0, 0, 1, 1}, 0, 1);
  curve->SetDefiningPoints({0, 0, 3, 0});
  curve->SetClosed(true);
  curve->Update();
  ASSERT_TRUE(document->SaveAs(wpath("nurbs.tvd")));
  // Closed before the file is opened again, so that the values come from the dump and not from the
  // document still in memory.
  ASSERT_TRUE(document->Close(tvapi::tdDoNotSaveChanges));
  tvapi::ITarvenDocumentPtr again = app().GetDocuments()->Open(wpath("nurbs.tvd"), true, false);
  ASSERT_TRUE(again);
  tvapi::INurbsCurvesPtr curves = tvapi::IDrawingContainerPtr(viewsOf(again)->GetActiveView())->GetNurbsCurves();
  ASSERT_EQ(curves->GetCount(), 1u);
  tvapi::ICurve2DPtr read{curves->GetItem(0)};
  ASSERT_TRUE(read);
  int degree = 0;
  std::vector<double> points, weights, knots;
  double tMin = -1, tMax = -1;
  ASSERT_TRUE(read->GetNurbsData(0, degree, points, weights, knots, tMin, tMax));
  // The curve has one piece, at index 0. The same variables are passed again and compared
  // afterwards, so the failed call must also leave them alone.
  EXPECT_FALSE(read->GetNurbsData(1, degree, points, weights, knots, tMin, tMax));
  EXPECT_EQ(degree, 3);
  EXPECT_EQ(points, (std::vector<double>{0, 0, 1, 2, 3, 0}));
  EXPECT_EQ(weights, (std::vector<double>{1, 2}));
  EXPECT_EQ(knots, (std::vector<double>{0, 0, 0, 1, 1}));
  EXPECT_TRUE(read->IsClosed());
  EXPECT_EQ(curves->GetItem(0)->GetDrawingObjectType(), tvapi::tvDrNurbsByPoints);
  EXPECT_EQ(curves->GetItem(0)->GetDefiningPoints(), (std::vector<double>{0, 0, 3, 0}));
}

TEST_F(FreeFormCurves, AContourBreaksDownIntoItsSegmentsAndArcs) {
  auto* half = new GkArc();
  ASSERT_TRUE(half->Init({0, 0}, 2, {2, 0}, {-2, 0}, false));
  auto* contour = new GkContour(half);
  contour->AddSegment(new GkLineSegment({-2, 0}, {2, 0}));
  // A full circle that does not touch the line's end at (2, 0); it is there to show how a closed
  // arc comes out.
  contour->AddSegment(new GkArc({5, 5}, 1));
  tvapi::IDrawingObjectPtr object = store(contour);
  tvapi::IDrawingGroupPtr group = tvapi::ITarvenDocument2DPtr(document)->DecomposeObject(object, 5, 0.01, 0);
  ASSERT_TRUE(group);
  const std::vector<tvapi::IDrawingObjectPtr> parts = group->GetObjects({tvapi::tvAllObj});
  // Three segments give four parts in contour order: one arc, one line and two halves of the
  // circle.
  ASSERT_EQ(parts.size(), 4u);
  tvapi::IArcPtr arc{parts[0]};
  ASSERT_TRUE(arc);
  EXPECT_NEAR(arc->GetAngle1(), 0, 1e-9);
  EXPECT_NEAR(arc->GetAngle2(), 180, 1e-9);
  EXPECT_FALSE(arc->GetDirection());
  tvapi::ILineSegmentPtr segment{parts[1]};
  ASSERT_TRUE(segment);
  EXPECT_NEAR(segment->GetX1(), -2, 1e-9);
  // The full circle as two half arcs.
  EXPECT_TRUE(tvapi::IArcPtr(parts[2]) && tvapi::IArcPtr(parts[3]));
  // Clearing with true deletes the parts themselves, so the container is left with the stored
  // contour alone.
  EXPECT_TRUE(group->Clear(true));
  EXPECT_EQ(container->GetObjects({tvapi::tvAllObj}).size(), 1u);
}

}  // namespace

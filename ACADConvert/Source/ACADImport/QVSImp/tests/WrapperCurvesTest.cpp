// The wrapper's curves: curve styles with their dashes, layers, colourings
// from boundary curves, flattened 3D curves, contours chained end to start,
// and groups.
#include "ACADRead/Wraplt.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include "LibFunc/LibCECoreFunc.h"

#include <QV/Wrapper/WrapHelper.h>

#include <tarven/ApiCore.h>
#include <tvapi/IBoundariesObject.h>

#include <gmk/GkArc.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>

#include <memory>

namespace {

// Runs the wrapper against a fresh fragment document for each test and reads the result back
// through the document interface or from the core curve behind a stored object. Three pieces of
// state outlive a single wrapper call: the current matrix, set with AddMtrWLT and removed with
// DelMtrWLT, the active view that receives stored objects, and the document dispatcher. Boundary
// curves travel as raw pointers in a vector, and a slot set to null after a call marks a curve
// whose ownership has passed on.
class WrapperCurvesTest : public imptest::ImportTest {
 protected:
  // The document has to be there before the dispatcher is initialised, because the wrapper and the
  // LibFunc helpers work on the current document and its active view.
  void SetUp() override {
    ImportTest::SetUp();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  }
  // Undoes SetUp in reverse: the dispatcher lets go first, then the document pointer is dropped,
  // and the base fixture finishes last.
  void TearDown() override {
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    ImportTest::TearDown();
  }
  // Builds a broken-line style with one visible and invisible pair. The colour and the two widths
  // are set to definite values so that a read-back can check them field by field.
  static CurveStyleProp dashed(double visible, double invisible) {
    CurveStyleProp style;
    style.m_name = L"Dash";
    style.m_color = 0x0000FF;
    style.m_paperWidth = 0.35;
    style.m_screenWidth = 2;
    style.m_curveType = tvCSTBrokenLine;
    style.m_pattern = {{visible, invisible}};
    style.m_even = true;
    return style;
  }

  SLWrapperLT wrapper_;
  tvapi::ITarvenDocumentPtr document_;
};

TEST_F(WrapperCurvesTest, DashesAreScaledOnlyWhenAsked) {
  // The first three arguments are the offset, the fourth is the angle in degrees and the last
  // three are the scales, so this matrix doubles lengths and moves nothing.
  wrapper_.AddMtrWLT(0, 0, 0, 0, 2, 2, 2);
  const struct {
    bool needScale;
    std::vector<double> strokes;
  } cases[] = {{true, {10, 4}}, {false, {5, 2}}};
  // With scaling the pair 5 and 2 becomes 10 and 4; without it the strokes stay 5 and 2 although
  // the same matrix is still current. Both cases use the name "Dash", so the second also shows
  // that an earlier style of that name does not lend it its strokes.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.needScale);
    const int32_t number = wrapper_.AddCurveStyle(dashed(5, 2), k.needScale);
    // Styles added by the wrapper are numbered from 0x4000 up; a failed call would give 0 and stop
    // the case here.
    ASSERT_GE(number, 0x4000);
    tvapi::ICurveStylePtr style = LibFunc::GetCurveStyle(number);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->GetStrokes(), k.strokes);
    CurveStyleProp read;
    ASSERT_TRUE(wrapper_.GetCurveStyleParam(read, number));
    EXPECT_EQ(read.m_name, L"Dash");
    EXPECT_EQ(read.m_color, 0x0000FFu);
    EXPECT_EQ(read.m_paperWidth, 0.35);
    EXPECT_EQ(read.m_screenWidth, 2);
    EXPECT_EQ(read.m_curveType, tvCSTBrokenLine);
    EXPECT_TRUE(read.m_even);
    ASSERT_EQ(read.m_pattern.size(), 1u);
    // Read back as Tarven holds it: no unscaling.
    EXPECT_EQ(read.m_pattern[0].m_visibleSeg, k.strokes[0]);
    EXPECT_EQ(read.m_pattern[0].m_invisibleSeg, k.strokes[1]);
  }
  // Removes the matrix pushed at the start, so pushes and removals stay paired on this wrapper.
  wrapper_.DelMtrWLT();
}

TEST_F(WrapperCurvesTest, MissingStylesGiveZeroAndMinusOne) {
  // A null style pointer is reported as -1, while AddCurveStyle reports failure as 0, so callers
  // cannot test both results in the same way.
  EXPECT_EQ(wrapper_.SetCurveStyleParam(tvapi::ICurveStylePtr(), dashed(1, 1), false), -1);
  CurveStyleProp read;
  EXPECT_FALSE(wrapper_.GetCurveStyleParam(read, 0x7FFF));
  // Closing the document and resetting the dispatcher leaves nothing to hold a new style, which is
  // the case where AddCurveStyle gives 0.
  document_->Close(tvapi::tdDoNotSaveChanges);
  LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
  EXPECT_EQ(wrapper_.AddCurveStyle(dashed(1, 1), false), 0);
}

TEST_F(WrapperCurvesTest, LongStyleNamesAreCut) {
  CurveStyleProp style = dashed(1, 1);
  style.m_name = std::wstring(200, L'n');
  // dashed() has already filled in one dash pair. For a solid line that pair is ignored, so the
  // pattern reads back empty.
  style.m_curveType = tvCSTSoldLine;
  const int32_t number = wrapper_.AddCurveStyle(style, false);
  CurveStyleProp read;
  ASSERT_TRUE(wrapper_.GetCurveStyleParam(read, number));
  // A name of 200 characters comes back with 127. Two long names that differ only after that point
  // would therefore read back the same.
  EXPECT_EQ(read.m_name.size(), 127u);
  EXPECT_TRUE(read.m_pattern.empty());
}

// A read-only layer comes out just like an active one in visibility. The invisible state is the
// one that hides the layer, and the current state also makes it the layer of the active view.
TEST_F(WrapperCurvesTest, LayerStates) {
  const struct {
    LayerParms::LayerState state;
    bool visible, current;
  } cases[] = {{LayerParms::st_ACTIVE, true, false},
               {LayerParms::st_READONLY, true, false},
               {LayerParms::st_INVISIBLE, false, false},
               {LayerParms::st_CURRENT, true, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    tvapi::ILayerPtr layer = LibFunc::AddLayer(-1);
    ASSERT_TRUE(layer);
    LayerParms prop;
    prop.m_state = k.state;
    prop.m_name = L"Walls";
    prop.m_color = 0x00FF00;
    prop.m_description = L"outer";
    prop.m_isPrintable = false;
    wrapper_.SetLayerParam(layer, prop);
    EXPECT_EQ(layer->GetName(), L"Walls");
    EXPECT_EQ(layer->GetColor(), 0x00FF00u);
    EXPECT_EQ(layer->GetVisible(), k.visible);
    EXPECT_EQ(layer->GetDescription(), L"outer");
    EXPECT_FALSE(layer->GetPrintable());
    EXPECT_EQ(LibFunc::GeActiveView()->GetCurrentLayerNumber() == layer->GetNumber(), k.current);
    // Goes back to layer 0 so that a layer made current by one case is not still current when the
    // next one is checked.
    LibFunc::GeActiveView()->SetCurrentLayerNumber(0);
  }
}

// A full circle about the origin with style 1. The caller owns the returned curve until a wrapper
// call takes it over.
TaCurve* circle(double radius) { return new TaCurve(new GkArc(GkCartPoint(0, 0), radius), WsStyleId(uint16_t(1))); }

TEST_F(WrapperCurvesTest, AColouringTakesClosedBoundariesOnly) {
  // Of the five slots, the circles of radius 5 and 2 can bound an area. The null slot is skipped,
  // the line is open, and the circle of radius 1e-6 is too small to count although it is closed.
  std::vector<TaCurve*> boundaries = {circle(5), nullptr,
                                      new TaCurve(new GkLineSegment({0, 0}, {1, 0}), WsStyleId(uint16_t(1))),
                                      circle(1e-6), circle(2)};
  // The two refused curves are remembered before the call, so the check below can show that their
  // very pointers are still in the vector.
  TaCurve* open = boundaries[2];
  TaCurve* tiny = boundaries[3];
  std::unique_ptr<MdHatch> colouring(wrapper_.tvColoring(-1, boundaries));
  ASSERT_TRUE(colouring);
  // Colour -1 is not stored as it stands but becomes 0xFE000000; an ordinary colour such as
  // 0x123456 further down is kept unchanged.
  EXPECT_EQ(colouring->GetColor(), 0xFE000000u);
  EXPECT_EQ(colouring->GetBoundaryCount(), 2u);
  // Two boundaries were added, yet the hatch was rebuilt once, so the rebuild does not run per
  // boundary.
  EXPECT_EQ(colouring->GetRebuildCount(), 1);
  // Slots 0 and 4 were taken and are now null; slot 1 was null from the start. What is still
  // non-null belongs to the caller, who must delete it.
  EXPECT_EQ(boundaries, (std::vector<TaCurve*>{nullptr, nullptr, open, tiny, nullptr}));
  delete open;
  delete tiny;
  std::vector<TaCurve*> one = {circle(1)};
  colouring.reset(wrapper_.tvColoring(0x123456, one));
  ASSERT_TRUE(colouring);
  EXPECT_EQ(colouring->GetColor(), 0x123456u);
  std::vector<TaCurve*> none;
  EXPECT_EQ(wrapper_.tvColoring(1, none), nullptr);
}

// The circle would be accepted if there were a view. As the call fails, the curve must stay in its
// slot and remains the caller's to delete; clearing the slot here would lose it.
TEST_F(WrapperCurvesTest, ColouringNeedsAView) {
  document_->Close(tvapi::tdDoNotSaveChanges);
  std::vector<TaCurve*> boundaries = {circle(1)};
  EXPECT_EQ(wrapper_.tvColoring(1, boundaries), nullptr);
  ASSERT_NE(boundaries[0], nullptr);
  delete boundaries[0];
}

// The view that stored objects go to, as a container whose contents can be counted.
tvapi::IDrawingContainerPtr activeView() { return tvapi::IDrawingContainerPtr(LibFunc::GeActiveView()); }

TaCurve* openLine() { return new TaCurve(new GkLineSegment({0, 0}, {1, 0}), WsStyleId(uint16_t(1))); }

// The core curve behind a stored object.
const TaCurve* coreCurve(const tvapi::IAPIObjectPtr& stored) {
  // The result is a borrowed pointer into the stored object, so the tests never delete it.
  return LtDescrUtils::ToCurve(LibCECoreFunc::GetObjectDescriptor(stored), false);
}

// The counterpart of tvColoring that puts its result into the document: the colouring shows up in
// the active view, and ownership of the boundaries follows the same null-slot rule.
TEST_F(WrapperCurvesTest, AStoredColouringHoldsTheClosedBoundaries) {
  std::vector<TaCurve*> boundaries = {circle(5), openLine(), circle(2)};
  TaCurve* open = boundaries[1];
  tvapi::IColouringPtr colouring{wrapper_.tvColoringExWLT(0x123456, boundaries)};
  ASSERT_TRUE(colouring);
  EXPECT_EQ(colouring->GetColor(), 0x123456u);
  EXPECT_EQ(tvapi::IBoundariesObjectPtr(colouring)->GetBoundaryCount(), 2u);
  EXPECT_EQ(activeView()->GetColourings()->GetCount(), 1u);
  EXPECT_EQ(boundaries, (std::vector<TaCurve*>{nullptr, open, nullptr}));
  delete open;
}

// A refused call must also leave no empty colouring behind in the view, so the collection is
// counted as well as the return value.
TEST_F(WrapperCurvesTest, NoColouringIsStoredWithoutABoundaryItTakes) {
  const struct {
    const char* name;
    bool withOpenBoundary;
  } cases[] = {{"no boundaries", false}, {"only an open one", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    std::vector<TaCurve*> boundaries;
    if (k.withOpenBoundary)
      boundaries.push_back(openLine());
    EXPECT_FALSE(wrapper_.tvColoringExWLT(-1, boundaries));
    EXPECT_EQ(activeView()->GetColourings()->GetCount(), 0u);
    // What the colouring did not take stays the caller's.
    EXPECT_EQ(boundaries.size(), k.withOpenBoundary ? 1u : 0u);
    for (TaCurve* boundary : boundaries)
      delete boundary;
  }
}

TEST_F(WrapperCurvesTest, SimpleObjectsAreStoredUnlessEmpty) {
  EXPECT_FALSE(SLWrapperLT::StoreSimpleObject(nullptr));
  // A curve object with no geometry inside counts as empty. It lives on the stack, so the call
  // must not delete what it refuses.
  TaCurve nothing(nullptr, WsStyleId(uint16_t(1)));
  EXPECT_FALSE(SLWrapperLT::StoreSimpleObject(&nothing));
  tvapi::ITarvenAPIObjectPtr stored = SLWrapperLT::StoreSimpleObject(circle(3));
  ASSERT_TRUE(stored);
  const TaCurve* curve = coreCurve(tvapi::IAPIObjectPtr(stored));
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(curve->IsClosed());
}

// Four slots cover the outcomes: an open line and a tiny circle are refused, a null is skipped and
// the circle of radius 4 becomes the single boundary. The hatch parameters have distinct values,
// so a mix-up between angle, step and width would show.
TEST_F(WrapperCurvesTest, AHatchTakesClosedBoundariesAndDropsTheirCurvesLater) {
  HatchProp hpr;
  hpr.m_style = 3;
  hpr.m_ang = 45;
  hpr.m_step = 2.5;
  hpr.m_width = 0.25;
  hpr.m_color = 0xFF0000;
  hpr.m_sheetAng = true;
  std::vector<TaCurve*> boundaries = {openLine(), circle(4), nullptr, circle(1e-6)};
  TaCurve* open = boundaries[0];
  TaCurve* tiny = boundaries[3];
  tvapi::IHatchPtr hatch = wrapper_.Hatch(hpr, boundaries);
  ASSERT_TRUE(hatch);
  tvapi::IHatchParamPtr params{hatch};
  ASSERT_TRUE(params);
  EXPECT_EQ(params->GetStyle(), 3);
  EXPECT_EQ(params->GetAngle(), 45);
  EXPECT_EQ(params->GetStep(), 2.5);
  EXPECT_EQ(params->GetWidth(), 0.25);
  EXPECT_EQ(params->GetColor(), 0xFF0000u);
  EXPECT_TRUE(params->GetSheetAngle());
  EXPECT_EQ(tvapi::IBoundariesObjectPtr(hatch)->GetBoundaryCount(), 1u);
  EXPECT_EQ(boundaries, (std::vector<TaCurve*>{open, nullptr, nullptr, tiny}));
  EXPECT_TRUE(logged("group-close"));
  // The stored boundary only bounded the hatch.
  EXPECT_EQ(activeView()->GetObjects({tvapi::tvAllObj}).size(), 2u);
  // Before this call the view holds the hatch and the circle stored to bound it. Deleting the
  // temporary objects removes the circle, and the hatch has to survive that.
  LibFunc::Doc2DDispatcher::GetDocDisp().DeletTmpObjs();
  EXPECT_EQ(activeView()->GetObjects({tvapi::tvAllObj}).size(), 1u);
  EXPECT_TRUE(hatch->IsValid());
  delete open;
  delete tiny;
}

TEST_F(WrapperCurvesTest, LibraryStyleIdsAreConvertedOnlyWhenAsked) {
  CurveStyleProp user = dashed(1, 1);
  const int32_t number = wrapper_.AddCurveStyle(user, false);
  ASSERT_GE(number, 0x4000);
  const uint16_t library = api_core::ConvertCurveStyle(uint16_t(number), true).value;
  // If conversion gave the same number back, the first two cases below could not be told apart.
  ASSERT_NE(library, uint16_t(number));
  const struct {
    int32_t id;
    bool bLibtoolStyle;
    uint16_t stored;
  } cases[] = {{number, true, library}, {number, false, uint16_t(number)}, {2, true, 2}};
  // A user style is stored under its library id when the flag is set and under its own number
  // otherwise, while style 2 stays 2 even with the flag. The stored object and the free core curve
  // must agree on this.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id * 10 + k.bLibtoolStyle);
    tvapi::ITarvenAPIObjectPtr stored =
        SLWrapperLT::CreateCurve2D(new GkLineSegment({0, 0}, {5, 0}), k.id, k.bLibtoolStyle);
    ASSERT_TRUE(stored);
    const TaCurve* curve = coreCurve(tvapi::IAPIObjectPtr(stored));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetStyle().value, k.stored);
    std::unique_ptr<TaCurve> core(SLWrapperLT::CreateTaCurve(new GkLineSegment({0, 0}, {5, 0}), k.id,
                                                             k.bLibtoolStyle));
    ASSERT_TRUE(core);
    EXPECT_EQ(core->GetStyle().value, k.stored);
  }
}

// A segment from (1, 1) to (1, 1) has no length, and a null curve is treated the same way: the
// result is null and nothing reaches the view.
TEST_F(WrapperCurvesTest, DegenerateCurvesAreDropped) {
  EXPECT_EQ(SLWrapperLT::CreateTaCurve(new GkLineSegment({1, 1}, {1, 1}), 1, false), nullptr);
  EXPECT_EQ(SLWrapperLT::CreateTaCurve(nullptr, 1, false), nullptr);
  EXPECT_FALSE(SLWrapperLT::CreateCurve2D(new GkLineSegment({1, 1}, {1, 1}), 1, false));
  // Seen along Z, a segment along Z is a point of the sheet.
  const GkLineSegment3D upright({1, 1, 0}, {1, 1, 5});
  EXPECT_FALSE(wrapper_.GetMapAndSetToModel2DCurve(upright, 1, true, false));
  // Checks that the refused calls above did not leave an object behind in the document.
  EXPECT_TRUE(activeView()->GetObjects({tvapi::tvAllObj}).empty());
}

TEST_F(WrapperCurvesTest, A3DCurveIsStoredFlattenedThroughTheCurrentMatrix) {
  // Doubles and then moves by 10 along X: the end (1, 1, 5) becomes (12, 2, 10), and dropping Z
  // leaves (12, 2). Without the transform the matrix is ignored and the end is (1, 1).
  wrapper_.AddMtrWLT(10, 0, 0, 0, 2, 2, 2);
  const GkLineSegment3D segment({0, 0, 0}, {1, 1, 5});
  const struct {
    bool transform;
    GkCartPoint end;
  } cases[] = {{true, {12, 2}}, {false, {1, 1}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.transform);
    tvapi::IAPIObjectPtr stored = wrapper_.GetMapAndSetToModel2DCurve(segment, 1, k.transform, false);
    ASSERT_TRUE(stored);
    const TaCurve* curve = coreCurve(stored);
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(curve->GetCurve()->EndPoint().x, k.end.x, 1e-9);
    EXPECT_NEAR(curve->GetCurve()->EndPoint().y, k.end.y, 1e-9);
  }
  wrapper_.DelMtrWLT();
}

TEST_F(WrapperCurvesTest, MirrorCopiesOfCurves) {
  // The circle spans 3 to 7 in X and -1 to 3 in Y. Mirrored about the Y axis its centre goes from
  // (5, 1) to (-5, 1), so the copy starts at -7 while its bottom stays at -1.
  std::unique_ptr<TaCurve> source(new TaCurve(new GkArc(GkCartPoint(5, 1), 2), WsStyleId(uint16_t(3))));
  source->SetLayer(4);
  const std::vector<TaCurve*> objs = {source.get(), nullptr};
  std::vector<TaCurve*> symObjs;
  // About the Y axis.
  ASSERT_TRUE(SLWrapperLT::SymmetryOrCopyObjs(objs, symObjs, {0, 0}, {0, 1}));
  // The null entry gives no copy, so the result can be shorter than the input and its indexes need
  // not match. The caller owns the copies.
  ASSERT_EQ(symObjs.size(), 1u);
  std::unique_ptr<TaCurve> mirrored(symObjs[0]);
  GkRect box;
  mirrored->GetGabarit(box);
  EXPECT_NEAR(box.left, -7, 1e-9);
  EXPECT_NEAR(box.bottom, -1, 1e-9);
  EXPECT_EQ(mirrored->GetStyle().value, 3);
  EXPECT_EQ(mirrored->GetLayer(), 4);
  // The source is left as it was.
  source->GetGabarit(box);
  EXPECT_NEAR(box.left, 3, 1e-9);
}

TEST_F(WrapperCurvesTest, AnAxisOfOnePointCopiesNothing) {
  std::unique_ptr<TaCurve> source(circle(1));
  for (bool alreadyHeld : {false, true}) {
    SCOPED_TRACE(alreadyHeld);
    std::unique_ptr<TaCurve> held(circle(2));
    std::vector<TaCurve*> symObjs;
    if (alreadyHeld)
      symObjs.push_back(held.get());
    // Two equal points define no axis, so nothing is added. The return value tells whether the
    // output list holds anything, not whether this call copied something: it is true when a curve
    // was already there.
    EXPECT_EQ(SLWrapperLT::SymmetryOrCopyObjs({source.get()}, symObjs, {1, 1}, {1, 1}), alreadyHeld);
    EXPECT_EQ(symObjs.size(), alreadyHeld ? 1u : 0u);
  }
}

TEST_F(WrapperCurvesTest, ADrawnObjectTurnsInAGroupWithMacrosKeptOff) {
  LibFunc::GeActiveView()->SetX(10);
  tvapi::ITarvenAPIObjectPtr stored = SLWrapperLT::StoreSimpleObject(circle(3));
  ASSERT_TRUE(stored);
  const int ref = LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(stored))->GetReference();
  // The centre is given in the coordinates of the current view and the angle in degrees; the log
  // below shows them as sheet coordinates and radians.
  SLWrapperLT::Rotate(tvapi::IAPIObjectPtr(stored), 1, 2, 90);
  // The centre is a sheet point: the current view lies at x = 10.
  EXPECT_TRUE(logged("rotate-group doc=" + std::to_string(GetCurrentDocEditor2D()->GetReference()) +
                     " x=11 y=2 angle=1.5707963267948966 objects=" + std::to_string(ref)));
  // The prohibition has to be set to 1 for the turn and back to 0, or it would stay in force after
  // the call.
  EXPECT_TRUE(logged("macro-interface-prohibition=1"));
  EXPECT_TRUE(logged("macro-interface-prohibition=0"));
  // The circle about the origin turned a quarter about (1, 2) of its view:
  // about (3, 1) now.
  GkRect extent;
  ASSERT_TRUE(api_core::GetObjectsGabarit(LibCECoreFunc::GetObjectDescriptor(tvapi::IAPIObjectPtr(stored)), extent));
  // From the centre (1, 2) the origin lies at (-1, -2); a quarter turn makes that (2, -1), which
  // is the point (3, 1). With radius 3 the extent is 0 to 6 and -2 to 4, in view coordinates,
  // without the view's offset of 10.
  EXPECT_NEAR(extent.left, 0, 1e-6);
  EXPECT_NEAR(extent.bottom, -2, 1e-6);
  EXPECT_NEAR(extent.right, 6, 1e-6);
  EXPECT_NEAR(extent.top, 4, 1e-6);
  // A null object must simply be passed over; the test expects no more than that the call returns.
  SLWrapperLT::Rotate(tvapi::IAPIObjectPtr(), 1, 2, 90);
}

TEST_F(WrapperCurvesTest, AViewTurnsOnTheSheetAboutTheCentre) {
  LibFunc::GeActiveView()->SetX(10);
  tvapi::IViewPtr view =
      tvapi::ITarvenDocument2DPtr(document_)->GetViewsAndLayersManager()->GetViews()->Add();
  ASSERT_TRUE(view);
  view->SetX(100);
  view->SetY(0);
  view->SetScale(2);
  // The view's origin (100, 0) lies 90 to the right of the centre (10, 0), so a quarter turn puts
  // it 90 above, at (10, 90). Scale plays no part in this.
  SLWrapperLT::Rotate(tvapi::IAPIObjectPtr(view), 0, 0, 90);
  // About the sheet point (10, 0).
  EXPECT_NEAR(view->GetX(), 10, 1e-9);
  EXPECT_NEAR(view->GetY(), 90, 1e-9);
  EXPECT_NEAR(view->GetAngle(), 90, 1e-9);
  EXPECT_EQ(view->GetScale(), 2);
  // A view is turned through its own position and angle, not through the temporary group used for
  // drawn objects.
  EXPECT_FALSE(logged("rotate-group"));
}

TEST_F(WrapperCurvesTest, SegmentsAreFlattenedThroughTheCurrentMatrix) {
  // Equal ends are refused even before any matrix has been pushed.
  EXPECT_EQ(wrapper_.CreateLineSeg({1, 2, 3}, {1, 2, 3}, true), nullptr);
  // Seen along X, a segment along X is a point of the sheet.
  wrapper_.AddMtrWLT(10, 0, 0, 0, 2, 2, 2);
  std::unique_ptr<GkCurve> flat(wrapper_.CreateLineSeg({0, 0, 0}, {1, 1, 5}, true));
  ASSERT_TRUE(flat);
  EXPECT_NEAR(flat->StartPoint().x, 10, 1e-12);
  EXPECT_NEAR(flat->EndPoint().x, 12, 1e-12);
  EXPECT_NEAR(flat->EndPoint().y, 2, 1e-12);
  std::unique_ptr<GkCurve> plain(wrapper_.CreateLineSeg({0, 0, 0}, {1, 1, 5}, false));
  ASSERT_TRUE(plain);
  EXPECT_NEAR(plain->EndPoint().x, 1, 1e-12);
  // The ends differ in space by 5 along Z, but both flatten to (10, 0), so the length has to be
  // judged after flattening.
  EXPECT_EQ(wrapper_.CreateLineSeg({0, 0, 0}, {0, 0, 5}, true), nullptr);
  wrapper_.DelMtrWLT();
  // Null is not reported as degenerate, so a caller has to test for null separately.
  EXPECT_FALSE(SLWrapperLT::IsDegenerate(nullptr));
  // A length of 1e-5 already counts as degenerate, so the limit lies above exact zero.
  GkLineSegment shortOne({0, 0}, {1e-5, 0});
  EXPECT_TRUE(SLWrapperLT::IsDegenerate(&shortOne));
}

// A contour needs the end of one segment to meet the start of the next. The cases give the
// touching ends in the four possible directions, and the result must start at (0, 0) and continue
// from (1, 0) in each of those four.
TEST_F(WrapperCurvesTest, ContoursJoinEndToStart) {
  const struct {
    GkCartPoint lastFrom, lastTo, from, to;
    // The ends of both segments once joined.
    GkCartPoint lastStart, newStart;
  } cases[] = {
      // The natural join.
      {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {0, 0}, {1, 0}},
      // The new segment runs backwards.
      {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {0, 0}, {1, 0}},
      // The last segment runs backwards.
      {{1, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 0}, {1, 0}},
      // Both run backwards.
      {{1, 0}, {0, 0}, {2, 0}, {1, 0}, {0, 0}, {1, 0}},
      // A tie: nothing turns.
      {{0, 0}, {1, 0}, {0, 5}, {1, 5}, {0, 0}, {0, 5}},
  };
  // In the tie, start to start and end to end are both 5 apart, and end to start is about 5.1.
  // Neither turn is better than the other, so both segments keep their direction.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.from.x * 10 + k.lastFrom.x);
    GkContour contour(new GkLineSegment(k.lastFrom, k.lastTo));
    ASSERT_TRUE(SLWrapperLT::AddCurveWithCheck(contour, new GkLineSegment(k.from, k.to)));
    ASSERT_EQ(contour.GetSegmentsCount(), 2u);
    EXPECT_EQ(contour.GetSegment(0)->StartPoint(), k.lastStart);
    EXPECT_EQ(contour.GetSegment(1)->StartPoint(), k.newStart);
  }
  GkContour empty;
  // With no earlier segment there is nothing to join to, so the first one keeps its direction.
  ASSERT_TRUE(SLWrapperLT::AddCurveWithCheck(empty, new GkLineSegment({2, 0}, {1, 0})));
  EXPECT_EQ(empty.GetSegment(0)->StartPoint(), GkCartPoint(2, 0));
  // A contour that comes back to its start is closed.
  GkContour square(new GkLineSegment({0, 0}, {1, 0}));
  SLWrapperLT::AddCurveWithCheck(square, new GkLineSegment({1, 0}, {1, 1}));
  // The contour has reached (1, 1), and this side is given from (0, 1) to (1, 1). It must be
  // turned to end at (0, 1), or the last side could not lead back to (0, 0).
  SLWrapperLT::AddCurveWithCheck(square, new GkLineSegment({0, 1}, {1, 1}));
  EXPECT_FALSE(square.IsClosed());
  SLWrapperLT::AddCurveWithCheck(square, new GkLineSegment({0, 1}, {0, 0}));
  EXPECT_TRUE(square.IsClosed());
}

TEST_F(WrapperCurvesTest, AWorldCopyIsTheEntityUnderTheCurrentMatrix) {
  std::unique_ptr<QVDbDatabase> db = imptest::newDrawing();
  QVDbObjectId id;
  imptest::modelSpace(*db)->appendAcDbEntity(id, new QVDbLine(QVGePoint3d(1, 0, 0), QVGePoint3d(2, 0, 0)));
  OdDbObjectPtr opened = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
  OdSmartPtr<OdDbEntity> line(dynamic_cast<OdDbEntity*>(opened.get()));
  ASSERT_TRUE(line);
  // A quarter turn takes the start (1, 0) to (0, 1), and the offset (10, 20) then makes it (10,
  // 21). The turn comes before the move.
  wrapper_.AddMtrWLT(10, 20, 0, 90, 1, 1, 1);
  // The copy has to be made while the matrix is current; removing the matrix afterwards does not
  // change the copy.
  OdSmartPtr<OdDbEntity> copy = wrapper_.GetWCSCopy(line);
  wrapper_.DelMtrWLT();
  ASSERT_TRUE(copy);
  auto* moved = dynamic_cast<QVDbLine*>(copy->engineObject());
  ASSERT_NE(moved, nullptr);
  EXPECT_NEAR(moved->startPoint().x, 10, 1e-12);
  EXPECT_NEAR(moved->startPoint().y, 21, 1e-12);
  // The test frees the engine object behind the copy itself.
  delete copy->engineObject();
  EXPECT_FALSE(wrapper_.GetWCSCopy(OdSmartPtr<OdDbEntity>()));
}

TEST_F(WrapperCurvesTest, GroupsAreClosedClearedAndFound) {
  // The group is open from here until EndGroupWLT, so the point created next lands in it; that is
  // why the group later holds one object.
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  ASSERT_TRUE(group);
  tvapi::IPointPtr point = LibFunc::Point(1, 2, tvapi::tvDotPoint);
  EXPECT_TRUE(SLWrapperLT::ExistObjWLT(group));
  SLWrapperLT::EndGroupWLT(group);
  EXPECT_TRUE(logged("group-close"));
  EXPECT_EQ(group->GetObjects({tvapi::tvAllObj}).size(), 1u);
  // Clearing deletes the members and does not merely release them: the point is no longer valid
  // afterwards.
  EXPECT_TRUE(SLWrapperLT::ClearGroupWLT(group));
  EXPECT_TRUE(group->GetObjects({tvapi::tvAllObj}).empty());
  EXPECT_FALSE(point->IsValid());
  EXPECT_FALSE(SLWrapperLT::ClearGroupWLT(tvapi::IDrawingGroupPtr()));
  EXPECT_FALSE(SLWrapperLT::ExistObjWLT(tvapi::IDrawingGroupPtr()));
}

}  // namespace

// The wrapper's curves: curve styles with their dashes, layers, colourings
// from boundary curves, flattened 3D curves, contours chained end to start,
// and groups.
#include "ACADRead/Wraplt.h"
#include "LibFunc/LibFunk.h"
#include "support/DrawingMaker.h"
#include "support/ImportFixture.h"

#include <QV/Wrapper/WrapHelper.h>

#include <gmk/GkArc.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkLine.h>

#include <memory>

namespace {

class WrapperCurvesTest : public imptest::ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    document_ = GetTarvenApplication()->GetDocuments()->Add(tvapi::tvDocumentFragment, true);
    LibFunc::Doc2DDispatcher::GetDocDisp().Init();
  }
  void TearDown() override {
    LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
    document_.reset();
    ImportTest::TearDown();
  }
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
  wrapper_.AddMtrWLT(0, 0, 0, 0, 2, 2, 2);
  const struct {
    bool needScale;
    std::vector<double> strokes;
  } cases[] = {{true, {10, 4}}, {false, {5, 2}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.needScale);
    const int32_t number = wrapper_.AddCurveStyle(dashed(5, 2), k.needScale);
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
  wrapper_.DelMtrWLT();
}

TEST_F(WrapperCurvesTest, MissingStylesGiveZeroAndMinusOne) {
  EXPECT_EQ(wrapper_.SetCurveStyleParam(tvapi::ICurveStylePtr(), dashed(1, 1), false), -1);
  CurveStyleProp read;
  EXPECT_FALSE(wrapper_.GetCurveStyleParam(read, 0x7FFF));
  document_->Close(tvapi::tdDoNotSaveChanges);
  LibFunc::Doc2DDispatcher::GetDocDisp().Reset();
  EXPECT_EQ(wrapper_.AddCurveStyle(dashed(1, 1), false), 0);
}

TEST_F(WrapperCurvesTest, LongStyleNamesAreCut) {
  CurveStyleProp style = dashed(1, 1);
  style.m_name = std::wstring(200, L'n');
  style.m_curveType = tvCSTSoldLine;
  const int32_t number = wrapper_.AddCurveStyle(style, false);
  CurveStyleProp read;
  ASSERT_TRUE(wrapper_.GetCurveStyleParam(read, number));
  EXPECT_EQ(read.m_name.size(), 127u);
  EXPECT_TRUE(read.m_pattern.empty());
}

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
    LibFunc::GeActiveView()->SetCurrentLayerNumber(0);
  }
}

TaCurve* circle(double radius) { return new TaCurve(new GkArc(GkCartPoint(0, 0), radius), WsStyleId(uint16_t(1))); }

TEST_F(WrapperCurvesTest, AColouringTakesClosedBoundariesOnly) {
  std::vector<TaCurve*> boundaries = {circle(5), nullptr,
                                      new TaCurve(new GkLineSegment({0, 0}, {1, 0}), WsStyleId(uint16_t(1))),
                                      circle(1e-6), circle(2)};
  TaCurve* open = boundaries[2];
  TaCurve* tiny = boundaries[3];
  std::unique_ptr<MdHatch> colouring(wrapper_.tvColoring(-1, boundaries));
  ASSERT_TRUE(colouring);
  EXPECT_EQ(colouring->GetColor(), 0xFE000000u);
  EXPECT_EQ(colouring->GetBoundaryCount(), 2u);
  EXPECT_EQ(colouring->GetRebuildCount(), 1);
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

TEST_F(WrapperCurvesTest, ColouringNeedsAView) {
  document_->Close(tvapi::tdDoNotSaveChanges);
  std::vector<TaCurve*> boundaries = {circle(1)};
  EXPECT_EQ(wrapper_.tvColoring(1, boundaries), nullptr);
  ASSERT_NE(boundaries[0], nullptr);
  delete boundaries[0];
}

TEST_F(WrapperCurvesTest, SegmentsAreFlattenedThroughTheCurrentMatrix) {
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
  EXPECT_EQ(wrapper_.CreateLineSeg({0, 0, 0}, {0, 0, 5}, true), nullptr);
  wrapper_.DelMtrWLT();
  EXPECT_FALSE(SLWrapperLT::IsDegenerate(nullptr));
  GkLineSegment shortOne({0, 0}, {1e-5, 0});
  EXPECT_TRUE(SLWrapperLT::IsDegenerate(&shortOne));
}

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
  for (const auto& k : cases) {
    SCOPED_TRACE(k.from.x * 10 + k.lastFrom.x);
    GkContour contour(new GkLineSegment(k.lastFrom, k.lastTo));
    ASSERT_TRUE(SLWrapperLT::AddCurveWithCheck(contour, new GkLineSegment(k.from, k.to)));
    ASSERT_EQ(contour.GetSegmentsCount(), 2u);
    EXPECT_EQ(contour.GetSegment(0)->StartPoint(), k.lastStart);
    EXPECT_EQ(contour.GetSegment(1)->StartPoint(), k.newStart);
  }
  GkContour empty;
  ASSERT_TRUE(SLWrapperLT::AddCurveWithCheck(empty, new GkLineSegment({2, 0}, {1, 0})));
  EXPECT_EQ(empty.GetSegment(0)->StartPoint(), GkCartPoint(2, 0));
  // A contour that comes back to its start is closed.
  GkContour square(new GkLineSegment({0, 0}, {1, 0}));
  SLWrapperLT::AddCurveWithCheck(square, new GkLineSegment({1, 0}, {1, 1}));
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
  wrapper_.AddMtrWLT(10, 20, 0, 90, 1, 1, 1);
  OdSmartPtr<OdDbEntity> copy = wrapper_.GetWCSCopy(line);
  wrapper_.DelMtrWLT();
  ASSERT_TRUE(copy);
  auto* moved = dynamic_cast<QVDbLine*>(copy->engineObject());
  ASSERT_NE(moved, nullptr);
  EXPECT_NEAR(moved->startPoint().x, 10, 1e-12);
  EXPECT_NEAR(moved->startPoint().y, 21, 1e-12);
  delete copy->engineObject();
  EXPECT_FALSE(wrapper_.GetWCSCopy(OdSmartPtr<OdDbEntity>()));
}

TEST_F(WrapperCurvesTest, GroupsAreClosedClearedAndFound) {
  tvapi::IDrawingGroupPtr group = LibFunc::Group(true);
  ASSERT_TRUE(group);
  tvapi::IPointPtr point = LibFunc::Point(1, 2, tvapi::tvDotPoint);
  EXPECT_TRUE(SLWrapperLT::ExistObjWLT(group));
  SLWrapperLT::EndGroupWLT(group);
  EXPECT_TRUE(logged("group-close"));
  EXPECT_EQ(group->GetObjects({tvapi::tvAllObj}).size(), 1u);
  EXPECT_TRUE(SLWrapperLT::ClearGroupWLT(group));
  EXPECT_TRUE(group->GetObjects({tvapi::tvAllObj}).empty());
  EXPECT_FALSE(point->IsValid());
  EXPECT_FALSE(SLWrapperLT::ClearGroupWLT(tvapi::IDrawingGroupPtr()));
  EXPECT_FALSE(SLWrapperLT::ExistObjWLT(tvapi::IDrawingGroupPtr()));
}

}  // namespace

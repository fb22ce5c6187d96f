// Multilines of the core: base segments it takes and refuses, element lines
// mitred at the base line's corners, what it decomposes into.
#include <tarven/MdGeoMultiline.h>

#include <gmk/GkLine.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds multilines from base segments and checks the element lines that run beside them.
// overCorners() joins the given points into a base line with two elements, at 1 and -1 from it in
// styles 1 and 2, and closes it on request. Base segments have to go in first, then Rebuild()
// makes the element contours, and after that they can be read or decomposed.
std::unique_ptr<MdGeoMultiline> overCorners(const std::vector<GkCartPoint>& points, bool closed = false) {
  auto multiline = std::make_unique<MdGeoMultiline>();
  multiline->AddRadius(1, WsStyleId(1, WsStyleId::cs_system), true);
  multiline->AddRadius(-1, WsStyleId(2, WsStyleId::cs_system), true);
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    EXPECT_TRUE(multiline->AddBaseSegment(new GkLineSegment(points[i], points[i + 1]), {}, WsStyleId(), false, true));
  if (closed) {
    EXPECT_TRUE(multiline->SetClosed(true, WsStyleId(), nullptr));
  }
  return multiline;
}

TEST(MdGeoMultiline, TakesOnlyStraightSegmentsThatContinueTheBaseLine) {
  MdGeoMultiline multiline;
  auto* first = new GkLineSegment({0, 0}, {10, 0});
  EXPECT_TRUE(multiline.AddBaseSegment(first, {}, WsStyleId(), false, true));
  // Refused segments stay with the caller, so these two live on the stack, while the accepted one
  // is made with new and handed over. This one leaves a gap of 1 after (10, 0); the next has no
  // length.
  GkLineSegment apart({11, 0}, {12, 0});
  EXPECT_FALSE(multiline.AddBaseSegment(&apart, {}, WsStyleId(), false, true));
  GkLineSegment point({10, 0}, {10, 0});
  EXPECT_FALSE(multiline.AddBaseSegment(&point, {}, WsStyleId(), false, true));
  EXPECT_EQ(multiline.GetBaseSegmentCount(), 1u);
  // A single straight segment cannot be closed.
  EXPECT_FALSE(multiline.SetClosed(true, WsStyleId(), nullptr));
}

TEST(MdGeoMultiline, ElementLinesMeetAtTheCorners) {
  // The element at 1 runs inside the corners: y = 1 and x = 9 meet at (9, 1). Open, it starts
  // square to the base at (0, 1); closed, the added side gives x = 1, and the start moves to (1,
  // 1).
  struct {
    bool closed;
    GkCartPoint start, corner;
  } cases[] = {{false, {0, 1}, {9, 1}}, {true, {1, 1}, {9, 1}}};
  for (const auto& c : cases) {
    auto multiline = overCorners({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, c.closed);
    ASSERT_TRUE(multiline->Rebuild());
    ASSERT_EQ(multiline->GetElementContourCount(), 2u);
    const GkContour* left = multiline->GetElementContour(0)->GetContour();
    ASSERT_EQ(left->GetSegmentsCount(), c.closed ? 4u : 3u);
    EXPECT_NEAR(left->PointOn(0).DistanceTo(c.start), 0, 1e-12) << c.closed;
    EXPECT_NEAR(left->PointOn(1).DistanceTo(c.corner), 0, 1e-12) << c.closed;
    EXPECT_EQ(left->IsClosed(), c.closed);
    EXPECT_EQ(multiline->GetElementContour(1)->GetStyle().value, WsStyleId(2, WsStyleId::cs_system).value);
  }
}

TEST(MdGeoMultiline, DecomposesIntoElementSegmentsAndLinearTips) {
  auto multiline = overCorners({{0, 0}, {10, 0}});
  std::vector<TaCurve*> curves;
  // Before Rebuild() there are no element lines to decompose, so the call fails.
  EXPECT_FALSE(multiline->Decompose(curves));
  multiline->Rebuild();
  multiline->SetBegEndTipType(mtt_LinearTip, true, 0);
  multiline->SetBegEndTipType(mtt_ArcTip, false, 25);
  ASSERT_TRUE(multiline->Decompose(curves));
  // Two element lines, then the tip at the beginning and the tip at the end.
  ASSERT_EQ(curves.size(), 4u);
  double length = 0;
  curves[2]->GetCurve()->GetLength(length);
  // The linear tip joins the elements at 1 and -1, hence the length of 2.
  EXPECT_NEAR(length, 2, 1e-12);
  EXPECT_EQ(curves[3]->GetType(), ot_arc);
  // The curves given out by Decompose() are the caller's to delete.
  for (TaCurve* curve : curves)
    delete curve;
}

}  // namespace

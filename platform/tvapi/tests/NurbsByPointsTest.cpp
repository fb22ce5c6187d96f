// The core's re-approximation of a curve by a cubic NURBS through points of
// it: the ends and the points between kept, closed curves closed, nothing
// made of what is no curve.
#include <tarven/Core2D.h>

#include <gmk/GkArc.h>
#include <gmk/GkItem.h>
#include <gmk/GkLine.h>
#include <gmk/Math.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

TEST(NurbsByPoints, AnOpenCurveKeepsItsEndsAndItsShape) {
  const GkArc half(GkPlacement(), 10, 10, 0, Math::PI);
  std::unique_ptr<TaCurve> made(CreateNURBSByPoints(half.Duplicate(), WsStyleId(uint16_t(3)), 0, 0, 0.1));
  ASSERT_TRUE(made);
  ASSERT_FALSE(made->IsEmpty());
  EXPECT_EQ(made->GetStyle().value, 3);
  const GkCurve& curve = *made->GetCurve();
  EXPECT_EQ(curve.Type(), pt_Nurbs);
  EXPECT_TRUE(curve.StartPoint().IsEqual(half.StartPoint(), 1e-9));
  EXPECT_TRUE(curve.EndPoint().IsEqual(half.EndPoint(), 1e-9));
  for (double t : {0.13, 0.5, 0.77}) {
    const GkCartPoint p = curve.PointOn(curve.GetTMin() + t * (curve.GetTMax() - curve.GetTMin()));
    EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-4) << t;
  }
}

TEST(NurbsByPoints, AClosedCurveStaysClosed) {
  std::unique_ptr<TaCurve> made(CreateNURBSByPoints(new GkArc(GkCartPoint(5, 5), 2), WsStyleId(), 0, 0, 0.1));
  ASSERT_TRUE(made);
  ASSERT_FALSE(made->IsEmpty());
  EXPECT_TRUE(made->GetCurve()->StartPoint().IsEqual(made->GetCurve()->EndPoint(), 1e-9));
}

TEST(NurbsByPoints, NoCurveMakesNothing) {
  EXPECT_EQ(CreateNURBSByPoints(nullptr, WsStyleId(), 0, 0, 0.1), nullptr);
  std::unique_ptr<TaCurve> point(
      CreateNURBSByPoints(new GkLineSegment({1, 1}, {1, 1}), WsStyleId(), 0, 0, 0.1));
  ASSERT_TRUE(point);
  EXPECT_TRUE(point->IsEmpty());
}

// A step far below the curve's size is bounded, not followed point by point.
TEST(NurbsByPoints, TinyStepsAreBounded) {
  std::unique_ptr<TaCurve> made(
      CreateNURBSByPoints(new GkLineSegment({0, 0}, {1e9, 0}), WsStyleId(), 0, 0, 1e-6));
  ASSERT_TRUE(made);
  ASSERT_FALSE(made->IsEmpty());
  EXPECT_TRUE(made->GetCurve()->EndPoint().IsEqual(GkCartPoint(1e9, 0), 1e-3));
}

}  // namespace

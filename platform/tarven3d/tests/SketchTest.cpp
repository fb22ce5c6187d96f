// The 3D core's sketches hand their curves as the legacy curves take them:
// sketch elements owned by the sketch whose kernel curve is the 2D curve on
// the sketch's plane, answering its curve on a surface.
#include <tarven3d/core/Sketch.h>

#include <gmk/GkArc.h>
#include <gmk/GkLine.h>
#include <gmk/GkSurfaces.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a sketch on an upright plane from a two-line contour and a loose arc, then reads it back
// through the interfaces QueryAs finds on the sketch object and on each curve object. Each curve
// is followed to its owner, to its space curve, and on to the 2D curve and plane behind that. The
// live counts taken first are compared again only after the inner block has destroyed the sketch
// and its curves, so anything leaked on the way fails the test.
TEST(Sketch, CurvesAnswerTheir2DCurveOnTheSketchsPlane) {
  const long items = GkRefItem::LiveCount(), objects = FakeModelObject::LiveCount();
  {
    // Sketch x runs along world x and sketch y along world z, so a 2D point (x, y) lands at (x, 0,
    // 2 + y).
    const GkPlacement3D front(GkCartPoint3D(0, 0, 2), GkVector3D(1, 0, 0), GkVector3D(0, 0, 1));
    SketchModel sketch(400, front);
    GkContour outer;
    outer.AddSegment(new GkLineSegment(GkCartPoint(0, 0), GkCartPoint(4, 0)));
    outer.AddSegment(new GkLineSegment(GkCartPoint(4, 0), GkCartPoint(4, 3)));
    const std::vector<FakeModelObject*> contour = sketch.AddContour(outer);
    FakeModelObject* loose = sketch.AddCurve(GkArc(GkCartPoint(1, 1), 1));
    ASSERT_EQ(contour.size(), 2u);
    ASSERT_NE(loose, nullptr);

    const auto* sketchPart = QueryAs<IfSketch>(sketch.Object(), coreid::Sketch);
    const auto* contours = QueryAs<IfSketchContours>(sketch.Object(), coreid::SketchContours);
    const auto* plane = QueryAs<IfSurfaceFace>(sketch.Object(), coreid::SurfaceFace);
    ASSERT_TRUE(sketchPart && contours && plane);
    EXPECT_EQ(contours->contours.Count(), 1u) << "the loose curve is no contour";
    EXPECT_EQ(sketchPart->GetSegmentObject(0, 1), contour[1]);
    GkPlacement3D placement;
    ASSERT_TRUE(plane->GetPlacement(placement));
    EXPECT_TRUE(placement.GetOrigin().IsEqual(front.GetOrigin(), 1e-12));

    for (FakeModelObject* curve : {contour[0], contour[1], loose}) {
      ASSERT_NE(QueryAs<IfSketchCurve>(curve, coreid::SketchCurve), nullptr);
      const auto* element = QueryAs<IfSketchElement>(curve, coreid::SketchElement);
      ASSERT_NE(element, nullptr);
      EXPECT_EQ(element->GetOwner(0), sketch.Object());
      const auto* any = QueryAs<IfAnyCurve>(curve, coreid::AnyCurve);
      ASSERT_TRUE(any && any->GetCurve());
      std::unique_ptr<GkCurve> flat;
      std::unique_ptr<GkSurface> surface;
      ASSERT_TRUE(any->GetCurve()->GetSurfaceCurve(flat, surface, 0));
      const auto* on = dynamic_cast<const GkPlane*>(surface.get());
      ASSERT_NE(on, nullptr);
      // Unit normals pointing the same way give 1; a flipped plane would give -1 and fail.
      EXPECT_NEAR(on->GetPlacement().GetAxisZ().Dot(front.GetAxisZ()), 1, 1e-12);
      // The space curve is the 2D curve placed on the plane.
      const GkCartPoint q = flat->PointOn(flat->GetTMax());
      EXPECT_TRUE(any->GetCurve()->EndPoint().IsEqual(front.PointFrom(q.x, q.y), 1e-12));
    }
    // Checked against plain numbers, without PointFrom: the second line ends at 2D (4, 3), whose
    // height is 2 + 3 = 5.
    const GkCartPoint3D corner = QueryAs<IfAnyCurve>(contour[1], coreid::AnyCurve)->GetCurve()->EndPoint();
    EXPECT_TRUE(corner.IsEqual(GkCartPoint3D(4, 0, 5), 1e-12));
  }
  EXPECT_EQ(GkRefItem::LiveCount(), items);
  EXPECT_EQ(FakeModelObject::LiveCount(), objects);
}

}  // namespace

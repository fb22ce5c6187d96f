// Space curves and their flat images: points at parameters, NURBS made
// through points, clamping and unclamping, and images exact under affine maps.
#include "support/Near.h"

#include <gmk/GkArc.h>
#include <gmk/GkCurves3D.h>
#include <gmk/GkIntersect.h>
#include <gmk/GkPlacement.h>
#include <gmk/GkPolyCurve.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using gmktest::Near;

namespace {

// An empty weight array makes the curve non-rational. The order is the degree plus one, and the
// knots number points plus order: four points at order 4 take eight. A failed Init is recorded but
// the curve is still returned, and the caller owns it.
GkNurbs3D* nurbs3D(int order, SArray<GkCartPoint3D> points, SArray<double> knots) {
  auto* n = new GkNurbs3D();
  EXPECT_TRUE(n->Init(order, false, points, SArray<double>(), knots));
  return n;
}

// One row of the table: a maker that gives a new curve, owned by the caller, a parameter, and the
// point and first derivative expected there.
struct SpaceCase {
  const char* what;
  std::function<GkCurve3D*()> make;
  double t;
  GkCartPoint3D point;
  GkVector3D derivative;
};

TEST(GkCurve3D, PointsAndDerivativesOfEachKind) {
  // The expected values follow from each kind's parameters. A polyline counts one unit per edge,
  // so 1.5 is the middle of its second edge and the derivative is that whole edge, (4, 0, 0). The
  // circle's second axis is normal × first axis = (0, 0, 1), so π/2 lies at (1, 0, 0) + 2·(0, 0,
  // 1). The cubic at 1/2 weighs its points 1/8, 3/8, 3/8, 1/8, giving x = 3/8 + 6/8 + 3/8 = 1.5.
  const SpaceCase cases[] = {
      {"segment", [] { return new GkLineSegment3D({0, 0, 0}, {2, 4, 4}); }, 0.25, {0.5, 1, 1}, {2, 4, 4}},
      {"circle in the xz plane",
       [] { return GkArc3D::Create({1, 0, 0}, {0, -1, 0}, {1, 0, 0}, 2, 2, Math::PI2); }, Math::PI / 2,
       {1, 0, 2}, {-2, 0, 0}},
      {"polyline", [] { return new GkPolyline3D({{0, 0, 0}, {0, 0, 3}, {4, 0, 3}}); }, 1.5, {2, 0, 3}, {4, 0, 0}},
      {"cubic NURBS", [] { return nurbs3D(4, {{0, 0, 0}, {1, 1, 1}, {2, 1, -1}, {3, 0, 0}}, {0, 0, 0, 0, 1, 1, 1, 1}); },
       0.5, {1.5, 0.75, 0}, {3, 0, -1.5}},
      // The three-point spline: from p0 at 0 with p1 − p0 to p2 at 3 with p2 − p1.
      {"Hermite", [] { return GkHermit3D::Create({0, 0, 0}, 0, {3, 3, 0}, {6, 0, 0}, 3, {3, -3, 0}); }, 1.5,
       {3, 2.25, 0}, {1.5, 0, 0}},
  };
  for (const SpaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<GkCurve3D> curve(c.make());
    ASSERT_TRUE(curve);
    EXPECT_TRUE(Near(curve->PointOn(c.t), c.point, 1e-9));
    EXPECT_TRUE(Near(curve->FirstDer(c.t), c.derivative, 1e-9));
    // Inverse changes a curve in place, so a duplicate is turned and the original stays as the
    // reference.
    std::unique_ptr<GkCurve3D> reversed(curve->Duplicate());
    reversed->Inverse();
    EXPECT_TRUE(Near(reversed->StartPoint(), curve->EndPoint(), 1e-9));
  }
  std::unique_ptr<GkHermit3D> hermite(GkHermit3D::Create({0, 0, 0}, 0, {3, 3, 0}, {6, 0, 0}, 3, {3, -3, 0}));
  // The end tangents come back as given, per unit of parameter and not scaled by the span of 3. At
  // the middle that gives y = 3/8 · (3 - (-3)) = 2.25, the value in the table above.
  EXPECT_TRUE(Near(hermite->FirstDer(0), {3, 3, 0}, 1e-12));
  EXPECT_TRUE(Near(hermite->FirstDer(3), {3, -3, 0}, 1e-12));
  // Both ends sit at parameter 1. With no span between them there is no curve, and Create returns
  // null.
  EXPECT_EQ(GkHermit3D::Create({0, 0, 0}, 1, {1, 0, 0}, {1, 0, 0}, 1, {1, 0, 0}), nullptr);
}

// Goes in two steps: DefineThroughPointsParams gives each point a parameter, then CreateThrough
// builds a curve that meets each point at exactly that parameter. These are points to pass
// through, not control points.
TEST(GkNurbs3D, ThroughPointsPassesThemAtTheirParameters) {
  const SArray<GkCartPoint3D> points{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {5, 1, 1}, {6, 0, 0}};
  for (GkeSplineParamType type : {spt_ChordLength, spt_Centripetal, spt_EquallySpaced}) {
    SCOPED_TRACE(type);
    SArray<double> parameters;
    DefineThroughPointsParams(points, type, false, parameters);
    ASSERT_EQ(parameters.Count(), points.Count());
    // Whatever the spacing rule, the parameters of an open run start at 0 and end at 1 exactly;
    // the rules differ only in where they put the points between.
    EXPECT_EQ(parameters[0], 0);
    EXPECT_EQ(parameters[4], 1);
    std::unique_ptr<GkNurbs3D> curve(GkNurbs3D::CreateThrough(4, false, points, parameters));
    ASSERT_TRUE(curve);
    for (std::size_t i = 0; i < points.Count(); ++i)
      EXPECT_TRUE(Near(curve->PointOn(parameters[i]), points[i], 1e-9)) << i;
  }
  // Closed: back to the first point.
  SArray<double> parameters;
  // The closing flag has to be given to both calls. The list does not repeat its first point; the
  // curve itself returns there.
  DefineThroughPointsParams(points, spt_ChordLength, true, parameters);
  std::unique_ptr<GkNurbs3D> closed(GkNurbs3D::CreateThrough(4, true, points, parameters));
  ASSERT_TRUE(closed);
  EXPECT_TRUE(closed->IsClosed());
  EXPECT_TRUE(Near(closed->EndPoint(), points[0], 1e-9));
  // Parameters that do not grow make no curve.
  EXPECT_EQ(GkNurbs3D::CreateThrough(4, false, points, SArray<double>{0, 0.5, 0.5, 0.7, 1}), nullptr);
}

// Works on copies, since UnClamped changes the curve in place: true takes the repeated end knots
// away, false brings clamped ends back. The untouched original gives the points to compare with.
TEST(GkNurbs3D, ClampingAndUnclampingKeepTheCurve) {
  std::unique_ptr<GkNurbs3D> curve(
      nurbs3D(4, {{0, 0, 0}, {1, 3, 0}, {3, 4, 1}, {5, 3, 2}, {7, 0, 1}, {8, 1, 0}}, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}));
  GkNurbs3D unclamped(*curve);
  unclamped.UnClamped(true);
  EXPECT_FALSE(unclamped.IsClamped());
  GkNurbs3D clamped(unclamped);
  clamped.UnClamped(false);
  EXPECT_TRUE(clamped.IsClamped());
  // A step of 0.25 is exact in binary, so the loop really reaches 3 and tests both ends of the
  // range as well as the inner knots 1 and 2.
  for (double t = 0; t <= 3; t += 0.25) {
    EXPECT_TRUE(Near(unclamped.PointOn(t), curve->PointOn(t), 1e-9)) << t;
    EXPECT_TRUE(Near(clamped.PointOn(t), curve->PointOn(t), 1e-9)) << t;
  }
  GkNurbs3D unit(*curve);
  // Moves the range from 0..3 to 0..1 without changing the shape, so 0.5 on the new range is 1.5
  // on the old.
  ASSERT_TRUE(unit.SetLimitParam(0, 1));
  EXPECT_EQ(unit.GetTMax(), 1);
  EXPECT_TRUE(Near(unit.PointOn(0.5), curve->PointOn(1.5), 1e-12));
  // Periodic from its control points when closed and given no knots.
  std::unique_ptr<GkNurbs3D> ring(
      GkNurbs3D::Create(4, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, true));
  ASSERT_TRUE(ring);
  EXPECT_TRUE(ring->IsClosed());
  // Equal tangents at both ends of the range show that the ring passes its joint smoothly, not
  // merely that its ends meet.
  EXPECT_TRUE(Near(ring->FirstDer(ring->GetTMin()), ring->FirstDer(ring->GetTMax()), 1e-9));
}

// Turns by 60° about axis 0, which tips the xy plane out of the view. Lengths across that axis
// shrink by cos 60° = 1/2 when seen along z.
GkMatrix3D tilt() {
  GkMatrix3D m;
  m.Rotate(0, Math::PI / 3);
  return m;
}

// The stretch in x makes an ellipse of a circle, so radii cannot simply be copied to the image.
// The shift of 7 in z must leave no trace, as only x and y are kept.
GkMatrix3D scaledAndMoved() {
  GkMatrix3D m;
  m.ScaleX(2);
  m.Rotate(2, 0.4);
  m.Move(5, -3, 7);
  return m;
}

// Changes handedness: a counter-clockwise arc has a clockwise image, while its start must remain
// its start.
GkMatrix3D mirror() {
  GkMatrix3D m;
  m.ScaleY(-1);
  return m;
}

TEST(GetFlatCurve, ImagesAreTheTransformedPointsSeenAlongZ) {
  const std::function<GkCurve3D*()> makers[] = {
      [] { return new GkLineSegment3D({0, 0, 0}, {2, 4, 4}); },
      [] { return GkArc3D::Create({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, 3, 3, Math::PI2); },
      [] { return new GkArc3D(GkArc3D(GkPlacement3D({0, 0, 1}, GkVector3D(1, 1, 0), GkVector3D(-1, 1, 1)), 4, 2,
                                      Math::PI2),
                              0.5, 2.5, -1, GkDimAccuracy::threeDimAcc); },
      [] { return new GkPolyline3D({{0, 0, 0}, {0, 1, 3}, {4, 2, 3}}, true); },
      [] { return nurbs3D(3, {{0, 0, 0}, {1, 2, 3}, {3, 1, 1}, {4, 4, 0}}, {0, 0, 0, 0.4, 1, 1, 1}); },
      [] { return GkHermit3D::Create({0, 0, 0}, 0, {3, 3, 1}, {6, 0, 2}, 3, {3, -3, 0}); },
      [] {
        // The basis dies when this maker returns, so the trimmed curve must not depend on it
        // afterwards. The part runs forward from 5.5 to 1 across the seam at 2π, a span of 1 + 2π
        // - 5.5, about 1.78.
        std::unique_ptr<GkArc3D> ellipse(GkArc3D::Create({0, 0, 0}, {0, 1, 1}, {1, 0, 0}, 3, 1, Math::PI2));
        return new GkTrimmedCurve3D(*ellipse, 5.5, 1, 1);
      },
  };
  // Each of the four matrices meets each of the seven kinds, with a new curve for each pair. The
  // plain GkMatrix3D is the view straight along z.
  for (const GkMatrix3D& matrix : {GkMatrix3D(), tilt(), scaledAndMoved(), mirror()}) {
    for (const auto& make : makers) {
      std::unique_ptr<GkCurve3D> curve(make());
      SCOPED_TRACE(curve->Type());
      std::unique_ptr<GkCurve> flat(GetFlatCurve(*curve, matrix));
      ASSERT_TRUE(flat);
      // The reference, worked out without GetFlatCurve: take the point in space, transform it,
      // drop z.
      const auto image = [&matrix, &curve](double t) {
        GkCartPoint3D p = curve->PointOn(t);
        matrix.Transform(p);
        return p.XY();
      };
      // The ends are compared as points and in order, so an image that covers the right path but
      // runs backwards fails, which the distance check below would not notice.
      EXPECT_TRUE(Near(flat->StartPoint(), image(curve->GetTMin()), 1e-9));
      EXPECT_TRUE(Near(flat->EndPoint(), image(curve->GetTMax()), 1e-9));
      // Every point of the space curve has its image on the flat one.
      for (int k = 0; k <= 16; ++k) {
        // Seventeen samples, ends included. Distance is measured, not the point at the same
        // parameter, because the flat curve may be of another kind with its own parameters.
        const double t = curve->GetTMin() + (curve->GetTMax() - curve->GetTMin()) * k / 16;
        EXPECT_NEAR(flat->DistanceToPoint(image(t)), 0, 1e-7) << t;
      }
    }
  }
}

TEST(GetFlatCurve, ACircleSeenEdgeOnHasNoImage) {
  // The normal lies along y, so the view direction runs within the circle's plane and the circle
  // would collapse to a doubled line.
  std::unique_ptr<GkArc3D> upright(GkArc3D::Create({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 2, 2, Math::PI2));
  EXPECT_EQ(GetFlatCurve(*upright, GkMatrix3D()), nullptr);
  // A segment along z shrinks to a point: no image either.
  EXPECT_EQ(GetFlatCurve(GkLineSegment3D({1, 1, 0}, {1, 1, 5}), GkMatrix3D()), nullptr);
  // Tilted by 60°, the circle becomes an ellipse of half its height.
  std::unique_ptr<GkArc3D> circle(GkArc3D::Create({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2, 2, Math::PI2));
  std::unique_ptr<GkCurve> ellipse(GetFlatCurve(*circle, tilt()));
  ASSERT_TRUE(ellipse);
  // A cast to a reference throws if the image is no GkArc, which fails the test. Which radius is
  // the larger one is left open, so max and min pick 2 and 2·cos 60° = 1.
  const auto& arc = dynamic_cast<const GkArc&>(*ellipse);
  EXPECT_NEAR(std::max(arc.GetRadius1(), arc.GetRadius2()), 2, 1e-12);
  EXPECT_NEAR(std::min(arc.GetRadius1(), arc.GetRadius2()), 1, 1e-12);
}

TEST(GkContour3D, ItsImageIsTheContourOfItsSegmentsImages) {
  GkContour3D contour;
  contour.AddSegment(new GkLineSegment3D({0, 0, 0}, {4, 0, 1}));
  // Listed from (0, 4, 1) to (4, 0, 1), against the run of the contour. Adding it with false has
  // it followed backwards, from the first segment's end to the third one's start.
  contour.AddSegment(new GkLineSegment3D({0, 4, 1}, {4, 0, 1}), false);
  contour.AddSegment(new GkLineSegment3D({0, 4, 1}, {0, 0, 0}));
  EXPECT_TRUE(contour.CheckClosed(Math::LengthEps));
  std::unique_ptr<GkCurve> flat(GetFlatCurve(contour, GkMatrix3D()));
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->Type(), pt_Contour);
  EXPECT_TRUE(flat->IsClosed());
  double length = 0;
  ASSERT_TRUE(flat->GetLength(length));
  // Heights are gone from the image: the sloping first and last edges count 4 each, not √17, and
  // the diagonal counts √(16 + 16).
  EXPECT_NEAR(length, 8 + std::sqrt(32.0), 1e-12);
}

// Trimmed between two points: from the basis point nearest the first to the
// one nearest the second, in the basis's sense.
TEST(TrimmedCurve3D, BetweenTwoPoints) {
  const GkArc3D ellipse(GkPlacement3D(), 4, 2, Math::PI2);
  const GkTrimmedCurve3D upper(ellipse, GkCartPoint3D(4, 0, 0), GkCartPoint3D(-4, 0, 0));
  // From (4, 0) counter-clockwise to (-4, 0) is parameter 0 to π, so the middle is the top, (0,
  // 2).
  EXPECT_NEAR(upper.GetTMax() - upper.GetTMin(), Math::PI, 1e-9);
  const GkCartPoint3D middle = upper.PointOn((upper.GetTMin() + upper.GetTMax()) / 2);
  EXPECT_NEAR(middle.y, 2, 1e-9);
  // Swapping the points does not run the same half backwards: the basis's sense is kept, so this
  // is the other half, through (0, -2).
  const GkTrimmedCurve3D lower(ellipse, GkCartPoint3D(-4, 0, 0), GkCartPoint3D(4, 0, 0));
  EXPECT_NEAR(lower.PointOn((lower.GetTMin() + lower.GetTMax()) / 2).y, -2, 1e-9);
}

// An arc of `radius` about the centre, counter-clockwise about `normal` from
// the direction `from` through the angle.
GkArc3D* arcAbout(const GkCartPoint3D& centre, double radius, const GkVector3D& from, double angle,
                  const GkVector3D& normal = {0, 0, 1}) {
  // The direction `from` is the placement's first axis, so parameter 0 lies at centre + radius ·
  // from. Callers pass unit vectors and own the result.
  return new GkArc3D(GkPlacement3D(centre, normal, from, false), radius, radius, angle);
}

TEST(IntersectTwoCurves3D, MeetingsInOrderAlongTheFirstCurve) {
  // A single meeting is one entry. A shared stretch is two, its ends, both marked as overlap.
  struct Meeting {
    GkCartPoint3D at;
    bool overlap;
  };
  // The tolerance has two uses: it goes to the intersection and also bounds how far each curve's
  // own point may lie from the meeting. `within` bounds the meeting itself.
  struct Case {
    const char* what;
    std::function<GkCurve3D*()> a, b;
    double eps;
    std::vector<Meeting> met;
    double within = 1e-9;  // how near the meetings are found
  };
  // The line y = 1 cuts the circle of radius 4 about (5, 0) at x = 5 ± √(16 - 1). Circles of
  // radius 4.4 about (-3, 0) and (3, 0) meet on x = 0 at y = ±√(4.4² - 9), about ±3.22.
  const double r15 = std::sqrt(15.0), lens = std::sqrt(4.4 * 4.4 - 9), root = 1 / std::sqrt(3.0);
  // The angle from (0.6, -0.8) to (0.6, 0.8), about 53° to each side of the axis. The lens's
  // corners lie about 47° off it, so both fall inside the arcs.
  const double sweep = 2 * std::atan2(0.8, 0.6);
  const auto chord = [] { return new GkLineSegment3D({0, 1, 0}, {10, 1, 0}); };
  const auto halfCircle = [] { return arcAbout({5, 0, 0}, 4, {1, 0, 0}, Math::PI); };
  // Where the curves pass near each other without touching, the meeting is the midpoint of the
  // gap: the skew segments 1e-3 apart meet at z = 5e-4 under a tolerance of 1e-2 and not at all
  // under 1e-7. Segments over 0..10 and 6..12 share 6..10, reported by its two ends.
  const Case cases[] = {
      {"segments crossing", [] { return new GkLineSegment3D({0, 0, 0}, {10, 10, 0}); },
       [] { return new GkLineSegment3D({10, 0, 0}, {0, 10, 0}); }, 1e-7, {{{5, 5, 0}, false}}},
      {"skew segments passing apart", [] { return new GkLineSegment3D({0, 0, 0}, {10, 0, 0}); },
       [] { return new GkLineSegment3D({5, -5, 1e-3}, {5, 5, 1e-3}); }, 1e-7, {}},
      {"skew segments nearer than the tolerance", [] { return new GkLineSegment3D({0, 0, 0}, {10, 0, 0}); },
       [] { return new GkLineSegment3D({5, -5, 1e-3}, {5, 5, 1e-3}); }, 1e-2, {{{5, 0, 5e-4}, false}}},
      {"segments sharing a stretch", [] { return new GkLineSegment3D({0, 0, 0}, {10, 0, 0}); },
       [] { return new GkLineSegment3D({12, 0, 0}, {6, 0, 0}); }, 1e-7, {{{6, 0, 0}, true}, {{10, 0, 0}, true}}},
      {"a chord across an arc", chord, halfCircle, 1e-7, {{{5 - r15, 1, 0}, false}, {{5 + r15, 1, 0}, false}}},
      {"a segment touching an arc", [] { return new GkLineSegment3D({0, 4, 0}, {10, 4, 0}); }, halfCircle, 1e-7,
       {{{5, 4, 0}, false}}},
      {"an unbounded line across a whole circle", [] { return new GkLine3D(GkCartPoint3D(-10, 1, 0), GkVector3D(1, 0, 0)); },
       [] { return arcAbout({5, 0, 0}, 4, {1, 0, 0}, Math::PI2); }, 1e-7,
       {{{5 - r15, 1, 0}, false}, {{5 + r15, 1, 0}, false}}},
      {"the arcs of a lens", [&] { return arcAbout({-3, 0, 0}, 4.4, {0.6, -0.8, 0}, sweep); },
       [&] { return arcAbout({3, 0, 0}, 4.4, {-0.6, 0.8, 0}, sweep); }, 1e-7,
       {{{0, -lens, 0}, false}, {{0, lens, 0}, false}}},
      {"arcs of one circle sharing a stretch", [] { return arcAbout({0, 0, 0}, 5, {1, 0, 0}, Math::PI); },
       [] { return arcAbout({0, 0, 0}, 5, {0, 1, 0}, Math::PI); }, 1e-7, {{{0, 5, 0}, true}, {{-5, 0, 0}, true}}},
      {"an arc standing through a segment", [] { return new GkLineSegment3D({-5, 0, 0}, {5, 0, 0}); },
       [] { return arcAbout({2, 0, 1}, 1, {0, 1, 0}, 1.5 * Math::PI + 0.5, {1, 0, 0}); }, 1e-7,
       {{{2, 0, 0}, false}}},
      // y = -1 + 6t - 6t², x = 2t: across y = 0 at x = 1 ∓ 1/√3.
      {"a parabola across a segment",
       [] { return nurbs3D(3, {{0, -1, 0}, {1, 2, 0}, {2, -1, 0}}, {0, 0, 0, 1, 1, 1}); },
       [] { return new GkLineSegment3D({-1, 0, 0}, {4, 0, 0}); }, 1e-7,
       {{{1 - root, 0, 0}, false}, {{1 + root, 0, 0}, false}}},
      // y = 2.5e-8 + 0.1·(x − 5)²: within the tolerance of y = 0 over
      // about a thousandth round x = 5, one touch where it comes nearest.
      {"a parabola touching a segment within the tolerance",
       [] { return nurbs3D(3, {{4, 0.1 + 2.5e-8, 0}, {5, -0.1 + 2.5e-8, 0}, {6, 0.1 + 2.5e-8, 0}}, {0, 0, 0, 1, 1, 1}); },
       [] { return new GkLineSegment3D({0, 0, 0}, {10, 0, 0}); }, 1e-7, {{{5, 1.25e-8, 0}, false}},
       // Along the touch the distance changes by the square of the step.
       1e-8},
      {"a parabola and an arc apart", [] { return nurbs3D(3, {{0, -1, 0}, {1, 2, 0}, {2, -1, 0}}, {0, 0, 0, 1, 1, 1}); },
       [] { return arcAbout({1, 5, 0}, 2, {1, 0, 0}, Math::PI2); }, 1e-7, {}},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<GkCurve3D> a(c.a()), b(c.b());
    SArray<GkIntersectPoint3D> points;
    EXPECT_EQ(IntersectTwoCurves3D(*a, *b, points, c.eps), int(c.met.size())) << c.what;
    // Stops before the loop if the numbers differ, since the loop reads the expected meetings by
    // the same index.
    ASSERT_EQ(points.Count(), c.met.size()) << c.what;
    for (std::size_t i = 0; i < points.Count(); ++i) {
      EXPECT_TRUE(Near(points[i].point, c.met[i].at, c.within)) << c.what << " meeting " << i;
      // The parameters must lead back to the meeting on each curve, but only within the case's
      // tolerance: in the near skew case both curves lie 5e-4 from the reported midpoint.
      EXPECT_TRUE(Near(a->PointOn(points[i].t1), c.met[i].at, c.eps)) << c.what << " on the first";
      EXPECT_TRUE(Near(b->PointOn(points[i].t2), c.met[i].at, c.eps)) << c.what << " on the second";
      EXPECT_EQ(points[i].type == ipt_Overlap, c.met[i].overlap) << c.what << " meeting " << i;
    }
  }
}

}  // namespace

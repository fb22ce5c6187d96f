// Arc senses and angle signs as the converters build arcs: the boundary of
// the hatch of clockwise_arcs_hatch.dxf (counter-clockwise and clockwise
// edge arcs) and the bulges of Donut.dxf, in the plane and in space.
#include "support/Near.h"

#include <gmk/GkArc.h>
#include <gmk/GkContour.h>
#include <gmk/GkCurves3D.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using gmktest::Near;

namespace {

enum EdgeKind { kLine, kArc };

// The first loop of the hatch as the file holds it: lines by their ends, arcs
// by centre, radius, start and end angle in degrees and the
// counter-clockwise flag. A clockwise arc's angles are stored mirrored: the
// arc runs clockwise from −start to −end.
struct Edge {
  EdgeKind kind;
  double a, b, c, d, e = 0;
  int counterClockwise = 1;
};

const Edge kLoop[] = {
    {kLine, -290.6467549818, 606.6831868166, -236.6467529818, 606.6831868166},
    {kLine, -236.6467529818, 606.6831868166, -236.6467529818, 602.1831868166},
    {kLine, -236.6467529818, 602.1831868166, -239.3967529818, 602.1831868166},
    {kArc, -239.3967529818, 601.1831868166, 1, 90, 180, 1},
    {kLine, -240.3967529818, 601.1831868166, -240.3967529818, 598.2434065952},
    {kArc, -236.3967529818, 598.2434065952, 4, 180, 195.9453959009, 1},
    {kLine, -240.2428487723, 597.1445220836, -239.8506983209, 595.7719955037},
    {kArc, -238.2020369818, 602.9282448166, 7.343704, 102.9734764435, 126.652939, 0},
    {kArc, -250.4614579375, 585.2535006618, 14.17270187848, 56.24248678997, 77.10847013946, 1},
    {kArc, -250.2417528974, 585.2298945664, 14.1483971991, 77.99713179139, 105.3940012266, 1},
    {kArc, -251.3764948807, 588.0531396925, 11.13055315827, 103.619922198, 137.6622118781, 1},
    {kArc, -254.6674067518, 591.5731001434, 6.338991224562, 141.1485685514, 179.0049176751, 1},
    {kArc, -254.6674049781, 591.7932738187, 6.338993004097, 180.9950852484, 218.8514269938, 1},
    {kArc, -251.3764940523, 595.3132361022, 11.13055544014, 222.3377952828, 256.3800751204, 1},
    {kArc, -250.2417509708, 598.136491695, 14.14840987871, 254.6060039148, 282.002852059, 1},
    {kArc, -250.4614636647, 598.1128774585, 14.17270826648, 282.8915504504, 303.7575197817, 1},
    {kArc, -238.2020327216, 580.4381163689, 7.34371708641, 233.3470875097, 257.0265129696, 0},
    {kLine, -239.8506983209, 587.5943781295, -240.2428487723, 586.2218515497},
    {kArc, -236.3967529818, 585.1229670381, 4, 164.0546040991, 180, 1},
    {kLine, -240.3967529818, 585.1229670381, -240.3967529818, 582.1831868166},
    {kArc, -239.3967529818, 582.1831868166, 1, 180, 270, 1},
    {kLine, -239.3967529818, 581.1831868166, -236.8372779624, 581.1831868166},
    {kArc, -242.6467529818, 582.6831868166, 6, 14.47751218593, 90, 0},
    {kLine, -242.6467529818, 576.6831868166, -252.6467529818, 576.6831868166},
    {kLine, -252.6467529818, 576.6831868166, -252.6467529818, 536.6831868166},
    {kLine, -252.6467529818, 536.6831868166, -290.6467549818, 536.6831868166},
    {kLine, -290.6467549818, 536.6831868166, -290.6467549818, 539.6831868166},
    {kLine, -290.6467549818, 539.6831868166, -260.6467549818, 539.6831868166},
    {kLine, -260.6467549818, 539.6831868166, -260.6467549818, 540.9331868166},
    {kArc, -290.6655770781, 539.6363724553, 30.04682025669, 2.473642013581, 89.96410845669, 1},
    {kLine, -290.6467549818, 569.6831868166, -290.6467549818, 606.6831868166},
};

const GkVector3D kUp(0, 0, 1);

// The arc's real start and end directions, radians.
void anglesOf(const Edge& e, double& start, double& end) {
  const double sign = e.counterClockwise ? 1 : -1;
  start = sign * e.d * Math::DEGRAD;
  end = sign * e.e * Math::DEGRAD;
}

GkCartPoint3D at(const Edge& e, double angle) {
  return {e.a + e.c * std::cos(angle), e.b + e.c * std::sin(angle), 0};
}

// As the hatch converter builds an arc from its end points: the full circle
// with its x axis at the start, cut from the start's parameter to the end's
// in the arc's sense (+1 counter-clockwise, −1 clockwise).
std::unique_ptr<GkArc3D> byEndPoints(const Edge& e) {
  double start, end;
  anglesOf(e, start, end);
  const GkCartPoint3D centre(e.a, e.b, 0), begin = at(e, start), finish = at(e, end);
  std::unique_ptr<GkArc3D> arc(GkArc3D::Create(centre, kUp, begin - centre, e.c, e.c, Math::PI2));
  if (arc)
    arc->Init(arc->PointProjection(begin), arc->PointProjection(finish), e.counterClockwise ? 1 : -1);
  return arc;
}

// As it builds a half or full circle: cut from a circle with the standard
// axes between the angles, sense 0 for clockwise and 1 otherwise.
std::unique_ptr<GkArc3D> byAngles(const Edge& e) {
  double start, end;
  anglesOf(e, start, end);
  const GkArc3D circle(GkPlacement3D(GkCartPoint3D(e.a, e.b, 0), kUp), e.c, e.c, Math::PI2);
  return std::make_unique<GkArc3D>(circle, start, end, e.counterClockwise ? 1 : 0, GkDimAccuracy::threeDimAcc);
}

TEST(ArcSenses, TheClockwiseArcsHatchLoopClosesWithEveryArcSweptTheShortWay) {
  for (auto build : {byEndPoints, byAngles}) {
    GkContour contour;
    for (const Edge& e : kLoop) {
      std::unique_ptr<GkCurve3D> curve;
      if (e.kind == kLine) {
        curve = std::make_unique<GkLineSegment3D>(GkCartPoint3D(e.a, e.b, 0), GkCartPoint3D(e.c, e.d, 0));
      } else {
        std::unique_ptr<GkArc3D> arc = build(e);
        ASSERT_TRUE(arc);
        double length = 0;
        ASSERT_TRUE(arc->GetLength(length));
        // The file's angles differ by the sweep: well under half a turn everywhere.
        const double sweep = std::fmod(e.e - e.d + 360, 360) * Math::DEGRAD;
        EXPECT_NEAR(length, e.c * sweep, 1e-9) << e.a << " " << e.b;
        curve = std::move(arc);
      }
      std::unique_ptr<GkCurve> flat(GetFlatCurve(*curve, GkMatrix3D()));
      ASSERT_TRUE(flat);
      if (contour.GetSegmentsCount()) {
        EXPECT_TRUE(Near(flat->StartPoint(), contour.EndPoint(), 1e-6)) << contour.GetSegmentsCount();
      }
      contour.AddSegment(flat.release());
    }
    EXPECT_TRUE(contour.CheckClosed(1e-6));
    EXPECT_FALSE(contour.IsSelfIntersect(1e-9, true));
  }
}

TEST(ArcSenses, ClockwiseEdgeArcsTurnClockwise) {
  const Edge& e = kLoop[7];
  ASSERT_EQ(e.counterClockwise, 0);
  std::unique_ptr<GkArc3D> arc = byEndPoints(e);
  ASSERT_TRUE(arc);
  // Clockwise about +z: its own normal points down, and it turns clockwise round its centre.
  EXPECT_LT(arc->GetNormal().z, 0);
  const GkVector3D d = arc->FirstDer(arc->GetTMin());
  const GkVector3D fromCentre = arc->StartPoint() - arc->GetCenter();
  EXPECT_LT(fromCentre.Cross(d).z, 0);
}

// Donut.dxf: a closed polyline of two vertices with bulge 1 each, two half
// circles round the centre (25.846…, 3.1116…) of radius 2.5.
const GkCartPoint kDonutLeft(23.34607991173532, 3.111665977501203);
const GkCartPoint kDonutRight(28.34607991173532, 3.111665977501203);
const GkCartPoint kDonutBottom(25.84607991173532, 0.611665977501203);
const GkCartPoint kDonutTop(25.84607991173532, 5.611665977501203);

TEST(ArcSenses, DonutBulgesBecomeTheLowerAndUpperHalfCircles) {
  const double bulge = 1;
  struct Half {
    GkCartPoint from, to, middle;
  } halves[] = {{kDonutLeft, kDonutRight, kDonutBottom}, {kDonutRight, kDonutLeft, kDonutTop}};
  for (const Half& h : halves) {
    // The polyline's segments in the plane: the bulge's angle, then forced to
    // counter-clockwise for a positive bulge.
    GkArc plane;
    ASSERT_TRUE(plane.Init(2 * std::atan(bulge), h.from, h.to));
    ASSERT_TRUE(plane.InitByPositionAngles(1, GkDimAccuracy::twoDimRgn));
    EXPECT_EQ(plane.GetSense(), 1);
    EXPECT_TRUE(Near(plane.PointOn((plane.GetTMin() + plane.GetTMax()) / 2), h.middle, 1e-9));
    // The same segment from centre, radius and end points.
    GkArc centred;
    ASSERT_TRUE(centred.Init(GkCartPoint(25.84607991173532, 3.111665977501203), 2.5, h.from, h.to, false));
    EXPECT_TRUE(Near(centred.PointOn((centred.GetTMin() + centred.GetTMax()) / 2), h.middle, 1e-9));
    // A hatch's polyline loop in space: the unit circle set by 2·atan(−bulge).
    GkArc3D space(GkPlacement3D(), 1, 1, Math::PI2);
    ASSERT_TRUE(space.Init(2 * std::atan(-bulge), GkCartPoint3D(h.from), GkCartPoint3D(h.to), kUp));
    EXPECT_TRUE(Near(space.PointOn((space.GetTMin() + space.GetTMax()) / 2), GkCartPoint3D(h.middle), 1e-9));
  }
}

TEST(ArcSenses, SmallBulgesKeepTheirSideOfTheChord) {
  const struct {
    double bulge;
    double middleY;  // of the arc from (0, 0) to (2, 0)
  } cases[] = {{0.25, -0.25}, {-0.25, 0.25}, {2, -2}, {-2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bulge);
    const GkCartPoint from(0, 0), to(2, 0);
    GkArc plane;
    ASSERT_TRUE(plane.Init(2 * std::atan(c.bulge), from, to));
    ASSERT_TRUE(plane.InitByPositionAngles(c.bulge > 0 ? 1 : -1));
    EXPECT_NEAR(plane.PointOn((plane.GetTMin() + plane.GetTMax()) / 2).y, c.middleY, 1e-12);
    EXPECT_NEAR(std::fabs(plane.GetSweep()), 4 * std::atan(std::fabs(c.bulge)), 1e-12);
    GkArc3D space;
    ASSERT_TRUE(space.Init(2 * std::atan(-c.bulge), GkCartPoint3D(from), GkCartPoint3D(to), kUp));
    EXPECT_NEAR(space.PointOn((space.GetTMin() + space.GetTMax()) / 2).y, c.middleY, 1e-12);
  }
}

TEST(ArcSenses, ArcsByThreePointsAndAboutACentre) {
  // Through three points: the way they run.
  std::unique_ptr<GkArc3D> through(
      GkArc3D::Create(GkCartPoint3D(1, 0, 0), GkCartPoint3D(0, -1, 0), GkCartPoint3D(-1, 0, 0), abp_Through, false));
  ASSERT_TRUE(through);
  EXPECT_TRUE(Near(through->PointOn((through->GetTMin() + through->GetTMax()) / 2), {0, -1, 0}, 1e-12));
  std::unique_ptr<GkArc3D> circle(
      GkArc3D::Create(GkCartPoint3D(1, 0, 0), GkCartPoint3D(0, 1, 0), GkCartPoint3D(-1, 0, 0), abp_Through));
  ASSERT_TRUE(circle);
  EXPECT_TRUE(circle->IsFull());
  // About a centre: counter-clockwise seen from +z, also beyond half a turn.
  std::unique_ptr<GkArc3D> around(
      GkArc3D::Create(GkCartPoint3D(1, 0, 0), GkCartPoint3D(0, 0, 0), GkCartPoint3D(0, -1, 0), abp_ByCentre));
  ASSERT_TRUE(around);
  EXPECT_NEAR(around->GetTMax() - around->GetTMin(), 3 * Math::PI / 2, 1e-12);
  EXPECT_TRUE(Near(around->PointOn(around->GetTMin() + Math::PI / 2), {0, 1, 0}, 1e-12));
  // In the plane, through three points.
  std::unique_ptr<GkArc> plane(GkArc::Create({1, 0}, {0, -1}, {-1, 0}));
  ASSERT_TRUE(plane);
  EXPECT_EQ(plane->GetSense(), -1);
  EXPECT_EQ(GkArc::Create({0, 0}, {1, 1}, {2, 2}), nullptr);
}

}  // namespace

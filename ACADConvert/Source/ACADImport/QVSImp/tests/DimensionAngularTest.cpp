// Angular dimensions: the arc of three points, the sectors of two lines, the
// text beside the sides or on a shelf, and the placement by the text
// settings.
#include "ACADRead/acadObj2.h"
#include "support/ConverterFixture.h"

#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>

#include <cmath>

namespace {

// Angles are in degrees, counter-clockwise from the positive x axis, so polar(10, 90) is (0, 10)
// up to rounding. The cosine and sine leave tiny residues, which is why results built from these
// points are compared with a tolerance.
GkCartPoint polar(double r, double degrees) {
  return {r * std::cos(degrees * Math::DEGRAD), r * std::sin(degrees * Math::DEGRAD)};
}

// Gives the tests a two-line angular dumper whose style comes from a real dimension in the test
// database. Only the style is taken from that dimension; the tests pass their own geometry
// straight to the dumper's methods or set it on two_.
class AngularDimension : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    // The inherited reader_, tuning_ and reading_ are used just below, so the base set-up has to
    // run first.
    ConverterTest::SetUp();
    two_.Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
    two_.libtool = reader_->GetLibtool();
    // A three-point dimension serves as the style source even though two_ is a two-line dumper,
    // because the style is read through the common dimension base class.
    auto* dim = new QVDb3PointAngularDimension;
    dim->setCenterPoint(QVGePoint3d(0, 0, 0));
    dim->setXLine1Point(QVGePoint3d(10, 0, 0));
    dim->setXLine2Point(QVGePoint3d(0, 10, 0));
    dim->setArcPoint(QVGePoint3d(5, 5, 0));
    dimId_ = add(dim);
    holder_ = WrapHelper::ToOd(dimId_).openObject(OdDb::kForRead);
    auto* facadeDim = dynamic_cast<OdDbDimension*>(holder_.get());
    // A failed cast leaves SetUp here, before the pointer is used, and gtest then skips the test
    // body.
    ASSERT_NE(facadeDim, nullptr);
    facadeDim->getDimstyleData(&two_.m_dimStyle);
  }
  void TearDown() override {
    // Lets go of the opened dimension before the base class tears down what it set up.
    holder_ = OdDbObjectPtr();
    ConverterTest::TearDown();
  }
  // The record behind two_'s own style data: a setting changed here steers the next call on two_.
  QVDbDimStyleTableRecord& style() { return *facade::dimstyleRecordOf(&two_.m_dimStyle); }

  OdDb2LineAngularDim_Dumper two_;
  QVDbObjectId dimId_;
  OdDbObjectPtr holder_;
};

// The direction is 1 when the counter-clockwise turn from side 1 to side 2 passes the arc point,
// otherwise -1. With sides at 0 and 90, an arc point at 225 lies off that turn, so the direction
// is -1, the arc spans 270 degrees, its half is 135 and its middle is at 225. The inside flags
// refer to the smaller angle between the sides, whichever side comes first.
TEST(AngularArc, ThreePointsGiveSenseHalfAngleAndSides) {
  struct Case {
    const char* what;
    double side1, side2, arc, text;
    int dir;
    int32_t halfAngle;
    bool arcInside, textInside;
    double middle;
  };
  const Case cases[] = {
      {"quarter", 0, 90, 45, 45, 1, 45, true, true, 45},
      {"complement", 0, 90, 225, 45, -1, 135, false, true, 225},
      {"second side first", 90, 0, 45, 200, -1, 45, true, false, 45},
      {"second side first, complement", 90, 0, 300, 300, 1, 135, false, false, 225},
      {"turned", 30, 120, 75, 100, 1, 45, true, true, 75},
      {"across zero", 330, 60, 10, 200, 1, 45, true, false, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ADimProp prop;
    const GkCartPoint centre(0, 0);
    // Sides, arc point and text stand at radii 20, 10 and 12, so a radius of 10 can come only from
    // the arc point.
    const auto arc = OdDb3PointAngularDim_Dumper::LayOutArc(centre, polar(20, c.side1), polar(20, c.side2),
                                                            polar(10, c.arc), polar(12, c.text), prop);
    EXPECT_EQ(prop.m_dir, c.dir);
    // At this stage the text position field carries half the arc's sweep in whole degrees.
    EXPECT_EQ(prop.m_dimDrProp.m_textPos, c.halfAngle);
    EXPECT_EQ(arc.arcInside, c.arcInside);
    EXPECT_EQ(arc.textInside, c.textInside);
    EXPECT_NEAR(prop.m_rad, 10, 1e-9);
    EXPECT_NEAR(prop.m_ang1, c.side1, 1e-9);
    EXPECT_NEAR(prop.m_ang2, c.side2, 1e-9);
    const GkCartPoint middle = polar(10, c.middle);
    EXPECT_NEAR(arc.middle.x, middle.x, 1e-9);
    EXPECT_NEAR(arc.middle.y, middle.y, 1e-9);
  }
}

// The position is measured from the nearer side: 59.5 is 30.5 short of the side at 90, which gives
// P2 and 30 after truncation. When the arc and text flags agree, the sign is plus from P1 and
// minus from P2; when they differ, both signs turn round.
TEST(AngularArc, TextWithoutShelfTakesTheNearerSide) {
  struct Case {
    double text;
    bool arcInside, textInside;
    tvapi::tvDimensionBaseEnum base;
    int32_t pos;
  };
  // Sides at 0 and 90 degrees; the angle off the side is truncated.
  const Case cases[] = {
      {30.5, true, true, tvapi::tvDimBaseP1, 30},    {59.5, true, true, tvapi::tvDimBaseP2, -30},
      {-20.5, false, false, tvapi::tvDimBaseP1, 20}, {110.5, false, false, tvapi::tvDimBaseP2, -20},
      {30.5, false, true, tvapi::tvDimBaseP1, -30},  {59.5, true, false, tvapi::tvDimBaseP2, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ADimProp prop;
    OdDb3PointAngularDim_Dumper::ArcLayout arc;
    // The flags are set by hand and taken as given: the last case calls the text outside although
    // 59.5 lies between the sides.
    arc.arcInside = c.arcInside;
    arc.textInside = c.textInside;
    OdDb3PointAngularDim_Dumper::PlaceTextBySides(GkCartPoint(0, 0), polar(20, 0), polar(20, 90),
                                                  polar(15, c.text), arc, prop);
    EXPECT_EQ(prop.m_dimDrProp.m_textBase, c.base);
    EXPECT_EQ(prop.m_dimDrProp.m_textPos, c.pos);
  }
}

// The shelf ends beside the text, not at its centre: half the width of 4 plus the gap of 0.5 puts
// its end at x = 20 - 2.5 = 17.5. The length of about 8.75 is cut to 8.
TEST(AngularArc, ThreePointShelfRunsFromTheArcsMiddleBesideTheText) {
  ADimProp prop;
  prop.m_dimDrProp.m_textPos = 45;
  OdDb3PointAngularDim_Dumper::PlaceShelf(GkCartPoint(10, 0), GkCartPoint(20, 5), 4, 2, 0.5, 0.5, prop);
  const DimDrProp& d = prop.m_dimDrProp;
  EXPECT_EQ(d.m_shelfDir, tvapi::tvLSRight);
  EXPECT_EQ(d.m_textBase, tvapi::tvDimBaseP1);
  // To (17.5, 4.5): half the height less the gap below the text.
  EXPECT_EQ(d.m_shelfLength, int(std::hypot(7.5, 4.5)));
  EXPECT_NEAR(d.m_shelfAng, std::atan2(4.5, 7.5) * Math::RADDEG, 1e-9);
  // The half angle set beforehand must survive, since placing the shelf does not work it out anew.
  EXPECT_EQ(d.m_textPos, 45);
  // With the arc's middle to the right of the text, the shelf meets the text's right edge at 22.5,
  // so the horizontal run is again 7.5 and only the direction changes.
  OdDb3PointAngularDim_Dumper::PlaceShelf(GkCartPoint(30, 0), GkCartPoint(20, 5), 4, 2, 0.5, 0.5, prop);
  EXPECT_EQ(prop.m_dimDrProp.m_shelfDir, tvapi::tvLSLeft);
  EXPECT_EQ(prop.m_dimDrProp.m_shelfLength, int(std::hypot(7.5, 4.5)));
}

// Movement 1 gives a shelf even with the three flags off, and movement 2 gives none even with them
// on. Movement 0 needs all three: the rows after the first such case drop home, outside and toh in
// turn.
TEST_F(AngularDimension, ShelfByTheTextMovementSetting) {
  struct Case {
    int tmove;
    bool toh, outside, home, shelf;
  };
  const Case cases[] = {
      {1, false, false, false, true}, {0, true, true, true, true},    {0, true, true, false, false},
      {0, true, false, true, false},  {0, false, true, true, false},  {2, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tmove << c.toh << c.outside << c.home);
    style().setDimtmove(short(c.tmove));
    style().setDimtoh(c.toh);
    EXPECT_EQ(two_.IsShelfExist(c.outside, c.home), c.shelf);
  }
}

TEST_F(AngularDimension, TextPlacementBySettings) {
  using D = OdDbDimension_Dumper;
  struct Case {
    bool tih, toh;
    int tad, tmove;
    double tvp;
    bool home, outside;
    D::text_position_t expected;
  };
  const Case cases[] = {
      // Both horizontal: horizontal at home, along the arc once moved.
      {true, true, 0, 0, 0, true, false, D::horizontal_breaking_line},
      {true, true, 0, 0, 0, false, false, D::aligned_with_line},
      // Outside horizontal only, text above.
      {false, true, 1, 0, 0, false, false, D::aligned_with_line},
      {false, true, 1, 1, 0, false, false, D::aligned_with_line},  // the shelf takes it
      {false, true, 2, 2, 0, false, false, D::breaking_line},
      {false, true, 2, 2, 0, true, false, D::aligned_with_line},
      // Outside horizontal only, centred.
      {false, true, 0, 0, 0, false, false, D::breaking_line},
      {false, true, 0, 1, 0, false, false, D::horizontal_breaking_line},
      {false, true, 0, 1, 0, true, false, D::breaking_line},
      {false, true, 0, 2, 0, false, false, D::breaking_line},
      {false, true, 3, 2, 0, false, false, D::aligned_with_line},
      // Neither.
      {false, false, 2, 2, 0, false, false, D::breaking_line},
      {false, false, 1, 2, 0, false, false, D::horizontal_breaking_line},
      {false, false, 1, 2, 0, true, false, D::aligned_with_line},
      {false, false, 1, 0, 0, false, false, D::aligned_with_line},
      {false, false, 0, 3, 0, false, false, D::horizontal_breaking_line},
      {false, false, 0, 3, 0.25, false, false, D::aligned_with_line},
      {false, false, 4, 2, 0, false, false, D::aligned_with_line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tih << c.toh << " tad " << c.tad << " tmove " << c.tmove << " tvp "
                                    << c.tvp << " home " << c.home);
    // The rows share one style record, so each pass sets all five values; one left out would carry
    // over from the row before.
    style().setDimtih(c.tih);
    style().setDimtoh(c.toh);
    style().setDimtad(short(c.tad));
    style().setDimtmove(short(c.tmove));
    style().setDimtvp(c.tvp);
    // Outside is false in each row and the last argument is fixed at false, so the table covers
    // only text that is not outside.
    EXPECT_EQ(two_.GetTextPosition(c.home, c.outside, false), c.expected);
  }
}

// Each successful line adds two entries, one per crossing, holding the crossing's angle and the
// line's end on that side. The point is the line's end, not the crossing itself: (-5, 0) is kept
// although it lies within the radius of 10.
TEST_F(AngularDimension, EachLineCrossesTheCircleOnBothSides) {
  SArray<RU_AngAndPoint> angles;
  const GkCartPoint c(0, 0);
  // Through the centre: each crossing takes the end on its side.
  EXPECT_TRUE(two_.AnglesOfArcPoints(c, 10, GkCartPoint(-5, 0), GkCartPoint(20, 0), angles));
  ASSERT_EQ(angles.Count(), 2u);
  // The entries are told apart by angle, so their order is left open.
  for (std::size_t i = 0; i < 2; ++i) {
    const RU_AngAndPoint& e = angles[i];
    EXPECT_EQ(e.normalizeAngle, 0);
    if (std::fabs(e.angle) < 1e-9)
      EXPECT_EQ(e.pnt, GkCartPoint(20, 0));
    else {
      EXPECT_NEAR(e.angle, 180, 1e-9);
      EXPECT_EQ(e.pnt, GkCartPoint(-5, 0));
    }
  }
  // An end at the centre still gives the line's direction.
  EXPECT_TRUE(two_.AnglesOfArcPoints(c, 10, GkCartPoint(0, 0), GkCartPoint(0, 20), angles));
  // The array is added to, not cleared, which lets a second line join the first.
  EXPECT_EQ(angles.Count(), 4u);
  // A line that is no more than a point at the centre gives nothing.
  SArray<RU_AngAndPoint> none;
  EXPECT_FALSE(two_.AnglesOfArcPoints(c, 10, GkCartPoint(0, 0), GkCartPoint(1e-7, 0), none));
  EXPECT_EQ(none.Count(), 0u);
  // A circle of no size has no two crossings.
  EXPECT_TRUE(two_.AnglesOfArcPoints(c, 0, GkCartPoint(5, 0), GkCartPoint(20, 0), none));
  EXPECT_EQ(none.Count(), 0u);
}

// The four crossings at 0, 90, 180 and 270 cut the circle into sectors, and the arc point picks
// the one around it. For 135 the sides are 90 and 180, with the line ends (0, 20) and (-20, 0) as
// their points.
TEST_F(AngularDimension, TheArcPointChoosesTheSector) {
  SArray<RU_AngAndPoint> angles;
  const GkCartPoint c(0, 0);
  ASSERT_TRUE(two_.AnglesOfArcPoints(c, 10, GkCartPoint(-20, 0), GkCartPoint(20, 0), angles));
  ASSERT_TRUE(two_.AnglesOfArcPoints(c, 10, GkCartPoint(0, -20), GkCartPoint(0, 20), angles));
  struct Case {
    double arc, ang1, ang2;
    GkCartPoint p1, p2;
  };
  const Case cases[] = {
      {45, 0, 90, {20, 0}, {0, 20}},
      {135, 90, 180, {0, 20}, {-20, 0}},
      {200, 180, 270, {-20, 0}, {0, -20}},
      // The last sector closes the turn, its end a direction below 360.
      {300, 270, 0, {0, -20}, {20, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.arc);
    ADimProp prop;
    // The same array goes into each call, so whatever one call does to it must still leave it
    // usable for the next.
    ASSERT_TRUE(OdDb2LineAngularDim_Dumper::SectorOfArcPoint(c, polar(10, k.arc), angles, prop));
    EXPECT_NEAR(prop.m_ang1, k.ang1, 1e-9);
    EXPECT_NEAR(prop.m_ang2, k.ang2, 1e-9);
    EXPECT_NEAR(prop.m_x1, k.p1.x, 1e-9);
    EXPECT_NEAR(prop.m_y1, k.p1.y, 1e-9);
    EXPECT_NEAR(prop.m_x2, k.p2.x, 1e-9);
    EXPECT_NEAR(prop.m_y2, k.p2.y, 1e-9);
  }
  // Crossings all at one angle leave no sector.
  SArray<RU_AngAndPoint> one;
  RU_AngAndPoint e;
  e.angle = 30;
  for (int i = 0; i < 4; ++i)
    one.Add(e);
  ADimProp prop;
  EXPECT_FALSE(OdDb2LineAngularDim_Dumper::SectorOfArcPoint(c, polar(10, 10), one, prop));
}

// The shelf starts on the arc, turned from the first side by half the angle between the sides:
// radius 10 at 45 degrees, about (7.07, 7.07).
TEST_F(AngularDimension, TwoLineShelfTurnsHalfTheSidesAngle) {
  style().setDimasz(2.5);
  style().setDimscale(1);
  ADimProp prop;
  prop.m_rad = 10;
  prop.m_ang1 = 0;
  prop.m_ang2 = 90;
  prop.m_x1 = 20;
  prop.m_y2 = 20;
  two_.m_pntTextPosition = GkCartPoint3D(20, 20, 0);
  two_.PlaceShelf(prop, false, 4, 2, 0.5, 0.5);
  const DimDrProp& d = prop.m_dimDrProp;
  const GkCartPoint turned = polar(10, 45);
  EXPECT_EQ(d.m_shelfDir, tvapi::tvLSRight);
  // The end is x = 20 - 2 - 0.5 and y = 20 - 1 - 0.5. Here the gap adds to half the height, while
  // the three-point shelf subtracts it. The distance of about 15.47 is cut to 15.
  EXPECT_EQ(d.m_shelfLength, int(turned.DistanceTo(GkCartPoint(17.5, 18.5))));
  EXPECT_NEAR(d.m_shelfAng, SLWrapperLT::Angle(turned.x, turned.y, 17.5, 18.5), 1e-9);
  EXPECT_EQ(d.m_textPos, 45);

  // Text near the arc and between the sides: no shelf.
  ADimProp near = prop;
  // Clears the shelf of the first call, which would otherwise come along with the copied radius,
  // angles and sides.
  near.m_dimDrProp = DimDrProp();
  const GkCartPoint t = polar(11, 45);
  two_.m_pntTextPosition = GkCartPoint3D(t.x, t.y, 0);
  two_.PlaceShelf(near, false, 4, 2, 0.5, 0.5);
  EXPECT_EQ(near.m_dimDrProp.m_shelfDir, tvapi::tvLSNone);
  EXPECT_EQ(near.m_dimDrProp.m_shelfLength, 0);
  // Outside the sector it keeps one.
  two_.PlaceShelf(near, true, 4, 2, 0.5, 0.5);
  // The text point has not moved since the call before; the flag passed by the caller alone brings
  // the shelf back.
  EXPECT_NE(near.m_dimDrProp.m_shelfDir, tvapi::tvLSNone);
}

}  // namespace

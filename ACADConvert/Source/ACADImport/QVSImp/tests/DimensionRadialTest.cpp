// Radial and diametric dimensions: the fit code, the arrows it implies, the
// text beyond the circle or on a shelf, the break of a diameter.
#include "ACADRead/acadObj2.h"
#include "support/ConverterFixture.h"

#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Wrapper/OdDbRadialDimension.h>

#include <cmath>

namespace {

// Fixture that calls the placement steps of the radial and diametric dumpers one at a time,
// without converting a whole drawing. SetUp gives both dumpers the style data of one dimension; a
// test then overwrites settings through style(), fills an RDimProp where the step takes one, and
// compares the outcome with expected values. A setting stays in force for the later rows of the
// same test, so a row has to write whatever it depends on. googletest builds a new fixture object
// for each test, so the members carry nothing over between tests.
class RadialDimension : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    // The casts bring both addresses to the base pointer type, because the braced list of a
    // range-for needs elements of one type.
    for (OdDbDimension_Dumper* conv : {static_cast<OdDbDimension_Dumper*>(&radial_),
                                       static_cast<OdDbDimension_Dumper*>(&diametric_)}) {
      conv->Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
      conv->libtool = reader_->GetLibtool();
      conv->Init();
    }
    // Centre and chord point give a radius of 20, the same value the PlaceArrowsAndText tests put
    // into m_rad by hand.
    auto* dim = new QVDbRadialDimension;
    dim->setCenter(QVGePoint3d(0, 0, 0));
    dim->setChordPoint(QVGePoint3d(20, 0, 0));
    dimId_ = add(dim);
    holder_ = WrapHelper::ToOd(dimId_).openObject(OdDb::kForRead);
    auto* facadeDim = dynamic_cast<OdDbDimension*>(holder_.get());
    // The cast gives null if the opened object is not a dimension. The fatal assertion then leaves
    // SetUp before the pointer is used, and googletest skips the test body.
    ASSERT_NE(facadeDim, nullptr);
    facadeDim->getDimstyleData(&radial_.m_dimStyle);
    facadeDim->getDimstyleData(&diametric_.m_dimStyle);
  }
  void TearDown() override {
    // Lets go of the open dimension before the base class tears down. As a member, holder_ would
    // otherwise keep its reference until the fixture is destroyed, which happens after TearDown().
    holder_ = OdDbObjectPtr();
    ConverterTest::TearDown();
  }
  QVDbDimStyleTableRecord& style(OdDbDimension_Dumper& conv) { return *facade::dimstyleRecordOf(&conv.m_dimStyle); }
  // Horizontal, ISO or aligned text.
  void textStyle(OdDbDimension_Dumper& conv, OdDbDimension_Dumper::dim_style_t s) {
    // DIMTIH governs text inside and DIMTOH text outside: horizontal turns both on, ISO only
    // DIMTOH, aligned neither.
    style(conv).setDimtih(s == OdDbDimension_Dumper::dsHorizontal);
    style(conv).setDimtoh(s != OdDbDimension_Dumper::dsAligned);
  }

  OdDbRadialDim_Dumper radial_;
  OdDbDiametricDim_Dumper diametric_;
  QVDbObjectId dimId_;
  OdDbObjectPtr holder_;
};

TEST_F(RadialDimension, FitCodeFromTheFitSettings) {
  struct Case {
    int atfit;
    bool tofl;
    // The expected codes add up from parts: 4, 8 or 16 for a tmove of 0, 1 or 2 and nothing for
    // other values, 2 for tofl, and 1 for an atfit of 2. So {2, true, 2} gives 16 + 2 + 1 = 19,
    // and {2, false, 5} gives just 1.
    int tmove, code;
  };
  const Case cases[] = {{3, false, 0, 4}, {2, false, 0, 5}, {2, true, 0, 7},  {3, true, 1, 10},
                        {0, false, 2, 16}, {2, true, 2, 19}, {3, false, 3, 0}, {2, false, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.atfit << c.tofl << c.tmove);
    style(radial_).setDimatfit(short(c.atfit));
    style(radial_).setDimtofl(c.tofl);
    style(radial_).setDimtmove(short(c.tmove));
    EXPECT_EQ(OdDbRadialDim_Dumper::FitCode(radial_.m_dimStyle), c.code);
  }
}

TEST_F(RadialDimension, ArrowsAndTextByFitAndStyle) {
  using D = OdDbDimension_Dumper;
  struct Case {
    const char* what;
    D::dim_style_t style;
    int atfit;
    bool tofl;
    int tmove;
    double gap;
    // Text position along the radius line, counted from the centre; a negative value lies on the
    // other side of it.
    int32_t p;
    bool opposite;
    double ang;
    // pt1 goes in as ae_arrowInside and pt2 as ae_withoutArrow, so a different value here is a
    // change made by the call. In these rows pt2 gains an arrow only for aligned text with
    // DIMTMOVE 0 or 1.
    ArrowEnum pt1, pt2;
    // Without a shelf the position stays equal to p. With one it is counted from the circle: 30
    // becomes 30 - 20 = 10 and -30 becomes -50. For p = 21 the difference of 1 is too short for
    // the arrow, so the minimum of 5 applies.
    int32_t textPos;
    // In this table a shelf appears only for ISO or horizontal text with DIMTMOVE 3.
    tvapi::tvShelfDirectionEnum shelf;
    D::text_position_t placement;
  };
  // Radius 20, arrow 2.5 long, text 3.5 high.
  const Case cases[] = {
      {"aligned, outside", D::dsAligned, 3, false, 3, 0.5, 30, false, 0, ae_arrowOutside, ae_withoutArrow, 30,
       tvapi::tvLSNone, D::aligned_with_line},
      {"aligned, other side", D::dsAligned, 3, false, 3, 0.5, -30, false, 0, ae_arrowOutside, ae_withoutArrow, -30,
       tvapi::tvLSNone, D::aligned_with_line},
      {"ISO just outside: at least the arrow and 2", D::dsISO, 3, false, 3, 0.5, 21, false, 90, ae_arrowOutside,
       ae_withoutArrow, 5, tvapi::tvLSRight, D::aligned_with_line},
      {"ISO leftward", D::dsISO, 3, false, 3, 0.5, 30, false, 180, ae_arrowOutside, ae_withoutArrow, 10,
       tvapi::tvLSLeft, D::aligned_with_line},
      {"ISO other side", D::dsISO, 3, false, 3, 0.5, -30, false, 0, ae_arrowInside, ae_withoutArrow, -50,
       tvapi::tvLSLeft, D::aligned_with_line},
      {"ISO, beside the line", D::dsISO, 3, false, 2, 0.5, -30, false, 0, ae_arrowInside, ae_withoutArrow, -30,
       tvapi::tvLSNone, D::breaking_line},
      {"move 2 keeps the arrow that fits", D::dsAligned, 3, false, 2, 0.5, 30, false, 0, ae_arrowInside,
       ae_withoutArrow, 30, tvapi::tvLSNone, D::breaking_line},
      {"move 2, gap over half the radius", D::dsAligned, 3, false, 2, 11, 30, false, 0, ae_arrowOutside,
       ae_withoutArrow, 30, tvapi::tvLSNone, D::breaking_line},
      {"move 0 draws the inner arrow", D::dsAligned, 3, false, 0, 0.5, 30, false, 0, ae_arrowOutside,
       ae_arrowInside, 30, tvapi::tvLSNone, D::aligned_with_line},
      {"shelf the other way keeps the arrow", D::dsAligned, 3, false, 1, 0.5, 30, true, 0, ae_arrowInside,
       ae_arrowInside, 30, tvapi::tvLSNone, D::aligned_with_line},
      {"inside, move 1", D::dsAligned, 3, false, 1, 0.5, 10, false, 0, ae_arrowInside, ae_arrowInside, 10,
       tvapi::tvLSNone, D::aligned_with_line},
      {"horizontal, move 2", D::dsHorizontal, 3, false, 2, 0.5, 30, false, 0, ae_arrowInside, ae_withoutArrow, 30,
       tvapi::tvLSNone, D::horizontal_breaking_line},
      {"horizontal, outside", D::dsHorizontal, 3, false, 3, 0.5, 21, false, 90, ae_arrowOutside, ae_withoutArrow,
       5, tvapi::tvLSRight, D::aligned_with_line},
      {"horizontal, inside", D::dsHorizontal, 3, false, 3, 0.5, 10, false, 90, ae_arrowInside, ae_withoutArrow,
       -11, tvapi::tvLSLeft, D::breaking_line},
      {"horizontal, inside, best fit", D::dsHorizontal, 2, false, 0, 0.5, 10, false, 0, ae_arrowInside,
       ae_withoutArrow, 10, tvapi::tvLSNone, D::horizontal_breaking_line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    radial_.Init();
    textStyle(radial_, c.style);
    style(radial_).setDimatfit(short(c.atfit));
    style(radial_).setDimtofl(c.tofl);
    style(radial_).setDimtmove(short(c.tmove));
    style(radial_).setDimgap(c.gap);
    // DIMASZ times DIMSCALE gives 2.5, in step with the arrow length passed to the call below.
    style(radial_).setDimasz(2.5);
    style(radial_).setDimscale(1);
    style(radial_).setDimtad(2);
    radial_.m_dTextHeight = 3.5;
    RDimProp prop;
    prop.m_rad = 20;
    prop.m_ang = c.ang;
    prop.m_dimDrProp.m_textPos = c.p;
    prop.m_dimDrProp.m_pt1 = ae_arrowInside;
    prop.m_dimDrProp.m_pt2 = ae_withoutArrow;
    // The third argument says whether the text is beyond the circle: 21 and -30 are outside a
    // radius of 20, 10 is inside.
    radial_.PlaceArrowsAndText(prop, c.p, std::abs(c.p) > 20, c.opposite, 2.5f, true);
    EXPECT_EQ(prop.m_dimDrProp.m_pt1, c.pt1);
    EXPECT_EQ(prop.m_dimDrProp.m_pt2, c.pt2);
    EXPECT_EQ(prop.m_dimDrProp.m_textPos, c.textPos);
    EXPECT_EQ(prop.m_dimDrProp.m_shelfDir, c.shelf);
    // This m_textPos belongs to the dumper and holds the kind of placement; the one in m_dimDrProp
    // above is the offset along the line.
    EXPECT_EQ(radial_.m_textPos, c.placement);
  }
}

// With the text moved freely beside the circle, the arrow goes outside when
// it is longer than the radius (scaled by the import) or the gap exceeds
// half the radius (as stored).
TEST_F(RadialDimension, FreeTextFlipsTheArrowByItsLengthAndTheGap) {
  struct Case {
    // Against a radius of 20, an arrow of 12 fits at scale 1 but not at scale 2, where it is 24
    // long. The last row shows that the gap is not scaled: 6 stays below the limit of 10, while 12
    // would exceed it.
    double asz, gap, importScale;
    ArrowEnum pt1;
  };
  const Case cases[] = {
      {12, 0.5, 1, ae_arrowInside}, {12, 0.5, 2, ae_arrowOutside}, {21, 0.5, 1, ae_arrowOutside},
      {2.5, 11, 1, ae_arrowOutside}, {2.5, 6, 2, ae_arrowInside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asz << " " << c.gap << " " << c.importScale);
    // m_wrapLT is static, so the scale of an earlier row has to be cleared before this row adds
    // its own.
    ACAD_Reading::m_wrapLT.ResetWLT();
    if (c.importScale != 1)
      ACAD_Reading::m_wrapLT.AddMtrWLT(0, 0, 0, 0, c.importScale, c.importScale, 1);
    radial_.Init();
    textStyle(radial_, OdDbDimension_Dumper::dsAligned);
    style(radial_).setDimtmove(2);
    style(radial_).setDimatfit(3);
    style(radial_).setDimasz(c.asz);
    style(radial_).setDimscale(1);
    style(radial_).setDimgap(c.gap);
    RDimProp prop;
    prop.m_rad = 20;
    prop.m_dimDrProp.m_pt1 = ae_arrowInside;
    // The arrow length argument stays 2.5f in every row, so the flip has to come from DIMASZ in
    // the style and not from this argument.
    radial_.PlaceArrowsAndText(prop, 30, true, false, 2.5f, true);
    EXPECT_EQ(prop.m_dimDrProp.m_pt1, c.pt1);
  }
  // Puts the shared transform back for the tests that follow. The loop uses EXPECT, not ASSERT, so
  // a failing row does not skip this line.
  ACAD_Reading::m_wrapLT.ResetWLT();
}

TEST_F(RadialDimension, DiametricShelfByTextSettings) {
  struct Case {
    bool tih, toh;
    int tmove, atfit;
    // In every row with a shelf DIMTOH is on, and DIMTMOVE 2 never gives one. For horizontal text
    // inside with DIMTMOVE 0 the fit decides: DIMATFIT 3 gives a shelf, 0 does not.
    bool outside, shelf;
  };
  const Case cases[] = {
      {false, false, 1, 3, true, false}, {true, true, 1, 0, false, true},  {true, true, 0, 0, true, true},
      {true, true, 0, 3, false, true},   {true, true, 0, 0, false, false}, {true, true, 2, 3, true, false},
      {false, true, 0, 0, true, true},   {false, true, 2, 0, true, false}, {false, true, 1, 0, false, false},
      {true, false, 1, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tih << c.toh << c.tmove << c.atfit << c.outside);
    style(diametric_).setDimtih(c.tih);
    style(diametric_).setDimtoh(c.toh);
    style(diametric_).setDimtmove(short(c.tmove));
    style(diametric_).setDimatfit(short(c.atfit));
    EXPECT_EQ(diametric_.IsShelfExist(c.outside, true), c.shelf);
  }
}

TEST_F(RadialDimension, DiametricShelfPointBesideTheText) {
  const GkCartPoint h(10, 0), f(-10, 0);
  RDimProp prop;
  prop.m_rad = 10;
  // At home the text moves a whole width and the gap off the chord point's side.
  diametric_.m_pntTextPosition = GkCartPoint3D(15, 3, 0);
  // With a width of 4 and a gap of 0.5, x goes from 15 to 10.5; y goes from 3 to 1.5, a change of
  // half the height of 2 plus 0.5. The offset is the distance from (10, 0) to the new point, about
  // 1.58, cut to 1.
  diametric_.PlaceShelf(prop, h, f, 4, 2, 0.5, 0.5, true, false);
  EXPECT_DOUBLE_EQ(diametric_.m_pntTextPosition.x, 10.5);
  EXPECT_DOUBLE_EQ(diametric_.m_pntTextPosition.y, 1.5);
  EXPECT_EQ(prop.m_dimDrProp.m_textPos, int32_t(std::hypot(0.5, 1.5)));
  EXPECT_EQ(prop.m_dimDrProp.m_shelfDir, tvapi::tvLSRight);
  // Moved inside with DIMTMOVE 0: onto the dimension line, offset negative.
  style(diametric_).setDimtmove(0);
  style(diametric_).setDimatfit(0);
  const GkCartPoint h2(10, 10), f2(-10, -10);
  RDimProp inside;
  inside.m_dimDrProp.m_shelfAng = 45;
  diametric_.m_pntTextPosition = GkCartPoint3D(0, 5, 0);
  // The dimension line is y = x here, so text at height 5 slides from x = 0 to x = 5. The distance
  // from there to (10, 10) is about 7.07, which is cut to 7 and then negated.
  diametric_.PlaceShelf(inside, h2, f2, 4, 2, 0.5, 0.5, false, true);
  EXPECT_NEAR(diametric_.m_pntTextPosition.x, 5, 1e-9);
  EXPECT_DOUBLE_EQ(diametric_.m_pntTextPosition.y, 5);
  EXPECT_EQ(inside.m_dimDrProp.m_textPos, -int32_t(std::hypot(5, 5)));
  EXPECT_EQ(inside.m_dimDrProp.m_shelfDir, tvapi::tvLSLeft);
  // With DIMATFIT 3 a steep shelf angle leaves the text where it is.
  style(diametric_).setDimatfit(3);
  inside.m_dimDrProp.m_shelfAng = 10;
  // The previous call moved the text to (5, 5), so it must be put back for the check on x to show
  // that this call leaves it alone.
  diametric_.m_pntTextPosition = GkCartPoint3D(0, 5, 0);
  diametric_.PlaceShelf(inside, h2, f2, 4, 2, 0.5, 0.5, false, true);
  EXPECT_DOUBLE_EQ(diametric_.m_pntTextPosition.x, 0);
}

TEST_F(RadialDimension, DiametricOffsetCorrectedByHalfTheTextWidth) {
  struct Case {
    int32_t old;
    // Half of this width, 3, is added or subtracted depending on which side of the centre the
    // chord point lies: 12 becomes 15 or 9. A result that would change sign is dropped: 2 - 3 =
    // -1, so 2 is kept, and likewise -2 + 3 = 1 keeps -2.
    double w;
    GkCartPoint h, f;
    double xc, yc;
    int32_t expected;
  };
  const Case cases[] = {
      // The centre lies beyond the chord point: half the width added.
      {12, 6, {-10, 0}, {10, 0}, 0, 0, 15},
      {12, 6, {10, 0}, {-10, 0}, 0, 0, 9},
      // Vertical: by y.
      {12, 6, {0, -10}, {0, 10}, 0, 0, 15},
      // Never across the base.
      {2, 6, {10, 0}, {-10, 0}, 0, 0, 2},
      {-2, 6, {-10, 0}, {10, 0}, 0, 0, -2},
      {-12, 6, {-10, 0}, {10, 0}, 0, 0, -9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old);
    RDimProp prop;
    prop.m_xc = c.xc;
    prop.m_yc = c.yc;
    EXPECT_EQ(OdDbDiametricDim_Dumper::CorrectByTextWidth(c.old, c.w, prop, c.h, c.f), c.expected);
  }
}

TEST_F(RadialDimension, DiametricArrowsAndBreak) {
  struct Case {
    // The arrow type already found goes in as pt1. An inside arrow is also given to pt2, and
    // ae_undef turns into ae_withoutArrow at both ends.
    ArrowEnum found;
    bool inside;
    int tmove, atfit;
    ArrowEnum pt1, pt2;
    // The break needs text inside and DIMTMOVE 0 or 1; pt1 is then reset to ae_undef and only pt2
    // keeps the arrow.
    bool withBreak;
  };
  const Case cases[] = {
      {ae_arrowInside, true, 0, 3, ae_undef, ae_arrowInside, true},
      {ae_arrowInside, true, 1, 0, ae_undef, ae_arrowInside, true},
      {ae_arrowInside, true, 2, 3, ae_arrowInside, ae_arrowInside, false},
      {ae_arrowInside, false, 1, 3, ae_arrowInside, ae_arrowInside, false},
      {ae_undef, false, 0, 0, ae_withoutArrow, ae_withoutArrow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inside << c.tmove << c.atfit);
    style(diametric_).setDimtmove(short(c.tmove));
    style(diametric_).setDimatfit(short(c.atfit));
    RDimProp prop;
    prop.m_dimDrProp.m_pt1 = c.found;
    // ae_notch is not expected in any row, so a pt2 left unwritten by FinishArrows would fail the
    // check.
    prop.m_dimDrProp.m_pt2 = ae_notch;
    diametric_.FinishArrows(prop, c.inside);
    EXPECT_EQ(prop.m_dimDrProp.m_pt1, c.pt1);
    EXPECT_EQ(prop.m_dimDrProp.m_pt2, c.pt2);
    EXPECT_EQ(prop.m_withBreak, c.withBreak);
  }
}

TEST_F(RadialDimension, DiametricPlacementWhenTheTextMovesFreely) {
  using D = OdDbDimension_Dumper;
  // The checks below build on each other: DIMTAD stays 3 throughout, and a setting holds until a
  // later line changes it, so their order matters.
  style(diametric_).setDimtad(3);
  style(diametric_).setDimtmove(2);
  style(diametric_).setDimtoh(true);
  diametric_.ChooseTextPosition(true, true, false, false);
  EXPECT_EQ(diametric_.m_textPos, D::horizontal_breaking_line);
  diametric_.ChooseTextPosition(true, false, false, true);
  EXPECT_EQ(diametric_.m_textPos, D::breaking_line);
  // Same arguments as the first check, with only DIMTOH turned off: the text still breaks the line
  // but is no longer horizontal.
  style(diametric_).setDimtoh(false);
  diametric_.ChooseTextPosition(true, true, false, false);
  EXPECT_EQ(diametric_.m_textPos, D::breaking_line);
  // Only DIMTMOVE differs from the check before; once the text does not move freely, it is aligned
  // with the line instead of breaking it.
  style(diametric_).setDimtmove(0);
  diametric_.ChooseTextPosition(true, true, false, false);
  EXPECT_EQ(diametric_.m_textPos, D::aligned_with_line);
}

}  // namespace

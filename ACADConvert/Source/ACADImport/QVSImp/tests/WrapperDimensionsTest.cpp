// The wrapper's dimensions and leaders: arrows and terminators, text and
// shelf placement, the defining values of each kind, and leaders.
#include "ACADRead/Wraplt.h"
#include "LibFunc/LibFunk.h"
#include "support/ImportFixture.h"

#include <limits>
#include <sstream>

namespace {

// Creates dimensions and leaders in a fresh fragment document, lets the wrapper fill them from
// property structures and reads the values back through the dimension interfaces. Where an
// interface does not give the placement of the text, the test saves the document and searches the
// dump instead. The setters return false when the object is of the wrong kind, so the tests check
// the return value along with the values. As in the curve tests, the document must exist before
// the dispatcher is initialised and is released after the dispatcher is reset.
class WrapperDimensionsTest : public imptest::ImportTest {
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
  // The new object belongs to the current document, so the dimensions made by earlier cases of a
  // loop are still there when it is saved.
  static tvapi::IDrawingObjectPtr make(LibFunc::EnDimType kind) { return LibFunc::Dimension(kind); }
  // The document's dump line of the record that holds `what`.
  std::string dumpLine(const std::string& what) {
    // Saves over the same file on each call and returns the first line that contains the text, or
    // an empty string when there is none. The text must therefore be unique among the records of
    // the document.
    EXPECT_TRUE(document_->SaveAs(wpath("dims.frw")));
    std::istringstream dump(readBytes(path("dims.frw")));
    for (std::string line; std::getline(dump, line);)
      if (line.find(what) != std::string::npos)
        return line;
    return "";
  }

  SLWrapperLT wrapper_;
  tvapi::ITarvenDocumentPtr document_;
};

// One arrow kind carries two facts: the shape of the terminator and whether it sits inside or
// outside. Kinds without a side, such as a notch or a dot, give the automatic position.
TEST_F(WrapperDimensionsTest, ArrowKindsGiveTerminatorAndPosition) {
  const struct {
    ArrowEnum arrow;
    tvapi::tvArrowEnum terminator;
    tvapi::tvDimensionArrowPosEnum position;
  } cases[] = {
      {ae_withoutArrow, tvapi::tvWithoutArrow, tvapi::tvDimArrowAuto},
      {ae_arrowInside, tvapi::tvArrow, tvapi::tvDimArrowInside},
      {ae_arrowOutside, tvapi::tvArrow, tvapi::tvDimArrowOutside},
      {ae_notch, tvapi::tvNotch, tvapi::tvDimArrowAuto},
      {ae_point, tvapi::tvPoint, tvapi::tvDimArrowAuto},
      {ae_closedArrowInside, tvapi::tvClosedArrow, tvapi::tvDimArrowInside},
      {ae_closedArrowOutside, tvapi::tvClosedArrow, tvapi::tvDimArrowOutside},
      {ae_openArrowInside, tvapi::tvOpenArrow, tvapi::tvDimArrowInside},
      {ae_openArrowOutside, tvapi::tvOpenArrow, tvapi::tvDimArrowOutside},
      {ae_rightAngleInside, tvapi::tvRightAngle, tvapi::tvDimArrowInside},
      {ae_rightAngleOutside, tvapi::tvRightAngle, tvapi::tvDimArrowOutside},
      {ae_dot, tvapi::tvDot, tvapi::tvDimArrowAuto},
      {ae_smallDot, tvapi::tvSmallDot, tvapi::tvDimArrowAuto},
      {ae_leftNotch, tvapi::tvLeftNotch, tvapi::tvDimArrowAuto},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.arrow);
    tvapi::IDrawingObjectPtr dim = make(LibFunc::et_dLin);
    DimDrProp d;
    // The flag works the other way round in the dimension: false here turns the first remote line
    // on, while the second, left at its default, reads back as off.
    d.m_pl1 = false;
    d.m_pt1 = k.arrow;
    d.m_pt2 = k.arrow;
    ASSERT_TRUE(wrapper_.SetBaseDimProp(dim, d));
    tvapi::IDimensionParamsPtr params(dim);
    EXPECT_EQ(params->GetArrowType1(), k.terminator);
    EXPECT_EQ(params->GetArrowType2(), k.terminator);
    EXPECT_EQ(params->GetArrowPos(), k.position);
    EXPECT_TRUE(params->GetRemoteLine1());
    EXPECT_FALSE(params->GetRemoteLine2());
  }
}

TEST_F(WrapperDimensionsTest, ArrowKindsADimensionCannotShowChangeNothing) {
  for (ArrowEnum arrow : {ae_undef, ae_triangle60, ae_upHalfArrow}) {
    SCOPED_TRACE(arrow);
    tvapi::IDrawingObjectPtr dim = make(LibFunc::et_dLin);
    tvapi::IDimensionParamsPtr params(dim);
    // A dot and the outside position are set beforehand, so that any write by the wrapper would
    // show. An arrow kind that cannot be shown is not an error: the call still returns true and
    // leaves both values alone.
    params->SetArrowType1(tvapi::tvDot);
    params->SetArrowPos(tvapi::tvDimArrowOutside);
    DimDrProp d;
    d.m_pt1 = arrow;
    d.m_pt2 = arrow;
    ASSERT_TRUE(wrapper_.SetBaseDimProp(dim, d));
    EXPECT_EQ(params->GetArrowType1(), tvapi::tvDot);
    EXPECT_EQ(params->GetArrowPos(), tvapi::tvDimArrowOutside);
  }
}

TEST_F(WrapperDimensionsTest, ARadialDimensionHasOneArrow) {
  tvapi::IDrawingObjectPtr dim = make(LibFunc::et_dRad);
  tvapi::IDimensionParamsPtr params(dim);
  // The second arrow is set to a notch first. The dot asked for in m_pt2 must not replace it,
  // because for a radial dimension the wrapper writes the first arrow alone.
  params->SetArrowType2(tvapi::tvNotch);
  DimDrProp d;
  d.m_pt1 = ae_closedArrowInside;
  d.m_pt2 = ae_dot;
  ASSERT_TRUE(wrapper_.SetBaseDimProp(dim, d));
  EXPECT_EQ(params->GetArrowType1(), tvapi::tvClosedArrow);
  EXPECT_EQ(params->GetArrowType2(), tvapi::tvNotch);
  // A leader does not offer the dimension parameters, so the call has to report failure.
  EXPECT_FALSE(wrapper_.SetBaseDimProp(tvapi::IDrawingObjectPtr(LibFunc::Leader()), d));
}

// The two conversions lose different things. For a leader, inside and outside give the same arrow,
// while the terminator style keeps them apart, as with 51 and 52. The half arrows and triangles
// have leader arrows of their own but share terminator style 50 with the missing arrow.
TEST_F(WrapperDimensionsTest, LeaderArrowsAndTerminatorStyles) {
  const struct {
    ArrowEnum arrow;
    tvapi::tvArrowEnum leader;
    uint16_t style;
  } cases[] = {
      {ae_withoutArrow, tvapi::tvLeaderWithoutArrow, 50}, {ae_undef, tvapi::tvLeaderWithoutArrow, 50},
      {ae_arrowInside, tvapi::tvArrow, 51},                {ae_arrowOutside, tvapi::tvArrow, 52},
      {ae_notch, tvapi::tvNotch, 53},                      {ae_point, tvapi::tvPoint, 0},
      {ae_closedArrowInside, tvapi::tvClosedArrow, 71},    {ae_closedArrowOutside, tvapi::tvClosedArrow, 72},
      {ae_openArrowInside, tvapi::tvOpenArrow, 73},        {ae_openArrowOutside, tvapi::tvOpenArrow, 74},
      {ae_rightAngleInside, tvapi::tvRightAngle, 75},      {ae_rightAngleOutside, tvapi::tvRightAngle, 76},
      {ae_dot, tvapi::tvDot, 77},                          {ae_smallDot, tvapi::tvSmallDot, 78},
      {ae_leftNotch, tvapi::tvLeftNotch, 124},             {ae_upHalfArrow, tvapi::tvUpHalfArrow, 50},
      {ae_downHalfArrow, tvapi::tvDownHalfArrow, 50},      {ae_triangle60, tvapi::tvTriangle60, 50},
      {ae_triangle90, tvapi::tvTriangle90, 50},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.arrow);
    EXPECT_EQ(SLWrapperLT::GetLeaderArrowType(k.arrow), k.leader);
    EXPECT_EQ(SLWrapperLT::ConvertDimTerminator(k.arrow).value, k.style);
  }
}

TEST_F(WrapperDimensionsTest, TextTypeAndShelfOfAngularRadialAndDiametralDimensions) {
  const struct {
    tvapi::tvShelfDirectionEnum shelf;
    int32_t textPos;
    tvapi::tvDimensionTextTypeEnum type;
    double length, angle;
  } cases[] = {{tvapi::tvLSUp, 0, tvapi::tvDTPOnShelf, 12, 0.25},
               {tvapi::tvLSNone, 3, tvapi::tvDimTManual, 0, 0},
               {tvapi::tvLSNone, 0, tvapi::tvDimTAuto, 0, 0}};
  // A shelf direction puts the text on the shelf. Without one, a text position other than 0 means
  // manual text and 0 means automatic.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.shelf * 10 + k.textPos);
    tvapi::IDrawingObjectPtr dim = make(LibFunc::et_dDiam);
    DimDrProp d;
    d.m_shelfDir = k.shelf;
    d.m_textPos = k.textPos;
    // Length and angle are filled in for all three cases but are written only together with a
    // shelf: with tvLSNone they read back as 0 although 12 and 0.25 were given.
    d.m_shelfLength = 12;
    d.m_shelfAng = 0.25;
    d.m_textBase = tvapi::tvDimBaseP2;
    ASSERT_TRUE(wrapper_.SetShelfAndTextDimProp(dim, d));
    tvapi::IDimensionParamsPtr params(dim);
    EXPECT_EQ(params->GetTextType(), k.type);
    EXPECT_EQ(params->GetShelfDirection(), k.shelf);
    EXPECT_EQ(params->GetShelfLength(), k.length);
    EXPECT_EQ(params->GetShelfAngle(), k.angle);
    EXPECT_EQ(params->GetTextPos(), k.textPos);
    EXPECT_EQ(params->GetTextBase(), tvapi::tvDimBaseP2);
  }
}

TEST_F(WrapperDimensionsTest, ALinearDimensionOnAShelf) {
  LDimProp p;
  // The values run from 1 to 8 across the three points and the shelf position, so a swapped
  // coordinate would be noticed.
  p.m_x1 = 1, p.m_y1 = 2, p.m_x2 = 3, p.m_y2 = 4, p.m_x3 = 5, p.m_y3 = 6;
  p.m_textProp.m_sign = 0x2205;
  p.m_dimDrProp.m_shelfDir = tvapi::tvLSRight;
  p.m_dimDrProp.m_shelfPos = GkCartPoint(7, 8);
  tvapi::IDrawingObjectPtr dim = make(LibFunc::et_dLin);
  ASSERT_TRUE(wrapper_.SetLinDimProp(dim, p));
  tvapi::ILineDimensionPtr linear(dim);
  EXPECT_EQ(linear->GetX1(), 1);
  EXPECT_EQ(linear->GetY3(), 6);
  EXPECT_EQ(linear->GetShelfX(), 7);
  EXPECT_EQ(linear->GetShelfY(), 8);
  EXPECT_EQ(tvapi::IDimensionParamsPtr(dim)->GetTextType(), tvapi::tvDTPOnShelf);
  // The sign is passed on as the same character code.
  EXPECT_EQ(tvapi::IDimensionTextPtr(dim)->GetSign(), 0x2205u);
  // Not a linear dimension: the shelf cannot be placed.
  EXPECT_FALSE(wrapper_.SetShelfAndTextLinDimProp(make(LibFunc::et_dAng), p.m_dimDrProp));
  // The full setter must refuse an angular dimension as well, not just the shelf part that it
  // shares.
  EXPECT_FALSE(wrapper_.SetLinDimProp(make(LibFunc::et_dAng), p));
}

TEST_F(WrapperDimensionsTest, AGivenTextPositionMovesTheThirdPointOfAHandPlacedText) {
  // The position (11, 12) is given in both passes. With text position 0 it is ignored, and the
  // third point stays at (5, 6) with automatic text; with 1 the third point moves to (11, 12) and
  // the text becomes manual.
  for (int32_t textPos : {0, 1}) {
    SCOPED_TRACE(textPos);
    LDimProp p;
    p.m_x3 = 5, p.m_y3 = 6;
    p.m_dimDrProp.m_txtPosX = 11;
    p.m_dimDrProp.m_txtPosY = 12;
    p.m_dimDrProp.m_textPos = textPos;
    tvapi::IDrawingObjectPtr dim = make(LibFunc::et_dLin);
    ASSERT_TRUE(wrapper_.SetLinDimProp(dim, p));
    tvapi::ILineDimensionPtr linear(dim);
    EXPECT_EQ(linear->GetX3(), textPos ? 11 : 5);
    EXPECT_EQ(linear->GetY3(), textPos ? 12 : 6);
    EXPECT_EQ(tvapi::IDimensionParamsPtr(dim)->GetTextType(), textPos ? tvapi::tvDimTManual : tvapi::tvDimTAuto);
  }
}

// The text base is turned into a place code and a flag. Codes alone do not tell the bases apart:
// the second point and the common base both give 16 and differ in the flag.
TEST_F(WrapperDimensionsTest, WithoutATextPositionTarvenPlacesTheText) {
  const struct {
    tvapi::tvDimensionBaseEnum base;
    const char* placed;
  } cases[] = {{tvapi::tvDimBaseCenter, "placeCode=0 placeFlag=0"},
               {tvapi::tvDimBaseP1, "placeCode=8 placeFlag=0"},
               {tvapi::tvDimBaseP2, "placeCode=16 placeFlag=0"},
               {tvapi::tvDimCommonBase, "placeCode=16 placeFlag=1"},
               {tvapi::tvDimFirstCommonBase, "placeCode=24 placeFlag=1"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.base);
    tvapi::IDrawingObjectPtr dim = make(LibFunc::et_dLin);
    DimDrProp d;
    d.m_textBase = k.base;
    d.m_textPos = 4;
    // The largest double is the default and stands for a position that was not given. The cases
    // below rely on it, so the test stops if the default changes.
    ASSERT_EQ(d.m_txtPosX, 1.7976931348623157e308);
    EXPECT_TRUE(wrapper_.SetShelfAndTextLinDimProp(dim, d));
    // Tags the dimension with a number made from its base, so that its own record can be found
    // among those of the earlier cases in the dump.
    tvapi::IDrawingObjectPtr(dim)->SetParamType(tvapi::tvDrawingObjectParamTypeEnum(900 + k.base));
    const std::string line = dumpLine("param=" + std::to_string(900 + k.base));
    // Text position 4 is written as it is and marks the text as manual, though no coordinates were
    // given.
    EXPECT_NE(line.find(std::string(k.placed) + " placeTextPos=4 manualText=1"), std::string::npos) << line;
  }
}

TEST_F(WrapperDimensionsTest, LinearOrientations) {
  const struct {
    LDimProp::EnLDimOrientation ps;
    tvapi::tvLineDimensionOrientationEnum orientation;
  } cases[] = {{LDimProp::ld_parallel, tvapi::tvLinDParallel},
               {LDimProp::ld_horizontal, tvapi::tvLinDHorizontal},
               {LDimProp::ld_vertical, tvapi::tvLinDVertical},
               {LDimProp::ld_byDxDy, tvapi::tvLinDVertical},
               {LDimProp::ld_parallelByDxDy, tvapi::tvLinDVertical}};
  // The two kinds given by offsets have no orientation of their own to write, so the vertical one
  // set beforehand must remain.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.ps);
    tvapi::IDrawingObjectPtr dim = make(LibFunc::et_dLin);
    tvapi::ILineDimensionPtr linear(dim);
    // What stood before stays for the kinds given by offsets.
    linear->SetOrientation(tvapi::tvLinDVertical);
    LDimProp p;
    p.m_ps = k.ps;
    p.m_x2 = 9;
    ASSERT_TRUE(wrapper_.SetLinDimDrawProp(dim, p));
    EXPECT_EQ(linear->GetOrientation(), k.orientation);
    // The points are written whatever the orientation, so the offset kinds still get their
    // coordinates.
    EXPECT_EQ(linear->GetX2(), 9);
  }
  // A radial dimension is not a linear one and is refused.
  EXPECT_FALSE(wrapper_.SetLinDimDrawProp(make(LibFunc::et_dRad), LDimProp()));
}

// The angles come in degrees: the other way round leaves 360 minus the sweep.
TEST_F(WrapperDimensionsTest, AngleTypesInDegrees) {
  // The sweep is measured from the first angle to the second in the given direction. From 0 to 90
  // forwards it is 90, the smaller angle; backwards it is 270, the larger. From 350 to 10 forwards
  // it passes zero and is 20, not 340. Exactly 180 has a type of its own.
  const struct {
    double ang1, ang2;
    int dir;
    tvapi::tvAngleDimTypeEnum type;
  } cases[] = {{0, 90, 1, tvapi::tvADMinAngle},    {0, 90, -1, tvapi::tvADMoreAngle},
               {0, 180, 1, tvapi::tvADMaxAngle},   {180, 0, 1, tvapi::tvADMaxAngle},
               {10, 350, 1, tvapi::tvADMoreAngle}, {350, 10, 1, tvapi::tvADMinAngle},
               {90, 0, -1, tvapi::tvADMinAngle}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.ang1) + " " + std::to_string(k.ang2) + " " + std::to_string(k.dir));
    EXPECT_EQ(SLWrapperLT::AngleDimType(k.ang1, k.ang2, k.dir), k.type);
  }
  ADimProp p;
  // The sweep from 0 to 90 is taken backwards, which makes it 270 and gives the larger angle type
  // below.
  p.m_xc = 1, p.m_yc = 2, p.m_rad = 3, p.m_ang1 = 0, p.m_ang2 = 90, p.m_dir = -1;
  p.m_x1 = 4, p.m_y2 = 5;
  tvapi::IDrawingObjectPtr dim = make(LibFunc::et_dAng);
  ASSERT_TRUE(wrapper_.SetAngDimProp(dim, p));
  tvapi::IAngleDimensionPtr angular(dim);
  EXPECT_EQ(angular->GetAngleType(), tvapi::tvADMoreAngle);
  // Direction -1 reads back as true.
  EXPECT_TRUE(angular->GetDirection());
  EXPECT_EQ(angular->GetRad(), 3);
  EXPECT_EQ(angular->GetAngle2(), 90);
  EXPECT_EQ(angular->GetY2(), 5);
}

TEST_F(WrapperDimensionsTest, RadialAndDiametralAngleFallsBackToTheShelfAngle) {
  const struct {
    LibFunc::EnDimType kind;
    double ang, shelfAng, expected;
  } cases[] = {{LibFunc::et_dRad, 0, 0.5, 0.5}, {LibFunc::et_dRad, 0.2, 0.5, 0.2},
               {LibFunc::et_dDiam, 0, 0.5, 0.5}, {LibFunc::et_dDiam, 0, 0, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    RDimProp p;
    p.m_xc = 1, p.m_yc = 2, p.m_rad = 3, p.m_ang = k.ang, p.m_withBreak = true;
    p.m_dimDrProp.m_shelfAng = k.shelfAng;
    p.m_dimDrProp.m_pt2 = ae_withoutArrow;
    tvapi::IDrawingObjectPtr dim = make(k.kind);
    ASSERT_TRUE(wrapper_.SetRadDiamDimProp(dim, p));
    // The same setter serves both kinds, so the test finds out which one it has by asking for the
    // radial interface first; the diametral one is tried when that gives null.
    if (tvapi::IRadialDimensionPtr radial{dim}) {
      EXPECT_EQ(radial->GetAngle(), k.expected);
      // This is where m_withBreak ends up, for both kinds.
      EXPECT_TRUE(radial->GetDimensionType());
      EXPECT_EQ(radial->GetRad(), 3);
    } else {
      tvapi::IDiametralDimensionPtr diametral(dim);
      ASSERT_TRUE(diametral);
      EXPECT_EQ(diametral->GetAngle(), k.expected);
      EXPECT_TRUE(diametral->GetDimensionType());
    }
  }
}

TEST_F(WrapperDimensionsTest, LeaderBasePointArrowShelfAndBranch) {
  EXPECT_TRUE(SLWrapperLT::GetTVAPIPointsArr({}).empty());
  // Points are laid out as x and y in turn, so n points give 2n numbers.
  EXPECT_EQ(SLWrapperLT::GetTVAPIPointsArr({{1, 2}, {3, 4}}), (std::vector<double>{1, 2, 3, 4}));
  tvapi::ILeaderPtr leader = LibFunc::Leader();
  ASSERT_TRUE(leader);
  LeaderProp l;
  l.m_x = 5;
  l.m_y = 6;
  l.m_arrowType = ae_triangle90;
  l.m_dirX = tvapi::tvLSLeft;
  // The first point repeats the base point (5, 6). It is not removed: the branch read back below
  // has all three points, six numbers in order.
  l.m_pPolyline = {{5, 6}, {7, 8}, {9, 8}};
  ASSERT_TRUE(wrapper_.SetLeaderProp(leader, l));
  tvapi::IBranchsPtr branches(leader);
  EXPECT_EQ(branches->GetX0(), 5);
  EXPECT_EQ(branches->GetY0(), 6);
  EXPECT_EQ(leader->GetArrowType(), tvapi::tvTriangle90);
  EXPECT_EQ(leader->GetShelfDirection(), tvapi::tvLSLeft);
  ASSERT_EQ(branches->GetCount(), 1u);
  EXPECT_EQ(branches->GetBranchPoints(0), (std::vector<double>{5, 6, 7, 8, 9, 8}));
  // A null leader is reported as failure and not dereferenced.
  EXPECT_FALSE(wrapper_.SetLeaderProp(tvapi::ILeaderPtr(), l));
  // Dimensions and leaders read back from the dump as they were saved.
  RDimProp r;
  r.m_rad = 4;
  // Adds a dimension next to the leader, so the round trip covers both kinds of object.
  ASSERT_TRUE(wrapper_.SetRadDiamDimProp(make(LibFunc::et_dRad), r));
  ASSERT_TRUE(document_->SaveAs(wpath("leader.frw")));
  // The bytes are kept before the document is closed; the document opened from the file is then
  // saved under another name and must give the same bytes.
  const std::string dump = readBytes(path("leader.frw"));
  document_->Close(tvapi::tdDoNotSaveChanges);
  tvapi::ITarvenDocumentPtr read = GetTarvenApplication()->GetDocuments()->Open(wpath("leader.frw"), true, false);
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->SaveAs(wpath("again.frw")));
  EXPECT_EQ(readBytes(path("again.frw")), dump);
  // Equal dumps would prove little if the leader had never been written, so its branch record has
  // to be present.
  EXPECT_NE(dump.find("LeaderBranch U leader="), std::string::npos) << dump;
}

}  // namespace

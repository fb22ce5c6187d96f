// Dimension arrowheads: block names onto terminator kinds, ticks and
// suppressed lines, the flip of arrows that do not fit per dimension kind,
// user arrowhead blocks drawn beside the dimension or replaced by the
// document's default terminator.
#include "ACADRead/acadObj2.h"
#include "support/ConverterFixture.h"

#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>

#include <QV/Db/DbLine.h>
#include <tarven/ApiCore.h>
#include <tvhost/Host.h>

#include <cmath>
#include <memory>

namespace {

class DimensionArrows : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    linear_ = std::make_unique<OdDbRotatedDim_Dumper>();
    angular_ = std::make_unique<OdDb2LineAngularDim_Dumper>();
    diametric_ = std::make_unique<OdDbDiametricDim_Dumper>();
    radial_ = std::make_unique<OdDbRadialDim_Dumper>();
    ordinate_ = std::make_unique<OdDbOrdinateDim_Dumper>();
    for (OdDbDimension_Dumper* d : all()) {
      d->Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
      d->libtool = reader_->GetLibtool();
      d->Init();
      QVDbDimStyleTableRecord* s = style(*d);
      s->setDimasz(2.5);
      s->setDimgap(0.625);
      s->setDimscale(1.0);
      s->setDimatfit(3);
      s->setDimtsz(0.0);
      s->setDimsah(true);
      line(*d, 0, 100);
    }
    tuning_->SetCreateMacroFlag(true);
  }
  void TearDown() override {
    GrDocOpt::PrjOpt()->SetInt(GrDocOpt::kDimensionTerminator, -1);
    linear_.reset();
    angular_.reset();
    diametric_.reset();
    radial_.reset();
    ordinate_.reset();
    ConverterTest::TearDown();
  }
  std::vector<OdDbDimension_Dumper*> all() const {
    return {linear_.get(), angular_.get(), diametric_.get(), radial_.get(), ordinate_.get()};
  }
  static QVDbDimStyleTableRecord* style(OdDbDimension_Dumper& d) { return facade::dimstyleRecordOf(&d.m_dimStyle); }
  // A horizontal dimension line at y = 5 from x1 to x2.
  static void line(OdDbDimension_Dumper& d, double x1, double x2) {
    d.dimLine1Point = GkCartPoint3D(x1, 5, 0);
    d.dimLine2Point = GkCartPoint3D(x2, 5, 0);
  }
  // A block of `lines` lines.
  QVDbObjectId block(const wchar_t* name, int lines) {
    const QVDbObjectId id = imptest::addBlock(*db_, name);
    imptest::addLines(*id.openObject<QVDbBlockTableRecord>(QVDB::kForWrite), lines);
    return id;
  }
  static void arrows(OdDbDimension_Dumper& d, const QVDbObjectId& first, const QVDbObjectId& second) {
    style(d)->setDimblk1(QVDbHardPointerId(first));
    style(d)->setDimblk2(QVDbHardPointerId(second));
  }

  std::unique_ptr<OdDbRotatedDim_Dumper> linear_;
  std::unique_ptr<OdDb2LineAngularDim_Dumper> angular_;
  std::unique_ptr<OdDbDiametricDim_Dumper> diametric_;
  std::unique_ptr<OdDbRadialDim_Dumper> radial_;
  std::unique_ptr<OdDbOrdinateDim_Dumper> ordinate_;
};

TEST(ArrowNames, DimensionAndLeaderKindsByBlockName) {
  struct Case {
    const wchar_t* name;
    ArrowEnum dimension;
    ArrowEnum leader;
  };
  const Case cases[] = {
      {L"_NONE", ae_withoutArrow, ae_withoutArrow},
      {L"_none", ae_withoutArrow, ae_withoutArrow},
      // The one name whose twin without the underscore reads differently.
      {L"NONE", ae_arrowInside, ae_arrowOutside},
      {L"None", ae_arrowInside, ae_arrowOutside},
      {L"_dot", ae_dot, ae_undef},
      {L"DOT", ae_dot, ae_undef},
      {L"_Closed", ae_closedArrowInside, ae_arrowOutside},
      {L"CLOSED", ae_closedArrowInside, ae_arrowOutside},
      {L"_OBLIQUE", ae_notch, ae_closedArrowInside},
      {L"archtick", ae_notch, ae_closedArrowInside},
      {L"_OPEN", ae_openArrowInside, ae_arrowOutside},
      {L"_OPEN30", ae_openArrowInside, ae_arrowOutside},
      {L"_Open90", ae_rightAngleInside, ae_undef},
      {L"_CLOSEDBLANK", ae_arrowInside, ae_arrowOutside},
      {L"ClosedBlank", ae_arrowInside, ae_arrowOutside},
      {L"_DOTSMALL", ae_point, ae_point},
      {L"_ORIGIN", ae_undef, ae_undef},
      {L"_ORIGIN2", ae_undef, ae_undef},
      {L"_DOTBLANK", ae_undef, ae_undef},
      {L"_SMALL", ae_undef, ae_undef},
      {L"_BOXFILLED", ae_undef, ae_undef},
      {L"_BOXBLANK", ae_undef, ae_undef},
      {L"_DATUMFILLED", ae_undef, ae_undef},
      {L"_DATUMBLANK", ae_undef, ae_undef},
      {L"INTEGRAL", ae_undef, ae_undef},
      {L"Pfeil", ae_undef, ae_undef},
      {L"_DOT ", ae_undef, ae_undef},
      {L"__DOT", ae_undef, ae_undef},
      {L"", ae_undef, ae_undef},
      // The export's own arrow blocks give a dimension the terminators they
      // were drawn from; a leader takes them as the blocks they are.
      {L"TDIMARROW_00", ae_withoutArrow, ae_undef},
      {L"TDIMARROW_01", ae_arrowInside, ae_undef},
      {L"TDIMARROW_02", ae_arrowOutside, ae_undef},
      {L"TDIMARROW_03", ae_notch, ae_undef},
      {L"TDIMARROW_04", ae_point, ae_undef},
      {L"TDIMARROW_05", ae_closedArrowInside, ae_undef},
      {L"TDIMARROW_06", ae_closedArrowOutside, ae_undef},
      {L"TDIMARROW_07", ae_openArrowInside, ae_undef},
      {L"TDIMARROW_08", ae_openArrowOutside, ae_undef},
      {L"TDIMARROW_09", ae_rightAngleInside, ae_undef},
      {L"TDIMARROW_10", ae_rightAngleOutside, ae_undef},
      {L"TDIMARROW_11", ae_dot, ae_undef},
      {L"TDIMARROW_12", ae_smallDot, ae_undef},
      {L"tdimarrow_13", ae_leftNotch, ae_undef},
      {L"TDIMARROW_14", ae_undef, ae_undef},
      {L"TDIMARROW_1", ae_undef, ae_undef},
      {L"TDIMARROW_011", ae_undef, ae_undef},
      {L"TDIMARROW_-1", ae_undef, ae_undef},
      {L"TDIMARROW_ 1", ae_undef, ae_undef},
      {L"XDIMARROW_01", ae_undef, ae_undef},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.name));
    EXPECT_EQ(GetTypeArrowByName(c.name, false), c.dimension);
    EXPECT_EQ(GetTypeArrowByName(c.name, true), c.leader);
  }
}

TEST_F(DimensionArrows, ArrowBlocksReadByTheirNames) {
  // No block: the default closed arrowhead.
  EXPECT_EQ(GetTypeArrow(OdDbObjectId(), false), ae_arrowInside);
  EXPECT_EQ(GetTypeArrow(OdDbObjectId(), true), ae_arrowInside);
  const QVDbObjectId dot = block(L"_dot", 0);
  EXPECT_EQ(GetTypeArrow(WrapHelper::ToOd(dot), false), ae_dot);
  EXPECT_EQ(GetTypeArrow(WrapHelper::ToOd(dot), true), ae_undef);
  EXPECT_EQ(GetTypeArrow(WrapHelper::ToOd(block(L"NONE", 0)), false), ae_arrowInside);
  EXPECT_EQ(GetTypeArrow(WrapHelper::ToOd(block(L"_NONE", 0)), false), ae_withoutArrow);
  EXPECT_EQ(GetTypeArrow(WrapHelper::ToOd(block(L"Pfeil", 1)), false), ae_undef);
  // An id of something that is no block is a user arrow that draws nothing.
  auto* lineEntity = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  EXPECT_EQ(GetTypeArrow(WrapHelper::ToOd(add(lineEntity)), false), ae_undef);
}

TEST_F(DimensionArrows, TicksReplaceBothArrowsWhateverTheBlocks) {
  arrows(*linear_, block(L"Pfeil", 2), block(L"_DOT", 0));
  style(*linear_)->setDimtsz(0.18);
  tvhost::TakeEvents();
  ArrowEnum pt1 = ae_undef, pt2 = ae_undef;
  EXPECT_FALSE(linear_->AnalizeDimArrows(pt1, pt2, lu_dt_linearDimension, true));
  EXPECT_EQ(pt1, ae_notch);
  EXPECT_EQ(pt2, ae_notch);
  EXPECT_EQ(countEvents("group-open"), 0);
  EXPECT_TRUE(OdDbEntity_Dumper::Records().empty());
}

TEST_F(DimensionArrows, FirstDwgArrowIsTheSecondTarvenOneUnlessSwapped) {
  arrows(*linear_, block(L"_DOT", 0), block(L"_OPEN90", 0));
  for (bool swap : {false, true}) {
    SCOPED_TRACE(swap);
    linear_->setSwapArrows(swap);
    EXPECT_EQ(linear_->isSwapArrows(), swap);
    ArrowEnum pt1 = ae_undef, pt2 = ae_undef;
    EXPECT_FALSE(linear_->AnalizeDimArrows(pt1, pt2, lu_dt_linearDimension, true));
    EXPECT_EQ(swap ? pt1 : pt2, ae_dot);
    EXPECT_EQ(swap ? pt2 : pt1, ae_rightAngleInside);
  }
}

TEST_F(DimensionArrows, SuppressedLinesHaveNoArrowAndTheirBlocksAreNotRead) {
  const QVDbObjectId user = block(L"Pfeil", 2);
  arrows(*linear_, user, user);
  struct Case {
    bool sd1, sd2;
    ArrowEnum pt1, pt2;
    bool macro;
  };
  const Case cases[] = {
      {true, true, ae_withoutArrow, ae_withoutArrow, false},
      // The drawn user arrow stands in for the Tarven arrow.
      {true, false, ae_withoutArrow, ae_withoutArrow, true},
      {false, true, ae_withoutArrow, ae_withoutArrow, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sd1 << c.sd2);
    style(*linear_)->setDimsd1(c.sd1);
    style(*linear_)->setDimsd2(c.sd2);
    OdDbEntity_Dumper::ClearRecords();
    ArrowEnum pt1 = ae_undef, pt2 = ae_undef;
    EXPECT_EQ(bool(linear_->AnalizeDimArrows(pt1, pt2, lu_dt_linearDimension, true)), c.macro);
    EXPECT_EQ(pt1, c.pt1);
    EXPECT_EQ(pt2, c.pt2);
    // Only the one user arrow not suppressed is drawn: its block's lines.
    EXPECT_EQ(OdDbEntity_Dumper::Records().size(), c.macro ? 2u : 0u);
  }
}

TEST_F(DimensionArrows, RadialDimensionsHaveOneArrow) {
  arrows(*radial_, block(L"_DOT", 0), block(L"_OPEN", 0));
  ArrowEnum pt1 = ae_triangle60, pt2 = ae_undef;
  EXPECT_FALSE(radial_->AnalizeDimArrows(pt1, pt2, lu_dt_radialDimension, true));
  EXPECT_EQ(pt2, ae_dot);
  EXPECT_EQ(pt1, ae_triangle60);
}

TEST_F(DimensionArrows, LinearArrowsFlipOutsideWhenTheyDoNotFit) {
  struct Case {
    int fit;
    bool textInside;
    double length;
    double importScale;
    ArrowEnum in, out;
  };
  const Case cases[] = {
      // Room (gap + size) x 2 x DIMSCALE, 6.25 here.
      {3, true, 7.0, 1, ae_arrowInside, ae_arrowInside},
      {3, true, 6.0, 1, ae_arrowInside, ae_arrowOutside},
      {3, true, 6.25, 1, ae_closedArrowInside, ae_closedArrowOutside},
      {2, false, 6.3, 1, ae_openArrowInside, ae_openArrowInside},
      {2, true, 6.2, 1, ae_rightAngleInside, ae_rightAngleOutside},
      // The room is scaled by the import: 12.5.
      {3, true, 7.0, 2, ae_arrowInside, ae_arrowOutside},
      {3, true, 12.6, 2, ae_arrowInside, ae_arrowInside},
      // Text outside: always out; inside: size x 2.3 + gap, 6.375 here.
      {0, false, 100.0, 1, ae_arrowInside, ae_arrowOutside},
      {1, true, 6.4, 1, ae_arrowInside, ae_arrowInside},
      {1, true, 6.375, 1, ae_arrowInside, ae_arrowOutside},
      {0, true, 6.0, 1, ae_closedArrowInside, ae_closedArrowOutside},
      // That limit is compared unscaled.
      {0, true, 6.4, 2, ae_arrowInside, ae_arrowInside},
      // Kinds without an outside twin stay.
      {3, true, 1.0, 1, ae_dot, ae_dot},
      {3, true, 1.0, 1, ae_notch, ae_notch},
      {0, false, 1.0, 1, ae_withoutArrow, ae_withoutArrow},
      {3, true, 1.0, 1, ae_arrowOutside, ae_arrowOutside},
      // Other fits change nothing.
      {4, false, 1.0, 1, ae_arrowInside, ae_arrowInside},
      {-1, false, 1.0, 1, ae_arrowInside, ae_arrowInside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fit << " " << c.textInside << " " << c.length << " " << c.importScale);
    ACAD_Reading::m_wrapLT.ResetWLT();
    if (c.importScale != 1)
      ACAD_Reading::m_wrapLT.AddMtrWLT(0, 0, 0, 0, c.importScale, c.importScale, 1);
    style(*linear_)->setDimatfit(static_cast<short>(c.fit));
    line(*linear_, 10, 10 + c.length);
    ArrowEnum arrow = c.in;
    tvapi::IAPIObjectPtr none;
    linear_->CorrectArrow(arrow, c.textInside, none, linear_->dimLine1Point);
    EXPECT_EQ(arrow, c.out);
  }
}

TEST_F(DimensionArrows, FlipRulesOfTheOtherKinds) {
  struct Case {
    OdDbDimension_Dumper* kind;
    int fit;
    bool textInside;
    double length;
    bool flips;
  };
  // DIMASZ 2.5, DIMSCALE 1: x 3.5 = 8.75, x 2.3 = 5.75.
  const Case cases[] = {
      {angular_.get(), 0, true, 8.75, true},
      {angular_.get(), 1, true, 8.8, false},
      {angular_.get(), 2, true, 5.75, true},
      {angular_.get(), 2, true, 5.8, false},
      {angular_.get(), 3, true, 8.7, true},
      {angular_.get(), 7, true, 5.7, true},
      {angular_.get(), 7, true, 5.8, false},
      // Text outside never flips an angular arrow.
      {angular_.get(), 0, false, 0.1, false},
      {diametric_.get(), 0, false, 100, true},
      {diametric_.get(), 3, false, 100, true},
      {diametric_.get(), 1, true, 5.75, true},
      {diametric_.get(), 1, true, 5.8, false},
      {diametric_.get(), 2, false, 100, false},
      {diametric_.get(), 2, false, 5.7, true},
      {diametric_.get(), 5, false, 0.1, false},
      {radial_.get(), 0, false, 0.1, false},
      {radial_.get(), 3, true, 0.1, false},
      {ordinate_.get(), 0, false, 0.1, false},
      {ordinate_.get(), 3, true, 0.1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind->GetMdObjectType() << " " << c.fit << " " << c.textInside << " "
                                    << c.length);
    style(*c.kind)->setDimatfit(static_cast<short>(c.fit));
    line(*c.kind, 0, c.length);
    ArrowEnum arrow = ae_openArrowInside;
    tvapi::IAPIObjectPtr none;
    c.kind->CorrectArrow(arrow, c.textInside, none, c.kind->dimLine1Point);
    EXPECT_EQ(arrow, c.flips ? ae_openArrowOutside : ae_openArrowInside);
  }
}

TEST_F(DimensionArrows, KindsPickTheirHostObjectTypes) {
  EXPECT_EQ(linear_->GetMdObjectType(), ot_diml);
  EXPECT_EQ(OdDbAlignedDim_Dumper().GetMdObjectType(), ot_diml);
  EXPECT_EQ(ordinate_->GetMdObjectType(), ot_diml);
  EXPECT_EQ(angular_->GetMdObjectType(), ot_dima);
  EXPECT_EQ(OdDb3PointAngularDim_Dumper().GetMdObjectType(), ot_dima);
  EXPECT_EQ(diametric_->GetMdObjectType(), ot_dimd);
  EXPECT_EQ(radial_->GetMdObjectType(), ot_dimr);
}

TEST_F(DimensionArrows, UserArrowDrawnAtTheLineEndPointingOutward) {
  arrows(*linear_, block(L"Pfeil", 2), QVDbObjectId());
  line(*linear_, 10, 110);
  style(*linear_)->setDimscale(2.0);
  // A matrix of the caller's, set aside while the arrow is drawn.
  ACAD_Reading::m_wrapLT.AddMtrWLT(0, 0, 0, 0, 1, 1, 1);
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  tvhost::TakeEvents();
  ArrowEnum pt1 = ae_undef, pt2 = ae_undef;
  tvapi::IAPIObjectPtr made = linear_->AnalizeDimArrows(pt1, pt2, lu_dt_linearDimension, true);
  ASSERT_TRUE(tvapi::IMacroObjectPtr(made));
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
  // The drawn arrow replaces the Tarven second arrow; the other is the
  // style's default.
  EXPECT_EQ(pt2, ae_withoutArrow);
  EXPECT_EQ(pt1, ae_arrowInside);
  // The block's lines were drawn through the placement: tip at the first
  // end, pointing away from the second, scaled by DIMASZ x DIMSCALE.
  ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 2u);
  for (const ConversionRecord& record : OdDbEntity_Dumper::Records()) {
    EXPECT_NEAR(record.matrix.Get(3, 0), 10, 1e-6);
    EXPECT_NEAR(record.matrix.Get(3, 1), 5, 1e-6);
    EXPECT_NEAR(record.matrix.Get(0, 0), -5, 1e-6);
    EXPECT_NEAR(record.matrix.Get(0, 1), 0, 1e-6);
  }
  // The tail turned with the arrow.
  EXPECT_TRUE(logged(" x=10 y=5 angle=-3.14159")) << testing::PrintToString(tvhost::Events());
  // The arrow's macro of the block's lines, then the macro of the user
  // arrows the dimension joins.
  EXPECT_TRUE(logged("macro-add doc=1 objects=2 "));
  EXPECT_TRUE(logged("macro-add doc=1 objects=1 "));
}

// A counter-clockwise three-point angle swaps which Tarven arrow takes a
// DWG arrow's kind; a drawn arrow still stands at the end of its own DWG
// line: the first at the first end pointing away from the second, the
// second at the second end pointing away from the first. A linear
// dimension whose origins were exchanged has its line's ends exchanged
// too: its first DWG arrow stands at the second end.
TEST_F(DimensionArrows, ASwapLeavesADrawnArrowAtItsOwnEnd) {
  line(*linear_, 10, 110);
  struct Case {
    bool firstDrawn;
    bool endsExchanged;
    double tipX, towardX;
  };
  for (const Case& c : {Case{true, false, 10, -1}, Case{false, false, 110, 1}, Case{true, true, 110, 1},
                        Case{false, true, 10, -1}}) {
    for (bool swap : {false, true}) {
      SCOPED_TRACE(testing::Message() << "first " << c.firstDrawn << " swap " << swap << " ends exchanged "
                                      << c.endsExchanged);
      const QVDbObjectId user = block(c.firstDrawn ? L"Pfeil" : L"Pfeil2", 1);
      arrows(*linear_, c.firstDrawn ? user : QVDbObjectId(), c.firstDrawn ? QVDbObjectId() : user);
      linear_->setSwapArrows(swap);
      linear_->m_bSwapArrowEnds = c.endsExchanged;
      OdDbEntity_Dumper::ClearRecords();
      ArrowEnum pt1 = ae_undef, pt2 = ae_undef;
      ASSERT_TRUE(tvapi::IMacroObjectPtr(linear_->AnalizeDimArrows(pt1, pt2, lu_dt_linearDimension, true)));
      ASSERT_EQ(OdDbEntity_Dumper::Records().size(), 1u);
      const ConversionRecord& record = OdDbEntity_Dumper::Records().front();
      EXPECT_NEAR(record.matrix.Get(3, 0), c.tipX, 1e-6);
      EXPECT_NEAR(record.matrix.Get(3, 1), 5, 1e-6);
      EXPECT_NEAR(record.matrix.Get(0, 0), 2.5 * c.towardX, 1e-6);
    }
  }
}

TEST_F(DimensionArrows, UserArrowThatDoesNotFitIsTurnedAboutItsTip) {
  arrows(*linear_, QVDbObjectId(), block(L"Pfeil", 1));
  line(*linear_, 0, 3);
  tvhost::TakeEvents();
  ArrowEnum pt1 = ae_undef, pt2 = ae_undef;
  EXPECT_TRUE(linear_->AnalizeDimArrows(pt1, pt2, lu_dt_linearDimension, true));
  EXPECT_EQ(pt1, ae_withoutArrow);
  EXPECT_EQ(pt2, ae_arrowOutside);
  // Drawn at the second end pointing along the line, then half a turn.
  EXPECT_TRUE(logged(" x=3 y=5 angle=0 ")) << testing::PrintToString(tvhost::Events());
  EXPECT_TRUE(logged(" x=3 y=5 angle=3.14159"));
}

TEST_F(DimensionArrows, UserArrowsTakeTheDefaultTerminatorWhenAsked) {
  GrDocOpt::PrjOpt()->SetInt(GrDocOpt::kDimensionTerminator, 72);
  arrows(*linear_, block(L"Pfeil", 2), block(L"_DOT", 0));
  tuning_->GetConvertOptions().SetParmObjConversion(ot_dimensionObj, pc_changeUserArrowBySystem);
  struct Case {
    ImportObjType method;
    bool macro;
    ArrowEnum pt2;
  };
  const Case cases[] = {
      {imp_asObject, false, ae_closedArrowOutside},
      {imp_asCombined, false, ae_closedArrowOutside},
      // With macros the arrow is always drawn.
      {imp_asMacro, true, ae_withoutArrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.method));
    tuning_->SetImportTypeObject(ot_dimensionObj, c.method);
    OdDbEntity_Dumper::ClearRecords();
    tvhost::TakeEvents();
    ArrowEnum pt1 = ae_undef, pt2 = ae_undef;
    EXPECT_EQ(bool(linear_->AnalizeDimArrows(pt1, pt2, lu_dt_linearDimension, true)), c.macro);
    EXPECT_EQ(pt1, ae_dot);
    EXPECT_EQ(pt2, c.pt2);
    EXPECT_EQ(OdDbEntity_Dumper::Records().empty(), !c.macro);
    EXPECT_EQ(countEvents("group-open") > 0, c.macro);
  }
  // Without a default terminator the arrow stays a user one and is drawn.
  tuning_->SetImportTypeObject(ot_dimensionObj, imp_asObject);
  GrDocOpt::PrjOpt()->SetInt(GrDocOpt::kDimensionTerminator, -1);
  ArrowEnum pt1 = ae_undef, pt2 = ae_undef;
  EXPECT_TRUE(linear_->AnalizeDimArrows(pt1, pt2, lu_dt_linearDimension, true));
  EXPECT_EQ(pt2, ae_withoutArrow);
}

TEST_F(DimensionArrows, CheckArrowTypeReplacesOnlyUserArrows) {
  GrDocOpt::PrjOpt()->SetInt(GrDocOpt::kDimensionTerminator, 72);
  ArrowEnum arrow = ae_undef;
  linear_->CheckArrowType(arrow);
  // The default parameter draws user arrows.
  EXPECT_EQ(arrow, ae_undef);
  tuning_->GetConvertOptions().SetParmObjConversion(ot_dimensionObj, pc_changeUserArrowBySystem);
  linear_->CheckArrowType(arrow);
  EXPECT_EQ(arrow, ae_closedArrowOutside);
  arrow = ae_dot;
  linear_->CheckArrowType(arrow);
  EXPECT_EQ(arrow, ae_dot);
}

TEST_F(DimensionArrows, UserArrowOfAMissingBlockDrawsNothing) {
  EXPECT_FALSE(linear_->CreateUserArrow(0, GkCartPoint3D(0, 0, 0), OdDbObjectId(), 1));
  auto* lineEntity = new QVDbLine(QVGePoint3d(0, 0, 0), QVGePoint3d(1, 0, 0));
  const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
  EXPECT_FALSE(linear_->CreateUserArrow(0, GkCartPoint3D(0, 0, 0), WrapHelper::ToOd(add(lineEntity)), 1));
  EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
}

}  // namespace

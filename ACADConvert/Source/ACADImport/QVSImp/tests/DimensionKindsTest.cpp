// Angular, radial, diametric and ordinate dimensions converted whole: the
// Tarven dimension of the kind, or the macro of the block the file stores,
// never both.
#include "ACADRead/acadObj2.h"
#include "LibFunc/LibFunk.h"
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbRadialDimension.h>

#include <tvhost/Host.h>

#include <QvTestData.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

// A snapshot of how many Tarven dimensions of three kinds exist. Tests take one before a
// conversion and one after: one count must go up by one, or the two must be equal.
struct KindCounts {
  std::size_t angular = 0, radial = 0, diametral = 0;
  bool operator==(const KindCounts& o) const {
    return angular == o.angular && radial == o.radial && diametral == o.diametral;
  }
};

// The counts are totals of what the annotation container holds, earlier conversions included, so
// only differences between two calls mean anything. Without a container all three are 0.
KindCounts countKinds() {
  KindCounts k;
  const tvapi::ISymbols2DContainerPtr symbols = LibFunc::GetAnnSymbObjs();
  if (!symbols)
    return k;
  k.angular = symbols->GetAngleDimensions()->GetCount();
  k.radial = symbols->GetRadialDimensions()->GetCount();
  k.diametral = symbols->GetDiametralDimensions()->GetCount();
  return k;
}

// Fixture with one converter for each of the five kinds. A test builds a database dimension and
// hands it to convert(), which gives it a block, adds it to the database and runs the converter on
// it through the facade. The result is then asked for its interface, and countKinds() tells
// whether a dimension was left in the document besides a macro.
class DimensionKinds : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    // Each converter needs the same wiring before its first conversion.
    for (OdDbDimension_Dumper* conv : converters()) {
      conv->Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
      conv->libtool = reader_->GetLibtool();
    }
    tuning_->SetCreateMacroFlag(true);
    // The object treatment is the starting point; tests that compare treatments set another on the
    // same tuning.
    tuning_->SetImportTypeObject(ot_dimensionObj, imp_asObject);
  }
  std::vector<OdDbDimension_Dumper*> converters() { return {&three_, &two_, &radial_, &diametric_, &ordinate_}; }
  // The converter of the entity's kind, null for other kinds.
  OdDbDimension_Dumper* converterOf(const QVDbEntity* e) {
    // The result is null for linear dimensions and for entities that are no dimensions, which the
    // test on drawings uses to pass over them.
    if (dynamic_cast<const QVDb3PointAngularDimension*>(e))
      return &three_;
    if (dynamic_cast<const QVDb2LineAngularDimension*>(e))
      return &two_;
    if (dynamic_cast<const QVDbRadialDimension*>(e))
      return &radial_;
    if (dynamic_cast<const QVDbDiametricDimension*>(e))
      return &diametric_;
    if (dynamic_cast<const QVDbOrdinateDimension*>(e))
      return &ordinate_;
    return nullptr;
  }
  // A block of two lines and a text, as the file stores for a dimension.
  QVDbObjectId dimBlock(const wchar_t* text) {
    const QVDbObjectId id = imptest::addBlock(*db_, L"*D");
    auto* block = id.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    // Even without a text the block has two lines, so a conversion that falls back on the block
    // has something to make a macro of.
    imptest::addLines(*block, 2);
    if (text) {
      auto* mtext = new QVDbMText;
      mtext->setContents(text);
      QVDbObjectId made;
      block->appendAcDbEntity(made, mtext);
    }
    return id;
  }
  // The block is tied to the dimension before it is added, and the facade object is held here
  // until the conversion has ended. Without a text the block has lines only.
  tvapi::IAPIObjectPtr convert(OdDbDimension_Dumper& conv, QVDbDimension* dim, const wchar_t* text = nullptr) {
    dim->setDimBlockId(dimBlock(text));
    const QVDbObjectId id = add(dim);
    OdDbObjectPtr object = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    auto* entity = dynamic_cast<OdDbEntity*>(object.get());
    // An ASSERT cannot be used in a function that returns a value, so the check is followed by a
    // plain return of null.
    EXPECT_NE(entity, nullptr);
    if (!entity)
      return tvapi::IAPIObjectPtr();
    return conv.SetToModel(*entity, true);
  }

  // The converters live as long as the test, so passes of a loop go through the same one, and
  // anything left over from one dimension would show in the next.
  OdDb3PointAngularDim_Dumper three_;
  OdDb2LineAngularDim_Dumper two_;
  OdDbRadialDim_Dumper radial_;
  OdDbDiametricDim_Dumper diametric_;
  OdDbOrdinateDim_Dumper ordinate_;
};

// A right angle at the origin with rays of 20 along +X and +Y, the arc at radius 10 and the text
// at 12 in the same direction. The angle passed in decides which arc is meant: 45 lies between the
// rays, 225 on the far side.
QVDb3PointAngularDimension* threePoint(double arcDegrees) {
  auto* dim = new QVDb3PointAngularDimension;
  dim->setCenterPoint(QVGePoint3d(0, 0, 0));
  dim->setXLine1Point(QVGePoint3d(20, 0, 0));
  dim->setXLine2Point(QVGePoint3d(0, 20, 0));
  const double a = arcDegrees * Math::DEGRAD;
  dim->setArcPoint(QVGePoint3d(10 * std::cos(a), 10 * std::sin(a), 0));
  dim->setTextPosition(QVGePoint3d(12 * std::cos(a), 12 * std::sin(a), 0));
  // The first extension line is suppressed and the second is not, so an exchange of the two can be
  // seen in the result.
  dim->setDimse1(true);
  dim->setDimse2(false);
  return dim;
}

TEST_F(DimensionKinds, ThreePointAngleGivesItsArcAndSwapsTheExtensionLines) {
  struct Case {
    double arc;
    bool clockwise;
    // DIMSE1 hides the first extension line unless the sides are exchanged.
    bool remote1, remote2;
  };
  // Both rows give angles 0 and 90; the far arc is told by the direction instead. At 225 the
  // direction flag turns true and the suppressed line moves from the first side to the second.
  const Case cases[] = {{45, false, true, false}, {225, true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arc);
    const KindCounts before = countKinds();
    tvapi::IAngleDimensionPtr angular(convert(three_, threePoint(c.arc)));
    ASSERT_TRUE(angular);
    EXPECT_EQ(countKinds().angular, before.angular + 1);
    EXPECT_NEAR(angular->GetXc(), 0, 1e-9);
    EXPECT_NEAR(angular->GetYc(), 0, 1e-9);
    EXPECT_NEAR(angular->GetRad(), 10, 1e-9);
    EXPECT_NEAR(angular->GetAngle1(), 0, 1e-9);
    // The Tarven dimension gives its angles in degrees, while the database side works in radians.
    EXPECT_NEAR(angular->GetAngle2(), 90, 1e-9);
    EXPECT_EQ(angular->GetDirection(), c.clockwise);
    // The same object seen through another interface, not a second dimension.
    tvapi::IDimensionParamsPtr params(angular);
    ASSERT_TRUE(params);
    EXPECT_EQ(params->GetRemoteLine1(), c.remote1);
    EXPECT_EQ(params->GetRemoteLine2(), c.remote2);
  }
}

QVDb2LineAngularDimension* twoLine(QVGePoint3d l1s, QVGePoint3d l1e, QVGePoint3d l2s, QVGePoint3d l2e,
                                   QVGePoint3d arc) {
  auto* dim = new QVDb2LineAngularDimension;
  dim->setXLine1Start(l1s);
  dim->setXLine1End(l1e);
  dim->setXLine2Start(l2s);
  dim->setXLine2End(l2e);
  dim->setArcPoint(arc);
  // The text is put a fifth farther from the origin than the arc point. That is straight beyond
  // the arc when the lines cross at the origin or, as for (8, 8) with a crossing at (2, 2), lie on
  // the same diagonal.
  dim->setTextPosition(QVGePoint3d(arc.x * 1.2, arc.y * 1.2, 0));
  return dim;
}

TEST_F(DimensionKinds, TwoLineAngleAboutTheLinesCrossing) {
  const KindCounts before = countKinds();
  // The crossing lies off the origin, so a centre left at zero would be noticed. The arc point is
  // 6 and 6 away from it, which gives a radius of about 8.485.
  tvapi::IAngleDimensionPtr angular(convert(
      two_, twoLine({2, 2, 0}, {20, 2, 0}, {2, 2, 0}, {2, 20, 0}, {8, 8, 0})));
  ASSERT_TRUE(angular);
  EXPECT_EQ(countKinds().angular, before.angular + 1);
  EXPECT_NEAR(angular->GetXc(), 2, 1e-9);
  EXPECT_NEAR(angular->GetYc(), 2, 1e-9);
  EXPECT_NEAR(angular->GetRad(), std::hypot(6, 6), 1e-9);
  EXPECT_NEAR(angular->GetAngle1(), 0, 1e-9);
  EXPECT_NEAR(angular->GetAngle2(), 90, 1e-9);
}

// Where no vertex or no sector is found the dimension begun is dropped and
// its group closed: the block's macro stands for it alone.
TEST_F(DimensionKinds, TwoLineAngleWithoutVertexIsTheMacroOfItsBlock) {
  struct Case {
    const char* what;
    QVGePoint3d l1s, l1e, l2s, l2e, arc;
  };
  // Lines at y = 0 and y = 5 do not cross, so there is no vertex. An arc point on the vertex gives
  // a radius of 0 and no direction to choose a sector by. A line whose two ends are both the
  // vertex has no direction either.
  const Case cases[] = {
      {"parallel", {0, 0, 0}, {20, 0, 0}, {0, 5, 0}, {20, 5, 0}, {10, 3, 0}},
      {"arc point at the vertex", {0, 0, 0}, {20, 0, 0}, {0, 0, 0}, {0, 20, 0}, {0, 0, 0}},
      {"a line that is only its end at the vertex", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 20, 0}, {7, 7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KindCounts before = countKinds();
    const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
    const tvapi::IAPIObjectPtr made = convert(two_, twoLine(c.l1s, c.l1e, c.l2s, c.l2e, c.arc));
    EXPECT_TRUE(tvapi::IMacroObjectPtr(made));
    EXPECT_FALSE(tvapi::IAngleDimensionPtr(made));
    // Equal counts show that the dimension begun was taken out of the document again and did not
    // stay beside the macro.
    EXPECT_EQ(countKinds(), before);
    EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
    // The converter has to let go of the dropped dimension as well, since the same converter
    // handles the next case.
    EXPECT_FALSE(two_.m_dim);
  }
  // A dimension after them converts as usual.
  EXPECT_TRUE(tvapi::IAngleDimensionPtr(
      convert(two_, twoLine({0, 0, 0}, {20, 0, 0}, {0, 0, 0}, {0, 20, 0}, {7, 7, 0}))));
}

TEST_F(DimensionKinds, RadialDimensionFromCentreAndChordPoint) {
  struct Case {
    double textX;
    bool negative;
  };
  // The text lies on the chord point's side at 30 or on the opposite side at -30.
  for (const Case& c : {Case{30, false}, Case{-30, true}}) {
    SCOPED_TRACE(c.textX);
    auto* dim = new QVDbRadialDimension;
    dim->setCenter(QVGePoint3d(0, 0, 0));
    dim->setChordPoint(QVGePoint3d(20, 0, 0));
    dim->setTextPosition(QVGePoint3d(c.textX, 0, 0));
    // With both switches off the text runs along the dimension line, so its place can be given as
    // a single distance along that line.
    dim->setDimtih(false);
    dim->setDimtoh(false);
    const KindCounts before = countKinds();
    tvapi::IRadialDimensionPtr radial(convert(radial_, dim));
    ASSERT_TRUE(radial);
    EXPECT_EQ(countKinds().radial, before.radial + 1);
    EXPECT_NEAR(radial->GetXc(), 0, 1e-9);
    EXPECT_NEAR(radial->GetRad(), 20, 1e-9);
    EXPECT_NEAR(radial->GetAngle(), 0, 1e-9);
    tvapi::IDimensionParamsPtr params(radial);
    ASSERT_TRUE(params);
    // The text position is signed: measured from the centre in the direction of the dimension,
    // which stays 0 degrees in both cases, a text behind the centre is at -30.
    EXPECT_EQ(params->GetTextPos(), c.negative ? -30 : 30);
  }
}

TEST_F(DimensionKinds, DiametricDimensionAboutTheChordsMiddle) {
  auto* dim = new QVDbDiametricDimension;
  // The two chord points are ends of one diameter: the centre is their middle, ((14 - 6) / 2, 4) =
  // (4, 4), and the radius half their distance of 20.
  dim->setChordPoint(QVGePoint3d(14, 4, 0));
  dim->setFarChordPoint(QVGePoint3d(-6, 4, 0));
  dim->setTextPosition(QVGePoint3d(20, 4, 0));
  const KindCounts before = countKinds();
  tvapi::IDiametralDimensionPtr diametral(convert(diametric_, dim));
  ASSERT_TRUE(diametral);
  EXPECT_EQ(countKinds().diametral, before.diametral + 1);
  EXPECT_NEAR(diametral->GetXc(), 4, 1e-9);
  EXPECT_NEAR(diametral->GetYc(), 4, 1e-9);
  EXPECT_NEAR(diametral->GetRad(), 10, 1e-9);
}

// Joins the characters of all items in the dimension's nominal line, since one text may be split
// over several. An object without text or without that line gives an empty string.
std::wstring nominal(const tvapi::IAPIObjectPtr& dim) {
  tvapi::IDimensionTextPtr text(dim);
  tvapi::ITextLinePtr line = text ? text->GetTextLine(tvapi::tvDTLNominal) : tvapi::ITextLinePtr();
  std::wstring all;
  for (std::size_t i = 0; line && i < line->GetItemCount(); ++i)
    all += line->GetItem(i)->GetChars();
  return all;
}

// Whatever the treatment, an angle's text is the one its block draws.
TEST_F(DimensionKinds, AngularTextComesFromTheBlock) {
  for (ImportObjType method : {imp_asObject, imp_asCombined}) {
    SCOPED_TRACE(int(method));
    tuning_->SetImportTypeObject(ot_dimensionObj, method);
    // The angle itself is 90 degrees, so "12.5" can have come from the block alone; the same goes
    // for "33" below.
    const tvapi::IAPIObjectPtr three = convert(three_, threePoint(45), L"12.5");
    ASSERT_TRUE(tvapi::IAngleDimensionPtr(three));
    EXPECT_EQ(nominal(three), L"12.5");
    const tvapi::IAPIObjectPtr two =
        convert(two_, twoLine({0, 0, 0}, {20, 0, 0}, {0, 0, 0}, {0, 20, 0}, {7, 7, 0}), L"33");
    ASSERT_TRUE(tvapi::IAngleDimensionPtr(two));
    EXPECT_EQ(nominal(two), L"33");
  }
}

// With DIMTMOVE 1 text near the arc has a shelf only when its direction lies
// outside the sector the arc spans.
TEST_F(DimensionKinds, TwoLineTextNearTheArcOutsideTheSectorGetsAShelf) {
  struct Case {
    double textDegrees;
    bool shelf;
  };
  // The lines span 0 to 90 degrees. Text at 45 and at 89 is inside and needs no shelf; at 120 and
  // 300 it is outside and gets one.
  for (const Case& c : {Case{45, false}, Case{89, false}, Case{120, true}, Case{300, true}}) {
    SCOPED_TRACE(c.textDegrees);
    QVDb2LineAngularDimension* dim = twoLine({0, 0, 0}, {20, 0, 0}, {0, 0, 0}, {0, 20, 0}, {7, 7, 0});
    const double a = c.textDegrees * Math::DEGRAD;
    // The arc's radius is about 9.9, so at 10.5 the text is near the arc in every case and its
    // direction alone decides. This replaces the position twoLine() has set.
    dim->setTextPosition(QVGePoint3d(10.5 * std::cos(a), 10.5 * std::sin(a), 0));
    dim->setDimtmove(1);
    dim->setDimasz(2.5);
    dim->setDimscale(1);
    tvapi::IDimensionParamsPtr params(convert(two_, dim));
    ASSERT_TRUE(params);
    // Only the presence of a shelf is checked, not the side it points to.
    EXPECT_EQ(params->GetShelfDirection() != tvapi::tvLSNone, c.shelf);
  }
}

TEST_F(DimensionKinds, ThreePointTextCloseToTheArcHasNoShelf) {
  struct Case {
    double distance;
    bool shelf;
  };
  // DIMASZ 2.5: within 5.5 of the arc the text stands on it.
  for (const Case& c : {Case{11, false}, Case{15, false}, Case{16, true}, Case{30, true}}) {
    SCOPED_TRACE(c.distance);
    QVDb3PointAngularDimension* dim = threePoint(45);
    // The text stays at 45 degrees, inside the sector, so the distance is what changes the
    // outcome.
    dim->setTextPosition(QVGePoint3d(c.distance * std::cos(Math::PI / 4), c.distance * std::sin(Math::PI / 4), 0));
    dim->setDimtmove(1);
    dim->setDimasz(2.5);
    dim->setDimscale(1);
    tvapi::IDimensionParamsPtr params(convert(three_, dim));
    ASSERT_TRUE(params);
    EXPECT_EQ(params->GetShelfDirection() != tvapi::tvLSNone, c.shelf);
  }
}

TEST_F(DimensionKinds, RadialExtensionArcBeyondTheCentreTurnsTheDimension) {
  auto* dim = new QVDbRadialDimension;
  dim->setCenter(QVGePoint3d(0, 0, 0));
  dim->setChordPoint(QVGePoint3d(20, 0, 0));
  dim->setTextPosition(QVGePoint3d(30, 0, 0));
  dim->setDimtih(false);
  dim->setDimtoh(false);
  dim->setDimse1(true);
  // The extension arc runs from 170 to 190 degrees, in radians, around the side opposite the chord
  // point at 0 degrees.
  dim->setExtArcStartAngle(Math::PI * 170 / 180);
  dim->setExtArcEndAngle(Math::PI * 190 / 180);
  tvapi::IRadialDimensionPtr radial(convert(radial_, dim));
  ASSERT_TRUE(radial);
  // The dimension is turned to point at the extension arc. The radius stays 20, and the text at x
  // = 30 is now behind the centre, so its position changes sign to -30.
  EXPECT_NEAR(radial->GetAngle(), 180, 1e-9);
  EXPECT_NEAR(radial->GetRad(), 20, 1e-9);
  EXPECT_EQ(tvapi::IDimensionParamsPtr(radial)->GetTextPos(), -30);
}

TEST_F(DimensionKinds, DiametricTextInsideWithBestFitBreaksTheDiameter) {
  struct Case {
    int tmove, atfit;
    bool withBreak;
  };
  // DIMTMOVE 0 breaks the diameter with DIMATFIT 3 but not with 0. DIMTMOVE 1 breaks it even with
  // DIMATFIT 0, and DIMTMOVE 2 does not even with 3.
  for (const Case& c : {Case{0, 3, true}, Case{1, 0, true}, Case{2, 3, false}, Case{0, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.tmove << " " << c.atfit);
    auto* dim = new QVDbDiametricDimension;
    dim->setChordPoint(QVGePoint3d(10, 0, 0));
    dim->setFarChordPoint(QVGePoint3d(-10, 0, 0));
    // At 3 from the centre the text is well inside the circle of radius 10.
    dim->setTextPosition(QVGePoint3d(3, 0, 0));
    dim->setDimtmove(short(c.tmove));
    dim->setDimatfit(short(c.atfit));
    tvapi::IDiametralDimensionPtr diametral(convert(diametric_, dim));
    ASSERT_TRUE(diametral);
    // The dimension type is a flag here: true stands for the form with the break.
    EXPECT_EQ(diametral->GetDimensionType(), c.withBreak);
  }
}

TEST_F(DimensionKinds, OrdinateDimensionIsAlwaysTheMacroOfItsBlock) {
  // Even the object treatment has to end in the macro, and the unchanged counts show that no
  // angular, radial or diametral dimension was made on the way.
  for (ImportObjType method : {imp_asMacro, imp_asObject, imp_asCombined}) {
    SCOPED_TRACE(int(method));
    tuning_->SetImportTypeObject(ot_dimensionObj, method);
    auto* dim = new QVDbOrdinateDimension;
    dim->setDefiningPoint(QVGePoint3d(5, 5, 0));
    dim->setLeaderEndPoint(QVGePoint3d(5, 15, 0));
    const KindCounts before = countKinds();
    EXPECT_TRUE(tvapi::IMacroObjectPtr(convert(ordinate_, dim)));
    EXPECT_EQ(countKinds(), before);
  }
}

std::vector<qvtest::Drawing> kindDrawings() {
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    if (d.type != "DXF" && d.type != "DWG")
      return false;
    // A drawing picked by its name may hold none of the five kinds; its test then passes with no
    // outcomes recorded.
    for (const char* name : {"dim_radial_tutorial", "uncommon", "TS1", "gh109_1", "example_"})
      if (d.path.find(name) != std::string::npos)
        return true;
    return false;
  });
}

// Runs the five converters directly on the dimensions of real drawings, without the whole import
// around them.
class DimensionKindDrawings : public DimensionKinds, public ::testing::WithParamInterface<qvtest::Drawing> {};

// Each dimension of these kinds in model space gives one Tarven dimension
// of its kind, or the macro of its block and no Tarven dimension.
TEST_P(DimensionKindDrawings, EachDimensionOneTarvenDimensionOrOneMacro) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  // The drawing has a database of its own, apart from the fixture's, and it must outlive the
  // objects opened from it in the loop.
  QVDbDatabase db(false, false);
  if (db.ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    GTEST_SKIP() << "the engine does not read " << d.path;
  auto* model = dynamic_cast<QVDbBlockTableRecord*>(db.getModelSpaceId().openObject(QVDB::kForRead));
  ASSERT_NE(model, nullptr);
  std::map<std::string, int> seen;
  for (const QVDbObjectId& id : imptest::entityIds(*model)) {
    auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
    // A null here covers both an id that opens no entity and an entity of another kind, so the
    // visibility below is asked of a real entity.
    OdDbDimension_Dumper* conv = entity ? converterOf(entity) : nullptr;
    if (!conv || entity->visibility() != QVDB::kVisible)
      continue;
    OdDbObjectPtr object = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    auto* facadeEntity = dynamic_cast<OdDbEntity*>(object.get());
    ASSERT_NE(facadeEntity, nullptr);
    SCOPED_TRACE(testing::Message() << std::hex << std::uint64_t(id.handle()));
    const KindCounts before = countKinds();
    const std::size_t depth = ACAD_Reading::m_wrapLT.StackDepth();
    const tvapi::IAPIObjectPtr made = conv->SetToModel(*facadeEntity, true);
    EXPECT_EQ(ACAD_Reading::m_wrapLT.StackDepth(), depth);
    const KindCounts after = countKinds();
    // The counts are unsigned: if a conversion removed a dimension made earlier, the difference
    // would wrap to a huge number and fail the checks below.
    const std::size_t added = (after.angular - before.angular) + (after.radial - before.radial) +
                              (after.diametral - before.diametral);
    const bool dimension = tvapi::IAngleDimensionPtr(made) || tvapi::IRadialDimensionPtr(made) ||
                           tvapi::IDiametralDimensionPtr(made);
    // An ordinate dimension adds none of the counted kinds, whatever comes back.
    if (conv == &ordinate_) {
      EXPECT_EQ(added, 0u);
      ++seen["ordinate macro"];
    } else if (dimension) {
      EXPECT_EQ(added, 1u);
      // Compared as two truths, this works both ways: the radial converter gives a radial
      // dimension, and no other converter does. The next check does the same for diameters, which
      // leaves the angular ones for the two angular converters.
      EXPECT_EQ(conv == &radial_, bool(tvapi::IRadialDimensionPtr(made)));
      EXPECT_EQ(conv == &diametric_, bool(tvapi::IDiametralDimensionPtr(made)));
      ++seen["dimension"];
    } else if (tvapi::IMacroObjectPtr(made)) {
      // The block's macro, or the user arrows' macro holding the dimension.
      EXPECT_LE(added, 1u);
      ++seen["macro"];
    } else {
      // An empty block converts to nothing; then nothing else is left.
      EXPECT_EQ(added, 0u);
    }
  }
  // The tally goes into the test report for reading and decides nothing. Dimensions that converted
  // to nothing are not in it.
  RecordProperty("outcomes", testing::PrintToString(seen));
}

INSTANTIATE_TEST_SUITE_P(Shared, DimensionKindDrawings, ::testing::ValuesIn(kindDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace

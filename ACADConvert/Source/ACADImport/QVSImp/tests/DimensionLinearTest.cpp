// Aligned and rotated dimensions as Tarven linear dimensions: the
// orientation by rotation, oblique angle and the block's own lines, the text
// along the line, the shelf rules, the exchange of DIMJUST 4, limits, and
// over real drawings one Tarven dimension or one macro per dimension.
#include "ACADRead/acadObj2.h"
#include "ImpApp.h"
#include "LibFunc/LibCECoreFunc.h"
#include "LibFunc/LibFunk.h"
#include "support/ConverterFixture.h"
#include "support/ModelSpace.h"

#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbBlockTableRecord.h>
#include <QV/Db/DbBlockTableRecordIterator.h>
#include <QV/Db/DbDatabase.h>
#include <QV/Db/DbDimension.h>
#include <QV/Db/DbLine.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbRotatedDimension.h>
#include <QV/Db/DbText.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbText.h>

#include <tarven/Core2D.h>
#include <tvapi/Dimensions.h>

#include <QvTestData.h>

#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace tvapi;
using L = LDimProp;

// Joins the characters of a line's items in their order. The pointer is tested before the count is
// asked, so a dimension without such a line gives an empty string, and callers can add up prefix,
// nominal and suffix without checking each one.
std::wstring chars(const ITextLinePtr& line) {
  std::wstring all;
  for (std::size_t i = 0; line && i < line->GetItemCount(); ++i)
    all += line->GetItem(i)->GetChars();
  return all;
}

// Offers two ways to test. Steps of the converter are called one by one on conv_, with points and
// style written straight into its members. Whole conversions run through convert(), and their
// results are read back from the host object, its interfaces or the saved file.
class LinearDimension : public imptest::ConverterTest {
 protected:
  void SetUp() override {
    ConverterTest::SetUp();
    // Built anew for each test, because the tests write into its members and one test's points or
    // style must not reach the next.
    conv_ = std::make_unique<OdDbRotatedDim_Dumper>();
    conv_->Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
    conv_->libtool = reader_->GetLibtool();
    // Dimensions are asked for as objects here. The tests that expect a macro or the combined
    // treatment therefore show the converter itself turning away from this setting.
    tuning_->SetImportTypeObject(ot_dimensionObj, imp_asObject);
  }
  void TearDown() override {
    // Released before the base fixture is taken down, since the converter was given the fixture's
    // reader, settings and reading object in SetUp().
    conv_.reset();
    ConverterTest::TearDown();
  }
  // The converter's points as the kind reads them.
  void place(double rotation, double oblique, GkCartPoint3D x1, GkCartPoint3D x2, GkCartPoint3D d2) {
    // Comes before the assignments, so nothing it sets can replace the points of the case.
    conv_->Init();
    conv_->m_skeleton.clear();
    conv_->rotation = rotation;
    conv_->oblique = oblique;
    conv_->xLine1Point = x1;
    conv_->xLine2Point = x2;
    conv_->dimLine2Point = d2;
    // The first end of the dimension line is a result of ReadDimensionPoints(), not an input. A
    // value this far off makes the check fail if the converter leaves the end unset.
    conv_->dimLine1Point = GkCartPoint3D(-1e30, -1e30, -1e30);
  }
  // Adds one line to the skeleton, the stand-alone form of the lines a dimension's block draws.
  // Call it after place(), which empties the skeleton.
  void segment(double x1, double y1, double x2, double y2) {
    RU_LineForDimension s;
    s.p1 = {x1, y1};
    s.p2 = {x2, y2};
    conv_->m_skeleton.push_back(s);
  }
  // An aligned dimension 20 long along X with its line 5 above; the text at t.
  QVDbObjectId aligned(const QVGePoint3d& t, bool defaultPosition) {
    // The line point lies over the second origin, which is the arrangement that needs no exchange
    // of the origins. Tests on point order rely on this: the record's first point is then the
    // origin at x = 20.
    auto* dim = new QVDbAlignedDimension;
    dim->setXLine1Point(QVGePoint3d(0, 0, 0));
    dim->setXLine2Point(QVGePoint3d(20, 0, 0));
    dim->setDimLinePoint(QVGePoint3d(20, 5, 0));
    dim->setTextPosition(t);
    // Without this call the text counts as standing at its default place, even though a text
    // position is stored. Pass false when the converter has to follow the given point.
    if (!defaultPosition)
      dim->useSetTextPosition();
    return add(dim);
  }
  IAPIObjectPtr convert(const QVDbObjectId& id, OdDbDimension_Dumper& converter) {
    // The opened entity is kept in a member, so it outlives the call. Each further conversion
    // replaces it, and a reference taken from an earlier one should not be used after that. The
    // cast to a reference throws for an object that is no entity, which fails the test at once.
    holder_ = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    return converter.SetToModel(dynamic_cast<OdDbEntity&>(*holder_), true);
  }
  // Prepares the aligned converter with the same steps SetUp() uses for the rotated one. The tests
  // hold the result in a local variable, so it is gone before TearDown() starts.
  std::unique_ptr<OdDbAlignedDim_Dumper> alignedConverter() {
    auto c = std::make_unique<OdDbAlignedDim_Dumper>();
    c->Init(static_cast<ACADIFC_GetData*>(reader_), tuning_, reading_);
    c->libtool = reader_->GetLibtool();
    return c;
  }
  // The saved record of the dimension: the host keeps its text placement there.
  std::string saved(const IAPIObjectPtr& made, int param) {
    // The parameter number serves as a label by which the record is found in the dump. The search
    // is for a part of the line, so a document with several dimensions needs a different number
    // for each, such as 901 and 902, and none that begins another.
    IDrawingObjectPtr(made)->SetParamType(tvDrawingObjectParamTypeEnum(param));
    EXPECT_TRUE(document_->SaveAs(wpath("dims.frw")));
    std::istringstream dump(readBytes(path("dims.frw")));
    for (std::string line; std::getline(dump, line);)
      if (line.find("param=" + std::to_string(param)) != std::string::npos)
        return line;
    // An unfound record gives an empty string. The callers look for a piece of text in it, so they
    // fail and do not crash.
    return "";
  }
  // Gives null both when the object has no descriptor and when its view object is not a dimension.
  // Callers must test the result before they use it.
  static MdBaseDimension* hostOf(const IAPIObjectPtr& dim) {
    LtDescriptor* d = LibCECoreFunc::GetObjectDescriptor(dim);
    return d ? dynamic_cast<MdBaseDimension*>(d->GetMdViewObj()) : nullptr;
  }

  std::unique_ptr<OdDbRotatedDim_Dumper> conv_;
  // Keeps the entity last opened alive while a test or a converter works on a reference to it.
  OdDbObjectPtr holder_;
};

// Each row feeds origins, line point and angles to ReadDimensionPoints() and checks the
// orientation, the computed first end of the line and the point order of the record. The angles of
// this table are in degrees, so 0.005 is near enough to 0 to stay horizontal, while 180 is not.
TEST_F(LinearDimension, OrientationByRotationAndObliqueAngle) {
  struct Case {
    const char* what;
    OdDbLinearDim_Dumper::linear_dimension_t type;
    double rotation, oblique;
    GkCartPoint3D x1, x2, d2;
    L::EnLDimOrientation ps;
    // The expected first end of the dimension line. NaN in the first value means that the row does
    // not check this end.
    double d1x, d1y;
    double tarvenX1;  // the record's first point, X2 unless exchanged
  };
  using C = OdDbLinearDim_Dumper;
  // In the first row the line runs through (20, 5) at angle 0, so the first origin (0, 0) meets it
  // at (0, 5). In the row with the line point at (10.0005, 10), 0.0005 from the second origin, the
  // line counts as passing through the origins: the first end is exactly (0, 0), not shifted by
  // 0.00025 in x.
  const Case cases[] = {
      {"horizontal", C::rotated_linear_dimension, 0, 0, {0, 0, 0}, {20, 0, 0}, {20, 5, 0}, L::ld_horizontal, 0, 5, 20},
      // The line point over the first origin exchanges the origins.
      {"horizontal, exchanged", C::rotated_linear_dimension, 0, 0, {0, 0, 0}, {20, 0, 0}, {0, 5, 0},
       L::ld_horizontal, 20, 5, 0},
      {"within the tolerance of 0", C::rotated_linear_dimension, 0.005, 0, {0, 0, 0}, {20, 0, 0}, {20, 5, 0},
       L::ld_horizontal, 0, 5, 20},
      {"vertical", C::rotated_linear_dimension, 90, 0, {0, 0, 0}, {0, 20, 0}, {5, 20, 0}, L::ld_vertical, 5, 0, 0},
      // Half a turn is neither: the projection lines meet at the first end.
      {"half a turn", C::rotated_linear_dimension, 180, 0, {0, 0, 0}, {20, 0, 0}, {20, 5, 0}, L::ld_byDxDy, 0, 5, 20},
      {"30 degrees", C::rotated_linear_dimension, 30, 0, {0, 0, 0}, {20, 0, 0}, {20, 5, 0}, L::ld_byDxDy,
       std::nan(""), 0, 20},
      {"oblique 30", C::rotated_linear_dimension, 0, 30, {0, 0, 0}, {20, 0, 0}, {20, 5, 0}, L::ld_parallelByDxDy,
       std::nan(""), 0, 20},
      // Remainders 0 and 90 are no oblique angle.
      {"oblique 90", C::rotated_linear_dimension, 0, 90, {0, 0, 0}, {20, 0, 0}, {20, 5, 0}, L::ld_horizontal, 0, 5,
       20},
      {"oblique 180", C::rotated_linear_dimension, 0, 180, {0, 0, 0}, {20, 0, 0}, {20, 5, 0}, L::ld_horizontal, 0, 5,
       20},
      {"aligned", C::aligned_linear_dimension, 0, 0, {0, 0, 0}, {10, 0, 0}, {10, 5, 0}, L::ld_parallel, 0, 5, 10},
      {"aligned, line point on the origin", C::aligned_linear_dimension, 0, 0, {0, 0, 0}, {10, 10, 0},
       {10.0005, 10, 0}, L::ld_parallel, 0, 0, 10},
      {"aligned oblique", C::aligned_linear_dimension, 0, 30, {0, 0, 0}, {10, 0, 0}, {10, 5, 0},
       L::ld_parallelByDxDy, 0, 5, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row sets all points again, because an exchange in the row before has changed them
    // inside the converter.
    place(c.rotation, c.oblique, c.x1, c.x2, c.d2);
    LDimProp prop;
    conv_->ReadDimensionPoints(prop, c.type);
    EXPECT_EQ(prop.m_ps, c.ps);
    // NaN compares unequal to everything, itself included, so it has to be asked for with isnan
    // before the comparison.
    if (!std::isnan(c.d1x)) {
      EXPECT_NEAR(conv_->dimLine1Point.x, c.d1x, 1e-9);
      EXPECT_NEAR(conv_->dimLine1Point.y, c.d1y, 1e-9);
    }
    EXPECT_NEAR(prop.m_x1, c.tarvenX1, 1e-9);
    // The record stores the line as an offset from its first point. For the vertical row the first
    // point is at x = 0 and the line at x = 5, which gives 5; for the first row both are at 20,
    // which gives 0.
    EXPECT_NEAR(prop.m_dx, conv_->dimLine2Point.x - prop.m_x1, 1e-9);
    EXPECT_NEAR(prop.m_x3, conv_->dimLine2Point.x, 1e-9);
  }
}

// CorrectDimensionType() settles the orientation from the drawn lines. A horizontal or vertical
// dimension line decides at once. Otherwise the extension lines are compared: (0, 0)-(3, 4) and
// (10, 0)-(13, 4) are both 5 long and give a parallel dimension, while lengths 5 and 10 leave it
// by its projections.
TEST_F(LinearDimension, OrientationFromTheBlocksLines) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 4>> lines;
    L::EnLDimOrientation ps;
  };
  const Case cases[] = {
      // Extension lines through the origins, the dimension line through the line point.
      {"dimension line horizontal", {{0, 0, 0, 7}, {13, 10, 13, 17}, {0, 7, 13, 7}}, L::ld_horizontal},
      {"dimension line vertical", {{0, 0, 5, 0}, {0, 10, 6, 10}, {6, 3, 6, 9}}, L::ld_vertical},
      {"equal extension lines", {{0, 0, 3, 4}, {10, 0, 13, 4}, {3, 4, 13, 4.5}}, L::ld_parallel},
      {"unequal extension lines", {{0, 0, 3, 4}, {10, 0, 16, 8}, {3, 4, 13, 4.5}}, L::ld_byDxDy},
      {"two lines are too few", {{0, 7, 13, 7}, {0, 0, 0, 7}}, L::ld_byDxDy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before the calls of segment(), because it clears the lines of the row before.
    place(30, 0, {0, 0, 0}, {10, 0, 0}, {0, 0, 0});
    // The line point on the last line, off both extension lines.
    const auto& last = c.lines.back();
    // The middle of the row's last line, for example (6.5, 7) for the line from (0, 7) to (13, 7).
    conv_->dimLine2Point = GkCartPoint3D((last[0] + last[2]) / 2, (last[1] + last[3]) / 2, 0);
    if (std::string(c.what) == "dimension line horizontal")
      conv_->xLine2Point = GkCartPoint3D(13, 10, 0);
    // The extension lines must start at the origins to be taken as such. In this row the second
    // one starts at (0, 10), in the horizontal row at (13, 10), so the common second origin (10,
    // 0) does not fit either.
    if (std::string(c.what) == "dimension line vertical")
      conv_->xLine2Point = GkCartPoint3D(0, 10, 0);
    for (const auto& l : c.lines)
      segment(l[0], l[1], l[2], l[3]);
    // The start value is also what two rows expect. They show that the method leaves the
    // orientation alone when the lines prove nothing.
    L::EnLDimOrientation ps = L::ld_byDxDy;
    conv_->CorrectDimensionType(ps);
    EXPECT_EQ(ps, c.ps);
  }
}

// The table covers how DIMTOH and DIMTMOVE decide together. With DIMTMOVE 1 or 2 there is a shelf
// even for text inside, with 3 there is none even for text outside. With 0 it takes both DIMTOH
// and text outside.
TEST_F(LinearDimension, ShelfByTheTextsVerticalRules) {
  struct Case {
    bool toh;
    int tmove;
    bool outside;
    bool shelf;
  };
  const Case cases[] = {
      {false, 0, true, false}, {false, 1, false, true}, {false, 2, false, true}, {false, 3, true, false},
      {true, 0, true, true},   {true, 0, false, false}, {true, 1, false, true},  {true, 2, false, true},
      {true, 3, true, false},
  };
  holder_ = WrapHelper::ToOd(aligned(QVGePoint3d(10, 5, 0), true)).openObject(OdDb::kForRead);
  dynamic_cast<OdDbDimension&>(*holder_).getDimstyleData(&conv_->m_dimStyle);
  // Points to the style held by the converter, so the settings made in the loop reach
  // IsShelfExist() without the dimension being read again.
  QVDbDimStyleTableRecord* s = facade::dimstyleRecordOf(&conv_->m_dimStyle);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toh << " " << c.tmove << " " << c.outside);
    s->setDimtoh(c.toh);
    s->setDimtmove(static_cast<short>(c.tmove));
    EXPECT_EQ(conv_->IsShelfExist(c.outside, true), c.shelf);
  }
}

// With DIMTOH set, the text at x = 25 and at x = -5 beside a horizontal line both give a shelf to
// the right, while text left of a vertical line gives one to the left. Without DIMTOH the shelf
// follows the line towards the end nearer the text: on a line from 0 to 20, x = 2 gives left and
// 18 gives right, and on a vertical line y = 18 gives up and 2 gives down.
TEST_F(LinearDimension, ShelfDirectionSideOfTheText) {
  struct Case {
    bool toh;
    GkCartPoint3D d1, d2, text;
    tvShelfDirectionEnum direction;
  };
  const Case cases[] = {
      {true, {0, 0, 0}, {20, 0, 0}, {25, 5, 0}, tvLSRight},
      {true, {0, 0, 0}, {20, 0, 0}, {-5, 5, 0}, tvLSRight},
      {true, {0, 0, 0}, {0, 20, 0}, {-5, 5, 0}, tvLSLeft},
      {false, {0, 0, 0}, {20, 0, 0}, {2, 5, 0}, tvLSLeft},
      {false, {0, 0, 0}, {20, 0, 0}, {18, 5, 0}, tvLSRight},
      {false, {0, 0, 0}, {0, 20, 0}, {5, 18, 0}, tvLSUp},
      {false, {0, 0, 0}, {0, 20, 0}, {5, 2, 0}, tvLSDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.toh << " " << c.text.x << "," << c.text.y);
    holder_ = WrapHelper::ToOd(aligned(QVGePoint3d(c.text.x, c.text.y, 0), false)).openObject(OdDb::kForRead);
    auto& dim = dynamic_cast<OdDbDimension&>(*holder_);
    dim.getDimstyleData(&conv_->m_dimStyle);
    // Set after getDimstyleData(), which fills the whole style from the dimension and would
    // overwrite an earlier value.
    facade::dimstyleRecordOf(&conv_->m_dimStyle)->setDimtoh(c.toh);
    // These members are filled by hand because GetShelfDirection() is called alone here, without
    // the conversion that would read them.
    conv_->dimLine1Point = c.d1;
    conv_->dimLine2Point = c.d2;
    conv_->m_pntTextPosition = c.text;
    EXPECT_EQ(conv_->GetShelfDirection(dim), c.direction);
  }
}

TEST_F(LinearDimension, TextOutsideOnAShelf) {
  auto c = alignedConverter();
  const QVDbObjectId id = aligned(QVGePoint3d(30, 10, 0), false);
  // The variables are set on the entity itself before convert() opens it, so they go through the
  // converter's normal reading of the style.
  auto* dim = dynamic_cast<QVDbAlignedDimension*>(id.openObject(QVDB::kForWrite));
  dim->setDimtoh(true);
  // DIMTMOVE 1 asks for a shelf by the rules tested above. The text at x = 30 lies beyond the
  // line's end at 20, hence the direction to the right.
  dim->setDimtmove(1);
  IAPIObjectPtr made = convert(id, *c);
  IDimensionParamsPtr params{made};
  ASSERT_TRUE(params);
  EXPECT_EQ(params->GetTextType(), tvDTPOnShelf);
  EXPECT_EQ(params->GetShelfDirection(), tvLSRight);
  ILineDimensionPtr line{made};
  // Without a block text the shelf ends at the text position.
  EXPECT_NEAR(line->GetShelfX(), 30, 1e-9);
  EXPECT_NEAR(line->GetShelfY(), 10, 1e-9);
}

// CalcLDimTextPos() places the text on the line itself: one coordinate comes from the line, the
// other from the text or its base. Between the ends the text at (8, 7) gives (8, 5). Outside, an
// end of the base edge is used: x = 33 lies beyond the end at 20 and takes 30, x = -5 takes 36. A
// vertical line uses y in the same way and gives (5, 8).
TEST_F(LinearDimension, TextPositionOfAShortenedLine) {
  struct Case {
    const char* what;
    GkCartPoint3D d1, d2, text;
    bool between;
    tvShelfDirectionEnum shelf;
    double x, y;
  };
  // The two ends of the text's lower edge in x order, in the form CalcDimTextGab() returns them.
  const std::pair<GkCartPoint, GkCartPoint> base{GkCartPoint(30, 8), GkCartPoint(36, 8)};
  // The largest double, which the position fields hold when no position is given. Doubles of this
  // size lie so far apart that the tolerance of the checks amounts to exact equality.
  const double none = 1.7976931348623157e308;
  const Case cases[] = {
      {"between: under the text", {0, 5, 0}, {20, 5, 0}, {8, 7, 0}, true, tvLSNone, 8, 5},
      {"beyond the smaller end: the first base point", {0, 5, 0}, {20, 5, 0}, {33, 7, 0}, false, tvLSNone, 30, 5},
      {"before it: the second", {0, 5, 0}, {20, 5, 0}, {-5, 7, 0}, false, tvLSNone, 36, 5},
      {"vertical line by y", {5, 0, 0}, {5, 20, 0}, {7, 25, 0}, false, tvLSNone, 5, 8},
      {"on a shelf nothing", {0, 5, 0}, {20, 5, 0}, {8, 7, 0}, true, tvLSRight, none, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conv_->dimLine1Point = c.d1;
    conv_->dimLine2Point = c.d2;
    conv_->m_pntTextPosition = c.text;
    LDimProp prop;
    // The shelf direction is an input of the step, so it must be set before the call. With a shelf
    // the position stays unset.
    prop.m_dimDrProp.m_shelfDir = c.shelf;
    conv_->CalcLDimTextPos(prop, base, c.between);
    EXPECT_NEAR(prop.m_dimDrProp.m_txtPosX, c.x, 1e-9);
    EXPECT_NEAR(prop.m_dimDrProp.m_txtPosY, c.y, 1e-9);
  }
}

// SwapDimLines() has to exchange everything tied to an end together: the extension line flags, the
// arrow kinds, the points and the number of the base point. If one were left behind, a hidden line
// or an arrow would appear at the wrong origin. All pairs start with unequal values, so a missed
// exchange shows.
TEST_F(LinearDimension, ExchangeOfTheLinesArrowsAndPoints) {
  LDimProp prop;
  prop.m_dimDrProp.m_pl1 = true;
  prop.m_dimDrProp.m_pl2 = false;
  prop.m_dimDrProp.m_pt1 = ae_arrowInside;
  prop.m_dimDrProp.m_pt2 = ae_notch;
  prop.m_x1 = 1, prop.m_y1 = 2, prop.m_x2 = 3, prop.m_y2 = 4;
  prop.m_basePoint = 2;
  conv_->SwapDimLines(prop);
  EXPECT_FALSE(prop.m_dimDrProp.m_pl1);
  EXPECT_TRUE(prop.m_dimDrProp.m_pl2);
  EXPECT_EQ(prop.m_dimDrProp.m_pt1, ae_notch);
  EXPECT_EQ(prop.m_dimDrProp.m_pt2, ae_arrowInside);
  EXPECT_EQ(prop.m_x1, 3);
  EXPECT_EQ(prop.m_y2, 2);
  EXPECT_EQ(prop.m_basePoint, 1);
  // A second exchange restores the first state, so the base point goes from 2 to 1 and back to 2.
  conv_->SwapDimLines(prop);
  EXPECT_EQ(prop.m_basePoint, 2);
}

TEST_F(LinearDimension, TextAlongTheLine) {
  auto c = alignedConverter();
  // In the middle at the default place: centred.
  IAPIObjectPtr made = convert(aligned(QVGePoint3d(10, 5, 0), true), *c);
  ASSERT_TRUE(ILineDimensionPtr(made));
  EXPECT_NE(saved(made, 901).find("placeCode=0 placeFlag=0 placeTextPos=0"), std::string::npos);
  EXPECT_EQ(chars(IDimensionTextPtr(made)->GetTextLine(tvDTLNominal)), L"20");
  // 5 beyond the second end: from the first end's far side, -5 moved in by
  // half the laid-out text unless that crosses the end.
  const QVDbObjectId beyond = aligned(QVGePoint3d(25, 5, 0), false);
  // Set explicitly, because the laid-out width of the text enters the expected place below.
  dynamic_cast<QVDbAlignedDimension*>(beyond.openObject(QVDB::kForWrite))->setDimtxt(5);
  // Text outside aligned with the line: no shelf.
  dynamic_cast<QVDbAlignedDimension*>(beyond.openObject(QVDB::kForWrite))->setDimtoh(false);
  made = convert(beyond, *c);
  ILineDimensionPtr line{made};
  ASSERT_TRUE(line);
  // The width depends on the font in use, so it is taken from the finished dimension and not
  // written as a fixed number.
  const int n = int(std::round(IDimensionTextPtr(made)->GetTextWidth() / 2));
  // With a half width of 0 both branches of the expectation would give -5, and the check would
  // prove nothing.
  ASSERT_GT(n, 0);
  // The text stands at 25, 5 beyond the end at 20. With a text 6 wide, n is 3 and -5 + 3 = -2 is
  // still outside, so -2 is expected. With a text 14 wide, n is 7 and the sum 2 would cross the
  // end, so -5 stays.
  const int expected = -5 + n >= 0 ? -5 : -5 + n;
  const std::string record = saved(made, 902);
  EXPECT_NE(record.find("placeCode=8 placeFlag=0 placeTextPos=" + std::to_string(expected)), std::string::npos)
      << record;
  // The Tarven first point is the second origin.
  EXPECT_EQ(line->GetX1(), 20);
  EXPECT_EQ(line->GetX2(), 0);
}

TEST_F(LinearDimension, JustificationFourExchangesThePoints) {
  auto c = alignedConverter();
  const QVDbObjectId id = aligned(QVGePoint3d(10, 5, 0), true);
  // The same origins without this value give a first point at x = 20, as TextAlongTheLine shows.
  // Here the two points change places.
  dynamic_cast<QVDbAlignedDimension*>(id.openObject(QVDB::kForWrite))->setDimjust(4);
  IAPIObjectPtr made = convert(id, *c);
  ILineDimensionPtr line{made};
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetX1(), 0);
  EXPECT_EQ(line->GetX2(), 20);
  // Over the extension line: the common base.
  EXPECT_NE(saved(made, 903).find("placeCode=16 placeFlag=1"), std::string::npos);
}

TEST_F(LinearDimension, ADimensionOfACommonBaseTakesItsCommonLineAgain) {
  auto c = alignedConverter();
  for (int just : {0, 3}) {
    SCOPED_TRACE(just);
    const QVDbObjectId id = aligned(QVGePoint3d(10, 5, 0), true);
    dynamic_cast<QVDbAlignedDimension*>(id.openObject(QVDB::kForWrite))->setDimjust(just);
    // Called right before the conversion, so that the events read below belong to this dimension
    // and not to the one converted in the turn before.
    tvhost::TakeEvents();
    IAPIObjectPtr made = convert(id, *c);
    ASSERT_TRUE(ILineDimensionPtr(made));
    bool retaken = false;
    for (const std::string& event : tvhost::Events())
      retaken = retaken || event.rfind("dimension-common-line ", 0) == 0;
    // The host dimension reports its common line; it is set once more.
    EXPECT_EQ(retaken, just == 3);
  }
}

TEST_F(LinearDimension, LimitsAndTheExtensionLineOffset) {
  auto c = alignedConverter();
  // A damaged file's offset far beyond int keeps the nearest.
  const struct {
    double dimexo;
    int offset;
  } offsets[] = {{2.7, -2}, {1e300, std::numeric_limits<int>::min()}};
  for (bool lim : {false, true})
    for (const auto& o : offsets) {
      SCOPED_TRACE(testing::Message() << lim << " " << o.dimexo);
      const QVDbObjectId id = aligned(QVGePoint3d(10, 5, 0), true);
      dynamic_cast<QVDbAlignedDimension*>(id.openObject(QVDB::kForWrite))->setDimlim(lim);
      dynamic_cast<QVDbAlignedDimension*>(id.openObject(QVDB::kForWrite))->setDimexo(o.dimexo);
      IAPIObjectPtr made = convert(id, *c);
      MdBaseDimension* host = hostOf(made);
      ASSERT_NE(host, nullptr);
      // The lowest bit alone stands for the limits here. Masking the value keeps other flags in
      // the same word from disturbing the comparison.
      EXPECT_EQ(host->GetDimensionPars().m_limitFlags & 1u, lim ? 1u : 0u);
      EXPECT_EQ(host->GetDimensionPars().m_extLineOffset, o.offset);
    }
}

TEST_F(LinearDimension, OneHalfSuppressedMovesTheTarvenSecondPoint) {
  auto c = alignedConverter();
  const QVDbObjectId id = aligned(QVGePoint3d(10, 5, 0), true);
  auto* dim = dynamic_cast<QVDbAlignedDimension*>(id.openObject(QVDB::kForWrite));
  // With the first half of the line hidden, the end at the first origin moves up to the text. The
  // record holds that origin as its second point, so X2 goes from 0 to 10 while the first point
  // keeps its origin.
  dim->setDimsd1(true);
  dim->setDimsd2(false);
  dim->setDimse2(false);
  IAPIObjectPtr made = convert(id, *c);
  ILineDimensionPtr line{made};
  ASSERT_TRUE(line);
  // X1 (the Tarven second point) moves to the text, which has no block extent here.
  EXPECT_NEAR(line->GetX2(), 10, 1e-9);
  EXPECT_EQ(IDimensionParamsPtr(made)->GetTextBase(), tvDimBaseP2);
}

// The nominal leaves DIMLFAC out while the block draws the scaled value:
// such a dimension shows the block's text, even with a stored measurement.
TEST_F(LinearDimension, ALengthFactorTakesTheBlocksText) {
  // A row gives the factor, the text drawn by the block and the treatment these two lead to. The
  // origins are 20 apart, so a factor of 100 makes the block draw 2000. If the block has no text
  // there is nothing to take over, and the dimension stays an object showing 20.
  struct Case {
    double lfac;
    const wchar_t* blockText;  // none when null
    ImportObjType method;
    const wchar_t* shown;
  };
  const Case cases[] = {{100, L"2000", imp_asCombined, L"2000"},
                        {1, L"20", imp_asObject, L"20"},
                        {100, nullptr, imp_asObject, L"20"}};
  auto c = alignedConverter();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.lfac << " " << k.blockText);
    // Every row gets its own block, so a text added for one row cannot be found by the next.
    const QVDbObjectId block = imptest::addBlock(*db_, L"*D");
    if (k.blockText) {
      auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
      QVDbObjectId made;
      auto* mtext = new QVDbMText;
      mtext->setContents(k.blockText);
      record->appendAcDbEntity(made, mtext);
    }
    const QVDbObjectId id = aligned(QVGePoint3d(10, 5, 0), true);
    auto* dim = dynamic_cast<QVDbAlignedDimension*>(id.openObject(QVDB::kForWrite));
    dim->setDimlfac(k.lfac);
    dim->setDimBlockId(block);
    holder_ = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
    auto& facadeDim = dynamic_cast<OdDbDimension&>(*holder_);
    // From here the members DetermineTreatMethod() works from are filled by hand, to test the
    // decision apart from a whole conversion. Init() comes first so that it cannot undo them.
    c->Init();
    facadeDim.getDimstyleData(&c->m_dimStyle);
    c->m_measurement = 20.0;
    c->m_blockDimId = facadeDim.dimBlockId();
    EXPECT_EQ(c->DetermineTreatMethod(facadeDim), k.method);
    // A full conversion follows only where the block's text is taken; for the other rows the
    // chosen treatment is the result under test.
    if (k.method != imp_asCombined)
      continue;
    IAPIObjectPtr made = convert(id, *c);
    ASSERT_TRUE(ILineDimensionPtr(made));
    EXPECT_EQ(chars(IDimensionTextPtr(made)->GetTextLine(tvDTLNominal)), k.shown);
  }
}

// A dimension that takes its block's text keeps what the block draws under
// the line under it, whether one text holds both rows or each row is a
// text of its own; texts side by side stay one row. A text's row is where
// its box stands, by its attachment and height, and a row is measured by
// its tallest text: smaller texts raised and lowered beside the value are
// the parts of its stack.
TEST_F(LinearDimension, ABlocksTextUnderTheLineStaysUnderIt) {
  // One multiline text of the block. The attachment says which point of the box the location is: 1
  // is the top left, 2 the top centre and 8 the bottom centre. The same y can therefore mean a box
  // above or below it.
  struct Text {
    const wchar_t* contents;
    double x, y;  // its location
    int attachment = 1;
    double height = 2.5;
  };
  struct Case {
    const char* what;
    std::vector<Text> texts;
    const wchar_t* nominal;
    std::vector<std::wstring> under;
    // The kinds and characters of the stack after the value, when it has one.
    std::vector<std::pair<int, std::wstring>> stacked = {};
  };
  // In the rows attached at the sides of the line, the value's box spans y 6.125 to 8.625 and the
  // remark's 2.375 to 4.875, so they are two rows although their points are closer than one text
  // height. In the tolerance rows the value spans 5.5 to 8, the upper part 7.06 to 8.81 and the
  // lower 4.69 to 6.44: both overlap the value, so they are its stack and not rows of their own.
  const Case cases[] = {
      {"one text", {{L"4580\\XCHECK ON SITE", 10, 6.5}}, L"4580", {L"CHECK ON SITE"}},
      {"a text for each row", {{L"4580", 10, 6.5}, {L"CHECK ON SITE", 10, 3}}, L"4580", {L"CHECK ON SITE"}},
      {"the lower row first", {{L"CHECK ON SITE", 10, 3}, {L"4580", 10, 6.5}}, L"4580", {L"CHECK ON SITE"}},
      {"two rows under it", {{L"4580", 10, 6.5}, {L"CHECK", 10, 3}, {L"ON SITE", 10, 0}}, L"4580",
       {L"CHECK", L"ON SITE"}},
      {"a paragraph under it", {{L"4580\\XCHECK\\PON SITE", 10, 6.5}}, L"4580", {L"CHECK", L"ON SITE"}},
      {"side by side", {{L"4580", 8, 6.5}, {L" mm", 12, 6.5}}, L"4580 mm", {}},
      // Their points 1.25 apart, the value above the line, the remark below.
      {"attached at the sides of the line", {{L"100", 10, 6.125, 8}, {L"CHECK ON SITE", 10, 4.875, 2}}, L"100",
       {L"CHECK ON SITE"}},
      {"attached at the sides of the line, the remark first",
       {{L"CHECK ON SITE", 10, 4.875, 2}, {L"100", 10, 6.125, 8}}, L"100", {L"CHECK ON SITE"}},
      {"a tolerance of texts of their own",
       {{L"100", 8, 8}, {L"\\H1.75;+0.10", 13, 8.81, 1, 1.75}, {L"-0.20", 13, 6.44, 1, 1.75}},
       L"100+0.10-0.20 ",
       {},
       {{tvTItUpperDeviation, L"+0.10"}, {tvTItLowerDeviation, L"-0.20"}, {tvTItDeviationEnd, L" "}}},
      {"an upper part alone", {{L"100", 8, 8}, {L"+0.10", 13, 8.81, 1, 1.75}}, L"100+0.10 ", {},
       {{tvTItUpperDeviation, L"+0.10"}, {tvTItDeviationEnd, L" "}}},
      {"a lower part alone", {{L"100", 8, 8}, {L"-0.20", 13, 6.44, 1, 1.75}}, L"100-0.20 ", {},
       {{tvTItUpperDeviation, L""}, {tvTItLowerDeviation, L"-0.20"}, {tvTItDeviationEnd, L" "}}},
  };
  auto c = alignedConverter();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const QVDbObjectId block = imptest::addBlock(*db_, L"*D");
    {
      auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
      for (const Text& t : k.texts) {
        QVDbObjectId made;
        auto* mtext = new QVDbMText;
        mtext->setContents(t.contents);
        mtext->setTextHeight(t.height);
        mtext->setLocation(QVGePoint3d(t.x, t.y, 0));
        mtext->setAttachment(static_cast<QVDbMText::AttachmentPoint>(t.attachment));
        record->appendAcDbEntity(made, mtext);
      }
    }
    const QVDbObjectId id = aligned(QVGePoint3d(10, 5, 0), true);
    auto* dim = dynamic_cast<QVDbAlignedDimension*>(id.openObject(QVDB::kForWrite));
    // The block draws the value scaled: the block's text is taken.
    dim->setDimlfac(229);
    dim->setDimBlockId(block);
    IAPIObjectPtr made = convert(id, *c);
    ASSERT_TRUE(ILineDimensionPtr(made));
    IDimensionTextPtr text{made};
    // The value and whatever follows it in the same row are compared joined, so a unit or a stack
    // may stand in the suffix line. The space at the end of the stacked rows is the character of
    // the item that closes the stack.
    std::wstring nominal = chars(text->GetTextLine(tvDTLNominal)) + chars(text->GetTextLine(tvDTLSuffix));
    EXPECT_EQ(nominal, k.nominal);
    std::vector<std::wstring> under;
    for (std::size_t i = 0; i < text->GetTextUnderCount(); ++i)
      under.push_back(chars(text->GetTextUnderLine(i)));
    EXPECT_EQ(under, k.under);
    if (k.stacked.empty())
      continue;
    std::vector<std::pair<int, std::wstring>> stacked;
    const ITextLinePtr suffix = text->GetTextLine(tvDTLSuffix);
    // Plain strings are passed over, which leaves the items of the stack. A lower part alone still
    // has an empty upper item before it, so the order of kinds is the same with or without an
    // upper part.
    for (std::size_t i = 0; suffix && i < suffix->GetItemCount(); ++i)
      if (suffix->GetItem(i)->GetType() != tvTItString)
        stacked.emplace_back(suffix->GetItem(i)->GetType(), suffix->GetItem(i)->GetChars());
    EXPECT_EQ(stacked, k.stacked);
    // The value keeps its own height, not the smaller parts'.
    EXPECT_DOUBLE_EQ(c->m_dTextHeight, 2.5);
  }
}

// CalcDimTextGab() measures the text along its own direction and gives its lower edge as it lies
// in the drawing. The text is turned by 0.5 radians, because for an unturned one a plain bounding
// box would pass the same checks.
TEST_F(LinearDimension, ExtentOfTheBlocksTextUnturned) {
  const QVDbObjectId block = imptest::addBlock(*db_, L"*D");
  {
    auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    QVDbObjectId made;
    auto* text = new QVDbText;
    text->setTextString(L"12.5");
    text->setHeight(2.5);
    text->setPosition(QVGePoint3d(10, 6, 0));
    text->setRotation(0.5);
    record->appendAcDbEntity(made, text);
  }
  const QVDbObjectId id = aligned(QVGePoint3d(10, 6, 0), false);
  dynamic_cast<QVDbAlignedDimension*>(id.openObject(QVDB::kForWrite))->setDimBlockId(block);
  holder_ = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
  auto& dim = dynamic_cast<OdDbDimension&>(*holder_);
  double width = 0, height = 0;
  std::pair<GkCartPoint, GkCartPoint> base;
  CalcDimTextGab(dim, *reader_->GetLibtool(), width, height, &base);
  EXPECT_GT(width, height);
  EXPECT_GT(height, 0);
  // The bottom edge turned back by the text's angle, its ends in x order.
  EXPECT_LT(base.first.x, base.second.x);
  EXPECT_NEAR(std::atan2(base.second.y - base.first.y, base.second.x - base.first.x), 0.5, 1e-6);
  // The edge is as long as the reported width, so the width runs along the text. The upright box
  // around a turned text would be wider.
  EXPECT_NEAR(std::hypot(base.second.x - base.first.x, base.second.y - base.first.y), width, 1e-6);
  {
    // The text in the block is read once more to make sure that measuring it has not left the
    // drawing changed: its rotation must still be 0.5.
    auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForRead);
    QVDbBlockTableRecordIterator* raw = nullptr;
    record->newIterator(raw, true, true);
    std::unique_ptr<QVDbBlockTableRecordIterator> it(raw);
    QVDbObjectId textId;
    it->getEntityId(textId);
    EXPECT_NEAR(dynamic_cast<QVDbText*>(textId.openObject(QVDB::kForRead))->rotation(), 0.5, 1e-12);
  }
  // Without a block nothing is measured.
  const QVDbObjectId bare = aligned(QVGePoint3d(10, 6, 0), false);
  holder_ = WrapHelper::ToOd(bare).openObject(OdDb::kForRead);
  // A size cannot be negative, so finding -1 afterwards proves that neither value was written. The
  // call also shows that the base edge may be left out by passing null.
  width = height = -1;
  CalcDimTextGab(dynamic_cast<OdDbDimension&>(*holder_), *reader_->GetLibtool(), width, height, nullptr);
  EXPECT_EQ(width, -1);
  EXPECT_EQ(height, -1);
}

// A drawing may place a rotated dimension's line by any point of it, over
// either origin: Tarven measures the same along the line either way.
TEST_F(LinearDimension, ARotatedDimensionMeasuresAlongItsLineWhereverItsLinePointLies) {
  // The origins lie 3 apart along X and the line is turned by -30 degrees, so the measured length
  // is 3 times cos 30, about 2.598, and not 3.
  const double turn = -30 * Math::DEGRAD;
  const QVGePoint3d x1(7, 0, 0), x2(10, 0, 0);
  // The line 3.23 out from the origins, square to the rotation.
  const QVGeVector3d out(-std::sin(turn) * 3.232, std::cos(turn) * 3.232, 0);
  for (const QVGePoint3d& over : {x1, x2}) {
    SCOPED_TRACE(over.x);
    const QVDbObjectId block = imptest::addBlock(*db_, L"*D");
    {
      auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
      QVDbObjectId made;
      // The block holds just its two extension lines. That is too few for CorrectDimensionType()
      // to settle an orientation, as OrientationFromTheBlocksLines shows.
      record->appendAcDbEntity(made, new QVDbLine(x1, x1 + out));
      record->appendAcDbEntity(made, new QVDbLine(x2, x2 + out));
    }
    auto* dim = new QVDbRotatedDimension;
    dim->setXLine1Point(x1);
    dim->setXLine2Point(x2);
    dim->setDimLinePoint(over + out);
    dim->setRotation(turn);
    dim->setDimBlockId(block);
    IAPIObjectPtr made = convert(add(dim), *conv_);
    ASSERT_TRUE(ILineDimensionPtr(made));
    MdBaseDimension* host = hostOf(made);
    ASSERT_TRUE(host);
    GkCartPoint a, b;
    ASSERT_TRUE(host->GetDimLine(a, b));
    EXPECT_NEAR(a.DistanceTo(b), 3 * std::cos(turn), 1e-6);
    // The sine of the difference is 0 for the same direction and for the opposite one. Which end
    // comes first depends on the origin the line point lies over, so both directions are right
    // here.
    EXPECT_NEAR(std::fabs(std::sin(std::atan2(b.y - a.y, b.x - a.x) - turn)), 0, 1e-6);
  }
}

// A drawing may give the line point over the first origin (as some
// programs write every linear dimension); the converter then takes the
// origins the other way round, and the hidden extension line, the hidden
// half of the line and the arrow kinds go with the origins they belong to.
TEST_F(LinearDimension, HiddenLinesAndArrowKindsStayAtTheirOriginsWhereverTheLinePointLies) {
  // The arrow kinds are given by the ids of their blocks, so both blocks have to exist before a
  // dimension can refer to them. Two different kinds show at which end each one arrives.
  const QVDbObjectId dot = imptest::addBlock(*db_, L"_DOT");
  const QVDbObjectId closed = imptest::addBlock(*db_, L"_CLOSED");
  struct Case {
    const char* what;
    double rotation;
    QVGePoint3d x1, x2, line;
  };
  const Case cases[] = {
      {"horizontal over the first", 0, {0, 0, 0}, {50, 0, 0}, {0, 10, 0}},
      {"horizontal over the second", 0, {0, 0, 0}, {50, 0, 0}, {50, 10, 0}},
      {"vertical over the first", Math::PI / 2, {0, 0, 0}, {0, 40, 0}, {-10, 0, 0}},
      {"vertical over the second", Math::PI / 2, {0, 0, 0}, {0, 40, 0}, {-10, 40, 0}},
  };
  for (const Case& c : cases)
    for (bool halfToo : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (halfToo ? ", first half hidden" : ""));
      const QVDbObjectId block = imptest::addBlock(*db_, L"*D");
      {
        auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
        QVDbObjectId made;
        // The shown extension line at the second origin and the line.
        const QVGeVector3d across = c.rotation == 0 ? QVGeVector3d(0, c.line.y, 0) : QVGeVector3d(c.line.x, 0, 0);
        // The extension line at the first origin is not drawn, in keeping with DIMSE1 below. For
        // the first row the block holds (50, 0)-(50, 10) and the line (0, 10)-(50, 10).
        record->appendAcDbEntity(made, new QVDbLine(c.x2, c.x2 + across));
        record->appendAcDbEntity(made, new QVDbLine(c.x1 + across, c.x2 + across));
      }
      auto* dim = new QVDbRotatedDimension;
      dim->setXLine1Point(c.x1);
      dim->setXLine2Point(c.x2);
      dim->setDimLinePoint(c.line);
      dim->setRotation(c.rotation);
      dim->setDimBlockId(block);
      dim->setDimse1(true);
      dim->setDimse2(false);
      dim->setDimsd1(halfToo);
      // DIMSAH lets the two ends have different arrows. Without it DIMBLK1 and DIMBLK2 have no
      // effect.
      dim->setDimsah(true);
      dim->setDimblk1(QVDbHardPointerId(dot));
      dim->setDimblk2(QVDbHardPointerId(closed));
      IAPIObjectPtr made = convert(add(dim), *conv_);
      ILineDimensionPtr line{made};
      ASSERT_TRUE(line);
      IDimensionParamsPtr params{made};
      ASSERT_TRUE(params);
      // The Tarven point at the DWG second origin, which a hidden first half
      // leaves in place; the other is the first origin's.
      const bool secondIsTwo = std::hypot(line->GetX2() - c.x2.x, line->GetY2() - c.x2.y) < 1e-9;
      // The second origin must be one of the two points, otherwise the mapping below would be
      // meaningless. The test looks for this origin and not for the first one, because a hidden
      // first half moves the first point away from its origin.
      ASSERT_TRUE(secondIsTwo || std::hypot(line->GetX1() - c.x2.x, line->GetY1() - c.x2.y) < 1e-9);
      const bool firstIsOne = secondIsTwo;
      // The host numbers its extension lines like its points. When the second origin is point 1,
      // the line of the first origin is therefore number 2, and the same holds for the arrows
      // below.
      const bool shownAtFirst = firstIsOne ? params->GetRemoteLine1() : params->GetRemoteLine2();
      const bool shownAtSecond = firstIsOne ? params->GetRemoteLine2() : params->GetRemoteLine1();
      EXPECT_FALSE(shownAtFirst);
      EXPECT_TRUE(shownAtSecond);
      const tvArrowEnum atFirst = firstIsOne ? params->GetArrowType1() : params->GetArrowType2();
      const tvArrowEnum atSecond = firstIsOne ? params->GetArrowType2() : params->GetArrowType1();
      // The hidden half takes its arrow along, so the first end then has none; otherwise it keeps
      // the dot.
      EXPECT_EQ(atFirst, halfToo ? tvWithoutArrow : tvDot);
      EXPECT_EQ(atSecond, tvClosedArrow);
    }
}

TEST_F(LinearDimension, ARotatedDimensionWhoseBlockLiesElsewhereIsItsMacro) {
  const QVDbObjectId block = imptest::addBlock(*db_, L"*D");
  {
    auto* record = block.openObject<QVDbBlockTableRecord>(QVDB::kForWrite);
    QVDbObjectId made;
    // The block draws from x = 100 to 120. The dimension at x = 100 agrees with it and stays a
    // dimension. The one at x = 0 measures elsewhere, and only the block's macro keeps what the
    // drawing shows.
    auto* line = new QVDbLine(QVGePoint3d(100, 100, 0), QVGePoint3d(120, 100, 0));
    record->appendAcDbEntity(made, line);
  }
  for (double x : {0.0, 100.0}) {
    SCOPED_TRACE(x);
    auto* dim = new QVDbRotatedDimension;
    dim->setXLine1Point(QVGePoint3d(x, 100, 0));
    dim->setXLine2Point(QVGePoint3d(x + 20, 100, 0));
    dim->setDimLinePoint(QVGePoint3d(x + 20, 100, 0));
    // A rotation just short of a full turn is the same as 0. It has to be recognised as
    // horizontal, not taken for an inclined line.
    dim->setRotation(2 * 3.14159265358979323846 - 1e-12);
    dim->setDimBlockId(block);
    IAPIObjectPtr made = convert(add(dim), *conv_);
    ASSERT_TRUE(made);
    EXPECT_EQ(bool(IMacroObjectPtr(made)), x == 0.0);
    if (ILineDimensionPtr line{made}) {
      EXPECT_EQ(line->GetOrientation(), tvLinDHorizontal);
    }
  }
}

}  // namespace

namespace {

// The texts of a block, joined, as the dimension draws them.
std::wstring blockText(OdDbDimension& dim) {
  std::wstring text;
  // A dimension without a block goes on with a null object. The cast then gives null, the iterator
  // stays empty and the result is an empty string, so no separate check is needed.
  OdDbObjectPtr object = dim.dimBlockId().isValid() ? dim.dimBlockId().openObject(OdDb::kForRead) : OdDbObjectPtr();
  auto* block = dynamic_cast<OdDbBlockTableRecord*>(object.get());
  for (OdDbObjectIteratorPtr it = block ? block->newIterator(true, true) : OdDbObjectIteratorPtr();
       !it.isNull() && !it->done(); it->step()) {
    // Texts are joined in the order of the block's entities. Lines, arrows and nested blocks add
    // nothing.
    OdDbObjectPtr entity = it->objectId().openObject(OdDb::kForRead);
    if (auto* mtext = dynamic_cast<OdDbMText*>(entity.get()))
      text += mtext->contents().c_str();
    else if (auto* plain = dynamic_cast<OdDbText*>(entity.get()))
      text += plain->textString().c_str();
  }
  return text;
}

std::vector<qvtest::Drawing> linearDrawings() {
  // Keeps DXF and DWG drawings whose path contains one of the names. The match is on any part of
  // the path, so one entry such as example_ brings in a whole group of files.
  return qvtest::drawingCases([](const qvtest::Drawing& d) {
    if (d.type != "DXF" && d.type != "DWG")
      return false;
    for (const char* name : {"dim_linear_tutorial", "dimstyle-vars", "dimtad-dimjust", "uncommon",
                             "dimension_in_block", "example_"})
      if (d.path.find(name) != std::string::npos)
        return true;
    return false;
  });
}

class LinearDimensionDrawings : public imptest::ConverterTest,
                                public ::testing::WithParamInterface<qvtest::Drawing> {};

// Each linear dimension of model space gives one Tarven linear dimension
// whose text is the block's, or the macro of its block; never both. With
// the macro treatment every one is a macro.
TEST_P(LinearDimensionDrawings, OneTarvenDimensionOrOneMacro) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string file = d.fullPath();
  // The database is made without default contents, as ReadFile() needs an empty one to fill.
  QVDbDatabase drawing(false, false);
  if (drawing.ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
    GTEST_SKIP() << "the engine does not read " << d.path;
  // Counters for the test report. They grow in the pass that asks for objects, since the macro
  // pass leaves the loop body earlier. Each is counted inside the condition of the one before, and
  // sameText within plainText.
  int linear = 0, asDimension = 0, sameText = 0, plainText = 0;
  for (ImportObjType method : {imp_asObject, imp_asMacro}) {
    SCOPED_TRACE(int(method));
    tuning_->SetImportTypeObject(ot_dimensionObj, method);
    auto* model = dynamic_cast<QVDbBlockTableRecord*>(drawing.getModelSpaceId().openObject(QVDB::kForRead));
    ASSERT_NE(model, nullptr);
    for (const QVDbObjectId& id : imptest::entityIds(*model)) {
      auto* entity = dynamic_cast<QVDbEntity*>(id.openObject(QVDB::kForRead));
      // Leaves invisible entities and all other kinds of dimension out of the comparison.
      if (!entity || entity->visibility() != QVDB::kVisible ||
          (!dynamic_cast<QVDbAlignedDimension*>(entity) && !dynamic_cast<QVDbRotatedDimension*>(entity)))
        continue;
      // Names the entity by its handle in hexadecimal, so a failure can be traced to the object in
      // the drawing.
      SCOPED_TRACE(testing::Message() << std::hex << std::uint64_t(id.handle()));
      OdDbObjectPtr held = WrapHelper::ToOd(id).openObject(OdDb::kForRead);
      auto* dim = dynamic_cast<OdDbDimension*>(held.get());
      ASSERT_NE(dim, nullptr);
      IAPIObjectPtr made = reading_->ReadEntity(*dim, true, true, false);
      if (method == imp_asMacro) {
        EXPECT_TRUE(IMacroObjectPtr(made)) << "a macro with the macro treatment";
        continue;
      }
      ++linear;
      ILineDimensionPtr line{made};
      IMacroObjectPtr macro{made};
      // Holds when exactly one of the two is present. A null result fails as well, because then
      // both are false.
      EXPECT_NE(bool(line), bool(macro)) << "one of the two";
      if (!line)
        continue;
      ++asDimension;
      IDimensionTextPtr text{line};
      ASSERT_TRUE(text);
      const std::wstring shown = chars(text->GetTextLine(tvDTLPrefix)) + chars(text->GetTextLine(tvDTLNominal)) +
                                 chars(text->GetTextLine(tvDTLSuffix));
      // Format codes are the block's way of writing; plain texts compare as such.
      const std::wstring drawn = blockText(*dim);
      // A backslash, brace or percent sign marks codes that the host does not show as characters,
      // so such texts are not compared. An empty block text counts as plain, and the dimension
      // then has to show nothing either.
      if (drawn.find_first_of(L"\\{}%") == std::wstring::npos) {
        ++plainText;
        EXPECT_EQ(shown, drawn);
        sameText += shown == drawn ? 1 : 0;
      }
    }
  }
  // The numbers go into the test report and do not decide the result. Comparing them shows how
  // much of a drawing came over as dimensions.
  RecordProperty("linear", linear);
  RecordProperty("asDimension", asDimension);
  RecordProperty("sameText", sameText);
  RecordProperty("plainText", plainText);
}

INSTANTIATE_TEST_SUITE_P(Shared, LinearDimensionDrawings, ::testing::ValuesIn(linearDrawings()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace

namespace {

// The drawings with a DXF twin of the same name.
std::vector<qvtest::Drawing> dwgWithTwin() {
  std::set<std::string> dxf;
  // The set holds paths without their last four characters, the dot and the three letters of the
  // extension. Folder and name must both agree for a drawing to count as a twin.
  for (const qvtest::Drawing& d : qvtest::drawingCases([](const qvtest::Drawing& d) { return d.type == "DXF"; }))
    dxf.insert(d.path.substr(0, d.path.size() - 4));
  return qvtest::drawingCases([&](const qvtest::Drawing& d) {
    return d.type == "DWG" && d.path.find("example_") != std::string::npos &&
           dxf.count(d.path.substr(0, d.path.size() - 4)) != 0;
  });
}

// Compares whole imports through the public converter, unlike the tests above, which convert
// single entities. Lines of the two saved files are brought to a common form first, so that equal
// dimensions give equal strings.
class LinearDimensionTwins : public imptest::ImportTest, public ::testing::WithParamInterface<qvtest::Drawing> {
 protected:
  // The Tarven linear dimensions the import makes, each without its record
  // numbers, in order.
  std::multiset<std::string> dimensions(const std::string& file, int type) {
    // A multiset ignores the order in which the two imports write their records but still counts
    // equal ones. A dimension made twice from one of the files is therefore noticed.
    std::multiset<std::string> lines;
    int result = -1;
    {
      // The converter lives in its own block and is released before the saved file is read.
      ImpConverterPtr converter = ImpTarvenConverter::GetConverter();
      result = converter->Convert(std::wstring(file.begin(), file.end()), wpath("twin.frw"), type, true);
    }
    EXPECT_EQ(result, 1);
    std::istringstream dump(readBytes(path("twin.frw")));
    for (std::string line; std::getline(dump, line);) {
      // The spaces on both sides keep longer type names that merely contain this word from
      // matching.
      if (line.find(" LineDimension ") == std::string::npos)
        continue;
      // Record numbers and references differ with the order of the records.
      std::string kept;
      // Everything before the first space, where the record's own number stands, is cut off; the
      // loop then drops each word that refers to another record by a # sign.
      std::istringstream words(line.substr(line.find(' ')));
      for (std::string word; words >> word;) {
        if (word.find('#') != std::string::npos)
          continue;
        // A DXF writes its reals to 16 digits: the last ones may differ.
        const std::size_t eq = word.find('=');
        // A value needs a decimal point to be rounded, so whole numbers such as flags and codes
        // must agree exactly.
        if (eq != std::string::npos && word.find('.', eq) != std::string::npos) {
          char* end = nullptr;
          const double v = std::strtod(word.c_str() + eq + 1, &end);
          // The word is changed only if the number reaches to its end. A value like
          // 12.49999999999999 becomes 12.500000, while a text that just begins with digits and a
          // point keeps its characters.
          if (end && *end == 0) {
            char rounded[64];
            std::snprintf(rounded, sizeof rounded, "%.6f", v);
            word = word.substr(0, eq + 1) + rounded;
          }
        }
        kept += word + " ";
      }
      lines.insert(kept);
    }
    return lines;
  }
};

TEST_P(LinearDimensionTwins, DwgAndDxfGiveTheSameDimensions) {
  const qvtest::Drawing& d = GetParam();
  QV_REQUIRE_DRAWING(d);
  const std::string dwg = d.fullPath();
  const std::string dxf = dwg.substr(0, dwg.size() - 4) + ".dxf";
  initApp();
  // Both files are tried with the engine first. An unreadable drawing then skips the test and does
  // not appear as a difference between the formats.
  for (const std::string& file : {dwg, dxf}) {
    QVDbDatabase db(false, false);
    if (db.ReadFile(std::wstring(file.begin(), file.end()).c_str(), 1, false, nullptr) != QVDB::eOk)
      GTEST_SKIP() << "the engine does not read " << file;
  }
  const std::multiset<std::string> fromDwg = dimensions(dwg, 7);
  const std::multiset<std::string> fromDxf = dimensions(dxf, 3);
  // Two imports that made no dimension would also be equal, so the comparison means something only
  // if there is at least one.
  EXPECT_FALSE(fromDwg.empty());
  EXPECT_EQ(fromDwg, fromDxf);
}

INSTANTIATE_TEST_SUITE_P(Shared, LinearDimensionTwins, ::testing::ValuesIn(dwgWithTwin()),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace

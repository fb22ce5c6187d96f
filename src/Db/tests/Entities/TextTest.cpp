// Single-line texts: their data and setters, the alignment of every mode
// pair (with estimated and measured boxes, vertical styles, aligned and fit
// texts), the transformation with its three mirror flags, the estimated
// bounding points, and the drawing through the geometry's text.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Db/GiContextForDb.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeScale3d.h>
#include <QV/Gi/Font.h>

#include "Database/DatabaseImpl.h"
#include "Entities/DbTextImpl.h"
#include "SymbolTables/DbTextStyleTableRecordImpl.h"
#include "support/CurveChecks.h"
#include "support/EntityDrawing.h"
#include "support/RecordingDraw.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::expectNear;

constexpr double kPi = 3.14159265358979323846;

double degrees(double value) { return value * kPi / 180.0; }

QVDbTextImpl* implOf(QVDbText* text) { return QVDbTextImpl::getImpl(text); }

// A font object that says it is a shape font.
class ShapeFont : public QVFont {
 public:
  bool isShxFont() const override { return true; }
};

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override { standard = drawing.addStyle(L"Standard"); }
  // The defaults fix the numbers used throughout. An estimated box is 0.8 of the height wide per
  // character, so "ABCD" at height 2 is 4 * 2 * 0.8 = 6.4 wide. The height must be above zero, as
  // setHeight throws otherwise.
  QVDbText* add(const wchar_t* string = L"ABCD", double height = 2.0) {
    auto* text = new QVDbText;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
    text->setTextStyle(standard);
    text->setTextString(string);
    text->setHeight(height);
    return text;
  }
  // Goes past the public record to its impl, which the tests also use as a drawing style.
  QVDbTextStyleTableRecordImpl* styleImpl(const QVDbObjectId& id) {
    return QVDbTextStyleTableRecordImpl::getImpl(drawing.style(id));
  }
  qvtest::EntityDrawing drawing;
  QVDbObjectId standard;
};

// --- data

TEST_F(TextTest, ANewTextAndItsClass) {
  QVDbText text;
  // A new text has height 0, a value that setHeight refuses. Code that measures or draws must
  // therefore cope with a height of 0.
  EXPECT_EQ(text.height(), 0.0);
  EXPECT_EQ(text.widthFactor(), 1.0);
  EXPECT_EQ(text.rotation(), 0.0);
  EXPECT_EQ(text.oblique(), 0.0);
  EXPECT_EQ(text.horizontalMode(), QVDB::kTextLeft);
  EXPECT_EQ(text.verticalMode(), QVDB::kTextBase);
  EXPECT_TRUE(text.isDefaultAlignment());
  EXPECT_TRUE(text.textStyle().isNull());
  EXPECT_EQ(text.normal(), QVGeVector3d(0, 0, 1));
  QVRxClass* cls = QVDbText::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(getDwgType(cls), 1);
  EXPECT_EQ(cls->dxfName(), L"TEXT");
  EXPECT_EQ(cls->xmlName(), L"QvDbText");
  EXPECT_EQ(text.queryX(cls), &text);
}

TEST_F(TextTest, ModesMakeTheDefaultAlignmentOnlyAtLeftBaselineOrMiddle) {
  struct Case {
    QVDB::TextHorzMode horizontal;
    QVDB::TextVertMode vertical;
    bool isDefault;
  };
  // A middle text counts as default at top as well as at baseline, whereas a left one does so only
  // at the baseline.
  const Case cases[] = {
      {QVDB::kTextLeft, QVDB::kTextBase, true},   {QVDB::kTextMid, QVDB::kTextTop, true},
      {QVDB::kTextMid, QVDB::kTextBase, true},    {QVDB::kTextLeft, QVDB::kTextBottom, false},
      {QVDB::kTextCenter, QVDB::kTextBase, false}, {QVDB::kTextFit, QVDB::kTextBase, false},
  };
  for (const Case& c : cases) {
    QVDbText text;
    text.setHorizontalMode(c.horizontal);
    text.setVerticalMode(c.vertical);
    EXPECT_EQ(text.isDefaultAlignment(), c.isDefault) << c.horizontal << " " << c.vertical;
  }
}

TEST_F(TextTest, SettersKeepWhatTheyMayAndRefuseTheRest) {
  QVDbText text;
  // The limit works on large positive values only: 1e17 becomes 0, while -1e17 is kept as given.
  text.setRotation(1e17);
  EXPECT_EQ(text.rotation(), 0.0);
  text.setRotation(-1e17);
  EXPECT_EQ(text.rotation(), -1e17);
  // A refused height throws instead of returning a status, as setOblique does. The stored height
  // stays as it was, and NaN is refused along with zero and negative values.
  EXPECT_EQ(qvtest::thrownText([&] { text.setHeight(0.0); }), "eInvalidInput");
  EXPECT_EQ(qvtest::thrownText([&] { text.setHeight(-1.0); }), "eInvalidInput");
  EXPECT_EQ(qvtest::thrownText([&] { text.setHeight(std::nan("")); }), "eInvalidInput");
  EXPECT_EQ(text.height(), 0.0);
  // A negative width factor is kept with its sign; drawing later turns the sign into backward
  // text.
  text.setWidthFactor(-0.5);
  EXPECT_EQ(text.widthFactor(), -0.5);
  // Each mirror has its own bit, 2 for X and 4 for Y, so clearing one must leave the other.
  text.mirrorInX(true);
  text.mirrorInY(true);
  EXPECT_TRUE(text.isMirroredInX());
  EXPECT_EQ(implOf(&text)->getGenerationFlags(), 6);
  text.mirrorInX(false);
  EXPECT_FALSE(text.isMirroredInX());
  EXPECT_TRUE(text.isMirroredInY());
  // Bits other than the mirror bits stay as they were read.
  implOf(&text)->setGenerationFlags(0xFF);
  EXPECT_EQ(implOf(&text)->getGenerationFlags(), 6);
}

TEST_F(TextTest, TheObliqueLosesWholeTurnsAndStaysWithin85Degrees) {
  struct Case {
    double given;
    QVDB::ErrorStatus status;
    double stored;
  };
  // Whole turns are taken off first and the limit is checked on what remains: 725 - 720 = 5 is
  // accepted, and 350 becomes -10. The limit itself is allowed on both sides, so 275, which
  // becomes -85, must pass despite rounding.
  const Case cases[] = {
      {degrees(350), QVDB::eOk, degrees(-10)},
      {degrees(370), QVDB::eOk, degrees(10)},
      {degrees(-350), QVDB::eOk, degrees(10)},
      {degrees(725), QVDB::eOk, degrees(5)},
      {degrees(85), QVDB::eOk, degrees(85)},
      {degrees(275), QVDB::eOk, degrees(-85)},
      {degrees(90), QVDB::eInvalidInput, degrees(20)},
      {degrees(180), QVDB::eInvalidInput, degrees(20)},
      {std::nan(""), QVDB::eInvalidInput, degrees(20)},
      {std::numeric_limits<double>::infinity(), QVDB::eInvalidInput, degrees(20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    QVDbText text;
    // A known start value shows that a refused angle leaves the old one: the cases that expect
    // eInvalidInput also expect 20 degrees afterwards.
    ASSERT_EQ(text.setOblique(degrees(20)), QVDB::eOk);
    EXPECT_EQ(text.setOblique(c.given), c.status);
    EXPECT_NEAR(text.oblique(), c.stored, 1e-12);
  }
}

TEST_F(TextTest, PointsAreGivenInTheWorldAndKeptInThePlane) {
  QVDbText* text = add();
  // The plane's z runs along the normal. With (0, -1, 0), world y 2 becomes elevation -2, so both
  // the sign and the axis differ from the world point.
  const QVGeVector3d normal(0, -1, 0);
  text->setNormal(normal);
  text->setPosition(QVGePoint3d(1, 2, 3));
  expectNear(text->position(), QVGePoint3d(1, 2, 3));
  const QVGePoint3d plane = implOf(text)->ocsPosition();
  expectNear(QVDb2dEntityImpl::planeToWorld(normal, plane), QVGePoint3d(1, 2, 3));
  EXPECT_NEAR(plane.z, -2.0, 1e-12);
  // Both points share one elevation: the last setter's.
  text->setAlignmentPoint(QVGePoint3d(4, 7, 5));
  // World y 7 becomes elevation -7 for both points, which is why the position's y moves from 2 to
  // 7 although only the alignment point was set.
  EXPECT_NEAR(implOf(text)->elevation(), -7.0, 1e-12);
  EXPECT_NEAR(text->position().y, 7.0, 1e-12);
}

TEST_F(TextTest, BoundingPointsEstimateTheTextFromItsPosition) {
  struct Case {
    double rotation;
    // The corners in order: the position, then up the height, across, and back down to the
    // baseline.
    std::vector<QVGePoint3d> offsets;
  };
  const Case cases[] = {
      {0.0, {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 2, 0), QVGePoint3d(6.4, 2, 0), QVGePoint3d(6.4, 0, 0)}},
      {kPi / 2, {QVGePoint3d(0, 0, 0), QVGePoint3d(-2, 0, 0), QVGePoint3d(-2, 6.4, 0), QVGePoint3d(0, 6.4, 0)}},
      // Beyond 1e10 the rotation is not applied.
      {2e10, {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 2, 0), QVGePoint3d(6.4, 2, 0), QVGePoint3d(6.4, 0, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    QVDbText* text = add();
    text->setPosition(QVGePoint3d(1, 1, 4));
    text->setRotation(c.rotation);
    // The estimate leaves the width factor out: the width stays 6.4 where a factor of 3 would make
    // it 19.2.
    text->setWidthFactor(3.0);
    QVGePoint3dArray points;
    // A point put in beforehand shows that the array is emptied, not added to; exactly four points
    // must be there afterwards.
    points.push_back(QVGePoint3d(9, 9, 9));
    ASSERT_EQ(text->getBoundingPoints(points), QVDB::eOk);
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
      expectNear(points[i], QVGePoint3d(1, 1, 4) + (c.offsets[i] - QVGePoint3d::kOrigin));
  }
}

// The values are the Windows character set numbers for Hebrew and Arabic. The edges matter: U+0590
// opens the Hebrew block, U+06FF closes the Arabic one, and U+0700 just behind it gives 0.
TEST_F(TextTest, HebrewAndArabicCharactersNameTheirCharacterSets) {
  EXPECT_EQ(getReorderCharsetByChar(L'\u05D0'), 177);
  EXPECT_EQ(getReorderCharsetByChar(L'\u0590'), 177);
  EXPECT_EQ(getReorderCharsetByChar(L'\u0627'), 178);
  EXPECT_EQ(getReorderCharsetByChar(L'\u06FF'), 178);
  EXPECT_EQ(getReorderCharsetByChar(L'A'), 0);
  EXPECT_EQ(getReorderCharsetByChar(L'\u0700'), 0);
}

// These calls throw instead of returning a status, and the text of the exception names the method.
// A caller has to expect an exception here, even from isPlanar.
TEST_F(TextTest, FieldsHitTestsAndThePlaneAreNotImplemented) {
  QVDbText text;
  QVDbObjectId id;
  EXPECT_EQ(qvtest::thrownText([&] { text.isPlanar(); }), qvtest::notImplementedText("isPlanar"));
  EXPECT_EQ(qvtest::thrownText([&] { text.hitTest(QVGePoint3d()); }), qvtest::notImplementedText("hitTest"));
  EXPECT_EQ(qvtest::thrownText([&] { text.setField(L"TEXT", nullptr, id); }), qvtest::notImplementedText("setField"));
  EXPECT_EQ(qvtest::thrownText([&] { text.removeField(id); }), qvtest::notImplementedText("removeField"));
  EXPECT_EQ(qvtest::thrownText([&] { text.removeField(L"TEXT"); }), qvtest::notImplementedText("removeField"));
  EXPECT_EQ(qvtest::thrownText([&] { text.removeField(L"TEXT", id); }), qvtest::notImplementedText("removeField"));
  EXPECT_EQ(qvtest::thrownText([&] { text.subGetClassID(nullptr); }), qvtest::notImplementedText("subGetClassID"));
}

// --- alignment

// How the box is measured.
enum class Measure { kEstimate, kFontEngine, kShapeFont };

// A mode pair and where it puts the position. With an estimated box of 6.4 by 2, the pair 1/2 has
// offsets -0.5 and -0.5, so the position goes to (10 - 3.2, 20 - 1) = (6.8, 19).
struct AlignCase {
  int horizontal;
  int vertical;
  // The offset of the position from the alignment point, in box widths
  // and text heights.
  double widths;
  double heights;
};

// The alignment point is (10, 20) at elevation 3; the position (1, 1).
const AlignCase kAlignments[] = {
    {0, 1, 0, 0},      {0, 2, 0, -0.5},   {0, 3, 0, -1},     {1, 0, -0.5, 0},  {1, 1, -0.5, 0},
    {1, 2, -0.5, -0.5}, {1, 3, -0.5, -1},  {2, 0, -1, 0},     {2, 1, -1, 0},    {2, 2, -1, -0.5},
    {2, 3, -1, -1},    {4, 0, -0.5, -0.5}, {4, 1, -0.5, -0.5}, {4, 2, -0.5, -0.5}, {4, 3, -0.5, -0.5},
};

// Runs each alignment test once per way of measuring. The expected positions are built from
// boxWidth, not from fixed figures, so they hold whichever way is in use.
class Alignments : public TextTest, public ::testing::WithParamInterface<Measure> {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    if (GetParam() == Measure::kFontEngine)
      drawing.style(standard)->setFont(L"DejaVu Sans", false, false, kAnsiCharset, FontUtils::kDefault,
                                       FontUtils::kDoNotCare, true);
    // The style keeps a bare pointer to this fixture's font object, which TearDown has to take
    // back.
    if (GetParam() == Measure::kShapeFont)
      static_cast<QVGiTextStyle*>(styleImpl(standard))->setFont(&m_shapeFont);
  }
  // The font is a member of this fixture and is destroyed before the base fixture's drawing.
  // Without this reset the style would be left with a pointer to a dead object while the drawing
  // is taken down.
  void TearDown() override { static_cast<QVGiTextStyle*>(styleImpl(standard))->setFont(static_cast<QVFont*>(nullptr)); }

  // The position starts at (1, 1), away from the results that the alignment should give, so a text
  // that is not moved is noticed. Both points get elevation 3, since they share it.
  QVDbText* aligned(int horizontal, int vertical, const wchar_t* string = L"ABCD") {
    QVDbText* text = add(string);
    text->setHorizontalMode(static_cast<QVDB::TextHorzMode>(horizontal));
    text->setVerticalMode(static_cast<QVDB::TextVertMode>(vertical));
    implOf(text)->setOcsPosition(QVGePoint3d(1, 1, 3));
    implOf(text)->setOcsAlignmentPoint(QVGePoint3d(10, 20, 3));
    return text;
  }
  // The width of the text's box at a size and x-scale, as the drawing
  // context measures it.
  double boxWidth(const wchar_t* string, double size, double xScale) {
    // The size and x-scale are set on a local drawing style, which lets a test measure at size 1
    // while the text itself has another height.
    QVGiTextStyle style = giTextStyleFromDb(standard);
    style.setTextSize(size);
    style.setXScale(xScale);
    // The context needs the drawing set before it measures, as the text under test is measured
    // against the same database.
    QVGiContextForDb context;
    context.setDatabase(&drawing.db);
    QVGePoint3d min;
    QVGePoint3d max;
    QVGePoint3d end;
    context.textExtentsBox(style, string, -1, 0, min, max, &end);
    // The x of the end point is taken as the width, not the difference of the two box corners.
    return end.x;
  }
  ShapeFont m_shapeFont;
};

TEST_P(Alignments, EveryModePairPlacesThePositionByTheBox) {
  const double width = boxWidth(L"ABCD", 2.0, 1.0);
  if (GetParam() == Measure::kFontEngine) {
    // If the font is not available, the measure would fall back to the estimate of 6.4 and the
    // test would repeat the first variant without showing it. This stops it instead.
    ASSERT_NE(width, 4 * 2.0 * 0.8) << "DejaVu Sans is not measured";
  }
  for (const AlignCase& c : kAlignments) {
    SCOPED_TRACE(std::to_string(c.horizontal) + "/" + std::to_string(c.vertical));
    QVDbText* text = aligned(c.horizontal, c.vertical);
    ASSERT_EQ(text->adjustAlignment(), QVDB::eOk);
    // Only the position moves. The wider tolerance is for a measured width, which is not a round
    // figure.
    expectNear(implOf(text)->ocsPosition(), QVGePoint3d(10 + c.widths * width, 20 + c.heights * 2.0, 3), 1e-9);
    expectNear(implOf(text)->ocsAlignmentPoint(), QVGePoint3d(10, 20, 3));
    EXPECT_EQ(text->height(), 2.0);
    EXPECT_EQ(text->rotation(), 0.0);
  }
}

// A left baseline text hangs on its position alone, so the position stays and the unused alignment
// point goes to the plane's origin. The elevation of 3 survives, because resetting it would move
// the position too.
TEST_P(Alignments, LeftAndBaselineSendsTheAlignmentPointToTheOrigin) {
  QVDbText* text = aligned(0, 0);
  ASSERT_EQ(text->adjustAlignment(), QVDB::eOk);
  EXPECT_EQ(implOf(text)->ocsPosition(), QVGePoint3d(1, 1, 3));
  EXPECT_EQ(implOf(text)->ocsAlignmentPoint(), QVGePoint3d(0, 0, 3));
}

TEST_P(Alignments, AlignedAndFitTextsSpanFromThePositionToTheAlignmentPoint) {
  // The span goes from (1, 1) to (10, 20), a step of (9, 19) with a length of about 21.02.
  const double angle = std::atan2(19.0, 9.0);
  const double span = std::hypot(9.0, 19.0);
  QVDbText* alignedText = aligned(QVDB::kTextAlign, QVDB::kTextBase);
  // The factor of 0.5 must not enter the result: an aligned text goes back to 1 and takes its
  // whole fit from the height. With the estimate a text of size 1 is 3.2 wide, so the height
  // becomes 21.02 / 3.2, about 6.57.
  alignedText->setWidthFactor(0.5);
  ASSERT_EQ(alignedText->adjustAlignment(), QVDB::eOk);
  EXPECT_NEAR(alignedText->rotation(), angle, 1e-12);
  EXPECT_EQ(alignedText->widthFactor(), 1.0);
  // Measured at size 1 and x-scale 1.
  EXPECT_NEAR(alignedText->height(), span / boxWidth(L"ABCD", 1.0, 1.0), 1e-9);
  EXPECT_EQ(implOf(alignedText)->ocsPosition(), QVGePoint3d(1, 1, 3));

  // A fit text keeps its height of 2 and changes the width factor instead, with the estimate to
  // 21.02 / 6.4, about 3.28. The old 0.5 is replaced, not multiplied in, and the top mode brings
  // no offset.
  QVDbText* fit = aligned(QVDB::kTextFit, QVDB::kTextTop);
  fit->setWidthFactor(0.5);
  ASSERT_EQ(fit->adjustAlignment(), QVDB::eOk);
  EXPECT_NEAR(fit->rotation(), angle, 1e-12);
  EXPECT_EQ(fit->height(), 2.0);
  EXPECT_NEAR(fit->widthFactor(), span / boxWidth(L"ABCD", 2.0, 1.0), 1e-9);
  EXPECT_EQ(implOf(fit)->ocsAlignmentPoint(), QVGePoint3d(10, 20, 3));
}

// With no distance between the points there is neither a direction nor a span to fit to. Rotation
// goes to 0 and width factor to 1, while the height stays, since a span of zero would otherwise
// give a text of no size.
TEST_P(Alignments, AlignedAndFitTextsWithBothPointsInOnePlaceLoseTheirTurnAndScale) {
  for (int mode : {QVDB::kTextAlign, QVDB::kTextFit}) {
    QVDbText* text = aligned(mode, QVDB::kTextBase);
    implOf(text)->setOcsPosition(QVGePoint3d(10, 20, 3));
    text->setRotation(1.0);
    text->setWidthFactor(2.0);
    ASSERT_EQ(text->adjustAlignment(), QVDB::eOk);
    EXPECT_EQ(text->rotation(), 0.0);
    EXPECT_EQ(text->widthFactor(), 1.0);
    EXPECT_EQ(text->height(), 2.0);
    EXPECT_EQ(implOf(text)->ocsPosition(), QVGePoint3d(10, 20, 3));
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, Alignments,
                         ::testing::Values(Measure::kEstimate, Measure::kFontEngine, Measure::kShapeFont),
                         [](const ::testing::TestParamInfo<Measure>& info) {
                           // The default branch serves the shape font. A further Measure would
                           // need a case of its own, or it would get the same name and gtest would
                           // reject the duplicate.
                           switch (info.param) {
                             case Measure::kEstimate:
                               return std::string("Estimate");
                             case Measure::kFontEngine:
                               return std::string("FontEngine");
                             default:
                               return std::string("ShapeFont");
                           }
                         });

// The offset from the box is worked out for an upright text, mirrored, and then turned by the
// rotation. For right alignment it is (-10, 0): a quarter turn makes it (0, -10), so the position
// is (10, 10), while the X mirror makes it (10, 0), so the position is (20, 20).
TEST_F(TextTest, TheOffsetTurnsWithTheTextAndMirrorsWithIt) {
  struct Case {
    const char* what;
    int horizontal;
    int vertical;
    double rotation;
    bool mirrorX;
    bool mirrorY;
    QVGePoint3d position;
  };
  // "ABCDE" at height 2.5 is estimated 10 wide.
  const Case cases[] = {
      {"right, turned a quarter", 2, 0, kPi / 2, false, false, QVGePoint3d(10, 10, 3)},
      {"right, backward", 2, 0, 0.0, true, false, QVGePoint3d(20, 20, 3)},
      {"top, upside down", 0, 3, 0.0, false, true, QVGePoint3d(10, 22.5, 3)},
      {"centre top, both mirrors", 1, 3, 0.0, true, true, QVGePoint3d(15, 22.5, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Five characters at height 2.5 give 5 * 2.5 * 0.8 = 10, which keeps the expected positions in
    // round numbers.
    QVDbText* text = add(L"ABCDE", 2.5);
    text->setHorizontalMode(static_cast<QVDB::TextHorzMode>(c.horizontal));
    text->setVerticalMode(static_cast<QVDB::TextVertMode>(c.vertical));
    text->setRotation(c.rotation);
    text->mirrorInX(c.mirrorX);
    text->mirrorInY(c.mirrorY);
    implOf(text)->setOcsAlignmentPoint(QVGePoint3d(10, 20, 3));
    ASSERT_EQ(text->adjustAlignment(), QVDB::eOk);
    expectNear(implOf(text)->ocsPosition(), c.position, 1e-12);
  }
}

TEST_F(TextTest, ATextWithoutHeightIsMeasuredAtTheDrawingsTextSize) {
  QVDbText* text = add(L"ABCD", 2.0);
  // The impl's setter takes the 0 that the public one refuses. The drawing's size of 0.5 then
  // stands in for measuring: the width is 1.6 and the position's x is 8.4.
  implOf(text)->setHeight(0.0);
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_TEXTSIZE = 0.5;
  text->setHorizontalMode(QVDB::kTextRight);
  implOf(text)->setOcsAlignmentPoint(QVGePoint3d(10, 20, 0));
  ASSERT_EQ(text->adjustAlignment(), QVDB::eOk);
  expectNear(implOf(text)->ocsPosition(), QVGePoint3d(10 - 4 * 0.5 * 0.8, 20, 0), 1e-12);
}

// In a vertical style x stays on the alignment point and the horizontal mode works along the
// column: centre and middle go down by half the box, 1, and right by all of it, 2. The vertical
// modes shown with left bring no offset, so 0/1 and 0/3 give the same place.
TEST_F(TextTest, VerticalStylesAlignAlongTheirColumn) {
  drawing.style(standard)->setIsVertical(true);
  struct Case {
    int horizontal;
    int vertical;
    QVGePoint3d position;
  };
  const Case cases[] = {
      {0, 1, QVGePoint3d(10, 20, 3)}, {0, 3, QVGePoint3d(10, 20, 3)}, {1, 0, QVGePoint3d(10, 19, 3)},
      {4, 2, QVGePoint3d(10, 19, 3)}, {2, 0, QVGePoint3d(10, 18, 3)}, {5, 0, QVGePoint3d(10, 20, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.horizontal) + "/" + std::to_string(c.vertical));
    QVDbText* text = add();
    text->setHorizontalMode(static_cast<QVDB::TextHorzMode>(c.horizontal));
    text->setVerticalMode(static_cast<QVDB::TextVertMode>(c.vertical));
    implOf(text)->setOcsPosition(QVGePoint3d(1, 1, 3));
    implOf(text)->setOcsAlignmentPoint(QVGePoint3d(10, 20, 3));
    ASSERT_EQ(text->adjustAlignment(), QVDB::eOk);
    expectNear(implOf(text)->ocsPosition(), c.position, 1e-12);
  }

  // Left and baseline acts as in a horizontal style: the alignment point goes to the origin and
  // keeps its elevation.
  QVDbText* left = add();
  implOf(left)->setOcsAlignmentPoint(QVGePoint3d(10, 20, 3));
  ASSERT_EQ(left->adjustAlignment(), QVDB::eOk);
  EXPECT_EQ(implOf(left)->ocsAlignmentPoint(), QVGePoint3d(0, 0, 3));

  // Aligned: the column from the alignment point to the position.
  QVDbText* spread = add();
  // The points lie 10 apart, one below the other, and that distance becomes the height, where a
  // horizontal text would divide it by the width of the string.
  spread->setHorizontalMode(QVDB::kTextAlign);
  implOf(spread)->setOcsPosition(QVGePoint3d(10, 10, 3));
  implOf(spread)->setOcsAlignmentPoint(QVGePoint3d(10, 20, 3));
  ASSERT_EQ(spread->adjustAlignment(), QVDB::eOk);
  EXPECT_NEAR(spread->rotation(), kPi, 1e-12);
  EXPECT_NEAR(spread->height(), 10.0, 1e-12);
  EXPECT_EQ(implOf(spread)->ocsPosition(), QVGePoint3d(10, 10, 3));

  // Both in one place: the alignment point goes down by the box.
  QVDbText* single = add();
  single->setHorizontalMode(QVDB::kTextAlign);
  single->setRotation(1.0);
  implOf(single)->setOcsPosition(QVGePoint3d(10, 20, 3));
  implOf(single)->setOcsAlignmentPoint(QVGePoint3d(10, 20, 3));
  ASSERT_EQ(single->adjustAlignment(), QVDB::eOk);
  EXPECT_EQ(single->rotation(), 0.0);
  EXPECT_EQ(implOf(single)->ocsAlignmentPoint(), QVGePoint3d(10, 22, 3));
  EXPECT_EQ(implOf(single)->ocsPosition(), QVGePoint3d(10, 20, 3));
}

TEST_F(TextTest, AlignmentNeedsADatabaseAndModesItKnows) {
  QVDbText loose;
  loose.setHorizontalMode(QVDB::kTextRight);
  // This check has to come before the style is set below, as the style would give the text a
  // database and the call would then succeed.
  EXPECT_EQ(loose.adjustAlignment(), QVDB::eNoDatabase);
  EXPECT_EQ(loose.position(), QVGePoint3d(0, 0, 0));
  // Another drawing measures a text of none.
  EXPECT_EQ(loose.adjustAlignment(&drawing.db), QVDB::eOk);
  // A style gives a text outside a drawing the style's.
  loose.setTextStyle(standard);
  EXPECT_EQ(QVDbObjectImpl::getImpl(&loose)->database(), &drawing.db);

  QVDbText* text = add();
  // An unknown mode is not an error: the call returns eOk and leaves the position where it was.
  text->setHorizontalMode(static_cast<QVDB::TextHorzMode>(6));
  implOf(text)->setOcsAlignmentPoint(QVGePoint3d(10, 20, 0));
  ASSERT_EQ(text->adjustAlignment(), QVDB::eOk);
  EXPECT_EQ(text->position(), QVGePoint3d(0, 0, 0));
}

// --- transformation

QVGeMatrix3d mirrorIn(int axis) {
  QVGeMatrix3d m;
  m.entry[axis][axis] = -1.0;
  return m;
}

TEST_F(TextTest, AMirrorKeepsTheTextReadableOrMirrorsIt) {
  struct Case {
    const char* what;
    QVGeMatrix3d transform;
    bool mirrorText;
    bool mirrorVertically;
    QVGePoint3d position;
    double rotation;
    int flags;
  };
  // The text starts at (1, 1) with a box of 6.4 by 2. Mirrored in X the position lands on -1 and
  // the text runs backward; to stay readable it starts at the other end, -1 - 6.4 = -7.4. Mirrored
  // in Y the position lands on -1 and goes down by the height to -3. The two mirrored cases keep
  // the position and set a flag instead: 2, or 4 together with half a turn.
  const Case cases[] = {
      // Half a turn back, moved by the box width against the direction.
      {"in X, kept readable", mirrorIn(0), false, false, QVGePoint3d(-7.4, 1, 0), 0.0, 0},
      {"in X, mirrored", mirrorIn(0), true, false, QVGePoint3d(-1, 1, 0), 0.0, 2},
      {"in X, mirrored vertically", mirrorIn(0), true, true, QVGePoint3d(-1, 1, 0), kPi, 4},
      // Across the baseline by the box height.
      {"in Y, kept readable", mirrorIn(1), false, false, QVGePoint3d(1, -3, 0), 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbText* text = add();
    text->setPosition(QVGePoint3d(1, 1, 0));
    // Called on the impl, because transformBy of the text itself takes no mirror choices and
    // refuses.
    ASSERT_EQ(implOf(text)->transformBy(c.transform, c.mirrorText, c.mirrorVertically, false), QVDB::eOk);
    expectNear(text->position(), c.position, 1e-12);
    EXPECT_NEAR(text->rotation(), c.rotation, 1e-12);
    EXPECT_EQ(implOf(text)->getGenerationFlags(), c.flags);
    EXPECT_NEAR(text->height(), 2.0, 1e-12);
    EXPECT_NEAR(text->widthFactor(), 1.0, 1e-12);
    EXPECT_EQ(text->oblique(), 0.0);
  }
}

TEST_F(TextTest, AHalfTurnOfATextTurnedUprightCanBeKeptFrom) {
  // The mirror across y = -x turns a text along X into one pointing down.
  QVGeMatrix3d across;
  // The matrix takes (x, y) to (-y, -x), so the X direction becomes (0, -1). The remaining entries
  // stay those of the identity.
  across.entry[0][0] = 0;
  across.entry[0][1] = -1;
  across.entry[1][0] = -1;
  across.entry[1][1] = 0;
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    QVDbText* text = add();
    ASSERT_EQ(implOf(text)->transformBy(across, false, false, keep), QVDB::eOk);
    // Pointing down is 3 pi / 2. By default the text is given another half turn and reads upward
    // at pi / 2; the last argument leaves it pointing down.
    EXPECT_NEAR(text->rotation(), keep ? 3 * kPi / 2 : kPi / 2, 1e-12);
  }
}

TEST_F(TextTest, ASimilarityMovesTurnsAndScalesTheText) {
  QVDbText* text = add();
  text->setPosition(QVGePoint3d(1, 0, 0));
  text->setRotation(0.25);
  text->setWidthFactor(0.5);
  ASSERT_EQ(text->setOblique(degrees(15)), QVDB::eOk);
  text->setHorizontalMode(QVDB::kTextCenter);
  text->setAlignmentPoint(QVGePoint3d(3, 0, 0));
  // A quarter turn followed by a scale of 3: (1, 0) goes to (0, 3) and (3, 0) to (0, 9). The scale
  // is the same in all directions, so it shows up in the height, 2 to 6, and leaves width factor
  // and oblique alone.
  QVGeMatrix3d turn = QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d(0, 0, 1));
  turn.preMultBy(QVGeMatrix3d::scaling(3.0));
  ASSERT_EQ(implOf(text)->transformBy(turn, false, false, false), QVDB::eOk);
  expectNear(text->position(), QVGePoint3d(0, 3, 0), 1e-12);
  expectNear(text->alignmentPoint(), QVGePoint3d(0, 9, 0), 1e-12);
  EXPECT_NEAR(text->rotation(), 0.25 + kPi / 2, 1e-12);
  EXPECT_NEAR(text->height(), 6.0, 1e-12);
  EXPECT_NEAR(text->widthFactor(), 0.5, 1e-12);
  EXPECT_NEAR(text->oblique(), degrees(15), 1e-12);
}

TEST_F(TextTest, AStretchAlongTheBaselineWidensTheCharacters) {
  QVDbText* text = add();
  // Height is taken across the baseline, which this stretch does not touch, so it stays 2 and the
  // factor of 2 goes wholly into the width factor.
  ASSERT_EQ(implOf(text)->transformBy(QVGeMatrix3d::scaling(QVGeScale3d(2, 1, 1)), false, false, false), QVDB::eOk);
  EXPECT_NEAR(text->height(), 2.0, 1e-12);
  EXPECT_NEAR(text->widthFactor(), 2.0, 1e-12);
}

// Even a plain move is refused, with a status and not an exception, and the text is left
// untouched. Code that has to transform a text goes through the impl's version with its three
// flags.
TEST_F(TextTest, TheEntityBaseRefusesToTransformAText) {
  QVDbText* text = add();
  text->setPosition(QVGePoint3d(1, 1, 0));
  EXPECT_EQ(text->transformBy(QVGeMatrix3d::translation(QVGeVector3d(1, 0, 0))), QVDB::eNotApplicable);
  EXPECT_EQ(text->position(), QVGePoint3d(1, 1, 0));
}

// --- drawing

TEST_F(TextTest, ATextDrawsItsStringInItsStyle) {
  QVDbText* text = add(L"Hi");
  // Set through the impl, since the public setter throws on a negative height. The drawing uses
  // the size without its sign, 2.0.
  implOf(text)->setHeight(-2.0);
  text->setPosition(QVGePoint3d(1, 2, 3));
  text->setRotation(kPi / 2);
  text->setWidthFactor(-0.5);
  ASSERT_EQ(text->setOblique(degrees(10)), QVDB::eOk);
  text->mirrorInY(true);
  qvtest::Recorder recorder(&drawing.db);
  // True tells the caller that the text is drawn and no viewport drawing has to follow.
  EXPECT_TRUE(text->worldDraw(&recorder.world()));
  ASSERT_EQ(recorder.primitives().size(), 1u);
  const qvtest::Primitive& drawn = recorder.primitives()[0];
  EXPECT_EQ(drawn.kind, "text");
  EXPECT_EQ(drawn.text, L"Hi");
  EXPECT_EQ(drawn.points[0], QVGePoint3d(1, 2, 3));
  EXPECT_EQ(drawn.normal, QVGeVector3d(0, 0, 1));
  expectNear(drawn.direction, QVGeVector3d(0, 1, 0));
  EXPECT_EQ(drawn.style.textSize(), 2.0);
  // The factor of -0.5 is split: its size becomes the x-scale and its sign the backward flag
  // checked below.
  EXPECT_EQ(drawn.style.xScale(), 0.5);
  EXPECT_NEAR(drawn.style.obliquingAngle(), degrees(10), 1e-12);
  EXPECT_TRUE(drawn.style.isUpsideDown());
  // A negative width factor draws backward.
  EXPECT_TRUE(drawn.style.isBackward());
  EXPECT_EQ(drawn.style.styleName(), L"Standard");
}

TEST_F(TextTest, ATiltedTextDrawsAlongItsPlane) {
  QVDbText* text = add();
  const QVGeVector3d normal(1, 0, 0);
  text->setNormal(normal);
  text->setPosition(QVGePoint3d(0, 1, 2));
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(text->worldDraw(&recorder.world()));
  ASSERT_EQ(recorder.primitives().size(), 1u);
  QVGeVector3d expected(1, 0, 0);
  // The text has no rotation, so its direction is the plane's own X axis carried into the world by
  // the normal.
  expected.transformBy(QVGeMatrix3d::planeToWorld(normal));
  expectNear(recorder.primitives()[0].direction, expected);
  expectNear(recorder.primitives()[0].points[0], QVGePoint3d(0, 1, 2));
}

TEST_F(TextTest, AShapeFileStyleDrawsInTheStandardStyle) {
  const QVDbObjectId shapes = drawing.addStyle(L"Shapes");
  drawing.style(shapes)->setIsShapeFile(true);
  QVDbText* text = add();
  // A shape file holds no text characters to draw with, so the drawing takes the style named
  // Standard instead. The fixture's SetUp has to have added it.
  text->setTextStyle(shapes);
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(text->worldDraw(&recorder.world()));
  ASSERT_EQ(recorder.primitives().size(), 1u);
  EXPECT_EQ(recorder.primitives()[0].style.styleName(), L"Standard");
}

// A text that counts as annotative.
class AnnotativeTextImpl : public QVDbTextImpl {
 public:
  bool isAnnotative() const override { return true; }
};

TEST_F(TextTest, AnAnnotativeTextDrawsPerViewportAndForItsExtents) {
  // Built by hand because add() makes a text with the ordinary impl. No style is set, so the text
  // is drawn without one of its own.
  auto* text = new QVDbText(new AnnotativeTextImpl);
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
  text->setTextString(L"scaled");
  text->setHeight(2.0);
  qvtest::Recorder recorder(&drawing.db);
  // False, with nothing drawn, leaves the text to the viewport drawing. A caller that ignores the
  // result would lose the text.
  EXPECT_FALSE(text->worldDraw(&recorder.world()));
  EXPECT_TRUE(recorder.primitives().empty());
  // Where the world drawing leaves it, the viewport draws it.
  text->viewportDraw(&recorder.viewport());
  ASSERT_EQ(recorder.primitives().size(), 1u);
  EXPECT_EQ(recorder.primitives()[0].text, L"scaled");
  // Emptied so that the count below belongs to the second world drawing alone.
  recorder.primitives().clear();
  // With this regeneration type the world drawing draws the text itself and returns true, unlike
  // the first call.
  recorder.setRegenType(static_cast<QVGiRegenType>(7));
  EXPECT_TRUE(text->worldDraw(&recorder.world()));
  EXPECT_EQ(recorder.primitives().size(), 1u);
}

TEST_F(TextTest, AFieldTextIsNotDrawn) {
  QVDbText* text = add();
  qvtest::Recorder recorder(&drawing.db);
  // Passing a field string sends the drawing to processFieldDraw, which throws. The recorder must
  // still be empty afterwards, so the plain string is not drawn first either.
  EXPECT_EQ(qvtest::thrownText([&] {
              implOf(text)->draw(recorder.world().geometry(), &recorder.world(), L"tag", L"%<field>%", false, text);
            }),
            qvtest::notImplementedText("processFieldDraw"));
  EXPECT_TRUE(recorder.primitives().empty());
}

TEST_F(TextTest, AnUnchangedStyleAsksForNoRealignment) {
  QVDbText* text = add();
  text->setHorizontalMode(QVDB::kTextRight);
  // Had the drawing realigned the text, the position would be at (10 - 6.4, 20) = (3.6, 20). It
  // stays at the origin, which shows that drawing does not call for an alignment while the style
  // stamp is unchanged.
  implOf(text)->setOcsAlignmentPoint(QVGePoint3d(10, 20, 0));
  qvtest::Recorder recorder(&drawing.db);
  EXPECT_TRUE(text->worldDraw(&recorder.world()));
  EXPECT_EQ(implOf(text)->styleStamp(), 0u);
  EXPECT_EQ(text->position(), QVGePoint3d(0, 0, 0));
}

}  // namespace

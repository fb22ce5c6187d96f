// Dimension writers: linear, angular, diametral and radial Tarven dimensions
// as engine dimensions with their definition points, text, overrides, the
// shared "TDIMSTYLE (%.2f)" styles and "D%d" blocks.
#include "support/DrawingTables.h"
#include "support/ExportCoreFixture.h"

#include "ExpItems/ExpDocument.h"
#include "ExpItems/ExpSampleItemADimension.h"
#include "ExpItems/ExpSampleItemDDimension.h"
#include "ExpItems/ExpSampleItemFactory.h"
#include "ExpItems/ExpSampleItemLDimension.h"
#include "ExpTarvenConverter.h"

#include <QV/Wrapper/OdDb2LineAngularDimension.h>
#include <QV/Wrapper/OdDb3PointAngularDimension.h>
#include <QV/Wrapper/OdDbAlignedDimension.h>
#include <QV/Wrapper/OdDbBlockTable.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDiametricDimension.h>
#include <QV/Wrapper/OdDbLine.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbDimStyleTable.h>
#include <QV/Wrapper/OdDbDimStyleTableRecord.h>
#include <QV/Wrapper/OdDbRadialDimension.h>
#include <QV/Wrapper/OdDbRotatedDimension.h>
#include <QV/Wrapper/OdDbTextStyleTable.h>
#include <QV/Wrapper/OdDbTextStyleTableRecord.h>
#include <QV/Wrapper/OdDbWipeout.h>
#include <QvCommaLocale.h>
#include <QvPython.h>
#include <QvTestData.h>
#include <gmk/Math.h>
#include <tarven/ApiCore.h>
#include <tarven/Core2D.h>
#include <tvhost/Host.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using exportcore::ExportCoreTest;
using exportcore::NewDrawing;
using exportcore::PlainSettings;
namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;

// ------------------------------------------------------------ rules as tables

TEST(DimensionRules, StyleNamesCarryTheViewScaleAndRefuseScalesWithoutAFactor) {
  // The scale is written with two decimals, so 0.5 becomes "TDIMSTYLE (0.50)". Writers look a
  // style up by this exact text, so a change of format would split the styles of a drawing.
  EXPECT_EQ(std::wstring(dimension::DimensionStyleName(1.0)->c_str()), L"TDIMSTYLE (1.00)");
  EXPECT_EQ(std::wstring(dimension::DimensionStyleName(0.5)->c_str()), L"TDIMSTYLE (0.50)");
  EXPECT_EQ(std::wstring(dimension::DimensionStyleName(2.5)->c_str()), L"TDIMSTYLE (2.50)");
  // DIMLFAC is 1 / scale: no style for a scale that gives inf or NaN.
  for (const double bad : {0.0, -0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), 1e-320})
    EXPECT_FALSE(dimension::DimensionStyleName(bad)) << bad;
  // One name whatever the locale: the style a drawing names is found again.
  const qvtest::CommaLocale comma;
  // The checks above have already run under the normal locale. On a machine without a comma locale
  // the test is reported as skipped, so the gap stays visible.
  if (!comma.taken())
    GTEST_SKIP() << qvtest::CommaLocale::missing();
  // Formatting that follows the locale would give "1,00" here, and a search for the name with a
  // point would miss the style.
  EXPECT_EQ(std::wstring(dimension::DimensionStyleName(1.0)->c_str()), L"TDIMSTYLE (1.00)");
  EXPECT_EQ(std::wstring(dimension::DimensionStyleName(2.5)->c_str()), L"TDIMSTYLE (2.50)");
}

// The line has no sense of its own, so the angle is taken in the direction that goes up: (0,0) to
// (-3,-4) is read backwards as (3,4) and gives atan2(4, 3). Two equal points have no direction and
// give 0. Writers use this angle for dimensions in turned views.
TEST(DimensionRules, TheRotationFollowsTheDimensionLineUpwards) {
  const struct {
    GkCartPoint p1, p2;
    double rotation;
  } cases[] = {{{10, 5}, {0, 5}, 0.0},
               // Level, it points from the later point back: leftwards here.
               {{0, 5}, {10, 5}, kPi},
               {{0, 0}, {-3, -4}, std::atan2(4, 3)},
               {{0, 0}, {3, 4}, std::atan2(4, 3)},
               {{0, 0}, {0, 7}, kPi / 2},
               {{1, 1}, {1, 1}, 0.0}};
  // Compared within a few units in the last place, because the expected angles are themselves
  // computed with atan2.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(dimension::RotationOfLine(c.p1, c.p2), c.rotation) << c.p1.x << "," << c.p1.y;
}

// LineDirection gives the angle of an undirected line, and ObliqueAngle subtracts the direction of
// the measured points from a given angle. Both return an optional, so a case without an angle
// can't be mistaken for an angle of 0.
TEST(DimensionRules, TheObliqueAngleIsDefinedOrNotWritten) {
  // As atan(dy / dx) where dx is not 0, without dividing by it.
  EXPECT_DOUBLE_EQ(*dimension::LineDirection(2, 1), std::atan(0.5));
  // Plain atan2(1, -2) would give about 2.68. The expected value is about -0.46, the same line
  // seen from its other end.
  EXPECT_DOUBLE_EQ(*dimension::LineDirection(-2, 1), std::atan(-0.5));
  // Straight up and straight down are the same line, so both give a quarter turn.
  EXPECT_DOUBLE_EQ(*dimension::LineDirection(0, 3), kPi / 2);
  EXPECT_DOUBLE_EQ(*dimension::LineDirection(0, -3), kPi / 2);
  // A zero vector has no direction. Neither has one with a NaN part, which would otherwise travel
  // on into the drawing.
  EXPECT_FALSE(dimension::LineDirection(0, 0));
  EXPECT_FALSE(dimension::LineDirection(std::numeric_limits<double>::quiet_NaN(), 1));
  // Measured points one above the other: finite.
  const std::optional<double> upright = dimension::ObliqueAngle(kPi / 4, {5, 0}, {5, 10});
  // Fatal on failure, because the optional is dereferenced next.
  ASSERT_TRUE(upright);
  // The given angle less the direction of the measured points: 45 degrees minus 90 degrees is -45
  // degrees.
  EXPECT_DOUBLE_EQ(*upright, kPi / 4 - kPi / 2);
  // Coincident measured points leave nothing to subtract, so there is no angle, even though the
  // first argument is a good one.
  EXPECT_FALSE(dimension::ObliqueAngle(0.3, {5, 5}, {5, 5}));
  // Level points have direction 0 and leave the given angle as it is.
  EXPECT_DOUBLE_EQ(*dimension::ObliqueAngle(0.3, {0, 0}, {10, 0}), 0.3);
}

// A positive setting is taken from the distance: 10 - 2 = 8. A negative one is the offset itself
// with its sign turned: -3 gives 3. A setting of 12 is beyond the distance of 10 and gives no
// offset, while 10 exactly gives 0.
TEST(DimensionRules, TheExtensionOffsetComesFromTheDistanceAndTheSetting) {
  const struct {
    double d;
    int e;
    std::optional<double> offset;
  } cases[] = {{10, 2, 8.0},
               {10, -3, 3.0},
               {10, 12, std::nullopt},
               {10, 0, 0.0},
               {10, 10, 0.0},
               // The import's nearest setting of a gap far beyond int.
               {10, std::numeric_limits<int>::min(), 2147483648.0}};
  // Compared as optionals, so no offset and an offset of 0 are different results. The smallest int
  // must be turned to double before its sign changes, as its positive value doesn't fit an int.
  for (const auto& c : cases)
    EXPECT_EQ(dimension::ExtensionOffset(c.d, c.e), c.offset) << c.e;
}

// The inputs are degrees and the result is radians. From 350 to 10 counterclockwise is 20 degrees,
// and so is 10 to 350 clockwise. Whole turns are taken off, so 0 to 720.5 leaves 0.5, but equal
// directions count as a full turn, not as nothing.
TEST(DimensionRules, AnAnglesMeasurementIsItsSweepTheWayTheArcRuns) {
  const struct {
    double a1, a2;
    bool clockwise;
    double degrees;
  } cases[] = {{0, 90, false, 90}, {0, 90, true, 270}, {350, 10, false, 20}, {10, 350, true, 20},
               {30, 30, false, 360}, {-90, 270, false, 360}, {0, 720.5, false, 0.5}};
  for (const auto& c : cases) {
    const std::optional<double> sweep = dimension::AngularSweep(c.a1, c.a2, c.clockwise);
    // Fatal on failure, since the sweep is dereferenced in the next check.
    ASSERT_TRUE(sweep) << c.a1 << " " << c.a2;
    EXPECT_NEAR(*sweep, c.degrees * Math::DEGRAD, 1e-12) << c.a1 << " " << c.a2 << " " << c.clockwise;
  }
  // A NaN angle gives no sweep, so a caller can tell it from a real measurement.
  EXPECT_FALSE(dimension::AngularSweep(std::nan(""), 10, false));
}

// Angles strictly between 90 and 270 point left and attach the text at its right side. The two
// upright directions, 90 and 270 themselves, count as pointing right, which is why both sides of
// each border are in the table.
TEST(DimensionRules, AShelfPointingLeftAttachesTheTextAtItsEnd) {
  const struct {
    double angle;
    dimension::attachment_point_t attachment;
  } cases[] = {{180, dimension::right}, {91, dimension::right}, {269, dimension::right}, {0, dimension::left},
               {90, dimension::left},   {270, dimension::left}, {359, dimension::left}};
  for (const auto& c : cases)
    EXPECT_EQ(dimension::AttachmentOfShelf(c.angle), c.attachment) << c.angle;
}

// The arguments are the centre, the radius, the first angle in degrees and the clockwise flag. The
// point lies on the circle just past the first angle, on the side the arc runs to: about (9.9995,
// 0.099998) counterclockwise for radius 10.
TEST(DimensionRules, TheArcPointIsAHundredthOfARadianFromTheFirstAngle) {
  const GkCartPoint ccw = dimension::AngularArcPoint(0, 0, 10, 0, false);
  EXPECT_NEAR(ccw.x, 10 * std::cos(0.01), 1e-12);
  EXPECT_NEAR(ccw.y, 10 * std::sin(0.01), 1e-12);
  // Clockwise takes the hundredth off the angle instead of adding it, which mirrors y for a first
  // angle of 0.
  const GkCartPoint cw = dimension::AngularArcPoint(0, 0, 10, 0, true);
  EXPECT_NEAR(cw.x, 10 * std::cos(0.01), 1e-12);
  EXPECT_NEAR(cw.y, -10 * std::sin(0.01), 1e-12);
  // Centre (5, 5), radius 2 and first angle 90: the step past 90 moves the point slightly left, so
  // x is 5 - 2 sin 0.01 and y is a little under 7.
  const GkCartPoint moved = dimension::AngularArcPoint(5, 5, 2, 90, false);
  EXPECT_NEAR(moved.x, 5 - 2 * std::sin(0.01), 1e-12);
  EXPECT_NEAR(moved.y, 5 + 2 * std::cos(0.01), 1e-12);
}

// With the automatic position both kinds tried here give the inside arrow. An outside position
// keeps the closed kind apart in its own style value.
TEST(DimensionRules, ArrowsOfTheWritersFollowTheirKindAndPosition) {
  EXPECT_EQ(ConvertArrowType(tvapi::tvDimArrowAuto, tvapi::tvArrow), IStyleContainer::inside);
  EXPECT_EQ(ConvertArrowType(tvapi::tvDimArrowAuto, tvapi::tvTriangle60), IStyleContainer::inside);
  EXPECT_EQ(ConvertArrowType(tvapi::tvDimArrowOutside, tvapi::tvClosedArrow), IStyleContainer::closed_outside);
}

// ------------------------------------------------------------ writers

class DimensionWriters : public ExportCoreTest {
 protected:
  // Builds the same start for the tests: a fragment document with its first view, an empty
  // drawing, and the export document on that drawing's database. The drawing must exist before the
  // export document and the model space, which both come from it.
  void SetUp() override {
    ExportCoreTest::SetUp();
    tdoc = newDocument(tvapi::tvDocumentFragment);
    view = viewsOf(tdoc)->GetItem(0);
    drawing = std::make_unique<NewDrawing>();
    document = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    // Opened for writing, as the writers append their entities to this record.
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    // The counter behind the "D%d" names is shared by the whole process. Without this reset the
    // tests that look for block D0 would depend on which tests ran before them.
    counters::dimension_block::value = 0;
  }
  // Releases in reverse order of use. The open model space record and the export document both
  // belong to the drawing's database, so they go before the drawing does.
  void TearDown() override {
    space = OdDbBlockTableRecordPtr();
    document.reset();
    drawing.reset();
    ExportCoreTest::TearDown();
  }
  tvapi::ISymbols2DContainerPtr symbols(const tvapi::IViewPtr& in) const { return tvapi::ISymbols2DContainerPtr(in); }
  // Tarven's dimensions write their measured value and show deviations
  // until told otherwise; the cases here start from a typed value without
  // deviations and switch on what they test.
  template <class TDimension>
  static TDimension typed(TDimension dimension) {
    // A dimension that doesn't offer the text interface gives a null pointer here and is returned
    // unchanged.
    if (tvapi::IDimensionTextPtr text{dimension}) {
      text->SetAutoNominal(false);
      text->SetDeviations(false);
    }
    return dimension;
  }
  // Reaches the core object behind an API object. Tests use it to set what they need directly,
  // such as the dimension line, the text's rectangle and the flags of the text. The result can be
  // null, which linear() checks.
  static MdBaseDimension* core(const tvapi::IAPIObjectPtr& object) {
    return TarvenObject_cast<MdBaseDimension>(tvapi::ITarvenAPIObjectPtr(object));
  }
  // A linear dimension measuring (x1, y1) to (x2, y2), its dimension line
  // from (lx1, ly) to (lx2, ly) and its text at the line's middle.
  tvapi::ILineDimensionPtr linear(const tvapi::IViewPtr& in, double x1, double y1, double x2, double y2,
                                  tvapi::tvLineDimensionOrientationEnum orientation, double ly = 10) {
    // The new dimension starts through typed(), so a test that wants a measured value or
    // deviations has to switch them on again.
    tvapi::ILineDimensionPtr dim = typed(symbols(in)->GetLineDimensions()->Add());
    dim->SetX1(x1);
    dim->SetY1(y1);
    dim->SetX2(x2);
    dim->SetY2(y2);
    dim->SetOrientation(orientation);
    dim->Update();
    if (MdBaseDimension* made = core(tvapi::IAPIObjectPtr(dim))) {
      // The line is level at ly whatever the orientation or the measured points. The expected
      // rotations of the later tests rest on that.
      made->SetDimLine({x1, ly}, {x2, ly});
      MdDimensionText text;
      // The origin is 4 left of the middle and the rectangle is 8 wide, so the text is centred on
      // the line. For a dimension from 0 to 20 at height 10 the origin is (6, 11) and the middle
      // is at x = 10.
      text.SetOrigin({(x1 + x2) / 2 - 4, ly + 1});
      text.SetRect(GkRect(0, 0, 8, 3.5));
      made->SetDimensionText(text);
    }
    return dim;
  }
  // Fills one part of the dimension text. Despite the name it also serves the prefix, the unit and
  // the deviations through its last argument. Each call adds an item, so a second call for the
  // same part would append to it and not replace it.
  static void nominal(const tvapi::IAPIObjectPtr& dim, const std::wstring& chars,
                      tvapi::tvDimensionTextLineEnum part = tvapi::tvDTLNominal) {
    tvapi::ITextLinePtr line = tvapi::IDimensionTextPtr(dim)->GetTextLine(part);
    // The characters are given twice, to the line as a whole and to its item, so both ways of
    // reading the text agree.
    line->SetString(chars);
    tvapi::ITextItemPtr item = line->AddItem();
    item->SetType(tvapi::tvTItString);
    item->SetChars(chars);
    tvapi::ITextFontPtr font(item);
    font->SetName(L"Tarven Sans");
    font->SetHeight(3.5);
    // Comes last, after the type, the characters and the font have been set on the item.
    item->Update();
  }
  // The caller owns the writer. The result can be null when the factory has no writer for the
  // object, which write() checks.
  std::unique_ptr<ExpEntityItemBase> item(const tvapi::IAPIObjectPtr& object) {
    return std::unique_ptr<ExpEntityItemBase>(ExpSampleItemFactory::CreateInstance(
        object, document.get(), document.get(), document.get(), document.get(), false, ExpLACParam::olc_Dimension,
        ExpColor(false), 1.0, OdDbMText::kTopLeft));
  }
  // Runs one object through the factory and its writer into model space. False stands for two
  // things, no writer and a writer that refused, so tests of a refusal also look at what the
  // drawing holds.
  bool write(const tvapi::IAPIObjectPtr& object, ExpEntityItemBase::ExpobjState state = ExpEntityItemBase::st_none) {
    std::unique_ptr<ExpEntityItemBase> made = item(object);
    if (!made)
      return false;
    // The state must be set before the item is written, because it decides how points and text are
    // treated, as with a broken view.
    made->SetExpObjState(state);
    OdDbDatabasePtr db = drawing->db;
    return made->WriteItem(db, space);
  }
  // Keeps the order of the block's own iterator. Tests rely on it when they take the first piece
  // as the mask, the last as the text, or the last entity as the one just written.
  std::vector<OdDbEntityPtr> entitiesOf(const OdDbBlockTableRecordPtr& block) const {
    std::vector<OdDbEntityPtr> found;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
      found.push_back(it->entity());
    return found;
  }
  std::vector<OdDbEntityPtr> entities() const { return entitiesOf(space); }
  template <class T>
  OdSmartPtr<T> only() const {
    // The count is a non-fatal check, so the method can still return. An empty space gives a null
    // pointer, and so does an entity of another class, which is why callers can assert the result.
    const std::vector<OdDbEntityPtr> found = entities();
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? OdSmartPtr<T>() : T::cast(found.back().get());
  }
  OdDbBlockTableRecordPtr block(const std::wstring& name) const {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(drawing->db->getBlockTableId().safeOpenObject());
    // A name that isn't in the table gives an invalid id, which becomes a null record. Tests use
    // this to show that something was not created.
    const OdDbObjectId id = table->getAt(OdString(name.c_str()));
    return id.isValid() ? OdDbBlockTableRecord::cast(id.safeOpenObject()) : OdDbBlockTableRecordPtr();
  }
  std::vector<std::wstring> dimStyles() const { return drawing->names<OdDbDimStyleTable>(drawing->db->getDimStyleTableId()); }
  OdDbDimStyleTableRecordPtr dimStyle(const std::wstring& name) const {
    OdDbDimStyleTablePtr table = OdDbDimStyleTable::cast(drawing->db->getDimStyleTableId().safeOpenObject());
    const OdDbObjectId id = table->getAt(OdString(name.c_str()));
    return id.isValid() ? OdDbDimStyleTableRecord::cast(id.safeOpenObject()) : OdDbDimStyleTableRecordPtr();
  }
  OdDbTextStyleTableRecordPtr textStyle(const std::wstring& name) const {
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(drawing->db->getTextStyleTableId().safeOpenObject());
    const OdDbObjectId id = table->getAt(OdString(name.c_str()));
    return id.isValid() ? OdDbTextStyleTableRecord::cast(id.safeOpenObject()) : OdDbTextStyleTableRecordPtr();
  }
  // Adds a view to the fixture's document. The angle is in degrees: a view made with 30 is
  // expected to turn a dimension by pi / 6.
  tvapi::IViewPtr newView(double scale, double angle = 0) {
    tvapi::IViewPtr made = viewsOf(tdoc)->Add();
    made->SetScale(scale);
    made->SetAngle(angle);
    made->Update();
    return made;
  }
  // Writes the drawing as DXF and lets a Python script read it back, with the file's path as its
  // first argument. The checks therefore rest on what an independent reader finds in the file and
  // not on the objects in memory.
  std::vector<std::string> ezdxf(const fs::path& out, const char* script) const {
    drawing->db->writeFile(OdString(out.wstring().c_str()), OdDb::kDxf, OdDb::kDHL_1027);
    return qvtest::pythonOutput(script, qvtest::quote(out.string()));
  }
  // A reference into the fixture's settings, so a change made through it reaches the writers
  // created afterwards.
  ExpDXFDWGSettingsBase& params() { return settings.GetSettingsDXFDWG(); }

  // Declared before the export document, which is built with it, and so destroyed after it. As a
  // member it's made anew for each test.
  PlainSettings settings{ExpDXFDWGSettingsBase::st_DXF};
  tvapi::ITarvenDocumentPtr tdoc;
  tvapi::IViewPtr view;
  std::unique_ptr<NewDrawing> drawing;
  std::unique_ptr<ExpDocument> document;
  OdDbBlockTableRecordPtr space;
};

// The orientation picks between the rotated and the aligned writer, and the measured value picks
// the angular one.
TEST_F(DimensionWriters, TheFactoryPicksTheWriterOfEachKind) {
  const tvapi::IAPIObjectPtr parallel{linear(view, 0, 0, 10, 0, tvapi::tvLinDParallel)};
  const tvapi::IAPIObjectPtr aligned{linear(view, 0, 0, 10, 5, tvapi::tvLinDParallelAndDxDy)};
  EXPECT_TRUE(dynamic_cast<ExpSampleItemRotatedDimension*>(item(parallel).get()));
  EXPECT_TRUE(dynamic_cast<ExpSampleItemAlignedDimension*>(item(aligned).get()));
  const struct {
    double value;
    bool threePoints;
  } angles[] = {{180, false}, {190, true}, {90, false}, {180.0001, true}};
  for (const auto& c : angles) {
    tvapi::IAngleDimensionPtr angle = typed(symbols(view)->GetAngleDimensions()->Add(tvapi::tvDrADimension));
    // The value alone makes the choice, as no geometry is set here. Up to and including 180
    // degrees two lines will do; 180.0001 already takes the three-point form.
    tvapi::IDimensionTextPtr(angle)->SetNumericValue(c.value);
    angle->Update();
    // Held in a variable so that both casts look at the same writer. Exactly one of them must
    // succeed.
    std::unique_ptr<ExpEntityItemBase> made = item(tvapi::IAPIObjectPtr(angle));
    EXPECT_EQ(dynamic_cast<ExpSampleItemADimension3Points*>(made.get()) != nullptr, c.threePoints) << c.value;
    EXPECT_EQ(dynamic_cast<ExpSampleItemADimension2Lines*>(made.get()) != nullptr, !c.threePoints) << c.value;
  }
  tvapi::IDiametralDimensionPtr diametral = typed(symbols(view)->GetDiametralDimensions()->Add());
  tvapi::IRadialDimensionPtr radial = typed(symbols(view)->GetRadialDimensions()->Add());
  // The temporary writer lives to the end of the full expression, long enough for the cast to be
  // tested.
  EXPECT_TRUE(dynamic_cast<ExpSampleItemDDimension*>(item(tvapi::IAPIObjectPtr(diametral)).get()));
  EXPECT_TRUE(dynamic_cast<ExpSampleItemRDimension*>(item(tvapi::IAPIObjectPtr(radial)).get()));
}

// Follows one horizontal dimension from (0, 0) to (20, 0) through all that a writer leaves behind:
// the entity, its overrides, the shared styles and the block with its drawing.
TEST_F(DimensionWriters, ALinearDimensionGetsItsPointsTheScalesStyleAndABlockOfItsDrawing) {
  tvapi::ILineDimensionPtr dim = linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal);
  tvapi::IDimensionTextPtr(dim)->SetAutoNominal(true);
  nominal(tvapi::IAPIObjectPtr(dim), L"20");
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(dim)));
  OdDbRotatedDimensionPtr written = only<OdDbRotatedDimension>();
  ASSERT_TRUE(written);
  // The points change places: the dimension's second point becomes the entity's first. The
  // switches that hide an extension line have to follow the same exchange.
  EXPECT_EQ(written->xLine1Point(), QVGePoint3d(20, 0, 0));
  EXPECT_EQ(written->xLine2Point(), QVGePoint3d(0, 0, 0));
  EXPECT_EQ(written->dimLinePoint(), QVGePoint3d(0, 10, 0));
  EXPECT_DOUBLE_EQ(written->rotation(), 0.0);
  // A measured value: DIMPOST holds the placeholder, no text override.
  EXPECT_NE(std::wstring(written->dimpost().c_str()).find(L"<>"), std::wstring::npos);
  EXPECT_TRUE(written->dimensionText().isEmpty());
  // On for a measured value even though no deviations are switched on for this dimension.
  EXPECT_TRUE(written->dimtol());
  OdDbDimStyleTableRecordPtr style = dimStyle(L"TDIMSTYLE (1.00)");
  ASSERT_TRUE(style);
  EXPECT_EQ(written->dimensionStyle(), style->objectId());
  EXPECT_DOUBLE_EQ(written->dimlfac(), 1.0);
  EXPECT_EQ(written->dimtxsty(), textStyle(L"TDIMTEXTSTYLE")->objectId());
  // The text's position is the middle of its width on its origin line.
  EXPECT_EQ(written->textPosition(), QVGePoint3d(10, 11, 0));
  // The first block after the counter's reset.
  OdDbBlockTableRecordPtr drawn = block(L"D0");
  ASSERT_TRUE(drawn);
  EXPECT_EQ(written->dimBlockId(), drawn->objectId());
  // Tarven's drawing: its extension lines, the dimension line and the
  // arrows' sides, then its text in its place.
  const std::vector<OdDbEntityPtr> pieces = entitiesOf(drawn);
  // Three named lines and the text are the least that can be here. The minimum also keeps back()
  // and the loop below on a block that has pieces.
  ASSERT_GE(pieces.size(), 4u);
  std::vector<std::pair<QVGePoint3d, QVGePoint3d>> lines;
  // Stops one short of the end, because the last piece is the text. Whatever comes before it must
  // be a line.
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    OdDbLinePtr line = OdDbLine::cast(pieces[i].get());
    ASSERT_TRUE(line) << i;
    lines.emplace_back(line->startPoint(), line->endPoint());
  }
  // Accepts a line drawn from either end, so the test doesn't depend on the direction in which the
  // writer runs it.
  const auto drawnLine = [&](QVGePoint3d a, QVGePoint3d b) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
      return (l.first.distanceTo(a) < 1e-9 && l.second.distanceTo(b) < 1e-9) ||
             (l.first.distanceTo(b) < 1e-9 && l.second.distanceTo(a) < 1e-9);
    });
  };
  EXPECT_TRUE(drawnLine(QVGePoint3d(0, 10, 0), QVGePoint3d(20, 10, 0)));
  // The extension lines run 2 past the dimension line at 10, to y = 12.
  EXPECT_TRUE(drawnLine(QVGePoint3d(20, 0, 0), QVGePoint3d(20, 12, 0)));
  EXPECT_TRUE(drawnLine(QVGePoint3d(0, 0, 0), QVGePoint3d(0, 12, 0)));
  OdDbMTextPtr text = OdDbMText::cast(pieces.back().get());
  ASSERT_TRUE(text);
  EXPECT_NE(std::wstring(text->contents().c_str()).find(L"20"), std::wstring::npos);
  // One block drawn moves the counter by one, ready for D1.
  EXPECT_EQ(counters::dimension_block::value, 1u);
}

// Three good writes in two views, then two refused ones in a view of scale 0. The second dimension
// of scale 1 must find the first one's style and not add another.
TEST_F(DimensionWriters, EachViewScaleHasAStyleOfItsOwnAndAScaleOfZeroWritesNothing) {
  const tvapi::IViewPtr half = newView(0.5);
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal))));
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(linear(half, 0, 0, 20, 0, tvapi::tvLinDHorizontal))));
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(linear(view, 0, 0, 30, 0, tvapi::tvLinDHorizontal))));
  std::vector<std::wstring> ours;
  // A new drawing may bring styles of its own, so the list is cut down to names that begin with
  // the prefix.
  for (const std::wstring& name : dimStyles())
    if (name.rfind(L"TDIMSTYLE", 0) == 0)
      ours.push_back(name);
  // Two names for three dimensions, in the order of their first use.
  EXPECT_EQ(ours, (std::vector<std::wstring>{L"TDIMSTYLE (1.00)", L"TDIMSTYLE (0.50)"}));
  const std::vector<OdDbEntityPtr> written = entities();
  ASSERT_EQ(written.size(), 3u);
  EXPECT_DOUBLE_EQ(OdDbDimension::cast(written[0].get())->dimlfac(), 1.0);
  // The factor is 1 / scale, so a view at 0.5 gives 2.
  EXPECT_DOUBLE_EQ(OdDbDimension::cast(written[1].get())->dimlfac(), 2.0);
  // Compares ids and not names: the two dimensions share one record.
  EXPECT_EQ(OdDbDimension::cast(written[0].get())->dimensionStyle(),
            OdDbDimension::cast(written[2].get())->dimensionStyle());
  // 1 / 0 would reach DIMLFAC and the points as inf: no entity, no style,
  // no block.
  const tvapi::IViewPtr flat = newView(0);
  EXPECT_FALSE(write(tvapi::IAPIObjectPtr(linear(flat, 0, 0, 20, 0, tvapi::tvLinDHorizontal))));
  // The angular writer takes another path than the linear one, so its refusal is tested on its
  // own.
  tvapi::IAngleDimensionPtr angle = typed(symbols(flat)->GetAngleDimensions()->Add(tvapi::tvDrADimension));
  angle->SetRad(10);
  angle->SetAngle2(90);
  angle->Update();
  EXPECT_FALSE(write(tvapi::IAPIObjectPtr(angle)));
  // Still the three entities from before. The counter checked next also stands at 3, so a refused
  // dimension uses up no block number.
  EXPECT_EQ(entities().size(), 3u);
  EXPECT_EQ(counters::dimension_block::value, 3u);
  // This is the name that a scale of 0 would get from the two-decimal format.
  EXPECT_FALSE(dimStyle(L"TDIMSTYLE (0.00)"));
}

// The number follows the order of writing and belongs to the block, not to the view or the style:
// both dimensions here share those.
TEST_F(DimensionWriters, BlocksAreNumberedPerConversion) {
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal))));
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(linear(view, 0, 0, 30, 0, tvapi::tvLinDHorizontal))));
  const std::vector<OdDbEntityPtr> written = entities();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(OdDbDimension::cast(written[0].get())->dimBlockId(), block(L"D0")->objectId());
  EXPECT_EQ(OdDbDimension::cast(written[1].get())->dimBlockId(), block(L"D1")->objectId());
}

// The block's order is its drawing order. The mask must come first to hide what lies below the
// block without covering the block's own lines and text.
TEST_F(DimensionWriters, WithTheBackgroundOptionTheBlockStartsWithAMaskAndEndsWithTheTexts) {
  GrDocOpt::DocOpt()->SetInt(GrDocOpt::kBackgroundFill, 1);
  tvapi::ILineDimensionPtr dim = linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal);
  // A text is needed here, because the mask lies behind it and the last piece is checked to be an
  // MTEXT.
  nominal(tvapi::IAPIObjectPtr(dim), L"20");
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(dim)));
  const std::vector<OdDbEntityPtr> pieces = entitiesOf(block(L"D0"));
  ASSERT_GE(pieces.size(), 3u);
  ASSERT_TRUE(pieces[0]->isKindOf(OdDbWipeout::desc()));
  // What stands between the mask and the text is lines alone.
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
    EXPECT_TRUE(pieces[i]->isKindOf(OdDbLine::desc())) << i;
  EXPECT_TRUE(pieces.back()->isKindOf(OdDbMText::desc()));
  // The switch is back as it was.
  EXPECT_FALSE(params().BackgroundFillOn());

  // A text of no height has no mask.
  tvapi::ILineDimensionPtr flat = linear(view, 0, 0, 30, 0, tvapi::tvLinDHorizontal);
  // A copy is changed and handed back, as a change to the copy alone would not reach the
  // dimension.
  MdDimensionText text = core(tvapi::IAPIObjectPtr(flat))->GetDimensionText();
  // A rectangle 8 wide and 0 high encloses no area, so its corners fall on one line and can't
  // carry a mask.
  text.SetRect(GkRect(0, 0, 8, 0));
  core(tvapi::IAPIObjectPtr(flat))->SetDimensionText(text);
  nominal(tvapi::IAPIObjectPtr(flat), L"30");
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(flat)));
  // The second dimension of the test, hence D1. The background option is still on, so the missing
  // mask comes from the flat text.
  const std::vector<OdDbEntityPtr> unmasked = entitiesOf(block(L"D1"));
  ASSERT_GE(unmasked.size(), 2u);
  EXPECT_FALSE(unmasked[0]->isKindOf(OdDbWipeout::desc()));
}

// The counterpart of the test above: the same dimension with the option left alone, which ties the
// mask to the option.
TEST_F(DimensionWriters, WithoutTheBackgroundOptionTheBlockHasNoMask) {
  tvapi::ILineDimensionPtr dim = linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal);
  nominal(tvapi::IAPIObjectPtr(dim), L"20");
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(dim)));
  for (const OdDbEntityPtr& piece : entitiesOf(block(L"D0")))
    EXPECT_FALSE(piece->isKindOf(OdDbWipeout::desc()));
}

// Calls the mask's method directly with outlines that a drawn text would seldom give.
TEST_F(DimensionWriters, PointsWithoutAPlaneMakeNoMask) {
  tvapi::ILineDimensionPtr dim = linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal);
  std::unique_ptr<ExpEntityItemBase> made = item(tvapi::IAPIObjectPtr(dim));
  // The factory returns the base type, and the method sits on the dimension writer, so the cast
  // comes first.
  auto* writer = dynamic_cast<ExpSampleItemDimension*>(made.get());
  ASSERT_TRUE(writer);
  OdDbDatabasePtr db = drawing->db;
  // Five points, the number of a closed rectangle that repeats its first corner. The count is
  // right and the shape alone is at fault: the points lie on one line and define no plane.
  QVGePoint3dArray line;
  for (int i = 0; i < 5; ++i)
    line.push_back(QVGePoint3d(i, 0, 0));
  EXPECT_FALSE(writer->CreateWipeout(db, space, line));
  // Five times the same point, the other shape without a plane.
  QVGePoint3dArray same(5, QVGePoint3d(1, 1, 0));
  EXPECT_FALSE(writer->CreateWipeout(db, space, same));
  // A refusal must also leave nothing behind in the space, not just return false.
  EXPECT_TRUE(entities().empty());
  QVGePoint3dArray square;
  // The control case: a unit square that ends where it began. It shows that the refusals above
  // come from the shape of the outlines.
  for (const auto& p : {QVGePoint3d(0, 0, 0), QVGePoint3d(0, 1, 0), QVGePoint3d(1, 1, 0), QVGePoint3d(1, 0, 0),
                        QVGePoint3d(0, 0, 0)})
    square.push_back(p);
  EXPECT_TRUE(writer->CreateWipeout(db, space, square));
  EXPECT_EQ(entities().size(), 1u);
}

// Each row needs a drawing of its own. The text style is shared by name within a drawing, so a
// second row in the same one would find the first row's style with the old font.
TEST_F(DimensionWriters, TheTextStyleTakesTheShxOrTrueTypeFontOfTheSettings) {
  const struct {
    bool trueTypeToText;
    const wchar_t* file;
    const wchar_t* face;
  } cases[] = {{true, L"GOST_AU.SHX", L""}, {false, L"", L"Gost Type AU"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trueTypeToText);
    // The same release order as in TearDown, then the same build order as in SetUp.
    space = OdDbBlockTableRecordPtr();
    document.reset();
    drawing.reset();
    drawing = std::make_unique<NewDrawing>();
    document = std::make_unique<ExpDocument>(L"", settings, drawing->db);
    space = OdDbBlockTableRecord::cast(drawing->db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    // The setting is worded the other way round, hence the negation: a row with true replaces
    // TrueType by the SHX file and leaves the face empty.
    params().SetNotTrueTypeToTxt(!c.trueTypeToText);
    // The width factor must come back as the style's xScale below.
    params().SetNarrowDimScript(0.8);
    ASSERT_TRUE(write(tvapi::IAPIObjectPtr(linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal))));
    OdDbTextStyleTableRecordPtr style = textStyle(L"TDIMTEXTSTYLE");
    ASSERT_TRUE(style);
    EXPECT_EQ(std::wstring(style->fileName().c_str()), c.file);
    OdString face;
    bool bold = true, italic = true;
    int charset = 0, pitch = 1;
    style->font(face, bold, italic, charset, pitch);
    EXPECT_EQ(std::wstring(face.c_str()), c.face);
    // The same height as the \H5.0; code that opens the composed texts.
    EXPECT_DOUBLE_EQ(style->textSize(), 5.0);
    EXPECT_DOUBLE_EQ(style->xScale(), 0.8);
    // The record keeps the slant in radians, so 15 degrees is converted before the comparison.
    EXPECT_NEAR(style->obliquingAngle(), 15 * kPi / 180, 1e-12);
  }
}

// ------------------------------------------------------------ dimension text

class DimensionTexts : public DimensionWriters {
 protected:
  // Prepares one horizontal dimension with a typed value and no deviations. The three members are
  // the same dimension seen through different interfaces, so a change made through one shows in
  // the others.
  void SetUp() override {
    DimensionWriters::SetUp();
    dim = linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal);
    object = tvapi::IAPIObjectPtr(dim);
    text = tvapi::IDimensionTextPtr(dim);
  }
  // The interface pointers are let go before the base class releases what the dimension belongs
  // to.
  void TearDown() override {
    text = nullptr;
    object = nullptr;
    dim = nullptr;
    DimensionWriters::TearDown();
  }
  // Applies a change to the core text by copy, change and put back. The last step is what makes it
  // count.
  void coreText(const std::function<void(MdDimensionText&)>& change) {
    MdDimensionText t = core(object)->GetDimensionText();
    change(t);
    core(object)->SetDimensionText(t);
  }
  // The composer of a writer made now, in that state.
  std::wstring composed(ExpEntityItemBase::ExpobjState state = ExpEntityItemBase::st_none) {
    // A new writer for each call, so that changes made to the text in between are seen. It's kept
    // in a member because the composer belongs to it and must still be there when the text is
    // composed.
    writer = item(object);
    writer->SetExpObjState(state);
    // The cast is to a reference, so a writer of another kind throws and fails the test at once.
    const auto* composer = dynamic_cast<ExpSampleItemDimension&>(*writer).DimensionText();
    return std::wstring(composer->ComposeText().c_str());
  }
  // Each part found after the one before.
  static ::testing::AssertionResult inOrder(const std::wstring& text, const std::vector<std::wstring>& parts) {
    // Moves past each part that was found. The parts must therefore stand in order and not
    // overlap, but other codes may lie between them. In "20h7", searching for h7 and then 20
    // fails.
    std::size_t at = 0;
    for (const std::wstring& part : parts) {
      const std::size_t found = text.find(part, at);
      if (found == std::wstring::npos)
        return ::testing::AssertionFailure() << "no " << OdString(part.c_str()).c_str() << " after " << at;
      at = found + part.size();
    }
    return ::testing::AssertionSuccess();
  }

  tvapi::ILineDimensionPtr dim;
  tvapi::IAPIObjectPtr object;
  tvapi::IDimensionTextPtr text;
  std::unique_ptr<ExpEntityItemBase> writer;
};

// A measured value leaves the number to the engine. DIMPOST holds the prefix, the height code, the
// placeholder and the unit in that order, and the text override stays empty.
TEST_F(DimensionTexts, AMeasuredValueGoesToDimpostAfterThePrefix) {
  text->SetAutoNominal(true);
  nominal(object, L"L=", tvapi::tvDTLPrefix);
  nominal(object, L"mm", tvapi::tvDTLUnit);
  ASSERT_TRUE(write(object));
  OdDbRotatedDimensionPtr written = only<OdDbRotatedDimension>();
  const std::wstring post = written->dimpost().c_str();
  EXPECT_TRUE(inOrder(post, {L"L=", L"\\H5.0;", L"<>", L"mm"})) << OdString(post.c_str()).c_str();
  EXPECT_TRUE(written->dimensionText().isEmpty());
  EXPECT_TRUE(written->dimtol());
  EXPECT_FALSE(written->isUsingDefaultTextPosition());
}

// The break shortens the distance between the written points, so a number measured by the engine
// would be too small. Although the value is set to measured, the typed nominal is written,
// together with its deviations.
TEST_F(DimensionTexts, InAViewWithABreakTheTypedNominalIsTheTextOverride) {
  text->SetAutoNominal(true);
  nominal(object, L"20");
  nominal(object, L"+0.1", tvapi::tvDTLUpperDeviation);
  nominal(object, L"-0.2", tvapi::tvDTLLowerDeviation);
  text->SetDeviations(true);
  ASSERT_TRUE(write(object, ExpEntityItemBase::st_inViewWithBreak));
  OdDbRotatedDimensionPtr written = only<OdDbRotatedDimension>();
  const std::wstring override = written->dimensionText().c_str();
  EXPECT_TRUE(inOrder(override, {L"20", L"\\S+0.1^-0.2;"})) << OdString(override.c_str()).c_str();
  EXPECT_EQ(override.find(L"<>"), std::wstring::npos);
  // The other channel must stay unused. With the deviations already in the override, DIMPOST is
  // empty and DIMTOL is off, so nothing is shown twice.
  EXPECT_TRUE(written->dimpost().isEmpty());
  EXPECT_FALSE(written->dimtol());
}

// Takes one text through three forms: equal amounts as ±, unequal ones as a small stack, then the
// same stack in brackets after a tolerance class.
TEST_F(DimensionTexts, DeviationsAreSymmetricOrStacked) {
  nominal(object, L"20");
  text->SetDeviations(true);
  nominal(object, L"+0.1", tvapi::tvDTLUpperDeviation);
  nominal(object, L"-0.1", tvapi::tvDTLLowerDeviation);
  EXPECT_TRUE(inOrder(composed(), {L"20", L"\u00B10.1"}));

  tvapi::ITextLinePtr upper = text->GetTextLine(tvapi::tvDTLUpperDeviation);
  // Changes the existing item and then the line's string. Calling nominal() again would add a
  // second item to the line.
  upper->GetItem(0)->SetChars(L"+0.2");
  upper->SetString(L"+0.2");
  coreText([](MdDimensionText& t) { t.SetSizeTextDefect(mde_sizeDefect_centerAlignAndSmall); });
  EXPECT_TRUE(inOrder(composed(), {L"20", L"\\H0.65x;\\S+0.2^-0.1;\\H1.5x;"}));

  // A shown tolerance class puts the stack in brackets after it.
  text->SetToleranceClass(L"h7");
  // The class is typed through the API, and the flag that shows it is set on the core text.
  coreText([](MdDimensionText& t) { t.SetNeedWriteTolerance(true); });
  EXPECT_TRUE(inOrder(composed(), {L"20", L"h7", L"(\\H0.65x;\\S+0.2^-0.1;\\H1.5x;)"}));
}

// Uses nearly all parts at once, to hold their order in a written entity and not just in the
// composing function.
TEST_F(DimensionTexts, BracketsUnderlineSignAndToleranceComeInTheirOrder) {
  nominal(object, L"P", tvapi::tvDTLPrefix);
  nominal(object, L"20");
  text->SetBrackets(tvapi::tvDimSquareBrackets);
  text->SetUnderline(true);
  text->SetToleranceClass(L"H7");
  text->SetDeviations(true);
  nominal(object, L"+0.2", tvapi::tvDTLUpperDeviation);
  nominal(object, L"-0.1", tvapi::tvDTLLowerDeviation);
  coreText([](MdDimensionText& t) {
    t.SetNeedWriteTolerance(true);
    // Kind 1 is the diameter sign in the table of signs. The value is typed, so the sign has to
    // appear in the text.
    t.GetFirstLine().SetSpecSymbol(1);
  });
  ASSERT_TRUE(write(object));
  const std::wstring override = only<OdDbRotatedDimension>()->dimensionText().c_str();
  // The closing brace ends the underline after the tolerance class, so the deviations stand
  // outside it but still inside the square brackets.
  EXPECT_TRUE(inOrder(override, {L"P", L"\\H5.0;", L"[", L"{\\L", L"\u2205", L"20", L"H7", L"}", L"(\\S+0.2^-0.1;)", L"]"}))
      << OdString(override.c_str()).c_str();
}

// Two lines are added under the dimension line, and one \X must serve them both.
TEST_F(DimensionTexts, TheTextUnderTheLineFollowsAfterX) {
  nominal(object, L"20");
  tvapi::ITextLinePtr first = text->AddTextUnderLine();
  tvapi::ITextLinePtr second = text->AddTextUnderLine();
  // Each line gets its string and an item with the same characters, as nominal() does for the main
  // parts.
  for (const auto& [line, chars] : {std::pair{first, L"A"}, std::pair{second, L"B"}}) {
    line->SetString(chars);
    tvapi::ITextItemPtr part = line->AddItem();
    part->SetType(tvapi::tvTItString);
    part->SetChars(chars);
    part->Update();
  }
  ASSERT_TRUE(write(object));
  OdDbRotatedDimensionPtr written = only<OdDbRotatedDimension>();
  const std::wstring override = written->dimensionText().c_str();
  const std::size_t under = override.find(L"\\X");
  // Fatal on failure, because substr throws when it starts past the end of the string.
  ASSERT_NE(under, std::wstring::npos);
  EXPECT_TRUE(inOrder(override.substr(under), {L"\\X", L"A", L"B"}));
  EXPECT_EQ(override.find(L"\\X", under + 1), std::wstring::npos);
  // With text under the line the default position is kept, unlike the one-line measured text
  // tested above.
  EXPECT_TRUE(written->isUsingDefaultTextPosition());
}

// Points object and text at a diametral dimension, so that composed() and coreText() work on it in
// place of the linear one from SetUp.
TEST_F(DimensionTexts, TheEngineWritesTheDiameterSignOfAMeasuredDiameter) {
  tvapi::IDiametralDimensionPtr diametral = typed(symbols(view)->GetDiametralDimensions()->Add());
  diametral->Update();
  object = tvapi::IAPIObjectPtr(diametral);
  text = tvapi::IDimensionTextPtr(diametral);
  // Type 22 with sign kind 1 is the pair for which a measured value gets no sign of ours.
  core(object)->SetDimType(22);
  coreText([](MdDimensionText& t) { t.GetFirstLine().SetSpecSymbol(1); });
  nominal(object, L"40");
  text->SetAutoNominal(true);
  // A sign written here as well would show up twice beside the engine's own.
  EXPECT_EQ(composed().find(L"\u2205"), std::wstring::npos);
  // The same dimension with a typed value: the engine adds nothing now, so the sign must be in the
  // text.
  text->SetAutoNominal(false);
  EXPECT_TRUE(inOrder(composed(), {L"\u2205", L"40"}));
}

// Limits replace the nominal by two values, so a typed 20 has no place in the text. A measured
// value keeps its placeholder but moves from DIMPOST to the override.
TEST_F(DimensionTexts, LimitsLeaveOutTheTypedNominalAndMakeAMeasuredOneTheOverride) {
  nominal(object, L"20");
  coreText([](MdDimensionText& t) { t.SetNeedWriteLimits(true); });
  EXPECT_EQ(composed().find(L"20"), std::wstring::npos);
  text->SetAutoNominal(true);
  ASSERT_TRUE(write(object));
  OdDbRotatedDimensionPtr written = only<OdDbRotatedDimension>();
  EXPECT_NE(std::wstring(written->dimensionText().c_str()).find(L"<>"), std::wstring::npos);
  EXPECT_TRUE(written->dimpost().isEmpty());
}

// The deviations are not shown as typed but added to the nominal: 20 + 0.1 = 20.1 and 20 - 0.25 =
// 19.75. The last checks make sure neither the nominal nor the raw deviations appear beside the
// stack.
TEST_F(DimensionTexts, TypedLimitsStackTheNominalMovedByEachDeviation) {
  nominal(object, L"20");
  text->SetDeviations(true);
  nominal(object, L"+0.1", tvapi::tvDTLUpperDeviation);
  nominal(object, L"-0.25", tvapi::tvDTLLowerDeviation);
  coreText([](MdDimensionText& t) { t.SetNeedWriteLimits(true); });
  ASSERT_TRUE(write(object));
  const std::wstring override = only<OdDbRotatedDimension>()->dimensionText().c_str();
  EXPECT_NE(override.find(L"\\S20.1^19.75;"), std::wstring::npos) << OdString(override.c_str()).c_str();
  // No nominal before them, no deviations after.
  EXPECT_EQ(override.find(L"20\\S"), std::wstring::npos);
  EXPECT_EQ(override.find(L"+0.1"), std::wstring::npos);
  EXPECT_EQ(override.find(L"-0.25"), std::wstring::npos);
}

// A negative DIMGAP is how a dimension asks for a box around its text. Its size is still the
// distance between text and frame, here 1.
TEST_F(DimensionTexts, AFramedTextHasANegativeGap) {
  text->SetFrame(true);
  ASSERT_TRUE(write(object));
  EXPECT_DOUBLE_EQ(only<OdDbRotatedDimension>()->dimgap(), -1.0);
}

// The composer must stand null pointers. With the text and the core object but nothing else, the
// brackets remain and the nominal drops out. With nothing at all, the text is empty and the colour
// is 0.
TEST_F(DimensionTexts, WithoutSettingsOnlyTheCodesOfTheStructureRemain) {
  nominal(object, L"20");
  text->SetBrackets(tvapi::tvDimBrackets);
  const ExpDimensionText<MdBaseDimension> bare(nullptr, nullptr, core(object), text, ExpEntityItemBase::st_none);
  EXPECT_EQ(std::wstring(bare.ComposeText().c_str()), L"()");
  const ExpDimensionText<MdBaseDimension> nothing(nullptr, nullptr, nullptr, nullptr, ExpEntityItemBase::st_none);
  EXPECT_EQ(std::wstring(nothing.ComposeText().c_str()), L"");
  EXPECT_EQ(nothing.GetTextColor(), 0);
}

// The five dimensions are written in the order of the classes, so the single line printed by the
// script reads as one result per class: 1 2 1 0, then a dash.
TEST_F(DimensionWriters, TheDeviationSizeClassSetsTheToleranceJustification) {
  // By class 0 to 3; a class Tarven does not have leaves the style's.
  for (const int sizeClass : {0, 1, 2, 3, 7}) {
    tvapi::ILineDimensionPtr dim = linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal);
    MdDimensionText t = core(tvapi::IAPIObjectPtr(dim))->GetDimensionText();
    t.SetSizeTextDefect(sizeClass);
    core(tvapi::IAPIObjectPtr(dim))->SetDimensionText(t);
    ASSERT_TRUE(write(tvapi::IAPIObjectPtr(dim)));
  }
  // The dash stands for an override that isn't there. It keeps class 3, which writes a real 0,
  // apart from class 7, which writes nothing.
  const std::vector<std::string> lines = ezdxf(path("tolj.dxf"), R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(' '.join(str(e.override().dimstyle_attribs.get('dimtolj', '-')) for e in doc.modelspace()))
)");
  EXPECT_EQ(lines, std::vector<std::string>{"1 2 1 0 -"});
}

// ------------------------------------------------------------ linear

TEST_F(DimensionWriters, TheExtensionOffsetFollowsTheHostsSetting) {
  // The measured points lie at y = 0 and the dimension line at 10, so the distance is 10. A
  // setting of 2 gives 10 - 2 = 8, and 12 is too far and writes no override.
  const struct {
    int e;
    double dimexo;
  } cases[] = {{2, 8.0}, {-3, 3.0}, {12, 0.0}};  // 0: the style's own
  for (const auto& c : cases) {
    SCOPED_TRACE(c.e);
    tvapi::ILineDimensionPtr dim = linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal, 10);
    MdDimensionPars pars = core(tvapi::IAPIObjectPtr(dim))->GetDimensionPars();
    pars.m_extLineOffset = c.e;
    core(tvapi::IAPIObjectPtr(dim))->SetDimensionPars(pars);
    ASSERT_TRUE(write(tvapi::IAPIObjectPtr(dim)));
    // Earlier rows stay in the drawing, so the last entity is the one of this row.
    EXPECT_DOUBLE_EQ(OdDbDimension::cast(entities().back().get())->dimexo(), c.dimexo);
  }
}

// In a view that isn't turned, horizontal and vertical have fixed angles. In a turned one both
// take the angle of the dimension line, which is why they agree at 30 degrees. At -30 the line
// would point down, so half a turn is added.
TEST_F(DimensionWriters, RotatedDimensionsTakeTheirRotationByOrientationAndView) {
  const struct {
    tvapi::tvLineDimensionOrientationEnum orientation;
    double viewAngle;
    double rotation;
  } cases[] = {{tvapi::tvLinDHorizontal, 0, 0.0},
               {tvapi::tvLinDVertical, 0, 1.5707963267948966},
               // A turned view: from the dimension line on the sheet.
               {tvapi::tvLinDHorizontal, 30, kPi / 6},
               {tvapi::tvLinDVertical, 30, kPi / 6},
               {tvapi::tvLinDVertical, -30, -kPi / 6 + kPi},
               {tvapi::tvLinDParallel, 0, kPi},
               {tvapi::tvLinDByDxDy, 0, kPi}};
  for (const auto& c : cases) {
    // Joins orientation and angle into one number, enough to tell the failing row.
    SCOPED_TRACE(int(c.orientation) * 1000 + c.viewAngle);
    // Rows without a turn share the fixture's view; the others get a new view of scale 1.
    const tvapi::IViewPtr in = c.viewAngle == 0 ? view : newView(1, c.viewAngle);
    ASSERT_TRUE(write(tvapi::IAPIObjectPtr(linear(in, 0, 0, 20, 0, c.orientation))));
    OdDbRotatedDimensionPtr written = OdDbRotatedDimension::cast(entities().back().get());
    EXPECT_NEAR(written->rotation(), c.rotation, 1e-12);
  }
}

// The angle is the direction of (Dx, Dy) less that of the measured points. With (10, 10) over
// level points it is 45 degrees. Either direction can be missing, through a zero shift or through
// two equal points, and the entity then keeps its 0.
TEST_F(DimensionWriters, AnAlignedDimensionWritesAnObliqueAngleOnlyWhereItIsDefined) {
  const struct {
    double dx, dy;
    double x2, y2;
    double oblique;
  } cases[] = {{10, 10, 10, 0, kPi / 4},
               // A Dx of 0 divided by nothing: the extension lines stand upright.
               {0, 10, 10, 0, kPi / 2},
               // Undefined: no angle written.
               {0, 0, 10, 0, 0.0},
               {10, 10, 0, 0, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx * 100 + c.x2);
    tvapi::ILineDimensionPtr dim = linear(view, 0, 0, c.x2, c.y2, tvapi::tvLinDParallelAndDxDy);
    dim->SetDx(c.dx);
    dim->SetDy(c.dy);
    dim->Update();
    ASSERT_TRUE(write(tvapi::IAPIObjectPtr(dim)));
    OdDbAlignedDimensionPtr written = OdDbAlignedDimension::cast(entities().back().get());
    // Guards against an infinite or NaN angle by name, ahead of the comparison.
    EXPECT_TRUE(std::isfinite(written->oblique()));
    EXPECT_NEAR(written->oblique(), c.oblique, 1e-12);
  }
}

// Points beyond the break move back by the part left out: 40 - (30 - 10) = 20. The point at 0 lies
// before the break and stays.
TEST_F(DimensionWriters, PointsOfALinearDimensionInABrokenViewGoThroughTheBreaks) {
  const tvapi::IViewPtr broken = newView(1);
  tvapi::ILineDimensionPtr dim = linear(broken, 0, 0, 40, 0, tvapi::tvLinDHorizontal);
  nominal(tvapi::IAPIObjectPtr(dim), L"40");
  tvapi::IDimensionTextPtr(dim)->SetAutoNominal(true);
  // The view leaves out x from 10 to 30.
  tvhost::BreakView(broken, 10, 30);
  // The state goes along with the broken view, as it tells the writer to take the points through
  // the breaks.
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(dim), ExpEntityItemBase::st_inViewWithBreak));
  OdDbRotatedDimensionPtr written = only<OdDbRotatedDimension>();
  EXPECT_EQ(written->xLine1Point(), QVGePoint3d(20, 0, 0));
  EXPECT_EQ(written->xLine2Point(), QVGePoint3d(0, 0, 0));
  // The text still says 40, though the written points are now just 20 apart.
  EXPECT_NE(std::wstring(written->dimensionText().c_str()).find(L"40"), std::wstring::npos);
}

// ------------------------------------------------------------ angular

class AngularWriters : public DimensionWriters {
 protected:
  // A quarter circle of radius 10 around the origin, with the ends of its sides 20 out on both
  // axes. The value is given apart from the geometry: 270 or 90 serves to choose the three-point
  // or the two-line writer, while the angles stay 0 and 90.
  tvapi::IAngleDimensionPtr angle(const tvapi::IViewPtr& in, double value, bool clockwise = false) {
    tvapi::IAngleDimensionPtr dim = typed(symbols(in)->GetAngleDimensions()->Add(tvapi::tvDrADimension));
    dim->SetXc(0);
    dim->SetYc(0);
    dim->SetRad(10);
    dim->SetAngle1(0);
    dim->SetAngle2(90);
    dim->SetX1(20);
    dim->SetY1(0);
    dim->SetX2(0);
    dim->SetY2(20);
    dim->SetDirection(clockwise);
    tvapi::IDimensionTextPtr(dim)->SetNumericValue(value);
    dim->Update();
    return dim;
  }
  // The coordinates in the plane are computed and get a tolerance. The height must be exactly 0.
  static void expectNear(const QVGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_EQ(p.z, 0.0);
  }
};

// The two side points are taken on the arc, at radius 10, and not at the dimension's own points 20
// out. The arc point lies between them and tells the reader which way the arc goes.
TEST_F(AngularWriters, ThreePointsLieOnTheArcAroundTheCentre) {
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(angle(view, 270))));
  OdDb3PointAngularDimensionPtr written = only<OdDb3PointAngularDimension>();
  expectNear(written->arcPoint(), 10 * std::cos(0.01), 10 * std::sin(0.01));
  expectNear(written->xLine1Point(), 10, 0);
  expectNear(written->xLine2Point(), 0, 10);
  expectNear(written->centerPoint(), 0, 0);
}

// Only the arc point is checked here: it moves to the other side of the first angle, so its y
// turns negative.
TEST_F(AngularWriters, TheDirectionFlagTurnsTheArcPointClockwise) {
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(angle(view, 270, true))));
  expectNear(only<OdDb3PointAngularDimension>()->arcPoint(), 10 * std::cos(0.01), -10 * std::sin(0.01));
}

// The view's turn of 90 is added to both angles. The first side then points up and the second one
// left, and the arc point lies just past 90 degrees, slightly left of the first.
TEST_F(AngularWriters, AViewsScaleAndTurnComeBeforeThePoints) {
  const tvapi::IViewPtr turned = newView(0.5, 90);
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(angle(turned, 270))));
  // r 20, angles 90 and 180.
  OdDb3PointAngularDimensionPtr written = only<OdDb3PointAngularDimension>();
  expectNear(written->xLine1Point(), 0, 20);
  expectNear(written->xLine2Point(), -20, 0);
  expectNear(written->arcPoint(), -20 * std::sin(0.01), 20 * std::cos(0.01));
}

// A side whose end falls on the centre has no direction to draw. It gets a length of 0.01 along
// its own angle, here 0 degrees, while the other side keeps its end at (0, 20).
TEST_F(AngularWriters, TwoLinesOfNoLengthGetAHundredthInTheirDirection) {
  tvapi::IAngleDimensionPtr dim = angle(view, 90);
  dim->SetX1(0);
  dim->SetY1(0);
  dim->Update();
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(dim)));
  OdDb2LineAngularDimensionPtr written = only<OdDb2LineAngularDimension>();
  expectNear(written->arcPoint(), 10 * std::cos(0.01), 10 * std::sin(0.01));
  expectNear(written->xLine1End(), 0.01, 0);
  expectNear(written->xLine2End(), 0, 20);
  expectNear(written->xLine1Start(), 0, 0);
  expectNear(written->xLine2Start(), 0, 0);
}

// ------------------------------------------------------------ diametral and radial

TEST_F(DimensionWriters, DiametralAndRadialDimensionsPlaceTheirChordPoints) {
  tvapi::IDiametralDimensionPtr diametral = typed(symbols(view)->GetDiametralDimensions()->Add());
  diametral->SetXc(5);
  diametral->SetYc(5);
  diametral->SetRad(10);
  diametral->SetAngle(0);
  diametral->Update();
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(diametral)));
  OdDbDiametricDimensionPtr d = OdDbDiametricDimension::cast(entities().back().get());
  EXPECT_NEAR(d->chordPoint().x, 15, 1e-12);
  EXPECT_NEAR(d->chordPoint().y, 5, 1e-12);
  EXPECT_NEAR(d->farChordPoint().x, -5, 1e-12);
  EXPECT_NEAR(d->farChordPoint().y, 5, 1e-12);

  const tvapi::IViewPtr doubled = newView(2);
  tvapi::IRadialDimensionPtr radial = typed(symbols(doubled)->GetRadialDimensions()->Add());
  radial->SetRad(10);
  radial->SetAngle(90);
  radial->Update();
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(radial)));
  OdDbRadialDimensionPtr r = OdDbRadialDimension::cast(entities().back().get());
  // The cosine of a right angle isn't exactly 0 in floating point, so x gets a tolerance. The
  // centre is compared exactly.
  EXPECT_NEAR(r->chordPoint().x, 0, 1e-12);
  EXPECT_NEAR(r->chordPoint().y, 20, 1e-12);
  EXPECT_EQ(r->center(), QVGePoint3d(0, 0, 0));
}

// ------------------------------------------------------------ outside check

TEST_F(AngularWriters, AnOutsideReaderFindsEveryKindWithItsStyleOverridesAndBlock) {
  const tvapi::IViewPtr half = newView(0.5);
  // Linear, measured, closed arrows outside at both ends, black text.
  tvapi::ILineDimensionPtr rotated = linear(view, 0, 0, 20, 0, tvapi::tvLinDHorizontal);
  tvapi::IDimensionTextPtr(rotated)->SetAutoNominal(true);
  tvapi::IDimensionParamsPtr arrows{rotated};
  arrows->SetArrowPos(tvapi::tvDimArrowOutside);
  arrows->SetArrowType1(tvapi::tvClosedArrow);
  arrows->SetArrowType2(tvapi::tvClosedArrow);
  // Hides the second extension line. The points change places on writing, so this shows up as
  // dimse1=1 in the first row.
  arrows->SetRemoteLine2(false);
  nominal(tvapi::IAPIObjectPtr(rotated), L"20");
  // Its texts on a mask.
  GrDocOpt::DocOpt()->SetInt(GrDocOpt::kBackgroundFill, 1);
  // The option is on for this write alone, so D0 is the one block with a WIPEOUT in the list.
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(rotated)));
  GrDocOpt::DocOpt()->SetInt(GrDocOpt::kBackgroundFill, 0);
  // Aligned in a view of scale 0.5, typed.
  tvapi::ILineDimensionPtr aligned = linear(half, 0, 0, 10, 10, tvapi::tvLinDParallelAndDxDy);
  aligned->SetDx(10);
  aligned->SetDy(10);
  aligned->Update();
  nominal(tvapi::IAPIObjectPtr(aligned), L"14.1");
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(aligned)));
  // The two angular dimensions share their geometry and differ in value: 270 gives dimension kind
  // 5 and 90 gives kind 2.
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(angle(view, 270))));
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(angle(view, 90))));
  tvapi::IDiametralDimensionPtr diametral = typed(symbols(view)->GetDiametralDimensions()->Add());
  diametral->SetXc(5);
  diametral->SetYc(5);
  diametral->SetRad(10);
  diametral->SetDimensionType(true);
  diametral->Update();
  tvapi::IDimensionTextPtr(diametral)->SetAutoNominal(true);
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(diametral)));
  tvapi::IRadialDimensionPtr radial = typed(symbols(view)->GetRadialDimensions()->Add());
  radial->SetRad(10);
  radial->SetAngle(90);
  tvapi::IDimensionParamsPtr(radial)->SetArrowPos(tvapi::tvDimArrowOutside);
  tvapi::IDimensionParamsPtr(radial)->SetTextType(tvapi::tvDTPOnShelf);
  radial->Update();
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(radial)));
  // Colours by layer: no text colour of its own.
  params().SetColorByLayer(true);
  ASSERT_TRUE(write(tvapi::IAPIObjectPtr(linear(view, 0, 0, 30, 0, tvapi::tvLinDVertical))));

  // The script prints definition points by kind, as the kinds use different groups of them. The
  // mask with 7 strips the flag bits from the type. Adding 0.0 turns a rounded -0 into 0, and runs
  // of equal entities are shortened, so eight lines in a row read LINE*8.
  const std::vector<std::string> lines = ezdxf(path("dimensions.dxf"), R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for s in doc.dimstyles:
    if s.dxf.name.startswith('TDIMSTYLE'):
        print('STYLE', s.dxf.name, '%g' % s.dxf.dimlfac, s.dxf.dimtxsty, s.dxf.dimtad, '%g' % s.dxf.dimtxt,
              s.dxf.dimtofl, s.dxf.dimdsep, s.dxf.dimzin)
ts = doc.styles.get('TDIMTEXTSTYLE')
print('TEXTSTYLE', ts.dxf.font, '%g' % ts.dxf.height, '%g' % ts.dxf.oblique)
def p(v):
    return '(%g %g)' % (round(v.x, 6) + 0.0, round(v.y, 6) + 0.0)
for e in doc.modelspace():
    d = e.dxf
    kind = d.dimtype & 7
    pts = [p(d.defpoint)]
    if kind in (0, 1):
        pts += [p(d.defpoint2), p(d.defpoint3)]
    elif kind == 2:
        pts += [p(d.defpoint2), p(d.defpoint3), p(d.defpoint4), p(d.defpoint5)]
    elif kind == 5:
        pts += [p(d.defpoint2), p(d.defpoint3), p(d.defpoint4)]
    else:
        pts += [p(d.defpoint4)]
    o = e.override().dimstyle_attribs
    keys = ' '.join('%s=%s' % (k, o[k]) for k in sorted(o) if k in (
        'dimpost', 'dimtol', 'dimse1', 'dimse2', 'dimatfit', 'dimtofl', 'dimtmove', 'dimtoh', 'dimtih', 'dimclrt'))
    kinds = [b.dxftype() + (str(len(b.boundary_path)) if b.dxftype() == 'WIPEOUT' else '') for b in doc.blocks.get(d.geometry)]
    blk = []
    for k in kinds:
        if blk and blk[-1][0] == k:
            blk[-1][1] += 1
        else:
            blk.append([k, 1])
    blk = [k + ('*%d' % n if n > 1 else '') for k, n in blk]
    arrows = (o.get('dimblk1', '-') == o.get('dimblk2', '-'), 'dimblk1' in o or 'dimblk2' in o)
    print(e.dxftype(), kind, d.dimstyle, d.geometry, ','.join(blk), ' '.join(pts), repr(d.get('text', '')) != "''", keys, arrows)
)");
  // The order is errors, dimension styles, the text style, then the dimensions as written. In each
  // dimension row the True or False after the points says whether there is a text override: it's
  // False for the two measured values, which have dimpost instead.
  const std::vector<std::string> expected = {
      "errors 0",
      "STYLE TDIMSTYLE (1.00) 1 TDIMTEXTSTYLE 1 5 1 44 8",
      "STYLE TDIMSTYLE (0.50) 2 TDIMTEXTSTYLE 1 5 1 44 8",
      "TEXTSTYLE GOST_AU.SHX 5 15",
      // One extension line shown, the arrows' sides, the dimension line; the
      // texts on their mask. The line hidden stands at the second point,
      // the entity's first.
      "DIMENSION 0 TDIMSTYLE (1.00) D0 WIPEOUT5,LINE*8,MTEXT (0 10) (20 0) (0 0) False dimclrt=7 "
      "dimpost=\\H5.0;\\W1.000;\\Q15;<> dimse1=1 dimse2=0 dimtol=1 (True, True)",
      "DIMENSION 1 TDIMSTYLE (0.50) D1 LINE*9,MTEXT (0 5) (10 10) (0 0) True dimclrt=7 dimse1=0 dimse2=0 "
      "(True, True)",
      // The sides' extension lines, the arc, its two arrows; no text typed.
      "DIMENSION 5 TDIMSTYLE (1.00) D2 LINE*2,ARC,LINE*6 (9.9995 0.099998) (10 0) (0 10) (0 0) True dimclrt=7 "
      "dimse1=0 dimse2=0 (True, True)",
      "DIMENSION 2 TDIMSTYLE (1.00) D3 LINE*2,ARC,LINE*6 (0 20) (0 0) (20 0) (0 0) (9.9995 0.099998) True "
      "dimclrt=7 dimse1=0 dimse2=0 (True, True)",
      // Half a diameter with its one arrow, and the measured value.
      "DIMENSION 3 TDIMSTYLE (1.00) D4 LINE*4,MTEXT (-5 5) (15 5) False dimatfit=3 dimclrt=7 "
      "dimpost=\\H5.0;\\W1.000;\\Q15;<> dimtol=1 (True, True)",
      "DIMENSION 4 TDIMSTYLE (1.00) D5 LINE*4 (0 0) (0 10) True dimclrt=7 dimtih=1 dimtmove=1 dimtofl=0 dimtoh=1 "
      "(True, True)",
      "DIMENSION 0 TDIMSTYLE (1.00) D6 LINE*9 (0 10) (30 0) (0 0) True dimse1=0 dimse2=0 (True, True)"};
  EXPECT_EQ(lines, expected);
}

// ------------------------------------------------------------ the host's export

// A saved drawing with a linear and a radial dimension, exported by the host
// through the plug-in to DXF and DWG.
TEST_F(DimensionWriters, TheHostExportsDimensionsToDxfAndDwg) {
  tvapi::ITarvenDocumentPtr doc = newDocument(tvapi::tvDocumentDrawing);
  tvapi::IViewPtr first = viewsOf(doc)->GetItem(0);
  tvapi::ILineDimensionPtr dim = linear(first, 0, 0, 20, 0, tvapi::tvLinDHorizontal);
  tvapi::IDimensionTextPtr(dim)->SetAutoNominal(true);
  nominal(tvapi::IAPIObjectPtr(dim), L"20");
  tvapi::IRadialDimensionPtr radial = typed(symbols(first)->GetRadialDimensions()->Add());
  radial->SetRad(10);
  radial->SetAngle(90);
  radial->Update();
  const fs::path source = path("dimensions.frw");
  // The host reads the document from disk, so it has to be saved before the first export.
  ASSERT_TRUE(doc->SaveAs(source.wstring()));
  // Under a decimal comma as under the C locale: the same style names.
  const bool comma = qvtest::CommaLocale::available();
  const struct {
    const char* name;
    const char* locale;
  } targets[] = {{"dimensions-out.dxf", "C.UTF-8"},
                 {"dimensions-out.dwg", "C.UTF-8"},
                 {"dimensions-comma.dxf", comma ? qvtest::CommaLocale::kName : nullptr}};
  // A null locale marks the comma row on a machine that lacks such a locale. The other rows run
  // anyway.
  for (const auto& t : targets) {
    if (!t.locale)
      continue;
    SCOPED_TRACE(t.name);
    const fs::path target = path(t.name);
    const std::string log = path("host.log").string();
    // LC_ALL is set for the child process alone, so the test's own locale doesn't change. Output
    // and errors of the host go to one log, which is written anew for each target.
    const std::string command = "env TVHOST_ROOT='" + path("hostroot").string() + "' LC_ALL=" + t.locale + " '" +
                                TVHOST_PROGRAM + "' export '" + source.string() + "' '" + target.string() +
                                "' --plugin '" + QVSEXPORT_PLUGIN + "' > '" + log + "' 2>&1";
    // Shows the host's log when the export fails, as its output is redirected and would otherwise
    // not be seen.
    ASSERT_EQ(std::system(command.c_str()), 0) << readBytes(log);
    std::string read;
    // The dump program reads both formats, so these checks cover the DWG too. The Python reader
    // below is used for the DXF files alone.
    qvtest::run(std::string("'") + QVDUMP_PROGRAM + "' '" + target.string() + "'", &read);
    EXPECT_NE(read.find("status: eOk"), std::string::npos) << read;
    EXPECT_NE(read.find("AcDbRotatedDimension"), std::string::npos) << read;
    EXPECT_NE(read.find("AcDbRadialDimension"), std::string::npos) << read;
    if (std::string(t.name).find(".dxf") == std::string::npos)
      continue;
    // Prints the set of entity types in each block and not their number, so the test doesn't
    // change with the count of arrow lines. The text is stripped of its codes, which leaves the
    // bare 20.
    const std::vector<std::string> lines = qvtest::pythonOutput(R"(
import sys, ezdxf
from ezdxf.tools.text import plain_mtext
doc = ezdxf.readfile(sys.argv[1])
print('errors', len(doc.audit().errors))
for e in doc.modelspace().query('DIMENSION'):
    block = doc.blocks.get(e.dxf.geometry)
    kinds = sorted(set(b.dxftype() for b in block))
    texts = [plain_mtext(b.text) for b in block if b.dxftype() == 'MTEXT']
    print(e.dxf.dimtype & 7, e.dxf.dimstyle, e.dxf.geometry, ','.join(kinds), ' '.join(texts))
)", qvtest::quote(target.string()));
    // The linear one's measured value; the radial one has no text of its own.
    const std::vector<std::string> expected = {"errors 0", "0 TDIMSTYLE (1.00) D0 LINE,MTEXT 20",
                                               "4 TDIMSTYLE (1.00) D1 LINE "};
    // The radial row ends in a space, because print still puts a separator before the empty list
    // of texts. The same list is expected under both locales, so the style names must keep their
    // decimal point.
    EXPECT_EQ(lines, expected);
  }
  // Comes after the loop, so the targets under the C locale have been checked before the test is
  // reported as skipped.
  if (!comma)
    GTEST_SKIP() << qvtest::CommaLocale::missing();
}

}  // namespace

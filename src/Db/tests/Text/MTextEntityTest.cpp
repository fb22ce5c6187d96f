// Multi-line texts as entities: registration and defaults, the setters with
// their checks, attachment modes, rotation, background and columns, the
// annotation-scale rule, transformation with MIRRTEXT, deep copy, the
// plain text, contents with escapes and field codes, and fields.
#include <QV/Base/DbCoreModule.h>
#include <QV/Base/RxClass.h>
#include <QV/Db/DbField.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePlane.h>
#include <QV/Ge/GePoint3dArray.h>
#include <QV/Ge/GeScale3d.h>

#include "Database/DatabaseImpl.h"
#include "Text/DbFieldImpl.h"
#include "Text/DbMTextImpl.h"
#include "support/EntityDrawing.h"
#include "support/MTextScales.h"
#include "support/Thrown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

using qvtest::notImplementedText;
using qvtest::ScaleContext;
using qvtest::ScaledMTextImpl;
using qvtest::thrownText;
using Status = QVDB::ErrorStatus;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-12;

// Gives writable data even for a const text, so the tests can both check and set up state that the
// public methods do not reach.
QVDbMTextImpl* impl(const QVDbMText& text) { return QVDbMTextImpl::getImpl(&text); }

void expectPoint(const QVGePoint3d& p, double x, double y, double z, double tol = kTol) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

void expectVector(const QVGeVector3d& v, double x, double y, double z, double tol = kTol) {
  EXPECT_NEAR(v.x, x, tol);
  EXPECT_NEAR(v.y, y, tol);
  EXPECT_NEAR(v.z, z, tol);
}

// A drawing with a text style, and texts in it.
class MTextInDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    style = drawing.addStyle(L"Standard");
    drawing.style(style)->setTextSize(0.0);
  }
  // The text is in the model space before its properties are set, so the setters run on a text
  // that already has a database. The style matters for layout: a text without one is refused by
  // setAttachmentMovingLocation with eRecordNotInTable.
  QVDbMText* add(const wchar_t* contents = L"") {
    auto* text = new QVDbMText;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
    text->setTextStyle(style);
    text->setTextHeight(2.5);
    text->setContents(contents);
    return text;
  }
  // Writes the header variable straight into the database data. It has to be set before
  // transformBy, which takes its mirroring rule from the text's database.
  void setMirrText(bool on) { QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_MIRRTEXT = on; }

  qvtest::EntityDrawing drawing;
  QVDbObjectId style;
};

TEST(MTextEntity, RegistersAsTypeFortyFourAndMakesItself) {
  // The class descriptor and the type number map are looked up below, so the classes must be
  // registered first.
  qvtest::registerObjectClasses();
  QVRxClass* cls = QVDbMText::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, dwgClassMapDesc(static_cast<unsigned short>(44)));
  EXPECT_EQ(cls->name(), L"AcDbMText");
  EXPECT_EQ(cls->dxfName(), L"MTEXT");
  EXPECT_EQ(cls->myParent(), QVDbEntity::desc());
  // This object joins no database, so the test owns it and the unique_ptr deletes it.
  std::unique_ptr<QVDbMText> made(QVDbMText::createObject());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), cls);
  EXPECT_EQ(made->queryX(cls), made.get());
  EXPECT_EQ(made->queryX(QVDbEntity::desc()), made.get());
}

TEST(MTextEntity, ANewTextHasTheDefaultsOfItsData) {
  QVDbMText text;
  const QVDbMTextImpl* data = impl(text);
  EXPECT_EQ(text.attachment(), QVDbMText::kTopLeft);
  EXPECT_EQ(text.flowDirection(), QVDbMText::kLtoR);
  EXPECT_EQ(text.lineSpacingStyle(), QVDB::kAtLeast);
  EXPECT_EQ(text.lineSpacingFactor(), 1.0);
  double scale = 0.0;
  EXPECT_EQ(text.getBackgroundScaleFactor(scale), QVDB::eOk);
  EXPECT_EQ(scale, 1.5);
  EXPECT_TRUE(data->background().BackgroundColor.isNone());
  EXPECT_EQ(data->background().BackgroundFlags, 0);
  // embeddedVersion and embeddedDefault are not const methods, hence the casts; here they are only
  // read.
  EXPECT_EQ(const_cast<QVDbMTextImpl*>(data)->embeddedVersion(), 4);
  EXPECT_TRUE(const_cast<QVDbMTextImpl*>(data)->embeddedDefault());
  expectVector(text.direction(), 1, 0, 0);
  // The normal is held in two places, in the renderer data and as the entity's own. Both must
  // start as the Z axis and stay equal, which the transformation tests check again.
  expectVector(data->renderer().TextNormal, 0, 0, 1);
  expectVector(text.normal(), 0, 0, 1);
  // A new text has no layout, so the flag starts true and the first question about its size has to
  // make one.
  EXPECT_TRUE(data->remakeFrags());
  EXPECT_FALSE(data->isValidDrawLocation());
  EXPECT_EQ(text.location(), text.sourceLocation());
  EXPECT_EQ(text.colorIndex(), 257) << "no colour of its own";
  EXPECT_EQ(text.contents(), L"");
  // Zero is only a starting value: setTextHeight refuses it, so a text cannot be put back to this
  // state through the setter.
  EXPECT_EQ(text.textHeight(), 0.0);
}

// One setter call, what it answers and the value it leaves.
struct SetterCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters, digits and underscores only.
  const char* name;
  std::function<Status(QVDbMText&)> set;
  Status status;
  // Returns a double so that enumerations, flags and lengths can share one table.
  std::function<double(const QVDbMText&)> read;
  // For a refused call this is the default of a new text, for an accepted one the value that was
  // stored, which need not be the one given: a width of -3 is stored as 0.
  double value;
};

class MTextSetters : public ::testing::TestWithParam<SetterCase> {};

// Each case starts from a new text, so a refused setter that still wrote something would show as a
// value other than the default. The comparison is exact, with no tolerance.
TEST_P(MTextSetters, CheckTheirInputAndChangeNothingOnRefusal) {
  const SetterCase& c = GetParam();
  QVDbMText text;
  EXPECT_EQ(c.set(text), c.status);
  EXPECT_EQ(c.read(text), c.value);
}

double attachmentOf(const QVDbMText& t) { return t.attachment(); }
double flowOf(const QVDbMText& t) { return t.flowDirection(); }
double spacingOf(const QVDbMText& t) { return t.lineSpacingFactor(); }
double spacingStyleOf(const QVDbMText& t) { return t.lineSpacingStyle(); }
double backgroundScaleOf(const QVDbMText& t) {
  // Zero is none of the values the table expects of the background scale, so a getter that leaves
  // its argument alone makes the case fail.
  double s = 0.0;
  t.getBackgroundScaleFactor(s);
  return s;
}
double heightOf(const QVDbMText& t) { return t.textHeight(); }
double widthOf(const QVDbMText& t) { return t.width(); }
double definedHeightOf(const QVDbMText& t) { return t.height(); }

// The line spacing range includes both ends, 0.25 and 4.0, and NaN is refused, which a test of
// "below or above" alone would let through. The background scale may be negative and is kept as
// given: -2.2 + 1e-11 is accepted and not rounded to -2.2, while -1.3 and 0.5 are refused. Widths
// and defined heights are never refused here: tiny ones become 0, and so does a negative width.
// Attachments out of range answer eInvalidInput, but bad modes answer eNotApplicable.
const SetterCase kSetterCases[] = {
    {"attachment0", [](QVDbMText& t) { return t.setAttachment(QVDbMText::AttachmentPoint(0)); }, QVDB::eInvalidInput,
     attachmentOf, 1},
    {"attachment10", [](QVDbMText& t) { return t.setAttachment(QVDbMText::AttachmentPoint(10)); }, QVDB::eInvalidInput,
     attachmentOf, 1},
    {"attachment9", [](QVDbMText& t) { return t.setAttachment(QVDbMText::kBottomRight); }, QVDB::eOk, attachmentOf, 9},
    {"flow2", [](QVDbMText& t) { return t.setFlowDirection(QVDbMText::kRtoL); }, QVDB::eInvalidInput, flowOf, 1},
    {"flow4", [](QVDbMText& t) { return t.setFlowDirection(QVDbMText::kBtoT); }, QVDB::eInvalidInput, flowOf, 1},
    {"flow3", [](QVDbMText& t) { return t.setFlowDirection(QVDbMText::kTtoB); }, QVDB::eOk, flowOf, 3},
    {"flow5", [](QVDbMText& t) { return t.setFlowDirection(QVDbMText::kByStyle); }, QVDB::eOk, flowOf, 5},
    {"spacingLowest", [](QVDbMText& t) { return t.setLineSpacingFactor(0.25); }, QVDB::eOk, spacingOf, 0.25},
    {"spacingHighest", [](QVDbMText& t) { return t.setLineSpacingFactor(4.0); }, QVDB::eOk, spacingOf, 4.0},
    {"spacingBelow", [](QVDbMText& t) { return t.setLineSpacingFactor(0.2499); }, QVDB::eInvalidInput, spacingOf, 1.0},
    {"spacingAbove", [](QVDbMText& t) { return t.setLineSpacingFactor(4.0001); }, QVDB::eInvalidInput, spacingOf, 1.0},
    {"spacingNaN", [](QVDbMText& t) { return t.setLineSpacingFactor(std::nan("")); }, QVDB::eInvalidInput, spacingOf,
     1.0},
    {"spacingStyle2", [](QVDbMText& t) { return t.setLineSpacingStyle(QVDB::kExactly); }, QVDB::eOk, spacingStyleOf, 2},
    {"spacingStyle3", [](QVDbMText& t) { return t.setLineSpacingStyle(QVDB::LineSpacingStyle(3)); },
     QVDB::eInvalidInput, spacingStyleOf, 1},
    {"backgroundNegative", [](QVDbMText& t) { return t.setBackgroundScaleFactor(-1.25); }, QVDB::eOk,
     backgroundScaleOf, -1.25},
    {"backgroundFive", [](QVDbMText& t) { return t.setBackgroundScaleFactor(5.0); }, QVDB::eOk, backgroundScaleOf, 5.0},
    {"backgroundOff", [](QVDbMText& t) { return t.setBackgroundScaleFactor(-1.3); }, QVDB::eInvalidInput,
     backgroundScaleOf, 1.5},
    {"backgroundHalf", [](QVDbMText& t) { return t.setBackgroundScaleFactor(0.5); }, QVDB::eInvalidInput,
     backgroundScaleOf, 1.5},
    {"backgroundNearTwoPointTwo", [](QVDbMText& t) { return t.setBackgroundScaleFactor(-2.2 + 1e-11); }, QVDB::eOk,
     backgroundScaleOf, -2.2 + 1e-11},
    {"heightZero", [](QVDbMText& t) { return t.setTextHeight(0.0); }, QVDB::eInvalidInput, heightOf, 0.0},
    {"heightNegative", [](QVDbMText& t) { return t.setTextHeight(-1.0); }, QVDB::eInvalidInput, heightOf, 0.0},
    {"heightPositive", [](QVDbMText& t) { return t.setTextHeight(2.5); }, QVDB::eOk, heightOf, 2.5},
    {"widthTiny", [](QVDbMText& t) { return t.setWidth(1e-11); }, QVDB::eOk, widthOf, 0.0},
    {"widthNegative", [](QVDbMText& t) { return t.setWidth(-3.0); }, QVDB::eOk, widthOf, 0.0},
    {"widthPlain", [](QVDbMText& t) { return t.setWidth(12.0); }, QVDB::eOk, widthOf, 12.0},
    {"definedHeightTiny", [](QVDbMText& t) { return t.setHeight(1e-11); }, QVDB::eOk, definedHeightOf, 0.0},
    {"definedHeight", [](QVDbMText& t) { return t.setHeight(7.0); }, QVDB::eOk, definedHeightOf, 7.0},
    {"horizontalModeOut", [](QVDbMText& t) { return t.setHorizontalMode(QVDbMText::HorizontalMode(3)); },
     QVDB::eNotApplicable, attachmentOf, 1},
    {"verticalModeBaseline", [](QVDbMText& t) { return t.setVerticalMode(QVDbMText::kVertBaseline); },
     QVDB::eNotApplicable, attachmentOf, 1},
};

// Names each instance after its row, so a failure reads as spacingNaN and not as an index.
INSTANTIATE_TEST_SUITE_P(Table, MTextSetters, ::testing::ValuesIn(kSetterCases),
                         [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

TEST(MTextEntity, ModesFollowTheAttachmentRowAndColumn) {
  struct Row {
    int attachment;
    int horizontal;
    int vertical;
  };
  // Attachments count through a grid of three by three, row by row from the top left. The
  // horizontal mode is (a - 1) % 3 and the vertical one 3 - (a - 1) / 3: for 8 that is 7 % 3 = 1
  // and 3 - 2 = 1, centre and bottom.
  const Row rows[] = {{1, 0, 3}, {2, 1, 3}, {3, 2, 3}, {4, 0, 2}, {5, 1, 2}, {6, 2, 2}, {7, 0, 1}, {8, 1, 1}, {9, 2, 1}};
  for (const Row& row : rows) {
    QVDbMText text;
    ASSERT_EQ(text.setAttachment(QVDbMText::AttachmentPoint(row.attachment)), QVDB::eOk);
    EXPECT_EQ(text.horizontalMode(), row.horizontal) << row.attachment;
    EXPECT_EQ(text.verticalMode(), row.vertical) << row.attachment;
    // Setting one mode moves the attachment along its row only. All 27 pairs of attachment and
    // column are tried, each on a new text so that no earlier move is carried over.
    for (int mode = 0; mode <= 2; ++mode) {
      QVDbMText moved;
      moved.setAttachment(QVDbMText::AttachmentPoint(row.attachment));
      ASSERT_EQ(moved.setHorizontalMode(QVDbMText::HorizontalMode(mode)), QVDB::eOk);
      EXPECT_EQ(moved.verticalMode(), row.vertical) << "the row stays";
      EXPECT_EQ(moved.horizontalMode(), mode);
    }
    // Starts at 1, since the rows are numbered from 1 at the bottom to 3 at the top. The baseline
    // mode has no row and is refused, as the setter table shows.
    for (int mode = 1; mode <= 3; ++mode) {
      QVDbMText moved;
      moved.setAttachment(QVDbMText::AttachmentPoint(row.attachment));
      ASSERT_EQ(moved.setVerticalMode(QVDbMText::VerticalMode(mode)), QVDB::eOk);
      EXPECT_EQ(moved.horizontalMode(), row.horizontal) << "the column stays";
      EXPECT_EQ(moved.verticalMode(), mode);
    }
  }
  // Two worked moves by name: 7 goes to 8 when the column becomes the centre, and 9 goes to 3 when
  // the row becomes the top.
  QVDbMText bottomLeft;
  bottomLeft.setAttachment(QVDbMText::kBottomLeft);
  bottomLeft.setHorizontalMode(QVDbMText::kHorzCenter);
  EXPECT_EQ(bottomLeft.attachment(), QVDbMText::kBottomCenter);
  QVDbMText bottomRight;
  bottomRight.setAttachment(QVDbMText::kBottomRight);
  bottomRight.setVerticalMode(QVDbMText::kVertTop);
  EXPECT_EQ(bottomRight.attachment(), QVDbMText::kTopRight);
}

TEST(MTextEntity, RotationIsTheDirectionsAngleInThePlaneOfTheNormal) {
  struct Row {
    double set;
    double rotation;
    double x;
    double y;
  };
  // The angle read back lies from 0 up to a full turn: -pi/2 comes back as 3pi/2 and 2pi + 0.5 as
  // 0.5. The last row is the edge: an angle just below zero must read as 0 and not as nearly 2pi,
  // although the direction keeps its tiny negative y.
  const Row rows[] = {
      {0.0, 0.0, 1, 0},           {kPi / 2, kPi / 2, 0, 1},        {-kPi / 2, 3 * kPi / 2, 0, -1},
      {kPi, kPi, -1, 0},          {2 * kPi + 0.5, 0.5, std::cos(0.5), std::sin(0.5)},
      {-1e-12, 0.0, 1, -1e-12},
  };
  for (const Row& row : rows) {
    QVDbMText text;
    EXPECT_EQ(text.setRotation(row.set), QVDB::eOk);
    EXPECT_NEAR(text.rotation(), row.rotation, 1e-9) << row.set;
    expectVector(text.direction(), row.x, row.y, 0, 1e-9);
  }
  // In a tilted plane the direction lies in the plane, the angle is the
  // plane's.
  QVDbMText tilted;
  // The normal comes first because the angle is measured in its plane. The direction must then be
  // perpendicular to it, which the dot product of 0 shows.
  tilted.setNormal(QVGeVector3d(1, 0, 0));
  tilted.setRotation(0.3);
  EXPECT_NEAR(tilted.rotation(), 0.3, 1e-12);
  EXPECT_NEAR(tilted.direction().dotProduct(QVGeVector3d(1, 0, 0)), 0.0, 1e-12);
  // The entity's coordinate system has to follow the same normal, as its Z axis.
  QVGeMatrix3d ecs;
  EXPECT_EQ(tilted.getEcs(ecs), QVDB::eOk);
  expectVector(ecs.getCsZAxis(), 1, 0, 0);
}

TEST(MTextEntity, DirectionsAreStoredOfUnitLength) {
  QVDbMText text;
  text.setDirection(QVGeVector3d(0, 3, 0));
  expectVector(text.direction(), 0, 1, 0);
  QVMTextRendererData data;
  // Works on the renderer data alone, without an entity, to reach the check that brings a
  // direction to unit length.
  data.setXDirWithCheck(QVGeVector3d(0, 0, 4));
  expectVector(data.XDir, 0, 0, 1);
  data.setXDirWithCheck(QVGeVector3d(1e-22, 0, 0));
  // Next to no length gives the X axis.
  expectVector(data.XDir, 1, 0, 0);
  // This vector is 1e-13 too long. The exact comparison below shows that it is not divided by its
  // length, so directions that are already good do not change in their last digits.
  const QVGeVector3d nearlyUnit(1.0 + 1e-13, 0, 0);
  data.setXDirWithCheck(nearlyUnit);
  EXPECT_EQ(data.XDir.x, nearlyUnit.x) << "unit within the tolerance is kept as given";
}

TEST(MTextEntity, BackgroundFillTakesAGreyWhenItHasNoColour) {
  QVDbMText text;
  // A reference to the live data, so each check below sees the setter call just before it.
  const QVBackgroundData& background = impl(text)->background();
  EXPECT_EQ(text.setBackgroundFill(true), QVDB::eOk);
  // The flags are two bits: 1 for a fill that is on and 2 for using the drawing's background
  // colour. Switching the fill on for a text without a colour sets both, 1 + 2 = 3, and also gives
  // it the grey.
  EXPECT_EQ(background.BackgroundFlags, 3);
  EXPECT_EQ(background.BackgroundColor.red(), 200);
  EXPECT_EQ(background.BackgroundColor.green(), 200);
  EXPECT_EQ(background.BackgroundColor.blue(), 200);
  EXPECT_TRUE(text.backgroundFillOn());
  EXPECT_TRUE(text.useBackgroundColorOn());
  text.setBackgroundFill(false);
  // Only bit 1 goes; bit 2 remembers the choice of the drawing's background while the fill is off.
  EXPECT_EQ(background.BackgroundFlags, 2);
  EXPECT_FALSE(text.backgroundFillOn());

  QVCmColor red;
  red.setRGB(255, 0, 0);
  // The fill was off here, with flags of 2. Giving a colour switches it on again and clears bit 2,
  // which leaves 1.
  text.setBackgroundFillColor(red);
  EXPECT_EQ(background.BackgroundFlags, 1) << "a colour of its own: the drawing's background is not used";
  QVCmColor none;
  // A colour of the method "none" works the other way: the fill stays on and the drawing's
  // background is used again.
  none.setColorMethod(QVCmEntityColor::kNone);
  text.setBackgroundFillColor(none);
  EXPECT_EQ(background.BackgroundFlags, 3);
  text.setUseBackgroundColor(false);
  EXPECT_EQ(background.BackgroundFlags, 1);
  text.setBackgroundTransparency(QVCmTransparency(0x02000040u));
  EXPECT_EQ(background.BackgroundTransparency.value(), 0x02000040u);
}

TEST(MTextEntity, WidthOfColumnsCountsTheirGutters) {
  QVDbMText text;
  text.setWidth(20.0);
  EXPECT_EQ(text.setStaticColumns(10.0, 2.0, 3), QVDB::eOk);
  QVDbMText::ColumnType type = QVDbMText::kNoColumns;
  text.getColumnType(type);
  EXPECT_EQ(type, QVDbMText::kStaticColumns);
  int count = 0;
  text.getColumnCount(count);
  EXPECT_EQ(count, 3);
  double width = 0.0;
  text.getColumnWidth(width);
  EXPECT_EQ(width, 10.0);
  // Three columns of 10 and the two gutters of 2 between them: 3 * 10 + 2 * 2 = 34. The defined
  // width of 20 plays no part while there are columns.
  EXPECT_EQ(text.width(), 34.0);
  text.setWidth(50.0);
  EXPECT_EQ(impl(text)->renderer().RefRectWidth, 20.0) << "columns keep the defined width";
  // The box gets a width unlike the defined 20 and the refused 50, so the 13 read after the
  // columns are dropped can only have come from the box.
  impl(text)->setBoxWidth(13.0);
  text.setColumnType(QVDbMText::kNoColumns);
  EXPECT_EQ(text.width(), 13.0) << "without columns the width becomes the box";
}

TEST(MTextEntity, ColumnSettersOfMultileadersStoreTheirValues) {
  QVDbMText text;
  // A reference, so it follows every setter called below.
  const QVColumnsData& columns = impl(text)->columns();
  EXPECT_EQ(text.setDynamicColumns(8.0, 1.5, false), QVDB::eOk);
  EXPECT_EQ(columns.ColumnType, QVDbMText::kDynamicColumns);
  EXPECT_EQ(columns.ColWidth, 8.0);
  EXPECT_EQ(columns.Gutter, 1.5);
  EXPECT_FALSE(columns.AutoHeight);
  EXPECT_EQ(text.setColumnCount(2), QVDB::eOk);
  EXPECT_EQ(text.setColumnHeight(1, 5.0), QVDB::eOk);
  ASSERT_EQ(columns.ColHeight.size(), 2u);
  // Only the height of column 1 was given. The list reaches to the column count, and the entry
  // that nobody set holds 0.
  EXPECT_EQ(columns.ColHeight[0], 0.0);
  EXPECT_EQ(columns.ColHeight[1], 5.0);
  // Column indices count from 0, so with two columns 2 is already out of range. The refused calls
  // must leave the count at 2.
  EXPECT_EQ(text.setColumnHeight(2, 5.0), QVDB::eInvalidInput);
  EXPECT_EQ(text.setColumnHeight(-1, 5.0), QVDB::eInvalidInput);
  EXPECT_EQ(text.setColumnCount(-1), QVDB::eInvalidInput);
  EXPECT_EQ(columns.NumColumns, 2);
  EXPECT_EQ(text.setColumnCount(1), QVDB::eOk);
  EXPECT_EQ(columns.ColHeight.size(), 1u) << "heights beyond the count go";
  EXPECT_EQ(text.setColumnFlowReversed(true), QVDB::eOk);
  EXPECT_TRUE(columns.FlowReversed);
  // The count is checked before anything is stored, so the text keeps its dynamic columns when
  // static ones are refused.
  EXPECT_EQ(text.setStaticColumns(4.0, 1.0, -2), QVDB::eInvalidInput);
  EXPECT_EQ(columns.ColumnType, QVDbMText::kDynamicColumns);
}

TEST(MTextEntity, OperationsThatAreNotImplementedSaySo) {
  struct Row {
    const char* name;
    std::function<void(QVDbMText&)> call;
  };
  // Targets for the getters' reference arguments. The calls are expected to throw, so what these
  // hold is not looked at.
  QVGePoint3dArray points;
  bool flag = false;
  double value = 0.0;
  const Row rows[] = {
      {"convertFieldToText", [](QVDbMText& t) { t.convertFieldToText(); }},
      {"contentsRTF", [](QVDbMText& t) { t.contentsRTF(); }},
      {"setContentsRTF", [](QVDbMText& t) { t.setContentsRTF(L""); }},
      {"correctSpelling", [](QVDbMText& t) { t.correctSpelling(); }},
      {"getBoundingPoints", [&](QVDbMText& t) { t.getBoundingPoints(points); }},
      {"hitTest", [](QVDbMText& t) { t.hitTest(QVGePoint3d()); }},
      {"isPlanar", [](QVDbMText& t) { t.isPlanar(); }},
      {"getColumnAutoHeight", [&](QVDbMText& t) { t.getColumnAutoHeight(flag); }},
      {"setColumnAutoHeight", [](QVDbMText& t) { t.setColumnAutoHeight(true); }},
      {"getColumnFlowReversed", [&](QVDbMText& t) { t.getColumnFlowReversed(flag); }},
      {"getColumnGutterWidth", [&](QVDbMText& t) { t.getColumnGutterWidth(value); }},
      {"setColumnGutterWidth", [](QVDbMText& t) { t.setColumnGutterWidth(1.0); }},
      {"getColumnHeight", [&](QVDbMText& t) { t.getColumnHeight(0, value); }},
      {"setColumnWidth", [](QVDbMText& t) { t.setColumnWidth(1.0); }},
      {"setShowBorders", [](QVDbMText& t) { t.setShowBorders(true); }},
      {"setUseWordBreak", [](QVDbMText& t) { t.setUseWordBreak(true); }},
  };
  for (const Row& row : rows) {
    QVDbMText text;
    // The message has to carry the method's own name, so an entry point that throws in the name of
    // another one fails its row. Each call gets a new text.
    EXPECT_EQ(thrownText([&] { row.call(text); }), notImplementedText(row.name)) << row.name;
  }
}

TEST(MTextEntity, MarkersAreTheFormatCodes) {
  // The case of the letter carries meaning: overline, underline and strikethrough go on with the
  // capital and off with the small letter, and \p and \P are two different breaks.
  const std::pair<const wchar_t*, const wchar_t*> markers[] = {
      {QVDbMText::blockBegin(), L"{"},         {QVDbMText::blockEnd(), L"}"},
      {QVDbMText::alignChange(), L"\\A"},      {QVDbMText::colorChange(), L"\\C"},
      {QVDbMText::fontChange(), L"\\F"},       {QVDbMText::heightChange(), L"\\H"},
      {QVDbMText::lineBreak(), L"\\p"},        {QVDbMText::paragraphBreak(), L"\\P"},
      {QVDbMText::nonBreakSpace(), L"\\~"},    {QVDbMText::obliqueChange(), L"\\Q"},
      {QVDbMText::overlineOn(), L"\\O"},       {QVDbMText::overlineOff(), L"\\o"},
      {QVDbMText::underlineOn(), L"\\L"},      {QVDbMText::underlineOff(), L"\\l"},
      {QVDbMText::strikethroughOn(), L"\\K"},  {QVDbMText::strikethroughOff(), L"\\k"},
      {QVDbMText::stackStart(), L"\\S"},       {QVDbMText::trackChange(), L"\\T"},
      {QVDbMText::widthChange(), L"\\W"},
  };
  for (const auto& marker : markers)
    EXPECT_EQ(std::wstring(marker.first), marker.second);
}

// ============================================================ plain text

TEST(MTextEntity, PlainTextComesFromTheParsedRunsWhateverTheWidth) {
  struct Row {
    const wchar_t* contents;
    const wchar_t* plain;
  };
  // Formatting codes and braces go, a \P becomes a newline, and a raw line end, one character or
  // two, becomes a single space. A stack joined by # reads with a slash, one joined by ^ keeps it,
  // and a stack directly after a letter gets a space before it. Some literals are split, as in
  // "\x2300" "10", because a hex escape takes in every hex digit that follows.
  const Row rows[] = {
      {L"plain words here", L"plain words here"},
      {L"{\\C1;red} and {\\H2x;tall}", L"red and tall"},
      {L"first\\Psecond", L"first\nsecond"},
      {L"soft\nbreak", L"soft break"},
      {L"soft\r\nbreak", L"soft break"},
      {L"\\S1/2;", L"1/2"},
      {L"\\S3#4;", L"3/4"},
      {L"x\\S+0.1^-0.2;", L"x +0.1^-0.2"},
      {L"%%c10 %%d %%p1", L"\x2300" L"10 \x00B0 \x00B1" L"1"},
      {L"\\fArial|b1;bold \\\\ back", L"bold \\ back"},
      {L"\\pxqc;centred", L"centred"},
      {L"", L""},
  };
  for (const Row& row : rows) {
    // Width 0 sets no limit, 1 is narrower than a single word at height 2.5, and 1000 holds any
    // row on one line. Word wrap must therefore leave no newline in the plain text.
    for (double width : {0.0, 1.0, 1000.0}) {
      QVDbMText text;
      text.setTextHeight(2.5);
      text.setWidth(width);
      text.setContents(row.contents);
      EXPECT_EQ(text.text(), row.plain) << std::wstring(row.contents) << " width " << width;
    }
  }
}

// ============================================================ contents

TEST(MTextEntity, ContentsDecodeTheirEscapes) {
  struct Row {
    const wchar_t* contents;
    const wchar_t* stored;
  };
  const Row rows[] = {
      {L"a\\U+00B0b", L"a\x00B0" L"b"},
      {L"\\u+00B0 alone", L"\\u+00B0 alone"},
      {L"\\u+00B0 with \\U+0041", L"\x00B0 with A"},
      {L"\\U+00B", L"\\U+00B"},
      {L"\\M+18140", L"\x3000"},
      {L"\\M+6FFFF", L"\\M+6FFFF"},
  };
  for (const Row& row : rows) {
    QVDbMText text;
    // The answer is the length of what was stored, not of what was given: "a\U+00B0b" has 9
    // characters and answers 3.
    EXPECT_EQ(text.setContents(row.contents), static_cast<int>(std::wcslen(row.stored))) << row.contents;
    EXPECT_EQ(text.contents(), row.stored) << row.contents;
  }
}

TEST_F(MTextInDrawing, FieldCodesInContentsBecomeFieldsInADrawing) {
  QVDbMText loose;
  EXPECT_EQ(loose.setContents(L"%<\\AcVar Date>%"), 15);
  EXPECT_FALSE(loose.hasFields()) << "outside a drawing the codes stay text";
  QVDbMText* text = add();
  // Run through thrownText so that an exception from the field parser shows up as its message in
  // the comparison.
  EXPECT_EQ(thrownText([&] { text->setContents(L"Date: %<\\AcVar Date \\f \"M/d/yyyy\">%"); }),
            "(nothing thrown)");
  // The contents still give the field codes back, although the text now holds real fields for
  // them.
  EXPECT_EQ(text->contents(), L"Date: %<\\AcVar Date \\f \"M/d/yyyy\">%");
  ASSERT_TRUE(text->hasFields());
  QVDbField* field = text->getField(QVDB::String(L"TEXT"), QVDB::kForRead);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isTextField());
  // The field named TEXT is only a container for the whole contents. The code itself is its child
  // 0, with its own evaluator and with the format taken from the quoted part after \f.
  QVDbField* child = nullptr;
  ASSERT_EQ(field->getChild(0, child, QVDB::kForRead), QVDB::eOk);
  EXPECT_EQ(child->evaluatorId(), L"AcVar");
  EXPECT_EQ(std::wstring(child->getFormat()), L"M/d/yyyy");
}

// A field whose display text is `shown`, of the "_text" evaluator with one
// child when `textField`.
std::unique_ptr<QVDbField> displayField(const wchar_t* shown, QVDbField* child = nullptr) {
  auto field = std::make_unique<QVDbField>();
  QVDbFieldImpl* data = QVDbFieldImpl::getImpl(field.get());
  // The value and the success status are written directly, so the field has a display text without
  // any evaluator having run.
  data->value.set(QVDB::String(shown));
  data->evaluationStatus = QVDbFieldImpl::kSuccess;
  if (child != nullptr) {
    data->evaluatorId = QVDbFieldImpl::kTextEvaluator;
    // The field code refers to its child by index, so the 0 must match the place that the child
    // takes in childFields.
    data->fieldCode = L"[%<\\_FldIdx 0>%]";
    data->childFields.append(child);
  }
  return field;
}

TEST(MTextEntity, FieldsOfATextOutsideADrawingStayWithIt) {
  QVDbMText text;
  // release() gives the pointer up to the text, which answers with the very same pointer from
  // getField as long as the field is in no drawing.
  QVDbField* field = displayField(L"42").release();
  QVDbObjectId id;
  EXPECT_EQ(text.setField(L"TEXT", field, id), QVDB::eOk);
  EXPECT_TRUE(id.isNull()) << "the field is in no drawing";
  EXPECT_TRUE(text.hasFields());
  EXPECT_EQ(text.getField(QVDB::String(L"TEXT"), QVDB::kForRead), field);
  // A null field is refused; it is not a way to remove the one that is there.
  EXPECT_EQ(text.setField(L"TEXT", nullptr, id), QVDB::eInvalidInput);

  // A plain text drops the field.
  text.setContents(L"plain");
  EXPECT_FALSE(text.hasFields());
  EXPECT_EQ(text.getField(QVDB::String(L"TEXT"), QVDB::kForRead), nullptr);
}

TEST(MTextEntity, ATextFieldOutsideADrawingHasNoIdToGive) {
  QVDbMText text;
  QVDbField* child = displayField(L"7").release();
  QVDbField* field = displayField(L"", child).release();
  ASSERT_TRUE(field->isTextField());
  QVDbObjectId id = QVDbObjectId();
  // The error concerns the id only. A field of the "_text" evaluator is attached even though the
  // call does not answer eOk, so a caller must not take this status to mean that the field is
  // still its own.
  EXPECT_EQ(text.setField(L"TEXT", field, id), QVDB::eInvalidObjectId);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(impl(text)->spareText(), L"") << "nothing evaluated is kept";
  EXPECT_TRUE(text.hasFields()) << "the field is the text's all the same";
  // The overload without a status has nothing but the id to answer with, and that is null here
  // too.
  EXPECT_TRUE(text.setField(L"OTHER", field).isNull());
  text.setContents(L"");
}

TEST_F(MTextInDrawing, AFieldOfATextInADrawingGoesToTheDrawingFirst) {
  QVDbMText* text = add(L"x");
  QVDbField* field = displayField(L"42").release();
  QVDbObjectId id;
  text->setField(L"TEXT", field, id);
  // For a text in a drawing, setField also adds the field to the database, and that is where the
  // id comes from.
  EXPECT_TRUE(field->isDBRO()) << "the drawing holds it";
  EXPECT_EQ(id, field->objectId());
  EXPECT_TRUE(text->hasFields());
  // Without an open mode getField answers with the id and not with a pointer.
  EXPECT_EQ(text->getField(QVDB::String(L"TEXT")), id);
  EXPECT_EQ(text->removeField(QVDbObjectId()), QVDB::eInvalidInput);
}

TEST(MTextEntity, TheTextFieldShowsItsDisplayTextWhenDrawn) {
  QVDbMText text;
  text.setTextHeight(2.0);
  text.setContents(L"ignored");
  QVDbObjectId id;
  // The contents and the field's value differ on purpose: one fragment reading "42" can only come
  // from the field.
  text.setField(L"TEXT", displayField(L"42").release(), id);
  const QVArray<QVArray<QVDbMTextFragment>> fragments = text.getFragments();
  ASSERT_EQ(fragments.size(), 1u);
  ASSERT_EQ(fragments[0].size(), 1u);
  EXPECT_EQ(fragments[0][0].text, L"42");
  // Making fragments must not write the field's text back into the text, or its contents would
  // change just by being drawn.
  EXPECT_EQ(impl(text)->renderer().ContentsFromField, 0) << "the text's own data keep their contents";
  EXPECT_EQ(text.contents(), L"ignored");
}

// ============================================================ layout inputs

TEST_F(MTextInDrawing, EverySetterOfALayoutInputMakesTheLayoutAgain) {
  struct Row {
    const char* name;
    std::function<void(QVDbMText&)> change;
  };
  const QVDbObjectId other = drawing.addStyle(L"Other");
  // Each row sets a value unlike the one that add leaves, so the change is a real one. Even the
  // location and the colour count, as the fragments carry their own position and look.
  const Row rows[] = {
      {"contents", [](QVDbMText& t) { t.setContents(L"other words"); }},
      {"textHeight", [](QVDbMText& t) { t.setTextHeight(5.0); }},
      {"width", [](QVDbMText& t) { t.setWidth(3.0); }},
      {"spacing", [](QVDbMText& t) { t.setLineSpacingFactor(2.0); }},
      {"attachment", [](QVDbMText& t) { t.setAttachment(QVDbMText::kMiddleCenter); }},
      {"horizontalMode", [](QVDbMText& t) { t.setHorizontalMode(QVDbMText::kHorzRight); }},
      {"verticalMode", [](QVDbMText& t) { t.setVerticalMode(QVDbMText::kVertBottom); }},
      {"location", [](QVDbMText& t) { t.setLocation(QVGePoint3d(1, 2, 3)); }},
      {"direction", [](QVDbMText& t) { t.setDirection(QVGeVector3d(0, 1, 0)); }},
      {"rotation", [](QVDbMText& t) { t.setRotation(1.0); }},
      {"normal", [](QVDbMText& t) { t.setNormal(QVGeVector3d(0, 1, 0)); }},
      {"flow", [](QVDbMText& t) { t.setFlowDirection(QVDbMText::kTtoB); }},
      {"style", [&](QVDbMText& t) { t.setTextStyle(other); }},
      {"columns", [](QVDbMText& t) { t.setDynamicColumns(2.0, 1.0, true); }},
      {"colour", [](QVDbMText& t) { t.setColorIndex(3); }},
      {"transform", [](QVDbMText& t) { t.transformBy(QVGeMatrix3d::scaling(2.0)); }},
  };
  for (const Row& row : rows) {
    QVDbMText* text = add(L"two words");
    // Asking for the width makes a layout and clears the flag. The assertion after it is needed
    // because the flag is true on a new text, so a setter that forgot to raise it would otherwise
    // pass.
    text->actualWidth();
    ASSERT_FALSE(impl(*text)->remakeFrags()) << row.name;
    row.change(*text);
    EXPECT_TRUE(impl(*text)->remakeFrags()) << row.name;
  }
}

TEST_F(MTextInDrawing, SizesNeverComeFromAnOldLayout) {
  QVDbMText* text = add(L"short");
  const double shortWidth = text->actualWidth();
  EXPECT_EQ(text->boxWidth(), shortWidth);
  text->setContents(L"a much longer line of words");
  // The box width is asked for first after the change, so it has to renew the layout by itself and
  // cannot lean on an earlier call of actualWidth.
  const double longWidth = text->boxWidth();
  EXPECT_GT(longWidth, shortWidth);
  EXPECT_EQ(text->actualWidth(), longWidth);
  text->setContents(L"a\\Pb\\Pc");
  // The first line alone is about one text height of 2.5, so more than 7.5 shows that both \P
  // codes started a new line.
  EXPECT_GT(text->actualHeight(), 3 * 2.5) << "three lines now";
  EXPECT_LT(text->boxWidth(), longWidth);
}

// ============================================================ attachment move

// The world positions of a text's pieces.
std::vector<QVGePoint3d> pieceLocations(const QVDbMText& text) {
  std::vector<QVGePoint3d> places;
  // Goes line by line and piece by piece, so lists taken before and after a change can be compared
  // index by index.
  for (const QVArray<QVDbMTextFragment>& line : text.getFragments())
    for (const QVDbMTextFragment& fragment : line)
      places.push_back(fragment.location);
  return places;
}

TEST_F(MTextInDrawing, MovingTheAttachmentKeepsTheTextWhereItIs) {
  // Left-aligned paragraphs keep their place in the frame whatever the
  // attachment, so every piece must stay where it is.
  for (double rotation : {0.0, 0.7}) {
    for (double width : {0.0, 30.0}) {
      // The text starts at the top left, so target 1 is the case where nothing moves and the other
      // eight have to shift the location by the size of the frame. With a rotation of 0.7 that
      // shift must be turned along with the text.
      for (int target = 1; target <= 9; ++target) {
        QVDbMText* text = add(L"\\pxql;first line of words\\Psecond and longer line of words\\Pthird");
        text->setLocation(QVGePoint3d(10, 20, 0));
        text->setWidth(width);
        text->setRotation(rotation);
        // Taken after all the other setters, since each of them may move the pieces as well.
        const std::vector<QVGePoint3d> before = pieceLocations(*text);
        EXPECT_EQ(text->setAttachmentMovingLocation(QVDbMText::AttachmentPoint(target)), QVDB::eOk) << target;
        EXPECT_EQ(text->attachment(), target);
        const std::vector<QVGePoint3d> after = pieceLocations(*text);
        // Fatal, because the loop below uses the indices of one list for both.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i)
          expectPoint(after[i], before[i].x, before[i].y, before[i].z, 1e-9);
      }
    }
  }
  // Without a defined width the frame is the text's box: it stays put.
  for (int target = 1; target <= 9; ++target) {
    // These paragraphs have no alignment code of their own, so their lines may shift inside the
    // box when the attachment changes. Only the four corners of the box are compared.
    QVDbMText* text = add(L"one\\Pand two\\Pthree three three");
    text->setRotation(0.3);
    QVGePoint3dArray before;
    text->getActualBoundingPoints(before);
    text->setAttachmentMovingLocation(QVDbMText::AttachmentPoint(target));
    QVGePoint3dArray after;
    text->getActualBoundingPoints(after);
    ASSERT_EQ(after.size(), 4u);
    for (unsigned i = 0; i < 4; ++i)
      expectPoint(after[i], before[i].x, before[i].y, before[i].z, 1e-9);
  }
}

TEST_F(MTextInDrawing, MovingTheAttachmentChecksItsInput) {
  QVDbMText* text = add(L"words");
  EXPECT_EQ(text->setAttachmentMovingLocation(QVDbMText::AttachmentPoint(0)), QVDB::eInvalidInput);
  EXPECT_EQ(text->setAttachmentMovingLocation(QVDbMText::AttachmentPoint(10)), QVDB::eInvalidInput);
  EXPECT_EQ(text->attachment(), QVDbMText::kTopLeft);
  // The attachment the text already has is accepted.
  EXPECT_EQ(text->setAttachmentMovingLocation(QVDbMText::kTopLeft), QVDB::eOk);

  QVDbMText loose;
  loose.setContents(L"words");
  // The move needs the size of the text, and the size needs a layout. Without a style there is
  // none, and the attachment must stay as it was and not change without its location.
  EXPECT_EQ(loose.setAttachmentMovingLocation(QVDbMText::kBottomRight), QVDB::eRecordNotInTable)
      << "no text style to lay it out with";
  EXPECT_EQ(loose.attachment(), QVDbMText::kTopLeft);
}

// ============================================================ transformation

TEST_F(MTextInDrawing, MirroringWithoutMirrtextKeepsTheTextReadable) {
  setMirrText(false);
  QVDbMText* text = add(L"mirrored");
  text->setLocation(QVGePoint3d(4, 1, 0));
  // The mirror takes x to -x. The text ran to the right from 4, so its image runs to the left from
  // -4. The direction stays as it was, and the attachment changes from top left to top right, so
  // the readable text fills the place of its mirror image.
  ASSERT_EQ(text->transformBy(QVGeMatrix3d::scaling(QVGeScale3d(-1, 1, 1))), QVDB::eOk);
  expectVector(text->direction(), 1, 0, 0);
  expectVector(impl(*text)->renderer().TextNormal, 0, 0, 1);
  EXPECT_EQ(text->attachment(), QVDbMText::kTopRight);
  expectPoint(text->sourceLocation(), -4, 1, 0);

  QVDbMText* upsideDown = add(L"mirrored");
  upsideDown->setAttachment(QVDbMText::kTopCenter);
  // Here y changes its sign and the column, being the centre, has no side to swap.
  ASSERT_EQ(upsideDown->transformBy(QVGeMatrix3d::scaling(QVGeScale3d(1, -1, 1))), QVDB::eOk);
  expectVector(upsideDown->direction(), 1, 0, 0);
  EXPECT_EQ(upsideDown->attachment(), QVDbMText::kBottomCenter) << "mirrored top to bottom: rows swap";
}

TEST_F(MTextInDrawing, MirroringWithMirrtextMirrorsTheText) {
  setMirrText(true);
  QVDbMText* text = add(L"mirrored");
  ASSERT_EQ(text->transformBy(QVGeMatrix3d::scaling(QVGeScale3d(-1, 1, 1))), QVDB::eOk);
  // With the variable on, the mirror stays in the geometry: direction and normal both turn round
  // and the attachment is not touched, the opposite of the test above.
  expectVector(impl(*text)->renderer().TextNormal, 0, 0, -1);
  // The text keeps one normal.
  expectVector(text->normal(), 0, 0, -1);
  expectVector(text->direction(), -1, 0, 0);
  EXPECT_EQ(text->attachment(), QVDbMText::kTopLeft);
}

TEST_F(MTextInDrawing, ScalingScalesHeightWidthAndColumnWidthOnly) {
  QVDbMText* text = add(L"scaled");
  text->setWidth(10.0);
  text->setHeight(6.0);
  text->setDynamicColumns(4.0, 1.0, true);
  // Scaling is by 2 about (1, 1), not about the origin, so the location moves too: 1 + 2 * (0 - 1)
  // = -1.
  text->transformBy(QVGeMatrix3d::scaling(2.0, QVGePoint3d(1, 1, 0)));
  const QVMTextRendererData& data = impl(*text)->renderer();
  // The stored members are read directly, since width() would answer with the sum of the columns.
  // The defined height and the gutter keep their values while the height, width and column width
  // double.
  EXPECT_EQ(data.Height, 5.0);
  EXPECT_EQ(data.RefRectWidth, 20.0);
  EXPECT_EQ(impl(*text)->columns().ColWidth, 8.0);
  EXPECT_EQ(data.RefRectHeight, 6.0);
  EXPECT_EQ(impl(*text)->columns().Gutter, 1.0);
  expectPoint(data.Location, -1, -1, 0);
}

TEST_F(MTextInDrawing, TurningTurnsDirectionAndNormalTogether) {
  QVDbMText* text = add(L"turned");
  text->transformBy(QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d(0, 0, 1)));
  EXPECT_NEAR(text->rotation(), kPi / 2, 1e-12);
  // The first turn was about the normal itself and left it alone. This one, about the X axis,
  // takes Z to -Y, and both stored normals as well as the coordinate system have to follow.
  text->transformBy(QVGeMatrix3d::rotation(kPi / 2, QVGeVector3d(1, 0, 0)));
  expectVector(text->normal(), 0, -1, 0, 1e-12);
  expectVector(impl(*text)->renderer().TextNormal, 0, -1, 0, 1e-12);
  QVGeMatrix3d ecs;
  text->getEcs(ecs);
  expectVector(ecs.getCsZAxis(), 0, -1, 0, 1e-12);
}

// ============================================================ annotation scales

TEST(MTextScales, TextHeightIsTheHeightOfTheCurrentScale) {
  // The contexts are declared before the text that reaches them through plain pointers, so they
  // are destroyed after it.
  ScaleContext current;
  current.scale = 0.5;
  ScaleContext byDefault;
  byDefault.byDefault = true;
  byDefault.scale = 1.0;
  auto* data = new ScaledMTextImpl;
  data->current = &current;
  data->byDefault = &byDefault;
  // The text is built around the data given, and the test keeps its pointer to look at the stored
  // values.
  QVDbMText text(data);
  data->renderer().Height = 2.5;
  // The stored height belongs to the default scale and is converted on reading: 2.5 * 1.0 / 0.5 =
  // 5. Setting goes the other way: 4 * 0.5 / 1.0 = 2 is stored.
  EXPECT_EQ(text.textHeight(), 5.0);
  EXPECT_EQ(text.setTextHeight(4.0), QVDB::eOk);
  EXPECT_EQ(data->renderer().Height, 2.0);
  EXPECT_EQ(text.textHeight(), 4.0);

  current.hasScale = false;
  EXPECT_EQ(text.textHeight(), 2.0) << "a scale that cannot be had scales nothing";
  current.hasScale = true;
  // A scale of 0 cannot be divided by, so the stored height is given unchanged, as for a scale
  // that is missing.
  current.scale = 0.0;
  EXPECT_EQ(text.textHeight(), 2.0);
  data->annotative = false;
  current.scale = 0.5;
  EXPECT_EQ(text.textHeight(), 2.0) << "a text that is not annotative has one height";
}

TEST(MTextScales, PlacementIsReadFromAndWrittenToTheCurrentScale) {
  // The same steps run for a current scale that is the default one and for one that is not. In the
  // first case reads come from the text's own data, in the second from the scale.
  for (bool isDefault : {false, true}) {
    ScaleContext current;
    current.byDefault = isDefault;
    current.attach = 5;
    current.place = QVGePoint3d(7, 7, 0);
    current.width = 9.0;
    current.height = 3.0;
    auto* data = new ScaledMTextImpl;
    data->current = &current;
    QVDbMText text(data);
    // Reads come from a scale that is not the default one.
    EXPECT_EQ(text.attachment(), isDefault ? 1 : 5);
    EXPECT_EQ(text.width(), isDefault ? 0.0 : 9.0);
    EXPECT_EQ(text.height(), isDefault ? 0.0 : 3.0);
    // Writes go to the scale, and to the text for the default scale.
    text.setLocation(QVGePoint3d(1, 2, 3));
    text.setAttachment(QVDbMText::kBottomRight);
    text.setWidth(4.0);
    text.setHeight(2.0);
    expectPoint(current.place, 1, 2, 3);
    EXPECT_EQ(current.attach, 9);
    EXPECT_EQ(current.width, 4.0);
    EXPECT_EQ(current.height, 2.0);
    // For the default scale both places must agree after a write; for any other scale the text's
    // own values stay at the defaults of a new text.
    const QVMTextRendererData& own = data->renderer();
    expectPoint(own.Location, isDefault ? 1 : 0, isDefault ? 2 : 0, isDefault ? 3 : 0);
    EXPECT_EQ(own.AttachPt, isDefault ? 9 : 1);
    EXPECT_EQ(own.RefRectWidth, isDefault ? 4.0 : 0.0);
    EXPECT_EQ(own.RefRectHeight, isDefault ? 2.0 : 0.0);
  }
}

TEST(MTextScales, AScalesSizeLeavesTheTextsOwnPlacement) {
  ScaleContext current;
  current.boxWidth = 11.0;
  current.boxHeight = 6.0;
  current.place = QVGePoint3d(5, 5, 0);
  auto* data = new ScaledMTextImpl;
  data->current = &current;
  QVDbMText text(data);
  // The sizes come from the current scale, and asking for them must not copy the scale's place of
  // (5, 5) into the text.
  EXPECT_EQ(text.actualWidth(), 11.0);
  EXPECT_EQ(text.actualHeight(), 6.0);
  expectPoint(data->renderer().Location, 0, 0, 0);
}

TEST_F(MTextInDrawing, TransformingAnAnnotativeTextTransformsEveryScale) {
  setMirrText(false);
  ScaleContext small;
  small.place = QVGePoint3d(1, 0, 0);
  small.width = 2.0;
  ScaleContext large;
  large.byDefault = true;
  large.place = QVGePoint3d(3, 0, 0);
  large.attach = 1;
  auto* data = new ScaledMTextImpl;
  // The list of all scales is what transformBy goes through. The large one is the default, so its
  // place and the text's own location are expected to end up the same.
  data->all = {&small, &large};
  auto* text = new QVDbMText(data);
  QVDbObjectId id;
  ASSERT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
  text->setLocation(QVGePoint3d(3, 0, 0));
  // Mirrors in x and doubles at once: the place 1 goes to -2 and the width 2 to 4. With MIRRTEXT
  // off the small scale ends at the top right, 3, with its direction still along X.
  text->transformBy(QVGeMatrix3d::scaling(QVGeScale3d(-2, 2, 2)));
  expectPoint(small.place, -2, 0, 0);
  EXPECT_EQ(small.width, 4.0);
  EXPECT_EQ(small.attach, 3) << "each scale is kept readable";
  expectVector(small.xdir, 1, 0, 0);
  expectPoint(large.place, -6, 0, 0);
  expectPoint(text->sourceLocation(), -6, 0, 0);

  // With this flag only the text's own data move, from -6 to -5; the scales keep their places.
  data->skipContextTransform() = true;
  text->transformBy(QVGeMatrix3d::translation(QVGeVector3d(1, 0, 0)));
  // Skipped.
  expectPoint(small.place, -2, 0, 0);
  expectPoint(text->sourceLocation(), -5, 0, 0);
}

TEST(MTextScales, CopyingAScaleRescalesTheHeightAndTakesItsPlacement) {
  ScaleContext target;
  target.scale = 0.5;
  target.attach = 6;
  target.place = QVGePoint3d(2, 3, 0);
  target.xdir = QVGeVector3d(0, 1, 0);
  target.boxWidth = 8.0;
  target.columns = QVDbMText::kDynamicColumns;
  target.count = 3;
  target.colWidth = 4.0;
  target.heights = {1.0, 2.0};
  ScaleContext previous;
  previous.scale = 1.0;
  QVDbMText text;
  impl(text)->renderer().Height = 2.0;
  // The height goes from the previous scale to the new one: 2.0 * 1.0 / 0.5 = 4. The placement,
  // box and columns are taken over as they stand.
  impl(text)->copyFromContext(&target, &previous);
  const QVMTextRendererData& data = impl(text)->renderer();
  EXPECT_EQ(data.Height, 4.0);
  EXPECT_EQ(data.AttachPt, 6);
  expectPoint(data.Location, 2, 3, 0);
  expectVector(data.XDir, 0, 1, 0);
  EXPECT_EQ(data.BoxWidth, 8.0);
  const QVColumnsData& columns = impl(text)->columns();
  EXPECT_EQ(columns.NumColumns, 3);
  // The scale has three columns but only two heights, so the list has to follow the count and not
  // the heights given.
  ASSERT_EQ(columns.ColHeight.size(), 3u);
  EXPECT_EQ(columns.ColHeight[1], 2.0);
  EXPECT_EQ(columns.ColHeight[2], 0.0) << "heights the scale lacks stay 0";

  // With the scale present, this second copy would double the height again to 8; without it there
  // is no ratio to apply and 4 stays.
  previous.hasScale = false;
  impl(text)->copyFromContext(&target, &previous);
  EXPECT_EQ(data.Height, 4.0) << "a missing scale rescales nothing";
}

// ============================================================ deep copy

TEST_F(MTextInDrawing, DeepCopyTakesEveryFieldAndTheDatabase) {
  QVDbMText* source = add(L"copied {\\C1;words}");
  source->setLocation(QVGePoint3d(1, 2, 3));
  source->setNormal(QVGeVector3d(0, 1, 0));
  source->setRotation(0.4);
  source->setWidth(14.0);
  source->setAttachment(QVDbMText::kMiddleRight);
  source->setBackgroundFill(true);
  source->setStaticColumns(5.0, 1.0, 2);
  // Written through the data object, as are the version below, so that the copy has values to take
  // that differ from those of a new text.
  impl(*source)->spareText() = L"spare";
  impl(*source)->embeddedVersion() = 7;
  // Lays the source out before the copy, so that the box width and the lines compared below hold
  // something.
  source->actualWidth();

  QVDbMText copy;
  ASSERT_EQ(copy.copyFrom(source), QVDB::eOk);
  const QVDbMTextImpl& a = *impl(*source);
  const QVDbMTextImpl& b = *impl(copy);
  // The copy was never added to the drawing, yet it must know the source's database, where its
  // style id belongs.
  EXPECT_EQ(copy.database(), &drawing.db);
  EXPECT_EQ(copy.contents(), source->contents());
  EXPECT_EQ(copy.textStyle(), style);
  expectPoint(b.renderer().Location, 1, 2, 3);
  expectVector(copy.normal(), 0, 1, 0);
  EXPECT_NEAR(copy.rotation(), 0.4, 1e-12);
  // Compared in the data, as width() would answer with the columns: 2 * 5 + 1 = 11 and not 14.
  EXPECT_EQ(b.renderer().RefRectWidth, 14.0);
  EXPECT_EQ(b.renderer().BoxWidth, a.renderer().BoxWidth);
  EXPECT_EQ(copy.attachment(), QVDbMText::kMiddleRight);
  EXPECT_EQ(b.background().BackgroundFlags, a.background().BackgroundFlags);
  EXPECT_EQ(b.columns().NumColumns, 2);
  EXPECT_EQ(b.lines().size(), a.lines().size());
  EXPECT_EQ(const_cast<QVDbMTextImpl&>(b).spareText(), L"spare");
  EXPECT_EQ(const_cast<QVDbMTextImpl&>(b).embeddedVersion(), 7);
  // The flag has to go along with the lines: if it were lost, the copy would trust or discard a
  // layout differently from its source.
  EXPECT_EQ(b.remakeFrags(), a.remakeFrags());
  EXPECT_EQ(copy.text(), source->text());
}

}  // namespace

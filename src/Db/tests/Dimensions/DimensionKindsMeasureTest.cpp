// What the radial, angular, ordinate, jogged and arc length dimensions
// measure and show: the radius and diameter in the plane, the unprojected
// jogged radius, the ordinate along the turned axes, the angles and arc
// lengths that keep what was stored; the angular text in each unit; the
// arc length symbol; the extension arcs in extended data; and the points of
// the current annotation scale, per kind.
#include <QV/Db/Db2LineAngularDimension.h>
#include <QV/Db/Db3PointAngularDimension.h>
#include <QV/Db/DbArcDimension.h>
#include <QV/Db/DbDiametricDimension.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbDimensionObjectContextData.h>
#include <QV/Db/DbObjectContextDataManager.h>
#include <QV/Db/DbObjectContextManager.h>
#include <QV/Db/DbOrdinateDimension.h>
#include <QV/Db/DbRadialDimension.h>
#include <QV/Db/DbAnnotationScale.h>
#include <QV/Db/DbRadialDimensionLarge.h>
#include <QV/Db/ResBuf.h>

#include "Blocks/DbAttributeImpl.h"
#include "Dimensions/Db2LineAngularDimensionImpl.h"
#include "Dimensions/DbDiametricDimensionImpl.h"
#include "Dimensions/DbOrdinateDimensionImpl.h"
#include "Dimensions/DbRadialDimensionLargeImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "support/ContextDataDrawing.h"
#include "support/DimensionDrawing.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Name of the context collection whose current entry is the current annotation scale. The tests
// switch scales through it.
constexpr wchar_t kScales[] = L"ACDB_ANNOTATIONSCALES";

// Reaches the implementation object behind a dimension, so a test can call what the public class
// is not used for here, such as setMeasurement and setHorizontalRotation.
QVDbDimensionImpl* implOf(const QVDbDimension* dimension) { return QVDbDimensionImpl::getImpl(dimension); }

// Turns one application's extended data into lines of the form "group value", such as "1070 387",
// so that a whole chain can be compared in one assertion.
std::vector<std::string> chainOf(const QVDbObject* object, const wchar_t* app) {
  resbuf* chain = object->xData(app);
  std::vector<std::string> lines = qvtest::describeChain(chain);
  // The caller owns the chain that xData hands out. It is released only after its content has been
  // turned into strings, which outlive it.
  relRb(chain);
  return lines;
}

// Google Test builds a new fixture for each test, so a style variable or current scale set in one
// test does not reach the next. Within one test such settings stay in force until changed.
class DimensionKindsMeasureTest : public ::testing::Test {
 protected:
  QVDbDimStyleTableRecord* style() { return drawing.dimStyle(drawing.standardDimStyle); }
  // Formats a value given by the caller, not the dimension's own measurement, so a text test needs
  // no geometry. An empty text yields the plain formatted value, while a null one takes the text
  // stored in the dimension. The status check is non-fatal, so the caller still gets a string to
  // compare.
  std::wstring textOf(QVDbDimension* dim, double value, const wchar_t* text) {
    QVDB::String result;
    EXPECT_EQ(dim->formatMeasurement(result, value, text), QVDB::eOk);
    return std::wstring(result.c_str());
  }
  // An annotative dimension with records of "1:1" (the default) and "1:50"
  // of the context data class T; `current` the scale made current.
  template <class T>
  std::vector<T*> scaled(QVDbDimension* dim, const wchar_t* current) {
    // The scale list goes into the drawing once, although a test may call this for several
    // dimensions, as the arc point test does three times.
    if (!m_scales) {
      qvtest::addScaleList(drawing.db, drawing.root);
      m_scales = true;
    }
    std::vector<T*> records;
    const wchar_t* names[] = {L"1:1", L"1:50"};
    // The order matters to the callers: index 0 is the "1:1" record and the one added as the
    // default, index 1 is "1:50".
    for (int i = 0; i < 2; ++i) {
      auto* record = new T;
      qvtest::addRecord(dim, record, names[i], i == 0);
      records.push_back(record);
    }
    qvdbSetAnnoXData(dim, true);
    // The manager is refreshed from the extension dictionary, so this has to follow the loop that
    // adds the records.
    QVDbEntityImpl::getImpl(dim)->contextDataManager()->updateFromExtensionDictionary(dim, false);
    // The current scale is set on every call, also when an earlier call or test step left another
    // one current.
    drawing.db.objectContextManager()->contextCollection(kScales)->setCurrentContext(
        qvtest::scaleContext(drawing.db, current));
    return records;
  }

  qvtest::DimensionDrawing drawing;

 private:
  // True once the scale list has been added to this fixture's drawing.
  bool m_scales = false;
};

// --- measurement

TEST_F(DimensionKindsMeasureTest, RadiiAndDiametersAreMeasuredInThePlane) {
  // One row serves both kinds: for a radius, from and to are the center and the chord point, for a
  // diameter the far chord point and the chord point.
  struct Case {
    const char* name;
    QVGePoint3d from;
    QVGePoint3d to;
    bool diameter;
    bool factor;
    double measured;
  };
  // From (0,0,0) to (3,4,7) the height 7 is dropped, leaving the root of 9 + 16, which is 5. The
  // dimension's own factor of 2 makes that 10. The diameter runs from -5 to 5, so 10 without a
  // factor.
  const Case cases[] = {
      {"off the plane: projected", QVGePoint3d(0, 0, 0), QVGePoint3d(3, 4, 7), false, false, 5.0},
      {"own DIMLFAC", QVGePoint3d(0, 0, 0), QVGePoint3d(3, 4, 7), false, true, 10.0},
      {"diameter", QVGePoint3d(-5, 0, 0), QVGePoint3d(5, 0, 0), true, false, 10.0},
  };
  // The style's factor is never taken.
  style()->setDimlfac(3.0);
  // Were the style's 3.0 applied, the first row would give 15 instead of 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QVDbDimension* dim = nullptr;
    if (c.diameter) {
      auto* diametric = drawing.add<QVDbDiametricDimension>();
      diametric->setFarChordPoint(c.from);
      diametric->setChordPoint(c.to);
      dim = diametric;
    } else {
      auto* radial = drawing.add<QVDbRadialDimension>();
      radial->setCenter(c.from);
      radial->setChordPoint(c.to);
      dim = radial;
    }
    // Only these rows get a factor on the dimension itself; the others must measure as if the
    // factor were 1.
    if (c.factor) {
      ASSERT_EQ(dim->setDimlfac(2.0), QVDB::eOk);
    }
    EXPECT_NEAR(dim->measurement(), c.measured, 1e-12);
  }
  // Another plane: the chord point's height above it does not count.
  auto* radial = drawing.add<QVDbRadialDimension>();
  // With the normal along X the plane is YZ, so the 7 is the height and 3 and 4 remain: again 5,
  // measured from the center that was left unset.
  radial->setNormal(QVGeVector3d(1, 0, 0));
  radial->setChordPoint(QVGePoint3d(7, 3, 4));
  EXPECT_NEAR(radial->measurement(), 5.0, 1e-12);
}

TEST_F(DimensionKindsMeasureTest, AJoggedRadiusIsTheFullDistance) {
  auto* jogged = drawing.add<QVDbRadialDimensionLarge>();
  jogged->setChordPoint(QVGePoint3d(3, 4, 7));
  // Here the height counts: 9 + 16 + 49 = 74, about 8.602, where the plain radial dimension gives
  // 5 for the same point.
  EXPECT_NEAR(jogged->measurement(), std::sqrt(74.0), 1e-12);
  auto* doubled = drawing.add<QVDbRadialDimensionLarge>();
  doubled->setChordPoint(QVGePoint3d(3, 4, 7));
  ASSERT_EQ(doubled->setDimlfac(2.0), QVDB::eOk);
  EXPECT_NEAR(doubled->measurement(), 2.0 * std::sqrt(74.0), 1e-12);
}

TEST_F(DimensionKindsMeasureTest, AnOrdinateIsTheDistanceAlongTheChosenAxis) {
  struct Case {
    const char* name;
    QVGePoint3d origin;
    QVGePoint3d feature;
    double rotation;
    bool xAxis;
    bool factor;
    double measured;
  };
  // From origin (1,1) to feature (4,3) the X distance is 3 and the Y distance 2. Swapping the
  // points gives -3 along X, which must come out as 3. With the axes turned by a quarter, the X
  // axis lies along the drawing's Y, so the feature at (0,5) measures 5. A factor of 2 turns 3
  // into 6.
  const Case cases[] = {
      {"X", QVGePoint3d(1, 1, 0), QVGePoint3d(4, 3, 0), 0.0, true, false, 3.0},
      {"Y", QVGePoint3d(1, 1, 0), QVGePoint3d(4, 3, 0), 0.0, false, false, 2.0},
      {"the other side", QVGePoint3d(4, 3, 0), QVGePoint3d(1, 1, 0), 0.0, true, false, 3.0},
      {"turned a quarter", QVGePoint3d(0, 0, 0), QVGePoint3d(0, 5, 0), kPi / 2, true, false, 5.0},
      {"own DIMLFAC", QVGePoint3d(1, 1, 0), QVGePoint3d(4, 3, 0), 0.0, true, true, 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* dim = drawing.add<QVDbOrdinateDimension>();
    dim->setOrigin(c.origin);
    dim->setDefiningPoint(c.feature);
    dim->setUsingXAxis(c.xAxis);
    implOf(dim)->setHorizontalRotation(c.rotation);
    if (c.factor) {
      ASSERT_EQ(dim->setDimlfac(2.0), QVDB::eOk);
    }
    EXPECT_NEAR(dim->measurement(), c.measured, 1e-12);
  }
  auto* dim = drawing.add<QVDbOrdinateDimension>();
  // Both setters drive one choice: switching one axis off selects the other, so a dimension is
  // never left without an axis.
  EXPECT_EQ(dim->setUsingYAxis(false), QVDB::eOk);
  EXPECT_TRUE(dim->isUsingXAxis());
  EXPECT_EQ(dim->setUsingXAxis(false), QVDB::eOk);
  EXPECT_TRUE(dim->isUsingYAxis());
}

TEST_F(DimensionKindsMeasureTest, AnglesAndArcLengthsKeepWhatWasStored) {
  auto* threePoint = drawing.add<QVDb3PointAngularDimension>();
  // These points are set to show that geometry alone does not produce a measurement: the value
  // below is still -1 until one is stored.
  threePoint->setXLine1Point(QVGePoint3d(1, 0, 0));
  threePoint->setXLine2Point(QVGePoint3d(0, 1, 0));
  auto* twoLine = drawing.add<QVDb2LineAngularDimension>();
  auto* arc = drawing.add<QVDbArcDimension>();
  // The element type is spelled out because the three pointers have different types and are
  // handled through their common base.
  for (QVDbDimension* dim : std::vector<QVDbDimension*>{threePoint, twoLine, arc}) {
    EXPECT_EQ(dim->measurement(), -1.0);
    double value = 0.0;
    // The status says not implemented, yet the out parameter is still written: it changes from 0
    // to the stored -1.
    EXPECT_EQ(dim->measurement(value), QVDB::eNotImplementedYet);
    EXPECT_EQ(value, -1.0);
    implOf(dim)->setMeasurement(0.75);
    // Recomputing the block reports the same status and must leave the stored 0.75 alone.
    EXPECT_EQ(dim->recomputeDimBlock(), QVDB::eNotImplementedYet);
    EXPECT_EQ(dim->measurement(), 0.75);
  }
}

// --- text

TEST_F(DimensionKindsMeasureTest, AnAngleIsShownInItsUnit) {
  // Zero keeps the alignment prefix out of the text. With 1 the expected strings would have to
  // begin with \A1; as well.
  style()->setDimtolj(0);
  style()->setDimadec(0);
  auto* dim = drawing.add<QVDb3PointAngularDimension>();
  struct Case {
    short unit;
    double value;
    const wchar_t* expected;
  };
  // A right angle is 90 degrees, 100 gradians and 1.571 radians, which rounds to 2 because the
  // precision is zero decimals. Unit 4 reads like unit 0; unit 1 has its own checks below.
  const Case cases[] = {
      {0, kPi / 2, L"90\u00B0"},
      {2, kPi / 2, L"100g"},
      {3, kPi / 2, L"2r"},
      {4, kPi / 2, L"90\u00B0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    style()->setDimaunit(c.unit);
    EXPECT_EQ(textOf(dim, c.value, L""), c.expected);
  }
  // Degrees, minutes and seconds: the units formatter's text with every "d"
  // a degree sign, whatever the zero suppression and separator say.
  style()->setDimaunit(1);
  // These three settings would alter a decimal angle, which is what makes them a useful check that
  // this unit is not affected.
  style()->setDimadec(4);
  style()->setDimazin(3);
  style()->setDimdsep(L',');
  // pi/4 is 45 degrees and pi/360 is half a degree, so the text must hold 45 degrees and 30
  // minutes. It is checked in pieces, which leaves the seconds unpinned.
  const std::wstring dms = textOf(dim, kPi / 4 + kPi / 360, L"");
  EXPECT_EQ(dms.find(L'd'), std::wstring::npos) << dms;
  EXPECT_EQ(dms.substr(0, 3), L"45\u00B0") << dms;
  EXPECT_NE(dms.find(L"30'"), std::wstring::npos) << dms;
}

TEST_F(DimensionKindsMeasureTest, TheAngularTemplateAndPrecision) {
  style()->setDimtolj(0);
  style()->setDimaunit(0);
  style()->setDimdec(3);
  style()->setDimadec(-1);
  auto* dim = drawing.add<QVDb2LineAngularDimension>();
  // DIMADEC -1 takes DIMDEC; every "<>" gets the value.
  EXPECT_EQ(textOf(dim, kPi / 4, L"<> or <>"), L"45.000\u00B0 or 45.000\u00B0");
  // A text without the placeholder replaces the value altogether.
  EXPECT_EQ(textOf(dim, kPi / 4, L"words"), L"words");
  dim->setDimensionText(L"at <>");
  // Null falls back on the text set on the dimension, unlike the empty string, which stands for
  // the value alone.
  EXPECT_EQ(textOf(dim, kPi / 4, nullptr), L"at 45.000\u00B0");
  // Zero suppression from DIMAZIN: bit 0 leading, bit 1 trailing zeros.
  style()->setDimadec(2);
  style()->setDimazin(3);
  // pi/360 is 0.5 degrees, or 0.50 at two decimals. Dropping the leading and the trailing zero
  // leaves .5, and with suppression off both come back.
  EXPECT_EQ(textOf(dim, kPi / 360, L""), L".5\u00B0");
  style()->setDimazin(0);
  style()->setDimdsep(L',');
  EXPECT_EQ(textOf(dim, kPi / 360, L""), L"0,50\u00B0");
  // DIMTOLJ prefixes every text, also one without "<>".
  style()->setDimtolj(1);
  EXPECT_EQ(textOf(dim, kPi / 4, L"words"), L"\\A1;words");
}

TEST_F(DimensionKindsMeasureTest, AngularTolerancesAreEnteredInTheUnit) {
  style()->setDimtolj(0);
  style()->setDimaunit(0);
  style()->setDimadec(0);
  style()->setDimtol(true);
  // The limits are plain numbers in the angular unit, here degrees, while the measured value
  // passed in is in radians.
  style()->setDimtp(1.0);
  style()->setDimtm(1.0);
  auto* dim = drawing.add<QVDb3PointAngularDimension>();
  const std::wstring text = textOf(dim, kPi / 2, L"");
  // One degree each way: the tolerance is shown again as 1.
  EXPECT_EQ(text.find(L"90\u00B0"), 0u) << text;
  EXPECT_NE(text.find(L"1\u00B0"), std::wstring::npos) << text;
  // One radian is about 57.3 degrees, so a 57 in the text would show that the limit had been
  // converted.
  EXPECT_EQ(text.find(L"57"), std::wstring::npos) << "not taken as radians: " << text;
}

TEST_F(DimensionKindsMeasureTest, RadialTextsCarryTheirSymbols) {
  style()->setDimtolj(0);
  style()->setDimdec(1);
  auto* radial = drawing.add<QVDbRadialDimension>();
  auto* jogged = drawing.add<QVDbRadialDimensionLarge>();
  auto* diametric = drawing.add<QVDbDiametricDimension>();
  auto* arc = drawing.add<QVDbArcDimension>();
  EXPECT_EQ(textOf(radial, 2.5, L""), L"R2.5");
  EXPECT_EQ(textOf(jogged, 2.5, L""), L"R2.5");
  EXPECT_EQ(textOf(diametric, 2.5, L""), L"\u22052.5");
  // The arc length symbol is not part of the formatted text.
  EXPECT_EQ(textOf(arc, 2.5, L""), L"2.5");
}

TEST_F(DimensionKindsMeasureTest, TheArcSymbolTypeIsAnOverrideFromZeroToTwo) {
  auto* arc = drawing.add<QVDbArcDimension>();
  EXPECT_EQ(arc->arcSymbolType(), 0);
  EXPECT_EQ(arc->setArcSymbolType(3), QVDB::eInvalidInput);
  EXPECT_EQ(arc->setArcSymbolType(-1), QVDB::eInvalidInput);
  // The two rejected values must not leave an override behind, so the flag is checked before a
  // valid value is set.
  EXPECT_FALSE(qvdbOverrideFlag_Dimarcsym(arc));
  EXPECT_EQ(arc->setArcSymbolType(2), QVDB::eOk);
  EXPECT_TRUE(qvdbOverrideFlag_Dimarcsym(arc));
  EXPECT_EQ(arc->arcSymbolType(), 2);
}

// --- extension arcs

TEST_F(DimensionKindsMeasureTest, ExtensionArcsLiveInTheirApplicationsData) {
  auto* radial = drawing.add<QVDbRadialDimension>();
  // Without extended data both angles read as 0.
  EXPECT_EQ(radial->extArcStartAngle(), 0.0);
  EXPECT_EQ(radial->extArcEndAngle(), 0.0);
  EXPECT_EQ(radial->setExtArcEndAngle(1.5), QVDB::eOk);
  // The data is a run of pairs, a 1070 code followed by its value: 387 carries the on flag and 390
  // the end angle. Setting the angle alone also writes the flag as 1, and no start angle appears
  // since none was set.
  EXPECT_EQ(chainOf(radial, L"ACAD_DSTYLE_DIMRADIAL_EXTENSION"),
            (std::vector<std::string>{"1001 ACAD_DSTYLE_DIMRADIAL_EXTENSION", "1070 387", "1070 1", "1070 390",
                                      "1040 1.5"}));
  EXPECT_TRUE(radial->extArcOn());
  EXPECT_EQ(radial->setExtArcStartAngle(0.5), QVDB::eOk);
  EXPECT_EQ(radial->setExtArcEndAngle(2.0), QVDB::eOk);
  EXPECT_EQ(radial->extArcStartAngle(), 0.5);
  EXPECT_EQ(radial->extArcEndAngle(), 2.0);
  // The five items from before plus one pair for the start angle make 7. Appending the second end
  // angle instead of replacing the first would make 9.
  EXPECT_EQ(chainOf(radial, L"ACAD_DSTYLE_DIMRADIAL_EXTENSION").size(), 7u) << "overwritten in place";
  // A 387 of 0 still counts for the radial kind, not for the angular ones.
  qvtest::ChainBuilder off;
  off.app(L"ACAD_DSTYLE_DIMRADIAL_EXTENSION").int16(1070, 387).int16(1070, 0);
  auto* other = drawing.add<QVDbRadialDimension>();
  drawing.db.registerApp(L"ACAD_DSTYLE_DIMRADIAL_EXTENSION");
  ASSERT_EQ(other->setXData(off.chain()), QVDB::eOk);
  EXPECT_TRUE(other->extArcOn());

  auto* angular = drawing.add<QVDb3PointAngularDimension>();
  EXPECT_FALSE(angular->extArcOn());
  EXPECT_EQ(angular->setExtArcOn(true), QVDB::eOk);
  EXPECT_TRUE(angular->extArcOn());
  EXPECT_EQ(angular->setExtArcOn(false), QVDB::eOk);
  EXPECT_FALSE(angular->extArcOn());
  // Switching off keeps the chain and stores 0 in it; the data is not removed.
  EXPECT_EQ(chainOf(angular, L"ACAD_DSTYLE_DIMANGULAR_EXTENSION"),
            (std::vector<std::string>{"1001 ACAD_DSTYLE_DIMANGULAR_EXTENSION", "1070 387", "1070 0"}));
  auto* twoLine = drawing.add<QVDb2LineAngularDimension>();
  EXPECT_EQ(twoLine->setExtArcOn(true), QVDB::eOk);
  EXPECT_TRUE(twoLine->extArcOn());
  EXPECT_EQ(QVDbDimensionImpl::setExtArcOn(nullptr, true), QVDB::eInvalidInput);
  EXPECT_EQ(QVDbDimensionImpl::setExtArcAngle(nullptr, 1.0, true), QVDB::eInvalidInput);
  // A dimension in no database keeps the data all the same.
  QVDbRadialDimension loose;
  EXPECT_EQ(loose.setExtArcStartAngle(0.25), QVDB::eOk);
  EXPECT_EQ(loose.extArcStartAngle(), 0.25);
}

// --- per scale

TEST_F(DimensionKindsMeasureTest, ARadiusChordPointIsTheScalesEvenAtTheDefault) {
  auto* radial = drawing.add<QVDbRadialDimension>();
  // Set before any record exists, so this point goes to the entity alone.
  radial->setChordPoint(QVGePoint3d(1, 0, 0));
  auto records = scaled<QVDbRadialDimensionObjectContextData>(radial, L"1:1");
  // Written straight to the record, which leaves the entity's own point at (1,0,0). Reading
  // (2,0,0) back therefore proves that the record wins.
  records[0]->setChordPoint(QVGePoint3d(2, 0, 0));
  EXPECT_EQ(radial->chordPoint(), QVGePoint3d(2, 0, 0)) << "the default record's point";
  // What is set is what is read back, and the default record keeps the
  // entity's point with it.
  radial->setChordPoint(QVGePoint3d(3, 0, 0));
  EXPECT_EQ(radial->chordPoint(), QVGePoint3d(3, 0, 0));
  EXPECT_EQ(records[0]->chordPoint(), QVGePoint3d(3, 0, 0));
  drawing.db.objectContextManager()->contextCollection(kScales)->setCurrentContext(
      qvtest::scaleContext(drawing.db, L"1:50"));
  radial->setChordPoint(QVGePoint3d(4, 0, 0));
  EXPECT_EQ(radial->chordPoint(), QVGePoint3d(4, 0, 0));
  // The write at 1:50 reached neither the default record nor the entity, as the measurement below
  // confirms with 3 instead of 4.
  EXPECT_EQ(records[0]->chordPoint(), QVGePoint3d(3, 0, 0));
  // The measurement takes the entity's own point.
  EXPECT_EQ(radial->measurement(), 3.0);
}

TEST_F(DimensionKindsMeasureTest, ADiameterUsesTheScalesPointsUnlessTheyAreTheDefault) {
  auto* dim = drawing.add<QVDbDiametricDimension>();
  auto records = scaled<QVDbDiametricDimensionObjectContextData>(dim, L"1:1");
  // With the default scale current, one set call fills both the entity's field and the default
  // record.
  dim->setChordPoint(QVGePoint3d(5, 0, 0));
  dim->setFarChordPoint(QVGePoint3d(-5, 0, 0));
  EXPECT_EQ(records[0]->chordPoint(), QVGePoint3d(5, 0, 0));
  EXPECT_EQ(records[0]->farChordPoint(), QVGePoint3d(-5, 0, 0));
  EXPECT_EQ(dim->chordPoint(), QVGePoint3d(5, 0, 0));
  drawing.db.objectContextManager()->contextCollection(kScales)->setCurrentContext(
      qvtest::scaleContext(drawing.db, L"1:50"));
  dim->setChordPoint(QVGePoint3d(7, 0, 0));
  EXPECT_EQ(dim->chordPoint(), QVGePoint3d(7, 0, 0));
  // The point set at 1:50 is read back through the public getter, while the entity's own field
  // still has the one set at 1:1.
  EXPECT_EQ(QVDbRadialDimensionImpl::getImpl(dim)->ownChordPoint(), QVGePoint3d(5, 0, 0));
}

TEST_F(DimensionKindsMeasureTest, AnOrdinateUsesTheScalesPointsEvenAtTheDefault) {
  auto* dim = drawing.add<QVDbOrdinateDimension>();
  dim->setOrigin(QVGePoint3d(1, 1, 0));
  dim->setDefiningPoint(QVGePoint3d(4, 3, 0));
  dim->useXAxis();
  auto records = scaled<QVDbOrdinateDimensionObjectContextData>(dim, L"1:1");
  // The record is changed behind the dimension's back, so its points now differ from the own
  // fields and the getters show which are read.
  records[0]->setOrigin(QVGePoint3d(9, 9, 0));
  records[0]->setLeaderEndPoint(QVGePoint3d(8, 8, 0));
  EXPECT_EQ(dim->origin(), QVGePoint3d(9, 9, 0));
  EXPECT_EQ(dim->leaderEndPoint(), QVGePoint3d(8, 8, 0));
  // The own points give 4 - 1 = 3. Taking the record's origin of 9 instead would give 5.
  EXPECT_EQ(dim->measurement(), 3.0) << "from the own fields";
  drawing.db.objectContextManager()->contextCollection(kScales)->setCurrentContext(
      qvtest::scaleContext(drawing.db, L"1:50"));
  dim->setLeaderEndPoint(QVGePoint3d(6, 6, 0));
  EXPECT_EQ(dim->leaderEndPoint(), QVGePoint3d(6, 6, 0));
  // The leader end was only ever set through the dimension at 1:50, so the own field keeps its
  // initial origin.
  EXPECT_EQ(QVDbOrdinateDimensionImpl::getImpl(dim)->ownLeaderEndPoint(), QVGePoint3d::kOrigin);
}

TEST_F(DimensionKindsMeasureTest, ArcPointsAreTheScalesUnlessTheyAreTheDefault) {
  auto* threePoint = drawing.add<QVDb3PointAngularDimension>();
  auto* twoLine = drawing.add<QVDb2LineAngularDimension>();
  auto* arc = drawing.add<QVDbArcDimension>();
  for (QVDbDimension* dim : std::vector<QVDbDimension*>{threePoint, twoLine, arc}) {
    // Each kind is called through its own type, because the loop variable is only the common base
    // pointer.
    auto get = [&] {
      if (dim == threePoint)
        return threePoint->arcPoint();
      if (dim == twoLine)
        return twoLine->arcPoint();
      return arc->arcPoint();
    };
    auto set = [&](const QVGePoint3d& p) {
      if (dim == threePoint)
        return threePoint->setArcPoint(p);
      if (dim == twoLine)
        return twoLine->setArcPoint(p);
      return arc->setArcPoint(p);
    };
    set(QVGePoint3d(1, 0, 0));
    // This also makes 1:1 current again, which each turn needs since the one before ended at 1:50.
    auto records = scaled<QVDbAngularDimensionObjectContextData>(dim, L"1:1");
    records[0]->setArcPoint(QVGePoint3d(2, 0, 0));
    EXPECT_EQ(get(), QVGePoint3d(1, 0, 0)) << "the default record is not read";
    set(QVGePoint3d(3, 0, 0));
    // Reading skips the default record, but writing still keeps it in step with the entity.
    EXPECT_EQ(records[0]->arcPoint(), QVGePoint3d(3, 0, 0));
    drawing.db.objectContextManager()->contextCollection(kScales)->setCurrentContext(
        qvtest::scaleContext(drawing.db, L"1:50"));
    set(QVGePoint3d(4, 0, 0));
    EXPECT_EQ(get(), QVGePoint3d(4, 0, 0));
    EXPECT_EQ(records[0]->arcPoint(), QVGePoint3d(3, 0, 0));
  }
  // The own points hold the last value set at the default scale, not the (4,0,0) set at 1:50. The
  // three-point kind keeps it as its definition point, the two-line kind in a field of its own.
  EXPECT_EQ(implOf(threePoint)->defPoint(), QVGePoint3d(3, 0, 0));
  EXPECT_EQ(QVDb2LineAngularDimensionImpl::getImpl(twoLine)->ownArcPointValue(), QVGePoint3d(3, 0, 0));
}

TEST_F(DimensionKindsMeasureTest, AJoggedDimensionSetsTheScalesPoints) {
  auto* dim = drawing.add<QVDbRadialDimensionLarge>();
  auto records = scaled<QVDbRadialDimensionLargeObjectContextData>(dim, L"1:1");
  dim->setJogPoint(QVGePoint3d(1, 1, 0));
  dim->setChordPoint(QVGePoint3d(2, 2, 0));
  // The implementation's getters are used to see the entity's own fields, whichever scale is
  // current.
  const auto* impl = QVDbRadialDimensionLargeImpl::getImpl(dim);
  EXPECT_EQ(impl->jogPoint(), QVGePoint3d(1, 1, 0));
  EXPECT_EQ(records[0]->chordPoint(), QVGePoint3d(2, 2, 0));
  drawing.db.objectContextManager()->contextCollection(kScales)->setCurrentContext(
      qvtest::scaleContext(drawing.db, L"1:50"));
  dim->setJogPoint(QVGePoint3d(5, 5, 0));
  dim->setOverrideCenter(QVGePoint3d(6, 6, 0));
  EXPECT_EQ(impl->jogPoint(), QVGePoint3d(1, 1, 0)) << "only the scale's record changed";
  // The override center was set only while 1:50 was current, so the entity's own one never left
  // the origin.
  EXPECT_EQ(impl->overrideCenter(), QVGePoint3d::kOrigin);
}

}  // namespace

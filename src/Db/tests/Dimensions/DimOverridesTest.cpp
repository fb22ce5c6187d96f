// Dimension variables as objects see them: the object's own overrides in
// its "ACAD" list, else its style's values, else the drawing's standard
// style's, else the defaults of the drawing's measurement; malformed lists
// and values of the wrong kind fall back to the style; a style's revision
// and the references its overrides give a cloning writer.
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/DbFcf.h>
#include <QV/Db/ResBuf.h>

#include "Blocks/DbFcfImpl.h"
#include "Database/DatabaseImpl.h"
#include "Dimensions/DbDimStyleTableRecordImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "support/DimStyleDrawing.h"
#include "support/RecordingDwgFiler.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using qvtest::ChainBuilder;

// The tests hang tolerance frames on one drawing and ask them for variables. A style's value is
// chosen to differ from the default and from the override, so the number that comes back tells
// which source answered.
class DimOverridesTest : public ::testing::Test {
 protected:
  // The style is set through the impl once the frame is in model space, which lets a test pass a
  // null id or the id of a text style. The function returns a value, so it can only use EXPECT, as
  // gtest's ASSERT needs a void function.
  QVDbFcf* addFcf(const QVDbObjectId& style) {
    auto* fcf = new QVDbFcf;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, fcf, drawing.modelSpace), QVDB::eOk);
    QVDbFcfImpl::getImpl(fcf)->setDimensionStyle(style);
    return fcf;
  }
  // The "ACAD" data: "DSTYLE", "{", the pairs the builder got, "}".
  void setOverrides(QVDbObject* object, const std::function<void(ChainBuilder&)>& pairs) {
    // A failed ASSERT below leaves only this helper, not the test that called it.
    ChainBuilder chain;
    chain.app(L"ACAD").text(1000, L"DSTYLE").text(1002, L"{");
    pairs(chain);
    chain.text(1002, L"}");
    ASSERT_EQ(object->setXData(chain.chain()), QVDB::eOk);
  }
  qvtest::DimStyleDrawing drawing;
};

TEST_F(DimOverridesTest, AStyleAnswersItsOwnValuesAndAnOverrideWins) {
  const QVDbObjectId styleId = drawing.addDimStyle(L"Framed");
  QVDbDimStyleTableRecord* style = drawing.dimStyle(styleId);
  style->setDimtxt(2.5);
  style->setDimscale(4.0);
  style->setDimtxsty(drawing.standardText);
  QVCmColor red;
  red.setColorIndex(1);
  style->setDimclrt(red);
  style->setDimlwd(QVDB::kLnWt050);
  QVDbFcf* fcf = addFcf(styleId);
  EXPECT_EQ(fcf->dimtxt(), 2.5);
  EXPECT_EQ(fcf->dimscale(), 4.0);
  EXPECT_EQ(fcf->dimtxsty(), drawing.standardText);
  EXPECT_EQ(qvdbGetDimclrt(styleId, fcf).colorIndex(), 1);
  EXPECT_EQ(qvdbGetDimlwd(styleId, fcf), QVDB::kLnWt050);

  const QVDbObjectId other = drawing.addStyle(L"Other");
  // An override is two items: a 1070 with the variable's DXF code, then the value in the kind that
  // variable takes. Code 140 followed by 5.0 moves dimtxt() from the style's 2.5 to 5.0, and a
  // text style is named by its handle in a 1005.
  setOverrides(fcf, [&](ChainBuilder& c) {
    c.int16(1070, 140).real(1040, 5.0);
    c.int16(1070, 340).handle(1005, other.handle());
    c.int16(1070, 178).int16(1070, 3);
    c.int16(1070, 371).int16(1070, -3);
    // A later pair of the same code is never seen.
    c.int16(1070, 140).real(1040, 7.0);
  });
  EXPECT_EQ(fcf->dimtxt(), 5.0);
  EXPECT_EQ(fcf->dimtxsty(), other);
  EXPECT_EQ(qvdbGetDimclrt(styleId, fcf).colorIndex(), 3);
  EXPECT_EQ(qvdbGetDimlwd(styleId, fcf), QVDB::kLnWtByLwDefault);
  // Not overridden: the style's.
  EXPECT_EQ(fcf->dimscale(), 4.0);
}

TEST_F(DimOverridesTest, DamagedListsFallBackToTheStyle) {
  struct Case {
    const char* what;
    std::function<void(ChainBuilder&)> pairs;
  };
  // In the third case the list opens with a real where a code belongs. The sound pair 140 and 5.0
  // behind it is not used either, so the answer stays 2.5.
  const Case cases[] = {
      {"a code item that is no 16-bit item", [](ChainBuilder& c) { c.text(1000, L"140").real(1040, 5.0); }},
      {"a value of another kind", [](ChainBuilder& c) { c.int16(1070, 140).text(1000, L"5"); }},
      {"a pair after a damaged one",
       [](ChainBuilder& c) { c.real(1040, 1.0).real(1040, 1.0).int16(1070, 140).real(1040, 5.0); }},
      {"a code without its value", [](ChainBuilder& c) { c.int16(1070, 140); }},
  };
  const QVDbObjectId styleId = drawing.addDimStyle(L"Plain");
  drawing.dimStyle(styleId)->setDimtxt(2.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVDbFcf* fcf = addFcf(styleId);
    setOverrides(fcf, c.pairs);
    EXPECT_EQ(fcf->dimtxt(), 2.5);
  }
}

TEST_F(DimOverridesTest, WithoutItsStyleAnObjectTakesTheStandardStyleOrTheDefaults) {
  drawing.dimStyle(drawing.standardDimStyle)->setDimtxt(3.5);
  // An id of an object that is no dimension style.
  QVDbFcf* fcf = addFcf(drawing.standardText);
  EXPECT_EQ(fcf->dimtxt(), 3.5);

  // This frame is never added to a database, so the 3.5 of the drawing's standard style cannot
  // reach it and the built-in defaults answer: 0.18, 1.0, a null text style and ByBlock.
  QVDbFcf outside;
  EXPECT_EQ(outside.dimtxt(), 0.18);
  EXPECT_EQ(outside.dimscale(), 1.0);
  EXPECT_TRUE(outside.dimtxsty().isNull());
  EXPECT_TRUE(qvdbGetDimclrd(QVDbObjectId(), &outside).isByBlock());
  EXPECT_EQ(qvdbGetDimlwd(QVDbObjectId(), &outside), QVDB::kLnWtByBlock);
}

TEST_F(DimOverridesTest, AMetricDrawingWithoutStylesGivesTheMetricTextHeight) {
  // With the table id gone there is no standard style to fall back on, and only the measurement
  // decides between 2.5 and 0.18.
  QVDbDatabaseImpl::getImpl(&drawing.db)->header().m_DimStyleTableId = QVDbObjectId();
  for (QVDB::MeasurementValue measurement : {QVDB::kEnglish, QVDB::kMetric}) {
    SCOPED_TRACE(measurement);
    ASSERT_EQ(drawing.db.setMeasurement(measurement), QVDB::eOk);
    QVDbFcf* fcf = addFcf(QVDbObjectId());
    EXPECT_EQ(fcf->dimtxt(), measurement == QVDB::kMetric ? 2.5 : 0.18);
  }
}

TEST_F(DimOverridesTest, TheRevisionChangesOnlyWhenTheStyleSaysSo) {
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(nullptr), 0u);
  QVDbDimStyleTableRecord* style = drawing.dimStyle(drawing.standardDimStyle);
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(style), 0u);
  style->setDimtxt(1.0);
  style->setDimclrd(QVCmColor());
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(style), 0u);
  QVDbDimStyleTableRecordImpl* impl = QVDbDimStyleTableRecordImpl::getImpl(style);
  // The counter is unsigned and wraps: 0xFFFFFFFF plus one is 0 again. A larger revision is
  // therefore no proof of a later state.
  impl->m_revision = 0xFFFFFFFFu;
  impl->bumpRevision();
  EXPECT_EQ(QVDbDimStyleTableRecordImpl::getRevision(style), 0u);
}

TEST_F(DimOverridesTest, OverridesNamingObjectsBecomeHardReferencesOfACloningWriter) {
  const QVDbObjectId other = drawing.addStyle(L"Other");
  QVDbFcf* fcf = addFcf(drawing.standardDimStyle);
  setOverrides(fcf, [&](ChainBuilder& c) {
    c.int16(1070, 140).real(1040, 5.0);
    c.int16(1070, 340).handle(1005, other.handle());
    // A handle the drawing does not know.
    c.int16(1070, 341).handle(1005, QVDbHandle(0xFFFFFF));
  });
  qvtest::AnnouncingFiler filer(QVDB::kWblockCloneFiler);
  // The bounds are DXF codes. Of the three pairs, 140 lies outside 340 to 347 and holds a real,
  // 341 has a handle that leads to no object, and so 340 alone is announced.
  QVDbFcfImpl::getImpl(fcf)->processOverrideReferences(&filer, 340, 347);
  ASSERT_EQ(filer.announced.size(), 1u);
  EXPECT_EQ(filer.announced[0].first, other);
  EXPECT_EQ(filer.announced[0].second, QVDB::kHardPointerRef);
}

}  // namespace

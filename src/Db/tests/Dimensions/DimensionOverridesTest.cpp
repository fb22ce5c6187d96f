// The dimension variables of a dimension entity: the getters' fallback from
// the entity's override to its style, the standard style and the defaults,
// the setters' checks with their codes, the list they write, the override
// flags, and the defaults for each measurement system.
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/ResBuf.h>

#include "Dimensions/DbDimensionImpl.h"
#include "Dimensions/DimensionInfo.h"
#include "support/DimensionDrawing.h"
#include "support/XDataChains.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh drawing with one aligned dimension in it, so overrides written by one
// test cannot reach another.
class DimensionOverridesTest : public ::testing::Test {
 protected:
  // Describes the dimension's "ACAD" extended data as one "code value" string per item, so that a
  // test can compare order and content together. The strings are built before the chain is
  // released, and the result owns them.
  Lines acadData() const {
    resbuf* chain = dim->xData(L"ACAD");
    const Lines lines = qvtest::describeChain(chain);
    relRb(chain);
    return lines;
  }
  qvtest::DimensionDrawing drawing;
  // The initializer calls into drawing, so drawing has to stay declared above this member.
  QVDbAlignedDimension* dim = drawing.addAligned();
};

TEST_F(DimensionOverridesTest, AnOverrideIsWrittenToTheFrontOfTheListAndRewrittenInPlace) {
  // With 2.5 only on the style, the getter can return it while the override flag still reads
  // false.
  drawing.dimStyle(drawing.standardDimStyle)->setDimtxt(2.5);
  EXPECT_EQ(dim->dimtxt(), 2.5);
  EXPECT_FALSE(qvdbOverrideFlag_Dimtxt(dim));
  ASSERT_EQ(dim->setDimtxt(5.0), QVDB::eOk);
  // The list sits between braces after the "DSTYLE" marker, and each variable is a pair: a 1070
  // item with its code, here 140, then an item with the value.
  EXPECT_EQ(acadData(), (Lines{"1001 ACAD", "1000 DSTYLE", "1002 {", "1070 140", "1040 5", "1002 }"}));
  EXPECT_EQ(dim->dimtxt(), 5.0);
  EXPECT_TRUE(qvdbOverrideFlag_Dimtxt(dim));
  ASSERT_EQ(dim->setDimasz(1.0), QVDB::eOk);
  ASSERT_EQ(dim->setDimtxt(3.0), QVDB::eOk);
  // The newer code 41 goes in front of 140, while the second write to 140 changes 5 to 3 where it
  // stands. A list in order of writing, or one with a second 140 pair, would fail here.
  EXPECT_EQ(acadData(), (Lines{"1001 ACAD", "1000 DSTYLE", "1002 {", "1070 41", "1040 1", "1070 140", "1040 3",
                               "1002 }"}));
  EXPECT_FALSE(qvdbOverrideFlag_Dimscale(dim));
}

TEST_F(DimensionOverridesTest, TheGettersFallBackToTheStyleTheStandardStyleAndTheDefaults) {
  const QVDbObjectId boxed = drawing.addDimStyle(L"Boxed");
  // The two styles get different gaps, -0.5 and 0.3, so the value returned tells which style
  // answered.
  drawing.dimStyle(boxed)->setDimgap(-0.5);
  drawing.dimStyle(drawing.standardDimStyle)->setDimgap(0.3);
  dim->setDimensionStyle(boxed);
  EXPECT_EQ(dim->dimgap(), -0.5);
  // An id that opens as no style: the standard style.
  dim->setDimensionStyle(drawing.standardText);
  EXPECT_EQ(dim->dimgap(), 0.3);
  // Flags other software writes as 1070 or 1071 items.
  for (int code : {1070, 1071}) {
    // The list is built by hand because the setters would choose the item type themselves. Code
    // 170 carries the flag that dimalt() reads, and both integer widths have to count as true.
    qvtest::ChainBuilder chain;
    chain.app(L"ACAD").text(1000, L"DSTYLE").text(1002, L"{").int16(1070, 170);
    if (code == 1070)
      chain.int16(1070, 1);
    else
      chain.int32(1071, 1);
    chain.text(1002, L"}");
    ASSERT_EQ(dim->setXData(chain.chain()), QVDB::eOk);
    EXPECT_TRUE(dim->dimalt()) << code;
  }
  // This dimension is never added to a drawing, so it has neither a style nor a database to ask,
  // and its answers equal the English defaults.
  QVDbAlignedDimension outside;
  EXPECT_EQ(outside.dimtxt(), 0.18);
  EXPECT_EQ(outside.dimtad(), 0);
  EXPECT_EQ(QVDbDimension::defValDimtad(QVDB::kEnglish), 0);
  EXPECT_EQ(QVDbDimension::defValDimtad(QVDB::kMetric), 1);
  EXPECT_EQ(QVGetDimtxt(QVDbObjectId(), nullptr), 2.5);
  // The dimension's list holds only code 170 by now, so for the text height the given style
  // answers.
  EXPECT_EQ(QVGetDimtxt(drawing.standardDimStyle, dim), 2.5);
}

TEST_F(DimensionOverridesTest, TheSettersRefuseValuesOutsideTheirRangeWithTheirCode) {
  struct Case {
    const char* what;
    std::function<QVDB::ErrorStatus()> set;
    QVDB::ErrorStatus expected;
  };
  // The lambdas capture this local pointer by value. They run later in the loop, all on the same
  // dimension, so an accepted value stays until a later case replaces it.
  QVDbAlignedDimension* d = dim;
  // The cases sit on both sides of the limits: dimaltu refuses 0 and takes 8, and dimaltf refuses
  // 0.0 but takes 1e-300, so only the sign and zero matter there. dimzin takes 0 although its code
  // speaks of 1 to 15. A null id gives eNoDatabase for the text style, but eInvalidObjectId for
  // the arrow block and the linetype.
  const Case cases[] = {
      {"dimdsep 44", [d] { return d->setDimdsep(44); }, QVDB::eOk},
      {"dimdsep 46", [d] { return d->setDimdsep(46); }, QVDB::eOk},
      {"dimdsep 45", [d] { return d->setDimdsep(45); }, QVDB::eOutOfRange},
      {"dimaltu 0", [d] { return d->setDimaltu(0); }, QVDB::eMustBe1to8},
      {"dimaltu 8", [d] { return d->setDimaltu(8); }, QVDB::eOk},
      {"dimlunit 7", [d] { return d->setDimlunit(7); }, QVDB::eMustBe1to6},
      {"dimadec -1", [d] { return d->setDimadec(-1); }, QVDB::eMustBe0to8},
      {"dimdec 9", [d] { return d->setDimdec(9); }, QVDB::eMustBe0to8},
      {"dimzin 0", [d] { return d->setDimzin(0); }, QVDB::eOk},
      {"dimzin 16", [d] { return d->setDimzin(16); }, QVDB::eMustBe1to15},
      {"dimatfit 4", [d] { return d->setDimatfit(4); }, QVDB::eMustBe0to3},
      {"dimtad 5", [d] { return d->setDimtad(5); }, QVDB::eMustBe0to4},
      {"dimfrac 3", [d] { return d->setDimfrac(3); }, QVDB::eMustBe0to2},
      {"dimtolj 3", [d] { return d->setDimtolj(3); }, QVDB::eMustBe0to2},
      {"dimtxt 0", [d] { return d->setDimtxt(0.0); }, QVDB::eMustBePositive},
      {"dimtfac -1", [d] { return d->setDimtfac(-1.0); }, QVDB::eMustBePositive},
      {"dimdli -0.5", [d] { return d->setDimdli(-0.5); }, QVDB::eMustBeNonNegative},
      {"dimscale 0", [d] { return d->setDimscale(0.0); }, QVDB::eOk},
      {"dimaltf 0", [d] { return d->setDimaltf(0.0); }, QVDB::eOutOfRange},
      {"dimaltf 1e-300", [d] { return d->setDimaltf(1e-300); }, QVDB::eOk},
      {"dimasz -1", [d] { return d->setDimasz(-1.0); }, QVDB::eOutOfRange},
      {"dimjogang 0.05", [d] { return d->setDimjogang(0.05); }, QVDB::eOutOfRange},
      {"dimjogang 1.6", [d] { return d->setDimjogang(1.6); }, QVDB::eOutOfRange},
      {"dimjogang 1.0", [d] { return d->setDimjogang(1.0); }, QVDB::eOk},
      {"dimgap -2", [d] { return d->setDimgap(-2.0); }, QVDB::eOk},
      {"dimlwd 25", [d] { return d->setDimlwd(QVDB::kLnWt025); }, QVDB::eOk},
      {"dimlwd -2", [d] { return d->setDimlwd(QVDB::kLnWtByBlock); }, QVDB::eOk},
      {"dimlwd 24", [d] { return d->setDimlwd(static_cast<QVDB::LineWeight>(24)); }, QVDB::eBadLineWeightValue},
      {"dimblk null", [d] { return d->setDimblk(QVDbObjectId()); }, QVDB::eInvalidObjectId},
      {"dimtxsty null", [d] { return d->setDimtxsty(QVDbObjectId()); }, QVDB::eNoDatabase},
      {"dimltype null", [d] { return d->setDimltype(QVDbObjectId()); }, QVDB::eInvalidObjectId},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.set(), c.expected) << c.what;
  // A refused value writes nothing.
  EXPECT_FALSE(qvdbOverrideFlag_Dimlunit(dim));
  // 44 and then 46 were accepted before 45 was refused, so 46 is what must remain.
  EXPECT_EQ(dim->dimdsep(), 46);
  EXPECT_TRUE(ValidateLineWeight(QVDB::kLnWtByLayer, false) == QVDB::eOk);
  // The same weight passes or fails by the second argument alone.
  EXPECT_EQ(ValidateLineWeight(QVDB::kLnWtByLayer, true), QVDB::eBadLineWeightValue);
}

TEST_F(DimensionOverridesTest, IdSettersAcceptOnlyRecordsOfTheirTable) {
  const QVDbObjectId arrow = drawing.addBlock(L"_Dot");
  const QVDbObjectId dashed = drawing.addLinetype(L"Dashed");
  EXPECT_EQ(dim->setDimblk(arrow), QVDB::eOk);
  EXPECT_EQ(dim->dimblk(), arrow);
  // The id is valid and belongs to this drawing, but it names a layer, so the check has to look at
  // the kind of record and not just for null.
  EXPECT_EQ(dim->setDimtxsty(drawing.layerZero), QVDB::eInvalidObjectId);
  EXPECT_EQ(dim->setDimtxsty(drawing.standardText), QVDB::eOk);
  EXPECT_EQ(dim->setDimltex1(dashed), QVDB::eOk);
  EXPECT_EQ(dim->setDimltex2(arrow), QVDB::eInvalidObjectId);
  EXPECT_EQ(dim->dimltex1(), dashed);
}

TEST_F(DimensionOverridesTest, AnArrowBlockReplacesItsOverrideByName) {
  const QVDbObjectId arrow = drawing.addBlock(L"_Open");
  qvtest::ChainBuilder chain;
  // Here the arrow is given by name: code 5 with a 1000 string, where the setter writes code 342
  // with a 1005 handle.
  chain.app(L"ACAD").text(1000, L"DSTYLE").text(1002, L"{").int16(1070, 5).text(1000, L"_Dot").text(1002, L"}");
  ASSERT_EQ(dim->setXData(chain.chain()), QVDB::eOk);
  ASSERT_EQ(dim->setDimblk(arrow), QVDB::eOk);
  const Lines lines = acadData();
  // Six items are the application name, the marker, two braces and one pair. If the named pair had
  // stayed beside the new one there would be eight.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[3], "1070 342");
  // Only the group code is compared, since the handle depends on what the drawing created before.
  EXPECT_EQ(lines[4].substr(0, 5), "1005 ");
}

}  // namespace

// The text of a linear dimension: the user text with "<>" and "[]", the
// sub-unit template, the alternate value with its brackets, limits, the
// alignment code of DIMTOLJ, the radius and diameter symbols, units 6, and
// DIMTALN from the entity before the style.
#include <QV/Db/DbAlignedDimension.h>
#include <QV/Db/DbDimStyleTableRecord.h>
#include <QV/Db/ResBuf.h>
#include <QV/Db/ResBufHelper.h>

#include "Dimensions/DbAlignedDimensionImpl.h"
#include "support/DimensionDrawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

QVDbDimensionImpl* implOf(const QVDbDimension* dimension) { return QVDbDimensionImpl::getImpl(dimension); }

// The status is checked with EXPECT, so a failed call is reported and the caller still compares
// whatever text came back. A null text makes the dimension's own text the template.
std::wstring textOf(QVDbDimension* dim, double value, const wchar_t* text) {
  QVDB::String result;
  EXPECT_EQ(dim->formatMeasurement(result, value, text), QVDB::eOk);
  return std::wstring(result.c_str());
}

class DimensionTextTest : public ::testing::Test {
 protected:
  // The expected texts below rest on these values. DIMZIN 8 drops trailing zeros, so 2.50 is
  // written as 2.5, and the alternate value of 2.5 is 2.5 * 25.4 = 63.5 with one decimal. DIMTOLJ
  // 0 keeps the alignment code out of tests that don't ask for it.
  DimensionTextTest() {
    QVDbDimStyleTableRecord* style = drawing.dimStyle(drawing.standardDimStyle);
    style->setDimdec(2);
    style->setDimzin(8);
    style->setDimtolj(0);
    style->setDimaltf(25.4);
    style->setDimaltd(1);
    dim = drawing.addAligned();
  }
  // The tests change the style through this after the dimension exists, so formatting has to read
  // the style at the time of the call and not keep values from when the dimension was added.
  QVDbDimStyleTableRecord* style() { return drawing.dimStyle(drawing.standardDimStyle); }

  qvtest::DimensionDrawing drawing;
  QVDbAlignedDimension* dim = nullptr;
};

TEST_F(DimensionTextTest, TheUserTextTakesTheValueAtItsFirstMarker) {
  struct Case {
    const wchar_t* text;
    const wchar_t* expected;
  };
  // An empty text and a lone "<>" both give the bare value. Of two markers the first is replaced
  // and the second stays as literal text.
  const Case cases[] = {
      {L"", L"2.5"},
      {L"<>", L"2.5"},
      {L"about <> mm", L"about 2.5 mm"},
      {L"<> and <>", L"2.5 and <>"},
      {L"plain words", L"plain words"},
      // "[]" counts only beside "<>".
      {L"alt []", L"alt []"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(textOf(dim, 2.5, c.text), c.expected) << c.text;
  dim->setDimensionText(L"own <>");
  EXPECT_EQ(textOf(dim, 2.5, nullptr), L"own 2.5");
}

TEST_F(DimensionTextTest, DimtoljPutsTheAlignmentCodeInFrontOfEveryText) {
  style()->setDimtolj(1);
  // The alternate value is on here, yet a text without a marker gets neither value: the alignment
  // code is all that is added.
  style()->setDimalt(true);
  EXPECT_EQ(textOf(dim, 2.5, L"plain words"), L"\\A1;plain words");
  style()->setDimalt(false);
  EXPECT_EQ(textOf(dim, 2.5, L""), L"\\A1;2.5");
}

TEST_F(DimensionTextTest, TheAlternateValueFollowsInBracketsOrTakesThePlaceOfItsMarker) {
  style()->setDimalt(true);
  // The alternate value comes straight after the measured one, with its own leading space, so in
  // "a <> b" the user's " b" ends up behind the bracket.
  EXPECT_EQ(textOf(dim, 2.5, L""), L"2.5 [63.5]");
  EXPECT_EQ(textOf(dim, 2.5, L"a <> b"), L"a 2.5 [63.5] b");
  // A "[]" moves the alternate value to that place. It keeps its own space and brackets, which is
  // why one space follows the round bracket here, and why two stand after the slash in the last
  // check.
  EXPECT_EQ(textOf(dim, 2.5, L"<> mm ([])"), L"2.5 mm ( [63.5])");
  style()->setDimalt(false);
  // A "[]" beside "<>" asks for the alternate value without DIMALT.
  EXPECT_EQ(textOf(dim, 2.5, L"<> / []"), L"2.5 /  [63.5]");
}

TEST_F(DimensionTextTest, LimitsWriteTheBracketsLarger) {
  style()->setDimalt(true);
  style()->setDimlim(true);
  style()->setDimtxt(2.5);
  style()->setDimtp(0.5);
  style()->setDimtm(0.5);
  // Just the brackets are looked for, so the limit values and their stacking can change without
  // breaking this test. The height 6 in the codes is larger than the text height of 2.5 set above.
  const std::wstring text = textOf(dim, 2.0, L"");
  EXPECT_NE(text.find(L" {\\o\\l\\H6;[}"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"{\\o\\l\\H6;]}"), std::wstring::npos) << text;
}

TEST_F(DimensionTextTest, SubUnitsTakeTheirSuffixBelowOne) {
  style()->setDimmzf(100.0);
  style()->setDimmzs(L" cm");
  // 0.25 is below one, so it is multiplied by 100 and takes the suffix: 25 cm. 1.5 is not, and
  // stays in the main unit.
  EXPECT_EQ(textOf(dim, 0.25, L""), L"25 cm");
  EXPECT_EQ(textOf(dim, 1.5, L""), L"1.5");
  // The switch to sub-units depends on zero suppression: the value that gave 25 cm under DIMZIN 8
  // stays 0.25 under 0.
  style()->setDimzin(0);
  EXPECT_EQ(textOf(dim, 0.25, L""), L"0.25");
}

TEST_F(DimensionTextTest, ANegativePrecisionFormatsWithoutDecimals) {
  // With trailing zeros kept, a text such as "2.0" would not be shortened to "2", so the expected
  // text proves that no decimals were written.
  style()->setDimzin(0);
  // The setters refuse it; an override of other software may hold it.
  qvdbSetDimdec(dim, -1, true);
  EXPECT_EQ(textOf(dim, 2.25, L""), L"2");
}

TEST_F(DimensionTextTest, UnitsSixAreWrittenAsDecimals) {
  style()->setDimlunit(6);
  EXPECT_EQ(textOf(dim, 2.5, L""), L"2.5");
  // The primary units go back to decimal first, so the check below is about the alternate units
  // alone.
  style()->setDimlunit(2);
  style()->setDimalt(true);
  style()->setDimaltu(4);
  // Architectural alternate units of a decimal drawing are decimals.
  EXPECT_EQ(textOf(dim, 2.5, L""), L"2.5 [63.5]");
}

TEST_F(DimensionTextTest, TheSymbolOfAKindStandsInFrontUnlessThePostPlacesTheValue) {
  // The flag primary tells which marker in post holds back the symbol: "<>" when true, "[]" when
  // false.
  struct Case {
    QVDbDimensionImpl::DimType type;
    const wchar_t* post;
    bool primary;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {QVDbDimensionImpl::kRadius, L"", true, L"R5"},
      {QVDbDimensionImpl::kJoggedRadius, L"", true, L"R5"},
      {QVDbDimensionImpl::kDiameter, L"", false, L"\u22055"},
      {QVDbDimensionImpl::kRadius, L"<> mm", true, L"5"},
      {QVDbDimensionImpl::kRadius, L"<> mm", false, L"R5"},
      {QVDbDimensionImpl::kDiameter, L"[] in", false, L"5"},
      {QVDbDimensionImpl::kAligned, L"", true, L"5"},
  };
  for (const Case& c : cases) {
    QVDB::String text(L"5");
    // The text is changed in place. The post is read just for its marker and is not added, so "<>
    // mm" leaves "5", not "5 mm".
    addDimSym(c.type, QVDB::String(c.post), text, c.primary);
    EXPECT_EQ(std::wstring(text.c_str()), c.expected) << c.post;
  }
}

TEST_F(DimensionTextTest, DimtalnOfTheEntityComesBeforeTheStyles) {
  // The style has DIMTALN off, so the true value further down can come only from the entity's
  // data.
  EXPECT_FALSE(implOf(dim)->dimtaln());
  // Extended data is accepted only under a registered application name, so this must come before
  // setXData.
  ASSERT_EQ(drawing.db.registerApp(L"ACAD_DSTYLE_DIMTALN"), QVDB::eOk);
  resbuf* app = newRb(1001);
  ResBufHelper::setString(app, QVDB::String(L"ACAD_DSTYLE_DIMTALN"));
  resbuf* key = newRb(1070);
  ResBufHelper::setInt16(key, 392);
  resbuf* value = newRb(1070);
  ResBufHelper::setInt16(value, 1);
  // The chain is the application name, then the key, then the value, and it is found by that
  // order.
  app->next = key;
  key->next = value;
  ASSERT_EQ(dim->setXData(app), QVDB::eOk);
  EXPECT_TRUE(implOf(dim)->dimtaln());
  // The chain still belongs to the test after setXData, so it can be changed, passed again and
  // released once at the end.
  ResBufHelper::setInt16(value, 0);
  ASSERT_EQ(dim->setXData(app), QVDB::eOk);
  relRb(app);
  EXPECT_FALSE(implOf(dim)->dimtaln());
}

}  // namespace

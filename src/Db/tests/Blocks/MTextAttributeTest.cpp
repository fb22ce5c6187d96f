// Multi-line attributes: the converters between the single-line "%%" codes
// and the multi-line format codes, the width code, the attachment table, the
// conversion into a multi-line attribute and back, and the one owner of the
// embedded multi-line text.
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbAttributeDefinition.h>
#include <QV/Db/DbMText.h>
#include <QV/Ge/GeMatrix3d.h>

#include "Blocks/DbAttributeImpl.h"
#include "support/EntityDrawing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests the static converters with tables of inputs and expected results, then the same rules on
// attributes in a drawing. A table row goes through one converter call and names its input in the
// trace. The fixture's add() gives an attribute of height 2.0 in model space, and newText() gives
// a loose multi-line text that the attribute takes over when it is set. The later tests make
// attributes multi-line, turn them back, and check which text string, alignment point and owner
// remain.
struct ToMTextCase {
  const wchar_t* text;
  bool keepFieldCodes;
  const wchar_t* expected;
};

// The first %%U opens a group with \L and the second closes it, while a second %%O adds another \O
// and leaves the group open. Lower-case codes and %%c pass through unchanged. Three percent signs
// become one: "100%%%" gives "100%". The last two rows share their text and differ in the flag,
// which keeps the signs behind a ">" as they are.
const ToMTextCase kToMText[] = {
    {L"%%Uabc%%U def", false, L"{\\Labc} def"},
    {L"%%Oxy%%O", false, L"{\\Oxy\\O"},
    {L"100%%%", false, L"100%"},
    {L"%%c", false, L"%%c"},
    {L"%%u and %%o", false, L"%%u and %%o"},
    {L"%%", false, L"%%"},
    {L"%%Ua%%Ob", false, L"{\\La\\Ob"},
    {L"x>%%%y", true, L"x>%%%y"},
    {L"x>%%%y", false, L"x>%y"},
};

TEST(MTextAttributeConverters, SingleLineCodesBecomeMultiLineCodes) {
  for (const ToMTextCase& c : kToMText) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    EXPECT_EQ(std::wstring(QVDbAttributeImpl::convertToMText(c.text, c.keepFieldCodes).c_str()), c.expected);
  }
}

struct ToTextCase {
  const wchar_t* contents;
  bool keepParagraphs;
  bool closeAtGroupEnd;
  const wchar_t* expected;
};

// With closeAtGroupEnd the brace that ends an underlined group writes a second %%U. A \P survives
// when either flag is set and vanishes when neither is. A stack always gives its two parts with \P
// before them, and text behind it gets one more \P. A lone percent sign is tripled, though not in
// a field code. \Hx has no number, so it loses just its backslash.
const ToTextCase kToText[] = {
    {L"{\\Labc}", false, true, L"%%Uabc%%U"},
    {L"{\\Labc}", false, false, L"%%Uabc"},
    {L"a\\Pb", true, false, L"a\\Pb"},
    {L"a\\Pb", false, false, L"ab"},
    {L"a\\Pb", true, true, L"a\\Pb"},
    {L"a\\Pb", false, true, L"a\\Pb"},
    {L"{\\S1/2;}", false, false, L"\\P1\\P2"},
    {L"{\\S1/2;}x", false, false, L"\\P1\\P2\\Px"},
    {L"\\A1;x", false, false, L"x"},
    {L"{\\C1;x}", false, false, L"x"},
    // Without a ";" the code reaches to the group's end.
    {L"{\\C1x}y", false, false, L"y"},
    {L"\\Hx", false, false, L"Hx"},
    {L"50%", false, false, L"50%%%"},
    {L"%<\\_FldIdx 0>%", false, false, L"%<\\_FldIdx 0>%"},
    {L"\\Oab\\o", false, false, L"%%Oab%%O"},
    {L"a\\", false, false, L"a\\"},
    // A stack no brace closes ends with the contents, its characters once.
    {L"\\S1/2", false, false, L"\\P1\\P2"},
    {L"{\\S3^4", false, false, L"\\P3\\P4"},
};

TEST(MTextAttributeConverters, MultiLineContentsBecomeSingleLineText) {
  for (const ToTextCase& c : kToText) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.contents)));
    EXPECT_EQ(std::wstring(convertToText(c.contents, c.keepParagraphs, c.closeAtGroupEnd).c_str()), c.expected);
  }
}

struct WidthCase {
  const wchar_t* contents;
  double widthFactor;
  const wchar_t* expected;
  bool changed;
};

// A factor of 1 removes a leading width code, and another factor replaces it, written with five
// decimals. A difference of 1e-12 counts as 1. "\Wabc" has no number and so is no width code: it
// stays, and the call reports no change.
const WidthCase kWidths[] = {
    {L"\\W0.8;abc", 1.0, L"abc", true},
    {L"abc", 0.5, L"\\W0.50000;abc", true},
    {L"\\W0.8;abc", 2.0, L"\\W2.00000;abc", true},
    {L"abc", 1.0 + 1e-12, L"abc", false},
    {L"\\Wabc", 1.0, L"\\Wabc", false},
};

TEST(MTextAttributeConverters, TheWidthFactorLeadsTheContents) {
  for (const WidthCase& c : kWidths) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.contents)));
    // The converter edits the string in place, so a row works on its own copy.
    QVDB::String contents(c.contents);
    EXPECT_EQ(QVDbAttributeImpl::applyWidthFactor(contents, c.widthFactor), c.changed);
    EXPECT_EQ(std::wstring(contents.c_str()), c.expected);
  }
}

TEST(MTextAttributeConverters, AttachmentsFollowTheModes) {
  // Rows are horizontal modes and columns vertical ones. The baseline column gives top left
  // throughout, and so do the last three rows. Row 1, column 1 is centre and bottom, which gives
  // 8, bottom centre.
  const int expected[6][4] = {{1, 7, 4, 1}, {1, 8, 5, 2}, {1, 9, 6, 3}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
  for (int h = 0; h < 6; ++h) {
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(QVDbAttributeImpl::calculateMTextAttachment(static_cast<QVDB::TextHorzMode>(h),
                                                            static_cast<QVDB::TextVertMode>(v)),
                expected[h][v])
          << h << "," << v;
    }
  }
}

class MTextAttribute : public ::testing::Test {
 protected:
  QVDbAttribute* add() {
    auto* attribute = new QVDbAttribute;
    QVDbObjectId id;
    EXPECT_EQ(drawing.db.addAcDbObject(id, attribute, drawing.modelSpace), QVDB::eOk);
    // The checks below count on this height: making an attribute multi-line moves its alignment
    // point up by it.
    attribute->setHeight(2.0);
    return attribute;
  }
  // The text joins no database. It belongs to whoever calls this until it is passed to an
  // attribute or a definition.
  static QVDbMText* newText(const wchar_t* contents) {
    auto* text = static_cast<QVDbMText*>(QVDbMText::pseudoConstructor());
    text->setContents(contents);
    return text;
  }
  qvtest::EntityDrawing drawing;
};

TEST_F(MTextAttribute, ALeftBaselineAttributeBecomesTopAlignedOneHeightUp) {
  QVDbAttribute* attribute = add();
  attribute->setTextString(L"value");
  attribute->setPosition(QVGePoint3d(1, 2, 0));
  ASSERT_EQ(attribute->convertIntoMTextAttribute(true), QVDB::eOk);
  ASSERT_TRUE(attribute->isMTextAttribute());
  EXPECT_EQ(attribute->verticalMode(), QVDB::kTextTop);
  // The baseline point (1,2) plus the height of 2 gives (1,4), the top of the line, so the text
  // does not move when the alignment changes from baseline to top.
  EXPECT_TRUE(attribute->alignmentPoint().isEqualTo(QVGePoint3d(1, 4, 0)));
  EXPECT_EQ(std::wstring(attribute->getMTextAttribute()->contents().c_str()), L"value");
  EXPECT_EQ(attribute->getMTextAttribute()->attachment(), QVDbMText::kTopLeft);

  // The fit mode turns into left, and the width factor moves into a code at the front of the
  // contents, so that the narrowing is not lost.
  QVDbAttribute* fit = add();
  fit->setHorizontalMode(QVDB::kTextFit);
  fit->setWidthFactor(0.5);
  fit->setTextString(L"w");
  fit->convertIntoMTextAttribute(true);
  EXPECT_EQ(fit->horizontalMode(), QVDB::kTextLeft);
  EXPECT_EQ(std::wstring(fit->getMTextAttribute()->contents().c_str()), L"\\W0.50000;w");
}

struct BackCase {
  const wchar_t* contents;
  const wchar_t* text;
};

// \P goes without leaving a space, so "abc" and "def" run together. A doubled backslash is one
// literal backslash, which is why the P behind it stays a letter. In the fourth row the leading
// width code and \l stay while \O goes.
const BackCase kBack[] = {
    {L"{\\Labc}\\Pdef", L"abcdef"},
    {L"a\\\\Pb", L"a\\Pb"},
    {L"\\{x\\}", L"{x}"},
    {L"\\W0.5;\\lx\\O", L"\\W0.5;\\lx"},
    {L"{{}}", L""},
};

TEST_F(MTextAttribute, BackToSingleLineTheCodesGoAndEscapesKeepTheirLetters) {
  for (const BackCase& c : kBack) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.contents)));
    QVDbAttribute* attribute = add();
    attribute->setMTextAttribute(newText(c.contents));
    ASSERT_TRUE(attribute->isMTextAttribute());
    ASSERT_EQ(attribute->convertIntoMTextAttribute(false), QVDB::eOk);
    EXPECT_FALSE(attribute->isMTextAttribute());
    EXPECT_EQ(std::wstring(attribute->textStringConst()), c.text);
  }
}

// The sanitizer build turns a text owned twice or leaked into a failure.
TEST_F(MTextAttribute, AnEmbeddedTextHasOneOwner) {
  QVDbAttribute* attribute = add();
  attribute->setMTextAttribute(newText(L"first"));
  QVDbMText* second = newText(L"second");
  // The attribute has to free the first text here, as nobody else holds it.
  attribute->setMTextAttribute(second);
  EXPECT_EQ(attribute->getMTextAttribute(), second);
  EXPECT_EQ(std::wstring(attribute->textStringConst()), L"second");
  // Setting the text it already has must not free it, or the pointer compared next would be
  // dangling.
  attribute->setMTextAttribute(second);
  EXPECT_EQ(attribute->getMTextAttribute(), second);
  attribute->setMTextAttribute(nullptr);
  EXPECT_FALSE(attribute->isMTextAttribute());

  QVDbAttributeDefinition definition;
  definition.setTextString(L"default");
  definition.setMTextAttributeDefinition(newText(L"tag"));
  // The definition is given its own text again. Unlike the attribute above, whose text string
  // became "second", the definition keeps its string "default".
  definition.setMTextAttributeDefinitionConst(definition.getMTextAttributeDefinition());
  EXPECT_EQ(std::wstring(definition.textStringConst()), L"default");
  EXPECT_EQ(QVDbAttributeImpl::getImpl(&definition)->getTypeAttribute(), 4);
}

TEST_F(MTextAttribute, PlacedFromADefinitionTheTextStringIsTheDefinitions) {
  QVDbAttributeDefinition definition;
  definition.setTag(L"T");
  definition.setTextString(L"default");
  definition.setHeight(3.0);
  definition.setConstant(true);
  definition.setLockPositionInBlock(true);
  definition.setHorizontalMode(QVDB::kTextRight);
  definition.setPosition(QVGePoint3d(1, 1, 0));
  definition.setAlignmentPoint(QVGePoint3d(5, 1, 0));
  definition.convertIntoMTextAttributeDefinition(true);
  QVDbAttribute* attribute = add();
  // The conversion lifts the definition's alignment point from (5,1) to (5,4), one height of 3,
  // and this move adds 10 to x, which gives the (15,4) expected below.
  const QVGeMatrix3d move = QVGeMatrix3d::translation(QVGeVector3d(10, 0, 0));
  ASSERT_EQ(attribute->setAttributeFromBlock(&definition, move), QVDB::eOk);
  EXPECT_EQ(std::wstring(attribute->textStringConst()), L"default");
  EXPECT_STREQ(attribute->tagConst(), L"T");
  EXPECT_TRUE(attribute->lockPositionInBlock());
  EXPECT_TRUE(QVDbAttributeImpl::getImpl(attribute)->hasFlag(QVDbAttributeImpl::kConstant));
  EXPECT_EQ(attribute->height(), 3.0);
  // Made multi-line, the definition's alignment point went one height up.
  EXPECT_TRUE(attribute->alignmentPoint().isEqualTo(QVGePoint3d(15, 4, 0)))
      << attribute->alignmentPoint().x << "," << attribute->alignmentPoint().y;
  ASSERT_TRUE(attribute->isMTextAttribute());
  // The attribute needs a copy of the text. With a shared one, both objects would free it.
  EXPECT_NE(attribute->getMTextAttribute(), definition.getMTextAttributeDefinition());
}

}  // namespace

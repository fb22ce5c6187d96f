// The facade's texts: single-line texts and their corner order, attributes
// and their multiline texts, multiline-text pieces, indents and copies.
#include <QV/Db/DbAttribute.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbShape.h>
#include <QV/Db/DbText.h>
#include <QV/Wrapper/ExHostAppServices.h>
#include <QV/Wrapper/OdDbAttribute.h>
#include <QV/Wrapper/OdDbAttributeDefinition.h>
#include <QV/Wrapper/OdDbBlockTableRecord.h>
#include <QV/Wrapper/OdDbDatabase.h>
#include <QV/Wrapper/OdDbMText.h>
#include <QV/Wrapper/OdDbShape.h>
#include <QV/Wrapper/OdDbText.h>

#include "support/PoolFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using qvtest::facadeError;

class Texts : public qvtest::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    wrpMemoryInit();
    services = std::make_unique<ExHostAppServices>();
    db = services->createDatabase(true, OdDb::kEnglish);
  }
  void TearDown() override {
    // Also disposes of the entities appended to model space. Tests that create an entity without
    // appending it delete its engine object themselves.
    db->free();
    services.reset();
    PoolTest::TearDown();
  }
  OdDbBlockTableRecordPtr modelSpace() {
    return OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  }
  // Makes a multiline text that lives in model space, with the Standard style and a height of 2.5.
  // The tests below count on that height, both for the character height of the pieces and for the
  // distance between lines.
  OdDbMTextPtr mtext(const wchar_t* contents) {
    OdDbMTextPtr text = OdDbMText::createObject();
    EXPECT_FALSE(modelSpace()->appendOdDbEntity(text).isNull());
    text->setTextStyle(db->getTextStyleStandardId());
    text->setTextHeight(2.5);
    text->setContents(contents);
    return text;
  }

  std::unique_ptr<ExHostAppServices> services;
  OdDbDatabasePtr db;
};

struct Delivered {
  std::vector<OdDbMTextFragment> pieces;
  // Returned by the first call of collect only; the calls after it return 0.
  int answer = 1;
};

int collect(OdDbMTextFragment* piece, void* parameter) {
  auto* delivered = static_cast<Delivered*>(parameter);
  // Stored before the piece is altered below, so the tests see what was delivered and not
  // "changed".
  delivered->pieces.push_back(*piece);
  // A callback that changes its copy reaches nothing of the text.
  piece->fragmentText = L"changed";
  const int answer = delivered->answer;
  delivered->answer = 0;
  return answer;
}

TEST_F(Texts, SingleLineTextThroughTheSetters) {
  OdDbTextPtr text = OdDbText::createObject();
  EXPECT_EQ(text->setTextString(L"hello"), 0);
  EXPECT_EQ(text->setHeight(2), 0);
  EXPECT_EQ(text->setWidthFactor(0.5), 0);
  EXPECT_EQ(text->setRotation(0.25), 0);
  EXPECT_EQ(text->setPosition(QVGePoint3d(1, 2, 0)), 0);
  // A centred mode is what makes isDefaultAlignment false further down. The position set just
  // before must survive the change of mode.
  EXPECT_EQ(text->setHorizontalMode(OdDb::kTextCenter), 0);
  EXPECT_EQ(text->textString(), L"hello");
  EXPECT_EQ(text->height(), 2);
  EXPECT_EQ(text->widthFactor(), 0.5);
  EXPECT_EQ(text->rotation(), 0.25);
  EXPECT_EQ(text->position(), QVGePoint3d(1, 2, 0));
  EXPECT_EQ(text->horizontalMode(), OdDb::kTextCenter);
  EXPECT_FALSE(text->isDefaultAlignment());
  EXPECT_FALSE(text->isMirroredInX());
  // The text was never appended to a database, so nothing else frees its engine object.
  delete text->engineObject();
}

TEST_F(Texts, BoundingPointsUpperCornersFirst) {
  OdDbTextPtr text = OdDbText::createObject();
  ASSERT_FALSE(modelSpace()->appendOdDbEntity(text).isNull());
  text->setTextStyle(db->getTextStyleStandardId());
  text->setHeight(2);
  text->setTextString(L"WIDE");
  auto* engine = dynamic_cast<QVDbText*>(text->engineObject());
  QVGePoint3dArray corners;
  ASSERT_EQ(engine->getBoundingPoints(corners), QVDB::eOk);
  ASSERT_EQ(corners.size(), 4u);
  QVGePoint3dArray points;
  EXPECT_EQ(text->getBoundingPoints(points), 0);
  ASSERT_EQ(points.size(), 4u);
  // The engine goes round the box from the lower left: (0,0), (0,h), (w,h), (w,0). The facade goes
  // row by row, the upper corners first and left before right, hence the engine's corners 1, 2, 0,
  // 3.
  EXPECT_EQ(points[0], corners[1]);
  EXPECT_EQ(points[1], corners[2]);
  EXPECT_EQ(points[2], corners[0]);
  EXPECT_EQ(points[3], corners[3]);
  // At the origin, unturned: (0,h), (w,h), (0,0), (w,0).
  const double w = corners[3].x;
  // Without a positive width and height, a box collapsed to a point would pass the comparisons
  // that follow.
  EXPECT_GT(w, 0);
  EXPECT_NEAR(points[0].x, 0, 1e-9);
  EXPECT_NEAR(points[1].x, w, 1e-9);
  EXPECT_NEAR(points[2].x, 0, 1e-9);
  EXPECT_NEAR(points[0].y, points[1].y, 1e-9);
  EXPECT_GT(points[0].y, 0);
  EXPECT_NEAR(points[2].y, 0, 1e-9);
  EXPECT_NEAR(points[3].y, 0, 1e-9);
}

TEST_F(Texts, AttributesAndTheirMultilineTexts) {
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  EXPECT_EQ(attribute->setTag(L"PART_NO"), 0);
  EXPECT_EQ(attribute->setInvisible(true), 0);
  EXPECT_EQ(attribute->tag(), L"PART_NO");
  EXPECT_TRUE(attribute->isInvisible());
  EXPECT_FALSE(attribute->isMTextAttribute());
  // Asking for a multiline text that is not there raises an error instead of returning null, so
  // callers check isMTextAttribute first.
  EXPECT_EQ(facadeError([&] { attribute->getMTextAttribute(); }), QVWrapperMessages::kNullArgument);

  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(L"two\\Plines");
  EXPECT_EQ(attribute->setMTextAttribute(text), 0);
  EXPECT_TRUE(attribute->isMTextAttribute());
  OdDbMTextPtr held = attribute->getMTextAttribute();
  auto* engine = dynamic_cast<QVDbAttribute*>(attribute->engineObject());
  // What comes back wraps the very object the engine's attribute holds, not a copy of it.
  EXPECT_EQ(held->engineObject(), engine->getMTextAttribute());
  EXPECT_EQ(held->contents(), L"two\\Plines");

  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  EXPECT_EQ(definition->setTag(L"TAG"), 0);
  EXPECT_EQ(definition->setPrompt(L"Part number?"), 0);
  EXPECT_EQ(definition->setLockPositionInBlock(true), 0);
  EXPECT_EQ(definition->tag(), L"TAG");
  EXPECT_TRUE(definition->lockPositionInBlock());
  EXPECT_FALSE(definition->isConstant());
  EXPECT_FALSE(definition->isMTextAttributeDefinition());
  EXPECT_EQ(facadeError([&] { definition->getMTextAttributeDefinition(); }), QVWrapperMessages::kNullArgument);
  // Each keeps the multiline text it is given.
  OdDbMTextPtr own = OdDbMText::createObject();
  own->setContents(L"two\\Plines");
  EXPECT_EQ(definition->setMTextAttributeDefinition(own), 0);
  EXPECT_TRUE(definition->isMTextAttributeDefinition());
  EXPECT_EQ(definition->getMTextAttributeDefinition()->contents(), L"two\\Plines");

  // Neither was appended to the database, so both engine objects are deleted here. The multiline
  // texts are not, since they were handed over to the attribute and the definition.
  for (OdDbEntity* made : std::vector<OdDbEntity*>{attribute, definition})
    delete made->engineObject();
}

TEST_F(Texts, FragmentsEveryPieceWhateverTheCallbackAnswers) {
  struct Case {
    const wchar_t* contents;
    std::vector<std::wstring> texts;
    std::vector<bool> endsLine;
  };
  // A change of format cuts a line into pieces: "x ", "under" and " y" share one line, and only
  // the last of them ends it. In the last case the stack has nothing above or below its bar and
  // yields no piece at all.
  const std::vector<Case> cases = {
      {L"one", {L"one"}, {true}},
      {L"a\\Pb\\Pc", {L"a", L"b", L"c"}, {true, true, true}},
      {L"x {\\Lunder} y", {L"x ", L"under", L" y"}, {false, false, true}},
      {L"a\\P\\S/;b", {L"a", L"b"}, {true, true}},
  };
  for (const Case& c : cases) {
    OdDbMTextPtr text = mtext(c.contents);
    Delivered delivered;
    // Answers 0 from the very first call, so a delivery that stopped on 0 would bring one piece
    // where the second case expects three.
    delivered.answer = 0;
    text->explodeFragments(&collect, &delivered, nullptr);
    ASSERT_EQ(delivered.pieces.size(), c.texts.size()) << std::wstring(c.contents).size();
    for (size_t i = 0; i < c.texts.size(); ++i) {
      const OdDbMTextFragment& piece = delivered.pieces[i];
      EXPECT_EQ(std::wstring(piece.fragmentText.c_str()), c.texts[i]) << i;
      EXPECT_EQ(piece.endsLine, c.endsLine[i]) << i;
      EXPECT_EQ(piece.charHeight, 2.5);
      EXPECT_EQ(piece.widthScale, 1.0);
      EXPECT_EQ(piece.extra1, 0u);
      EXPECT_EQ(piece.extra2, 0u);
      EXPECT_EQ(piece.extraCode, 13);
    }
    EXPECT_TRUE(delivered.pieces[0].startsParagraph);
    // The callback overwrote the text of each piece it was given; the contents must not have
    // noticed.
    EXPECT_EQ(text->contents(), c.contents);
  }
}

// An empty paragraph keeps its line: it comes as an empty piece that starts
// a paragraph and ends its line, one line step below the line before it
// (the layout's step: 1.67 heights at a spacing factor of 1).
TEST_F(Texts, AnEmptyParagraphComesAsAnEmptyPieceOnItsOwnLine) {
  // 4.175 units for the text height of 2.5, so "C" in the first case lies 8.35 below "A".
  const double step = 2.5 * 1.67;
  struct Case {
    const wchar_t* contents;
    std::vector<std::wstring> texts;
    // Lines below the first line's baseline, a piece each.
    std::vector<double> lines;
  };
  // Empty paragraphs count at the start and in the middle but not at the end: the fourth text has
  // six paragraphs and gives four pieces, the last being "B". A paragraph of one blank, as in the
  // fifth, comes as an empty piece too.
  const std::vector<Case> cases = {
      {L"A\\P\\PC", {L"A", L"", L"C"}, {0, 1, 2}},
      {L"X\\PY\\P\\P\\PZ", {L"X", L"Y", L"", L"", L"Z"}, {0, 1, 2, 3, 4}},
      {L"\\PA", {L"", L"A"}, {0, 1}},
      {L"A\\P\\P\\PB\\P\\P", {L"A", L"", L"", L"B"}, {0, 1, 2, 3}},
      {L"A\\P \\PC", {L"A", L"", L"C"}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.contents, c.contents + std::wcslen(c.contents)));
    OdDbMTextPtr text = mtext(c.contents);
    text->setLocation(QVGePoint3d(10, 50, 0));
    Delivered delivered;
    text->explodeFragments(&collect, &delivered, nullptr);
    ASSERT_EQ(delivered.pieces.size(), c.texts.size());
    const double top = delivered.pieces[0].insertionPoint.y + c.lines[0] * step;
    for (size_t i = 0; i < c.texts.size(); ++i) {
      const OdDbMTextFragment& piece = delivered.pieces[i];
      EXPECT_EQ(std::wstring(piece.fragmentText.c_str()), c.texts[i]) << i;
      EXPECT_TRUE(piece.endsLine) << i;
      EXPECT_TRUE(piece.startsParagraph) << i;
      EXPECT_NEAR(piece.insertionPoint.x, 10, 1e-9) << i;
      EXPECT_NEAR(top - piece.insertionPoint.y, c.lines[i] * step, 1e-6) << i;
    }
  }
}

TEST_F(Texts, FragmentsCarryTheEnginesPieces) {
  OdDbMTextPtr text = mtext(L"plain {\\L\\C1;red}\\P1\\S2/3;");
  auto* engine = dynamic_cast<QVDbMText*>(text->engineObject());
  std::vector<QVDbMTextFragment> expected;
  // Flattens the engine's lines into one list in reading order. A piece without text is kept only
  // if it breaks a line, which is the rule the facade has to follow for the two lists to have the
  // same length.
  for (const auto& line : engine->getFragments())
    for (const QVDbMTextFragment& piece : line)
      if (!piece.text.isEmpty() || piece.lineBreak)
        expected.push_back(piece);
  Delivered delivered;
  text->explodeFragments(&collect, &delivered);
  ASSERT_EQ(delivered.pieces.size(), expected.size());
  bool sawStack = false;
  for (size_t i = 0; i < expected.size(); ++i) {
    const QVDbMTextFragment& want = expected[i];
    const OdDbMTextFragment& got = delivered.pieces[i];
    EXPECT_EQ(got.fragmentText, want.text.c_str()) << i;
    EXPECT_EQ(got.startsParagraph, want.newParagraph) << i;
    EXPECT_EQ(got.fontChange, want.changeStyle) << i;
    // The engine may leave the font name null, which the facade turns into an empty string.
    EXPECT_EQ(got.fontFileName, want.fontName == nullptr ? L"" : want.fontName) << i;
    EXPECT_EQ(got.insertionPoint, want.location) << i;
    EXPECT_EQ(got.textColor, want.colour) << i;
    // The engine packs these properties into one word of flags; the facade has a separate bool for
    // each.
    EXPECT_EQ(got.isUnderlined, (want.flags & QVDbMTextFragment::kUnderlined) != 0) << i;
    EXPECT_EQ(got.stackUpper, (want.flags & QVDbMTextFragment::kStackTop) != 0) << i;
    EXPECT_EQ(got.stackLower, (want.flags & QVDbMTextFragment::kStackBottom) != 0) << i;
    EXPECT_EQ(got.stackFraction, (want.flags & QVDbMTextFragment::kFraction) != 0) << i;
    sawStack = sawStack || got.stackUpper;
  }
  // Makes sure the stack checks in the loop met a real stack. The last piece is the lower part of
  // 2/3, and piece 1 is the underlined "red" after "plain ".
  EXPECT_TRUE(sawStack);
  EXPECT_TRUE(delivered.pieces.back().stackFraction);
  EXPECT_TRUE(delivered.pieces[1].isUnderlined);
}

TEST_F(Texts, ParagraphIndentsResizeTheArray) {
  OdDbMTextPtr text = mtext(L"{\\pi1,l2;first}\\Psecond\\Pthird");
  struct Case {
    unsigned before;
  };
  // Starts with an array smaller than, equal to and larger than the three paragraphs; it must hold
  // three entries each time. The filler of 9 would show up if an old entry were left in place.
  for (const Case c : {Case{0}, Case{3}, Case{7}}) {
    OdArray<OdDbMTextIndent> indents;
    indents.resize(c.before, OdDbMTextIndent{9, 9});
    text->getParagraphsIndent(indents);
    ASSERT_EQ(indents.size(), 3u) << c.before;
    // The code gives the first line as 1 relative to the left indent of 2, and the facade reports
    // it from the margin: 1 + 2 = 3.
    EXPECT_EQ(indents[0].firstLineIndent, 3);
    EXPECT_EQ(indents[0].paragraphIndent, 2);
  }
}

TEST_F(Texts, MultilineTextCopiesAndQueries) {
  OdDbMTextPtr text = mtext(L"copied\\Ptext");
  text->setAttachment(OdDbMText::kMiddleCenter);
  text->setLocation(QVGePoint3d(5, 6, 0));
  // The clone has its own engine object and belongs to no database, so its id is null and the test
  // deletes it by hand. Changing its contents leaves the source as it was.
  OdDbMTextPtr copy = OdDbMText::cast(text->clone());
  ASSERT_FALSE(copy.isNull());
  EXPECT_NE(copy->engineObject(), text->engineObject());
  EXPECT_EQ(copy->contents(), L"copied\\Ptext");
  EXPECT_EQ(copy->attachment(), OdDbMText::kMiddleCenter);
  EXPECT_EQ(copy->location(), QVGePoint3d(5, 6, 0));
  EXPECT_TRUE(copy->objectId().isNull());
  copy->setContents(L"changed");
  EXPECT_EQ(text->contents(), L"copied\\Ptext");
  delete copy->engineObject();

  EXPECT_EQ(text->getColumnType(), OdDbMText::kNoColumns);
  EXPECT_EQ(text->getColumnCount(), 0);
  EXPECT_TRUE(text->getEcs().isEqualTo(QVGeMatrix3d::kIdentity));
  // Two lines have to be taller than a single character height.
  EXPECT_GT(text->actualHeight(nullptr), 2.5);
  QVGePoint3dArray box;
  text->getActualBoundingPoints(box, 0.5, 0.5);
  EXPECT_EQ(box.size(), 4u);
  EXPECT_EQ(text->layer(), L"0");
}

TEST_F(Texts, ShapeGetters) {
  OdDbShapePtr shape = OdDbShape::createObject();
  auto* engine = dynamic_cast<QVDbShape*>(shape->engineObject());
  // The getters below are compared with the engine's values through this pointer, so a failed cast
  // must end the test here.
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(shape->position(), engine->position());
  EXPECT_EQ(shape->shapeNumber(), engine->shapeNumber());
  EXPECT_EQ(shape->size(), engine->size());
  EXPECT_EQ(shape->rotation(), engine->rotation());
  EXPECT_EQ(shape->normal(), QVGeVector3d(0, 0, 1));
  EXPECT_TRUE(shape->styleId().isNull());
  delete engine;
}

}  // namespace

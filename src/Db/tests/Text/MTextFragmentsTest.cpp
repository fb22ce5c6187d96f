// The pieces of a laid-out multi-line text: texts, flags and placement of
// each piece, stacks, turned texts, style changes and indents; handing them
// to a callback, writing their texts back; the bounding points; the
// decomposition of dynamic columns.
#include <QV/Db/CharMapper.h>
#include <QV/Db/DbMText.h>
#include <QV/Db/DbTextStyleTableRecord.h>
#include <QV/Ge/GeMatrix3d.h>
#include <QV/Ge/GePoint3dArray.h>

#include "Text/DbMTextImpl.h"
#include "support/EntityDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The height add gives every text. Expected indents, line steps and heights are multiples of it,
// so an indent of 2 in a code comes out as 5.0.
constexpr double kSize = 2.5;

// The text comes in const, but the pointer that goes out is not: tests change the text's own data
// through it, as the column test does with columns().
QVDbMTextImpl* impl(const QVDbMText& text) { return QVDbMTextImpl::getImpl(&text); }

using Fragments = QVArray<QVArray<QVDbMTextFragment>>;

// Each test gets a fresh drawing with one style. A test adds texts through add, asks for their
// pieces and compares them with the text codes that went in. Pieces come as one array per
// paragraph, and a wrapped paragraph keeps its visual lines in that one array. Tests that look at
// the layout itself reach it through impl, after a call that has made the layout.
class MTextFragments : public ::testing::Test {
 protected:
  void SetUp() override {
    style = drawing.addStyle(L"Standard");
    // A style size of 0 fixes no height, so the height set on each text decides, and the pieces
    // report kSize.
    drawing.style(style)->setTextSize(0.0);
    // The font tests compare with this very name: a piece in main.shx is in the text's own style,
    // a piece in another font is not.
    drawing.style(style)->setFileName(L"main.shx");
  }
  // Puts a new text into model space and leaves earlier ones alone, so a test can hold several and
  // compare them. Width 0 sets no limit and lines do not wrap. The caller gets a plain pointer and
  // no test deletes it.
  QVDbMText* add(const wchar_t* contents, double width = 0.0) {
    auto* text = new QVDbMText;
    QVDbObjectId id;
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand in
    // a function that returns one.
    EXPECT_EQ(drawing.db.addAcDbObject(id, text, drawing.modelSpace), QVDB::eOk);
    text->setTextStyle(style);
    text->setTextHeight(kSize);
    text->setWidth(width);
    text->setContents(contents);
    return text;
  }
  // A width between those of the first word and of the first two words.
  double breakingWidth() {
    // One probe is measured twice: with both words, then with the first alone. If the whole were
    // 10 wide and the first word 4, the result would be 7, which holds "two" but not "two words".
    // Going halfway keeps the break clear of rounding at either end, whatever the font's measures
    // are.
    QVDbMText* probe = add(L"two words");
    const double whole = probe->actualWidth();
    probe->setContents(L"two");
    return (whole + probe->actualWidth()) / 2;
  }

  qvtest::EntityDrawing drawing;
  QVDbObjectId style;
};

TEST_F(MTextFragments, TwoWordsThatFitAreOnePiece) {
  const Fragments fragments = add(L"two words")->getFragments();
  // One outer entry, as there is one paragraph, and one piece in it: the blank between the words
  // splits nothing while both are in one style on one line.
  ASSERT_EQ(fragments.size(), 1u);
  ASSERT_EQ(fragments[0].size(), 1u);
  const QVDbMTextFragment& piece = fragments[0][0];
  EXPECT_EQ(piece.text, L"two words");
  EXPECT_TRUE(piece.newParagraph);
  // The last piece of a text is marked too, though no line follows it. The mark says that a visual
  // line ends here, not that another begins.
  EXPECT_TRUE(piece.lineBreak);
  EXPECT_EQ(piece.changeStyle, QVDbMTextFragment::kSameStyle);
  EXPECT_EQ(piece.textSize, kSize);
  EXPECT_EQ(piece.widthFactor, 1.0);
  EXPECT_EQ(std::wstring(piece.fontName), L"main.shx");
  EXPECT_TRUE(piece.vectors[0].isZeroLength() && piece.vectors[1].isZeroLength());
}

TEST_F(MTextFragments, EveryParagraphLineHasItsArrayAndTrailingBlanksGo) {
  struct Row {
    const wchar_t* contents;
    // Outer entries are paragraphs, inner ones the texts of their pieces.
    std::vector<std::vector<std::wstring>> texts;
  };
  // In the codes \P ends a paragraph. A paragraph of blanks still takes its entry, which is empty,
  // so the count stays at three in the second row. The blank in "red " survives because "blue"
  // follows it on the line; blanks are dropped at a line's end, not at a change of style.
  const Row rows[] = {
      {L"a\\Pb  ", {{L"a"}, {L"b"}}},
      {L"x\\P   \\Py", {{L"x"}, {}, {L"y"}}},
      {L"ends  \\Pnext", {{L"ends"}, {L"next"}}},
      {L"{\\C1;red }blue", {{L"red ", L"blue"}}},
  };
  for (const Row& row : rows) {
    const Fragments fragments = add(row.contents)->getFragments();
    // Stops the test on a mismatch, since the loop below uses the same index for both lists.
    ASSERT_EQ(fragments.size(), row.texts.size()) << row.contents;
    for (unsigned i = 0; i < fragments.size(); ++i) {
      std::vector<std::wstring> texts;
      for (const QVDbMTextFragment& piece : fragments[i])
        texts.push_back(piece.text.c_str());
      EXPECT_EQ(texts, row.texts[i]) << row.contents << " line " << i;
    }
  }
}

TEST_F(MTextFragments, WrappedLinesAndParagraphsMarkTheirPieces) {
  // The width breaks the first paragraph into two visual lines, yet both stay in entry 0; entry 1
  // is the paragraph after \P. The blank at which the line broke belongs to neither piece.
  const Fragments fragments = add(L"two words\\Pthree", breakingWidth())->getFragments();
  ASSERT_EQ(fragments.size(), 2u);
  ASSERT_EQ(fragments[0].size(), 2u);
  EXPECT_EQ(fragments[0][0].text, L"two");
  EXPECT_TRUE(fragments[0][0].newParagraph);
  EXPECT_TRUE(fragments[0][0].lineBreak);
  EXPECT_EQ(fragments[0][1].text, L"words");
  // A line begun by wrapping does not start a paragraph. This flag is what tells "words" from
  // "three", as both stand first on their visual line.
  EXPECT_FALSE(fragments[0][1].newParagraph);
  EXPECT_TRUE(fragments[0][1].lineBreak);
  EXPECT_LT(fragments[0][1].location.y, fragments[0][0].location.y) << "the second visual line is below";
  ASSERT_EQ(fragments[1].size(), 1u);
  EXPECT_TRUE(fragments[1][0].newParagraph);
}

TEST_F(MTextFragments, StacksGiveOnePiecePerPart) {
  struct Row {
    const wchar_t* contents;
    std::vector<std::wstring> texts;
    // Compared as whole values, so a flag too many fails as well as one missing.
    std::vector<int> flags;
  };
  // The part before the separator is the upper one, the part after it the lower. An empty part
  // gives no piece, and with both empty the line has none. The separators / and # make fractions;
  // ^ gives neither the fraction flag nor the underline.
  const Row rows[] = {
      // A fraction's upper part carries its bar as an underline; both its
      // parts say they are a fraction's, the lower alone too.
      {L"\\S1/2;",
       {L"1", L"2"},
       {QVDbMTextFragment::kStackTop | QVDbMTextFragment::kUnderlined | QVDbMTextFragment::kFraction,
        QVDbMTextFragment::kStackBottom | QVDbMTextFragment::kFraction}},
      {L"\\S1#2;",
       {L"1", L"2"},
       {QVDbMTextFragment::kStackTop | QVDbMTextFragment::kUnderlined | QVDbMTextFragment::kFraction,
        QVDbMTextFragment::kStackBottom | QVDbMTextFragment::kFraction}},
      {L"\\S/4;", {L"4"}, {QVDbMTextFragment::kStackBottom | QVDbMTextFragment::kFraction}},
      {L"\\S#4;", {L"4"}, {QVDbMTextFragment::kStackBottom | QVDbMTextFragment::kFraction}},
      {L"\\S1/;",
       {L"1"},
       {QVDbMTextFragment::kStackTop | QVDbMTextFragment::kUnderlined | QVDbMTextFragment::kFraction}},
      {L"\\S1^2;", {L"1", L"2"}, {QVDbMTextFragment::kStackTop, QVDbMTextFragment::kStackBottom}},
      {L"\\S1^;", {L"1"}, {QVDbMTextFragment::kStackTop}},
      {L"\\S^2;", {L"2"}, {QVDbMTextFragment::kStackBottom}},
      {L"a\\P\\S/;", {}, {}},
      {L"\\S^;", {}, {}},
      {L"a\\P\\S^;", {}, {}},
  };
  for (const Row& row : rows) {
    QVDbMText* text = add(row.contents);
    const Fragments fragments = text->getFragments();
    // Guards the index below: with no entries, size() - 1 would wrap round to a huge unsigned
    // number.
    ASSERT_FALSE(fragments.isEmpty()) << row.contents;
    // The last paragraph holds the stack in every row. In the rows that begin with a\P it is the
    // second one, and the "a" before it is left out of the comparison.
    const QVArray<QVDbMTextFragment>& pieces = fragments[fragments.size() - 1];
    ASSERT_EQ(pieces.size(), row.texts.size()) << row.contents;
    for (unsigned i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(std::wstring(pieces[i].text.c_str()), row.texts[i]) << row.contents;
      EXPECT_EQ(pieces[i].flags, row.flags[i]) << row.contents;
      // A stack part keeps the font of its run, so it does not count as a change of style.
      EXPECT_EQ(pieces[i].changeStyle, QVDbMTextFragment::kSameStyle);
    }
  }
  // The two indices below rest on the first row above, which has already stopped the test if this
  // text did not give two pieces.
  const Fragments both = add(L"\\S1/2;")->getFragments();
  const QVDbMTextFragment& upper = both[0][0];
  const QVDbMTextFragment& lower = both[0][1];
  EXPECT_FALSE(upper.lineBreak) << "the line goes on with the lower part";
  EXPECT_TRUE(upper.newParagraph);
  EXPECT_TRUE(lower.lineBreak);
  EXPECT_FALSE(lower.newParagraph);
  EXPECT_GT(upper.location.y, lower.location.y);
}

TEST_F(MTextFragments, StackPartsStandWhereTheStackPlacesThem) {
  QVDbMText* text = add(L"x\\S10/2;");
  // Comes before the look at lines() because asking for the pieces makes the layout that lines()
  // then shows.
  const Fragments fragments = text->getFragments();
  // Run 0 is "x", run 1 the whole stack. The layout keeps the stack as one run while the pieces
  // split it, so two runs become three pieces.
  const TextProps& stack = impl(*text)->lines()[0][1];
  ASSERT_TRUE(stack.isStacked);
  ASSERT_EQ(fragments[0].size(), 3u);
  // Both places are worked out from the position of the stack's run, and the pieces must agree
  // with the stack's own arithmetic rather than with numbers written here.
  const QVGePoint3d upper = stack.stacked.topPos(stack.position);
  const QVGePoint3d lower = stack.stacked.bottomPos(stack.position);
  EXPECT_TRUE(fragments[0][1].location.isEqualTo(upper));
  EXPECT_TRUE(fragments[0][2].location.isEqualTo(lower));
  EXPECT_GT(lower.x, upper.x) << "the narrower lower part is moved right";
}

TEST_F(MTextFragments, PiecesTurnWithATextTurnedByMoreThanADegree) {
  // One angle below the limit and one beyond it in each direction of turning. At 0.5 degrees the
  // pieces are expected where they were in the flat text.
  for (double degrees : {0.5, 2.0, -30.0}) {
    QVDbMText* text = add(L"turned words\\Pand more");
    // Away from the origin, so that turning about the origin in place of the text's location would
    // give other points.
    text->setLocation(QVGePoint3d(5, 6, 0));
    // Taken before the rotation is set, as the same text is turned afterwards and the flat places
    // are the base of the comparison.
    const Fragments flat = text->getFragments();
    const double angle = degrees * kPi / 180.0;
    text->setRotation(angle);
    const Fragments turned = text->getFragments();
    // The turn goes about the text's location. For small angles the matrix is the identity, so the
    // loop below checks both cases in the same way.
    const QVGeMatrix3d turn = std::fabs(degrees) > 1.0
                                  ? QVGeMatrix3d::rotation(angle, QVGeVector3d(0, 0, 1), QVGePoint3d(5, 6, 0))
                                  : QVGeMatrix3d();
    ASSERT_EQ(turned.size(), flat.size());
    for (unsigned i = 0; i < flat.size(); ++i)
      for (unsigned j = 0; j < flat[i].size(); ++j) {
        // A copy, because transformBy changes the point it is called on.
        QVGePoint3d expected = flat[i][j].location;
        expected.transformBy(turn);
        EXPECT_TRUE(turned[i][j].location.isEqualTo(expected, QVGeTol(1e-9))) << degrees << " piece " << j;
      }
  }
}

TEST_F(MTextFragments, PiecesSayHowTheirFontDiffersFromThePieceBefore) {
  // Each piece is compared with the one before it, then with the text's style. "b" leaves main.shx
  // for other.shx, "c" comes back to it, and "d" names main.shx again right after "c", so nothing
  // changes for it although it has a group and a colour of its own.
  const Fragments fragments = add(L"a{\\fother.shx;b}{\\fmain.shx;c}{\\fmain.shx;\\C2; d}")->getFragments();
  ASSERT_EQ(fragments[0].size(), 4u);
  EXPECT_EQ(fragments[0][0].changeStyle, QVDbMTextFragment::kSameStyle);
  EXPECT_EQ(fragments[0][1].changeStyle, QVDbMTextFragment::kOtherStyle);
  EXPECT_EQ(std::wstring(fragments[0][1].fontName), L"other.shx");
  EXPECT_EQ(fragments[0][2].changeStyle, QVDbMTextFragment::kBackToTextStyle);
  EXPECT_EQ(fragments[0][3].changeStyle, QVDbMTextFragment::kSameStyle);
}

TEST_F(MTextFragments, PiecesCarryTheirRunsLooks) {
  // Each group sets its own looks and closes them again, so none may leak into the next piece. The
  // exact comparison of flags would show an underline carried over into the overlined piece.
  const Fragments fragments =
      add(L"{\\C3;\\L under}{\\O over}{\\fArial|b1|i1; bold}{\\W2;\\Q15; wide}")->getFragments();
  ASSERT_EQ(fragments[0].size(), 4u);
  EXPECT_EQ(fragments[0][0].colour.colorIndex(), 3);
  EXPECT_EQ(fragments[0][0].flags, QVDbMTextFragment::kUnderlined);
  EXPECT_EQ(fragments[0][1].flags, QVDbMTextFragment::kOverlined) << "overlined pieces are marked too";
  EXPECT_TRUE(fragments[0][2].bold);
  EXPECT_TRUE(fragments[0][2].italic);
  EXPECT_EQ(fragments[0][3].widthFactor, 2.0);
  // The \Q code counts in degrees and the piece in radians: 15 becomes about 0.2618.
  EXPECT_NEAR(fragments[0][3].obliqueAngle, 15 * kPi / 180, 1e-12);
}

TEST_F(MTextFragments, IndentsAndAlignmentComeFromTheParagraph) {
  const Fragments fragments = add(L"plain\\P\\pxi-1,l2,qr;indented", 40.0)->getFragments();
  ASSERT_EQ(fragments.size(), 2u);
  EXPECT_EQ(fragments[0][0].firstLineIndent, 0.0);
  EXPECT_EQ(fragments[0][0].paragraphIndent, 0.0);
  // The first line's indent in the code is relative to the paragraph's, but the piece carries
  // their sum, in text heights: 2.5 * (-1 + 2) = 2.5, with the paragraph's own indent at 2.5 * 2 =
  // 5.
  EXPECT_EQ(fragments[1][0].firstLineIndent, kSize * (-1 + 2));
  EXPECT_EQ(fragments[1][0].paragraphIndent, kSize * 2);
  EXPECT_EQ(fragments[1][0].paragraphAlignment, TextIndent::kAlignRight);

  // Here the sum is -3 + 2 = -1 text heights, which would start the first line left of the box.
  QVDbMText* text = add(L"plain\\P\\pxi-3,l2;indented");
  // Called to have a finished layout in place before the indents are asked for; its result is not
  // needed.
  text->actualWidth();
  QVArray<QVDbMTextIndent> indents;
  text->getParagraphsIndent(indents);
  ASSERT_EQ(indents.size(), 2u);
  EXPECT_EQ(indents[0].firstLineIndent, 0.0);
  EXPECT_EQ(indents[1].firstLineIndent, 0.0) << "never below 0";
  EXPECT_EQ(indents[1].paragraphIndent, 2 * kSize) << "in the text's height";
  // Asking for the indents leaves the text marked for a new layout. The call for pieces below then
  // has to make that layout again, and must still find the second paragraph's text.
  EXPECT_TRUE(impl(*text)->remakeFrags()) << "the unstyled layout is not kept";
  EXPECT_EQ(text->getFragments()[1][0].text, L"indented");
}

// An empty paragraph keeps its line: no piece, a line step of room, and an
// indent record of its own, so the paragraphs after it keep their places
// and their indents.
TEST_F(MTextFragments, AnEmptyParagraphKeepsItsLine) {
  // The indent code stands after the second \P, so it belongs to the third paragraph and must not
  // reach the empty one.
  QVDbMText* text = add(L"plain\\P\\P\\pxi-3,l2;indented");
  const Fragments fragments = text->getFragments();
  ASSERT_EQ(fragments.size(), 3u);
  EXPECT_TRUE(fragments[1].isEmpty());
  ASSERT_EQ(fragments[2].size(), 1u);
  // The spacing factor 1 plus the 0.67 that each line after the first adds: 2.5 * 1.67 = 4.175.
  const double step = kSize * 1.67;
  // Two steps, 8.35, lie between the first and the third paragraph, although the second has no
  // piece that could show its place.
  EXPECT_NEAR(fragments[0][0].location.y - fragments[2][0].location.y, 2 * step, 1e-9);
  // Against the same words without the empty paragraph the box is taller by exactly one step.
  EXPECT_NEAR(text->actualHeight(nullptr) - add(L"plain\\Pindented")->actualHeight(nullptr), step, 1e-9);
  QVArray<QVDbMTextIndent> indents;
  text->getParagraphsIndent(indents);
  ASSERT_EQ(indents.size(), 3u);
  EXPECT_EQ(indents[1].paragraphIndent, 0.0);
  EXPECT_EQ(indents[2].paragraphIndent, 2 * kSize);
}

// The callback for explodeFragments. The data pointer must be the address of a vector of
// fragments, as the cast cannot check it. Each fragment is copied, so the tests can read it after
// the call has returned. It answers 0 every time, and the pieces after that answer are still
// expected.
int collect(QVDbMTextFragment* fragment, void* data) {
  static_cast<std::vector<QVDbMTextFragment>*>(data)->push_back(*fragment);
  return 0;
}

TEST_F(MTextFragments, ExplodeHandsEveryPieceOverWhateverTheCallbackAnswers) {
  // Two paragraphs with an indent, an overline and a fraction, so that the flags and line marks
  // compared below are not all alike.
  QVDbMText* text = add(L"one\\P\\pxi1,l1;{\\O two} \\S3/4;");
  const Fragments fragments = text->getFragments();
  std::vector<QVDbMTextFragment> seen;
  text->explodeFragments(&collect, &seen);
  // Lines the pieces up in one row, in the order the callback should see them. The pointers lead
  // into fragments, which stays unchanged to the end of the test.
  std::vector<const QVDbMTextFragment*> all;
  for (const QVArray<QVDbMTextFragment>& line : fragments)
    for (const QVDbMTextFragment& piece : line)
      all.push_back(&piece);
  ASSERT_EQ(seen.size(), all.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].text, all[i]->text);
    EXPECT_TRUE(seen[i].location.isEqualTo(all[i]->location));
    EXPECT_EQ(seen[i].flags, all[i]->flags);
    EXPECT_EQ(seen[i].newParagraph, all[i]->newParagraph);
    EXPECT_EQ(seen[i].lineBreak, all[i]->lineBreak);
    EXPECT_EQ(seen[i].firstLineIndent, 0.0) << "indents stay behind";
    EXPECT_EQ(seen[i].paragraphAlignment, 0);
  }
  // The pieces themselves do have an indent here, (1 + 1) * 2.5 = 5, so the zeros above show that
  // it is left out on the way to the callback and not absent from the text.
  EXPECT_GT(fragments[1][0].firstLineIndent, 0.0);

  // Data that belongs to no text has contents but hands nothing over. The list is emptied first,
  // so that a single call would show.
  QVDbMTextImpl alone;
  seen.clear();
  alone.setContents(L"no text owns it");
  alone.explodeFragments(&collect, &seen, nullptr);
  EXPECT_TRUE(seen.empty());
  // Without a callback the call only has to come back.
  text->explodeFragments(nullptr, &seen);
}

TEST_F(MTextFragments, TextsWrittenBackReplaceTheirRuns) {
  // Three paragraphs: two pieces, then blanks that give none, then the two parts of a stack.
  QVDbMText* text = add(L"a{\\C1; b}\\P  \\P\\S1/2;");
  std::vector<std::vector<QVDbMTextFragment>> edited;
  for (const QVArray<QVDbMTextFragment>& line : text->getFragments()) {
    // Added before the pieces are looked at, so the paragraph of blanks gets its empty entry too.
    // Without it the list would have two entries for three paragraphs and be refused.
    edited.emplace_back();
    for (const QVDbMTextFragment& piece : line) {
      QVDbMTextFragment changed = piece;
      // Starts from a String, as adding a wide literal to the piece's text needs a string object
      // on one side.
      changed.text = QVDB::String(L"<") + piece.text + L">";
      edited.back().push_back(changed);
    }
  }
  ASSERT_EQ(text->setFragments(edited), QVDB::eOk);
  std::vector<std::wstring> texts;
  for (const QVArray<QVDbMTextFragment>& line : text->getFragments())
    for (const QVDbMTextFragment& piece : line)
      texts.push_back(piece.text.c_str());
  // Each part of the stack is replaced on its own, and the change of colour still keeps "< b>"
  // apart from "<a>".
  const std::vector<std::wstring> expected = {L"<a>", L"< b>", L"<1>", L"<2>"};
  EXPECT_EQ(texts, expected);

  std::vector<std::vector<QVDbMTextFragment>> shorter = edited;
  // The number of paragraphs still fits, but the last one is a piece short.
  shorter.back().pop_back();
  EXPECT_EQ(text->setFragments(shorter), QVDB::eInvalidInput);
  // Every remaining paragraph is complete, but the last one is missing.
  std::vector<std::vector<QVDbMTextFragment>> fewer(edited.begin(), edited.end() - 1);
  EXPECT_EQ(text->setFragments(fewer), QVDB::eInvalidInput);
  EXPECT_EQ(text->getFragments()[0][0].text, L"<a>") << "a refused write changes nothing";
}

// ============================================================ bounds

TEST_F(MTextFragments, TheBoundingPointsAreTheBoxAboutTheAttachment) {
  // Left and top are the edges of a box 10 wide and 4 high, seen from the text's location at the
  // origin. Attachments count left, centre, right along the top, then the middle, then the bottom.
  struct Row {
    int attachment;
    double left;
    double top;
  };
  const Row rows[] = {{1, 0, 0}, {2, -5, 0}, {3, -10, 0}, {4, 0, 2}, {5, -5, 2},
                      {6, -10, 2}, {7, 0, 4}, {8, -5, 4}, {9, -10, 4}};
  for (const Row& row : rows) {
    QVDbMText* text = add(L"box");
    text->setAttachment(QVDbMText::AttachmentPoint(row.attachment));
    // Makes the layout first. A stale layout is made again when the points are asked for, and that
    // would replace the box set in the next two lines by the measured one.
    text->actualWidth();
    text->setBoxWidth(10.0);
    text->setBoxHeight(4.0);
    QVGePoint3dArray points;
    // The two margins widen the box on every side: from left - 1 to left + 10 + 1, and from top +
    // 1 to top - 4 - 1.
    text->getActualBoundingPoints(points, 1.0, 1.0);
    ASSERT_EQ(points.size(), 4u);
    // The order is top left, top right, bottom left, bottom right, so it does not go round the
    // box. Attachment 5 gives (-6, 3), (6, 3), (-6, -3) and (6, -3).
    EXPECT_TRUE(points[0].isEqualTo(QVGePoint3d(row.left - 1, row.top + 1, 0))) << row.attachment;
    EXPECT_TRUE(points[1].isEqualTo(QVGePoint3d(row.left + 11, row.top + 1, 0)));
    EXPECT_TRUE(points[2].isEqualTo(QVGePoint3d(row.left - 1, row.top - 5, 0)));
    EXPECT_TRUE(points[3].isEqualTo(QVGePoint3d(row.left + 11, row.top - 5, 0)));
  }
}

TEST_F(MTextFragments, ABoxWithoutHeightTakesTheTextHeightAtTheTop) {
  struct Row {
    int attachment;
    double height;
  };
  // The centre column only, from top to bottom: the whole text height, half of it, and none.
  const Row rows[] = {{2, kSize}, {5, kSize / 2}, {8, 0.0}};
  for (const Row& row : rows) {
    QVDbMText* text = add(L"box");
    text->setAttachment(QVDbMText::AttachmentPoint(row.attachment));
    text->actualWidth();
    // Set after the layout is made, as a new layout would measure the height again.
    text->setBoxHeight(0.0);
    QVGePoint3dArray points;
    text->getActualBoundingPoints(points);
    // From the top left to the bottom left corner. No margins are given, and the 0 of the last row
    // shows that none are added.
    EXPECT_NEAR(points[0].y - points[2].y, row.height, 1e-12) << row.attachment;
  }
}

TEST_F(MTextFragments, TheBoundingPointsTurnWithTheText) {
  QVDbMText* text = add(L"box");
  text->setLocation(QVGePoint3d(1, 1, 0));
  text->setRotation(kPi / 2);
  text->actualWidth();
  text->setBoxWidth(10.0);
  text->setBoxHeight(4.0);
  QVGePoint3dArray points;
  text->getActualBoundingPoints(points);
  // Turned by 90 degrees, a point (x, y) of the box goes to (-y, x) from the location. The top
  // right corner (10, 0) comes to (1, 11), the bottom left (0, -4) to (5, 1).
  EXPECT_TRUE(points[0].isEqualTo(QVGePoint3d(1, 1, 0)));
  EXPECT_TRUE(points[1].isEqualTo(QVGePoint3d(1, 11, 0)));
  EXPECT_TRUE(points[2].isEqualTo(QVGePoint3d(5, 1, 0)));
  EXPECT_TRUE(points[3].isEqualTo(QVGePoint3d(5, 11, 0)));

  // With an extra point the result is no longer the turned box but an upright one round the box
  // and the point: x from -3 to 5, y from 1 to 20. The point's height of 2 shows up in the top
  // right corner alone.
  const QVGePoint3d extra(-3, 20, 2);
  text->getActualBoundingPoints(points, 0.0, 0.0, &extra);
  EXPECT_TRUE(points[0].isEqualTo(QVGePoint3d(-3, 20, 0)));
  EXPECT_TRUE(points[1].isEqualTo(QVGePoint3d(5, 20, 2)));
  EXPECT_TRUE(points[2].isEqualTo(QVGePoint3d(-3, 1, 0)));
  EXPECT_TRUE(points[3].isEqualTo(QVGePoint3d(5, 1, 0)));
}

TEST_F(MTextFragments, BoundingPointsOfAStaleLayoutAreMadeAgain) {
  QVDbMText* text = add(L"a");
  QVGePoint3dArray points;
  text->getActualBoundingPoints(points);
  const double narrow = points[1].x - points[0].x;
  // No measuring call follows on purpose: the points must notice by themselves that the layout is
  // out of date.
  text->setContents(L"aaaa");
  text->getActualBoundingPoints(points);
  EXPECT_GT(points[1].x - points[0].x, narrow);
}

// ============================================================ dynamic columns

TEST_F(MTextFragments, DecompositionKeepsTheContentsOfTheColumnsByChecksum) {
  QVDbMText* text = add(L"column words");
  text->setDynamicColumns(0.0, 1.0, false);
  QVDbMTextImpl* data = impl(*text);
  // Copies of the text's columns and renderer data. The calls below write the checksum and the
  // column's text into these, and the text's own stay as they were.
  QVColumnsData columns = data->columns();
  QVMTextRendererData renderer = data->renderer();
  const QVDB::String first = data->decomposeMText(&drawing.db, renderer, columns, QVDB::kDHL_1032);
  EXPECT_EQ(first, L"column words");
  EXPECT_EQ(renderer.ContentsChecksum, QVCharMapper::getCheckSumUnicode(L"column words"));
  ASSERT_EQ(columns.ChildContent.size(), 1u);
  EXPECT_EQ(renderer.RefRectWidth, kSize) << "dynamic columns without a width break at the text height";
  // Replaced by hand without touching the contents. The checksum still fits, so the call gives
  // back this text and does not build the column again.
  columns.ChildContent[0] = L"kept";
  EXPECT_EQ(data->decomposeMText(&drawing.db, renderer, columns, QVDB::kDHL_1032), L"kept");
  // Now the contents no longer match the stored checksum, so the column is made from them and
  // "kept" is lost.
  renderer.Contents = L"changed";
  EXPECT_EQ(data->decomposeMText(&drawing.db, renderer, columns, QVDB::kDHL_1032), L"changed");

  text->setColumnCount(2);
  // More heights than the two columns, for the correction to cut back. These are the text's own
  // columns, not the copy used above.
  data->columns().ColHeight.resize(4, 1.0);
  text->setAttachment(QVDbMText::kTopCenter);
  data->multiColunmDataCorrect(&drawing.db);
  EXPECT_EQ(data->columns().ColHeight.size(), 2u);
  EXPECT_EQ(data->columns().ChildContent.size(), 0u) << "the text's own columns keep their contents";
  // Filled up again, as the call before has cut the list to two and the next check needs something
  // that could be cut.
  data->columns().ColHeight.resize(4, 1.0);
  text->setAttachment(QVDbMText::kMiddleLeft);
  data->multiColunmDataCorrect(&drawing.db);
  EXPECT_EQ(data->columns().ColHeight.size(), 4u) << "left attachments are left alone";
}

}  // namespace
